#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the GNOME screen reader, says while a blind user works the web page with the
# keyboard: the page is served on the loopback and shown by Chromium, not headless, on an Xvfb and
# a session bus of the test's own, where Orca runs for real; every utterance is read off Orca's
# debug log, where it notes each one it sends to the speech synthesizer. Keys go through X to
# Chromium's window, as a person's do.
# Usage: orca_web_test.sh SITE_DIR
# ORCA_LOG, where set, names a file to keep Orca's debug log of the run in.
set -euo pipefail

site=$(cd "$1" && pwd)
. "$(dirname "$0")/../desktop/session.sh"
. "$(dirname "$0")/../desktop/orca.sh"
work=$session_dir
terminal=
server=
browser=

# Ends a child of this shell and waits for it, forcibly after ten seconds; one that has ended and
# waits to be reaped is a zombie.
end_child() {
    local pid=$1 _
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    local status=$?
    [ -z "${ORCA_LOG:-}" ] || cp "$work/orca.log" "$ORCA_LOG" 2>/dev/null || true
    # On a failure, Orca's last moves of its focus and all it said, with its switches between
    # browse and focus mode, which the steps pass over: what a rerun cannot be relied on to show.
    if [ "$status" -ne 0 ] && [ -f "$work/orca.log" ]; then
        echo "Orca's log, the end:"
        grep -a -o -e "Changing locus.*" -e "SPEECH OUTPUT: '[^']\{0,80\}" "$work/orca.log" \
            | tail -20 | sed 's/^/    /'
    fi
    [ -z "$browser" ] || end_child "$browser"
    [ -z "$server" ] || end_child "$server"
    end_orca
    [ -z "$terminal" ] || end_child "$terminal"
    session_end
}
trap cleanup EXIT

start_xvfb 1280x1024x24
start_session_bus
enable_accessibility
export XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_orca

# The site on a port the kernel picks, which the server names once it listens.
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 \
    >"$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\) .*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "The web server did not start:"
    cat "$work/server.log"
    exit 1
fi

# What Orca has said so far, one utterance a line, without the full stop it adds to some; an
# utterance of several lines, as the Read Me text, is joined into one. An utterance ends with its
# closing quote, then the voice Orca gives it, "None" or nothing; the log's other lines, which
# make up most of it, are passed over first. Orca's echo of the keys the test presses ("left alt",
# "a", "escape") and its note of switching between browse and focus mode are its own, not the
# page's, and come or not as Orca keeps pace: they are left out.
said() {
    grep -a -F -A 40 "SPEECH OUTPUT: '" "$work/orca.log" | tr -d '\r' | awk -v q="'" '
        {
            start = index($0, "SPEECH OUTPUT: " q)
            if (start > 0) {
                text = substr($0, start + 16)
                open = 1
            } else if (open) {
                text = text " " $0
            } else {
                next
            }
            if (match(text, q " ?([[{].*|None)?$")) {
                text = substr(text, 1, RSTART - 1)
                gsub(/[ \t]+/, " ", text)
                print text
                open = 0
            }
        }' | sed 's/^ *//; s/ *$//; s/\.$//' \
        | grep -v -x -E '((left|right) )?(tab|alt|shift)|space|return|escape|[0-9a-z]|(Focus|Browse) mode'
}

