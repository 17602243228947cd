#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the GNOME screen reader, says while a blind user works the real program with the
# keyboard: Orca runs for real on an Xvfb and a session bus of their own, and every utterance is
# read off its debug log, where it notes each one it sends to the speech synthesizer.
# Usage: orca_test.sh PROGRAM
set -euo pipefail

if [ -z "${ORCA_TEST_OWN_BUS:-}" ]; then
    ORCA_TEST_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

program=$1
work=$(mktemp -d)
xvfb=
orca=
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$orca" ] || kill "$orca" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# What a screen reader does first: it tells the session that assistive technology is listening.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

# Orca writes its log line by line only to a terminal; `script` gives it one.
script -qfec "orca --user-prefs $work/prefs --debug-file /dev/stdout" "$work/orca.log" \
    >/dev/null 2>&1 &
orca=$!

# What Orca has said so far, one utterance a line, without the full stop it adds to some and
# without the spaces that line up the list entries.
said() {
    sed -n "s/.*SPEECH OUTPUT: '\(.*\)'[[{].*/\1/p" "$work/orca.log" | tr -d '\r' \
        | sed 's/^ *//; s/\.$//'
}

# Waits until Orca has said each text, in order, after those it was heard to say before.
heard=0
expect_said() {
    local text line
    for text in "$@"; do
        line=
        for _ in $(seq 150); do
            line=$(said | tail -n +$((heard + 1)) | grep -n -x -F -m 1 -e "$text" | cut -d: -f1) \
                || true
            [ -n "$line" ] && break
            sleep 0.1
        done
        if [ -z "$line" ]; then
            echo "Orca did not say \"$text\" after $action. It said:"
            said | tail -n +$((heard + 1)) | sed 's/^/    /'
            exit 1
        fi
        heard=$((heard + line))
    done
}

press() {
    action="the keys $*"
    xdotool key --delay 100 "$@"
}

action="its start"
expect_said "Screen reader on"

env -u ORCA_TEST_OWN_BUS "$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^NEC Table 310\.16$' | head -1)
# There is no window manager to give the window the keyboard focus.
xdotool windowfocus --sync "$window"
action="the window's start"
expect_said "Conductor size combo box" "14 AWG" "Ampacity 20 A (15A)"

# Each size is said as the arrow keys reach it.
press Down
expect_said "12 AWG"
press Down Down
expect_said "8 AWG"

# Where am I (Keypad Enter) tells the ampacity of the chosen size without leaving the list.
press KP_Enter
expect_said "Conductor size combo box" "8 AWG" "Ampacity 40 A"

press Tab
expect_said "Ampacity combo box" "40 A"
press Up
expect_said "30 A"
press shift+Tab
expect_said "Conductor size combo box" "10 AWG" "Ampacity 30 A"

# A button is said by its caption, then what it is for. Pressed, it hands the focus back to the
# size list, whose description now holds the corrected ampacity.
press Tab Tab Tab Tab Tab
expect_said "CU push button" "Conductor material" "Ambient 30°C (86°F) push button" \
    "Ambient temperature"
press space
expect_said "Conductor size combo box"
press KP_Enter
expect_said "Ampacity 30 A, corrected 27.3 A (I × 0.91 × 1)"
echo "Orca said, in order, everything expected of it"
