# SPDX-License-Identifier: GPL-3.0-or-later
# Orca for a test, sourced after session.sh: started for real on the test's own display and buses,
# and what it says read off its debug log, where it notes each utterance it sends to the speech
# synthesizer. The test defines said(), which gives the utterances one a line, and sets action
# before each step, for the failure's message.

# Orca will not start while it sees another Orca of this user, such as a developer's own screen
# reader; this one works on a display and buses of its own, so it is shown none. It is never
# asked to replace the other, which would silence that one. Orca writes its log line by line only
# to a terminal; `script` gives it one, in the background as $terminal. The shell that script
# starts notes its process id, which Orca then takes over.
start_orca() {
    mkdir "$session_dir/bin"
    printf '#!/bin/sh\nexit 1\n' >"$session_dir/bin/pgrep"
    chmod +x "$session_dir/bin/pgrep"
    PATH=$session_dir/bin:$PATH script -qfec \
        "echo \$\$ >$session_dir/orca.pid; exec orca --user-prefs $session_dir/prefs --debug-file /dev/stdout" \
        "$session_dir/orca.log" >/dev/null 2>&1 &
    terminal=$!
}

# Orca is not this script's child but script's, so it is waited for by its process id.
end_orca() {
    local orca _
    orca=$(cat "$session_dir/orca.pid" 2>/dev/null) || return 0
    kill "$orca" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$orca" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$orca" 2>/dev/null || true
}

# Waits until Orca has said the lines (each argument one or more, joined by "|"), and nothing
# else, since what it was heard to say before: nothing stale, nothing twice. What comes later
# than these is what the next step hears first. Where Orca may say them in one of several
# orders, the arguments together give the alternatives, joined by "||". Where one alternative
# goes on from another, Orca may not have finished: the shorter counts once it has been quiet for
# two seconds.
heard=0
# How many seconds Orca may take to say something, however busy the machine.
patience=30
expect_exactly() {
    local all got count alternative other said_now said_before=-1 quiet_from=$SECONDS
    local deadline=$((SECONDS + patience))
    local -a alternatives
    all=$(IFS='|'; echo "$*")
    mapfile -t alternatives < <(echo "${all//||/$'\n'}")
    while [ $SECONDS -le $deadline ]; do
        said_now=$(said | wc -l)
        if [ "$said_now" -ne "$said_before" ]; then
            said_before=$said_now
            quiet_from=$SECONDS
        fi
        for alternative in "${alternatives[@]}"; do
            count=$(echo "$alternative" | tr '|' '\n' | wc -l)
            got=$(said | tail -n +$((heard + 1)) | head -n "$count" | tr '\n' '|')
            [ "$got" = "$alternative|" ] || continue
            for other in "${alternatives[@]}"; do
                if [ "${other#"$alternative|"}" != "$other" ] && [ $((SECONDS - quiet_from)) -lt 2 ]
                then
                    continue 2
                fi
            done
            heard=$((heard + count))
            return 0
        done
        sleep 0.1
    done
    echo "After $action Orca was to say, and only that:"
    for alternative in "${alternatives[@]}"; do
        [ "$alternative" = "${alternatives[0]}" ] || echo "  or"
        echo "$alternative" | tr '|' '\n' | sed 's/^/    /'
    done
    echo "It said:"
    said | tail -n +$((heard + 1)) | sed 's/^/    /'
    exit 1
}

# Waits until Orca has said nothing new for a second, counted from its last utterance however late
# that came: what a step hears once it is over, where nothing marks its end.
settle() {
    local now count said_before=-1 changed=0 deadline
    deadline=$(($(date +%s%3N) + patience * 1000))
    while :; do
        now=$(date +%s%3N)
        count=$(said | wc -l)
        if [ "$count" -ne "$said_before" ]; then
            said_before=$count
            changed=$now
        fi
        [ $((now - changed)) -lt 1000 ] || return 0
        if [ "$now" -gt "$deadline" ]; then
            echo "Orca did not fall quiet after $action. It said:"
            said | tail -n +$((heard + 1)) | sed 's/^/    /'
            exit 1
        fi
        sleep 0.1
    done
}