# Where Orca releases put the same words differently; nowhere else does the test tell them apart.
# Lines are joined by "|", alternatives by "||".
orca_release=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -1)
# The focus coming to a list: its name and role, then its row, which Orca 43 says apart and
# Orca 48 in one utterance, and that the list opens a menu.
focus() {
    if [ "$orca_release" -lt 48 ]; then
        echo "$1 combo box|$2|opens menu"
    else
        echo "$1 combo box $2|opens menu"
    fi
}
# Where am I (the keypad's Enter), in the size list: the row and its place among the 25; where
# Orca has the focus on the list rather than on its selected entry, as after the focus came back
# to it, it tells the list as the focus coming to it does, with the place between. Orca 43, once it
# has dropped what it knew of the page, as it does when the Read Me box leaves it, starts from the
# landmark and tells the list's state.
where_am_i() {
    local list forgotten=
    list=$(focus "Conductor size" "$1")
    [ "$orca_release" -ge 48 ] || forgotten="||main content|Conductor size combo box collapsed|$1|$2"
    echo "$1|$2||${list%|*}|$2|${list##*|}$forgotten"
}
# The Read Me box, as it opens: its title, Orca 43 says its role, and its text, in one utterance.
about_box() {
    if [ "$orca_release" -lt 48 ]; then
        echo "About Velmorin dialog"
    else
        echo "About Velmorin"
    fi
}
# A button the focus comes to: its name and role.
button() {
    if [ "$orca_release" -lt 48 ]; then
        echo "$1 push button"
    else
        echo "$1 button"
    fi
}


# Waits until Orca has said, after what it was heard to say before, a line that starts with START
# and holds TEXT.
expect_line_with() {
    local start=$1 text=$2 line deadline=$((SECONDS + patience))
    while [ $SECONDS -le $deadline ]; do
        line=$(said | tail -n +$((heard + 1)) | grep -n -F -m 1 -e "$text") || true
        [ -n "$line" ] && break
        sleep 0.1
    done
    case $line in
    [0-9]*:"$start"*) heard=$((heard + ${line%%:*})) ;;
    *)
        echo "After $action Orca was to say \"$start ... $text ...\". It said:"
        said | tail -n +$((heard + 1)) | sed 's/^/    /'
        exit 1
        ;;
    esac
}

# Waits until Orca has said TEXT, after what it was heard to say before, however much else first.
expect_said() {
    local line deadline=$((SECONDS + patience))
    while [ $SECONDS -le $deadline ]; do
        line=$(said | tail -n +$((heard + 1)) | grep -n -x -F -m 1 -e "$1" | cut -d: -f1) || true
        if [ -n "$line" ]; then
            heard=$((heard + line))
            return 0
        fi
        sleep 0.1
    done
    echo "Orca did not say \"$1\" after $action. It said:"
    said | tail -n +$((heard + 1)) | sed 's/^/    /'
    exit 1
}

# Keys as a person presses them, the next at least a quarter of a second after the last, as one
# who listens to each row does: Orca 48 passes over a list's selection change within a tenth of a
# second of another, and Orca says a row some milliseconds after the key on a fast machine.
last_key=0
press() {
    action="the keys $*"
    while [ $(($(date +%s%3N) - last_key)) -lt 250 ]; do
        sleep 0.02
    done
    xdotool key --delay 100 "$@"
    last_key=$(date +%s%3N)
}

# One key, then what Orca is to say of it, and only that.
step() {
    press "$1"
    shift
    expect_exactly "$@"
}

action="its start"
expect_said "Screen reader on"

# Chromium as a person starts it, with its window on the X display, and with its accessibility
# on from the start rather than from the moment it notices a screen reader asking. Its home,
# where it keeps its crash reports, is the test's own; it takes the session's mark, so that
# session_end finds whatever of it outlives it.
mkdir "$work/home"
HOME=$work/home AMPACITY_TEST_SESSION=$session_dir /usr/bin/chromium \
    --no-sandbox --test-type --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/chromium" --force-renderer-accessibility \
    --app="http://127.0.0.1:$port/" >"$work/chromium.log" 2>&1 &
browser=$!
# Chromium makes and drops windows of its own as it starts; a search that meets one going fails,
# and is made again.
window=
deadline=$((SECONDS + 2 * patience))
while [ -z "$window" ] && [ $SECONDS -le $deadline ]; do
    window=$(xdotool search --onlyvisible --name '^NEC Table 310\.16$' 2>/dev/null | head -1) \
        || true
    [ -n "$window" ] || sleep 0.1
