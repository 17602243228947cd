# SPDX-License-Identifier: GPL-3.0-or-later
# Servers of a test's own for the real program, sourced by the desktop and package tests: an Xvfb,
# a private session bus, accessibility turned on. session_end stops all they started and waits
# until it is gone; call it on exit. The Xvfb takes a display no other server holds and listens on
# no TCP port, and nothing outside the session is ever stopped, so a developer's own X server,
# desktop bus and screen reader carry on beside the tests.
#
#   . tests/desktop/session.sh
#   trap session_end EXIT
#   start_xvfb 1280x1024x24
#   start_session_bus

session_dir=$(mktemp -d)
session_children=()

# Waits up to a minute for FILE to hold a line that the server PID writes when it is ready.
session_wait_for_line() {
    local file=$1 pid=$2 name=$3 _
    for _ in $(seq 600); do
        grep -q '' "$file" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "$name did not start:" >&2
    cat "$session_dir/$name.log" >&2
    return 1
}

# An Xvfb whose screen 0 is SIZE (WIDTHxHEIGHTxDEPTH), with any further Xvfb arguments; sets
# DISPLAY. Xvfb itself picks a free display and names it on the -displayfd descriptor. A test may
# start several.
start_xvfb() {
    local size=$1 name=Xvfb${#session_children[@]}
    shift
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp "$@" \
        3>"$session_dir/$name.display" 2>"$session_dir/$name.log" &
    session_children+=("$!")
    session_wait_for_line "$session_dir/$name.display" $! "$name"
    DISPLAY=:$(cat "$session_dir/$name.display")
    export DISPLAY
}

# A session bus of the test's own, as dbus-run-session starts one; sets DBUS_SESSION_BUS_ADDRESS.
# Start the Xvfb first: the services the bus starts, the accessibility bus among them, take the
# display from the bus's environment. They also take the mark that session_end finds them by, as
# they outlive the processes that started them.
start_session_bus() {
    AMPACITY_TEST_SESSION=$session_dir dbus-daemon --session --nofork --nopidfile \
        --print-address=3 3>"$session_dir/bus" 2>"$session_dir/dbus-daemon.log" &
    session_children+=("$!")
    session_wait_for_line "$session_dir/bus" $! dbus-daemon
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$session_dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# What a screen reader does first: it tells the session that assistive technology is listening.
enable_accessibility() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
}

# The processes that carry this session's mark and have not ended; a zombie has ended.
session_marked() {
    local environ pid
    grep -lzxF "AMPACITY_TEST_SESSION=$session_dir" /proc/[0-9]*/environ 2>/dev/null \
        | while read -r environ; do
            pid=${environ#/proc/}
            pid=${pid%/environ}
            if grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status"; then
                echo "$pid"
            fi
        done
}

# Stops the servers and whatever the session bus started, and waits for each to end: the servers
# as this shell's children, the rest, which are not, until they are gone.
session_end() {
    local marked=() pid _
    mapfile -t marked < <(session_marked)
    kill "${session_children[@]}" "${marked[@]}" 2>/dev/null || true
    for pid in "${session_children[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    for _ in $(seq 100); do
        mapfile -t marked < <(session_marked)
        [ ${#marked[@]} -eq 0 ] && break
        sleep 0.1
    done
    if [ ${#marked[@]} -gt 0 ]; then
        echo "still running 10 s after the end of the session, so killed:" >&2
        ps -o pid=,args= -p "$(IFS=,; echo "${marked[*]}")" >&2 || true
        kill -KILL "${marked[@]}" 2>/dev/null || true
    fi
    session_children=()
    rm -rf "$session_dir"
}