done
if [ -z "$window" ]; then
    echo "Chromium showed no window titled \"NEC Table 310.16\":"
    tail -20 "$work/chromium.log"
    exit 1
fi
# There is no window manager to give the window the keyboard focus.
xdotool windowfocus --sync "$window"

# As the page loads, Orca reads it, then tells the size list, which has the focus; how much of
# the page it reads first depends on how far the page had come. Once Orca has said the first row
# and then nothing for a second, where am I says where the focus is: the first row of the size
# list.
action="the page's start"
expect_said "14 AWG, 20 A (15A)"
settle
heard=$(said | wc -l)
action="where am I at the start"
xdotool key KP_Enter
expect_exactly "$(where_am_i "14 AWG, 20 A (15A)" "1 of 25")"

# Down, row after row, through the whole copper column for 60°C in a raceway: each row is said as
# the list reaches it, alone: size, ampacity and the overcurrent limit where there is one.
rows=(
    "14 AWG, 20 A (15A)" "12 AWG, 25 A (20A)" "10 AWG, 30 A" "8 AWG, 40 A" "6 AWG, 55 A"
    "4 AWG, 70 A" "3 AWG, 85 A" "2 AWG, 95 A" "1 AWG, 110 A" "1/0 AWG, 125 A" "2/0 AWG, 145 A"
    "3/0 AWG, 165 A" "4/0 AWG, 195 A" "250 MCM, 215 A" "300 MCM, 240 A" "350 MCM, 260 A"
    "400 MCM, 280 A" "500 MCM, 320 A" "600 MCM, 355 A" "750 MCM, 400 A" "1000 MCM, 455 A"
    "1250 MCM, 495 A" "1500 MCM, 520 A" "1750 MCM, 545 A" "2000 MCM, 560 A"
)
for row in "${rows[@]:1}"; do
    step Down "$row"
done

# A button pressed by its key chord, the focus staying in the size list: the new setting, which
# the page announces, and the row as it now reads, with the corrected ampacity where it shows, in
# either order, and nothing else. Orca 48 says the new name of the entry with the focus, which
# Orca 43 passes over, so where the page announces the row too Orca 48 says it twice; and it may
# say two lines the page announces at once as one. Each line: the keys | the setting | the row.
chord_step() {
    local s=$2 r=$3
    step "$1" "$s|$r||$r|$s||$r|$s|$r||$s|$r|$r||$r|$r|$s||$s $r||$r|$s $r||$s $r|$r"
}
while IFS='|' read -r -u 3 keys setting row; do
    chord_step "$keys" "$setting" "$row"
done 3<<'EOF'
alt+a|Ambient 35°C (95°F)|2000 MCM, 560 A, corrected 509.6 A
alt+m|AL|2000 MCM, 470 A, corrected 427.7 A
alt+w|Wires # 4-6|2000 MCM, 470 A, corrected 342.2 A
alt+m|CU|2000 MCM, 560 A, corrected 407.7 A
EOF
# The rows read with the corrected ampacity as the list moves on.
step Up "1750 MCM, 545 A, corrected 396.8 A"

# Read Me: the box is said with its title and text as it opens, and then its button, which has
# the focus; closed by Escape or by that button, the focus is back in the size list, on the row
# it was on, with nothing stale said, and the arrows go on moving in the list, each row said.
for close in Escape Return; do
    press alt+r
    expect_line_with "$(about_box)" "This FREE software is based on the 2002 Allowable Velmorin."
    expect_said "$(button OK)"
    step "$close" "$(focus "Conductor size" "1750 MCM, 545 A, corrected 396.8 A")"
    step Down "2000 MCM, 560 A, corrected 407.7 A"
    step Up "1750 MCM, 545 A, corrected 396.8 A"
done
action="where am I at the end"
xdotool key KP_Enter
expect_exactly "$(where_am_i "1750 MCM, 545 A, corrected 396.8 A" "24 of 25")"
echo "Orca said, in order, everything expected of it"
