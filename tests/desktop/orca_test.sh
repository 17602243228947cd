#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the GNOME screen reader, says while a blind user works the real program with the
# keyboard: Orca runs for real on an Xvfb and a session bus of their own, and every utterance is
# read off its debug log, where it notes each one it sends to the speech synthesizer.
# Usage: orca_test.sh PROGRAM
set -euo pipefail

program=$1
. "$(dirname "$0")/session.sh"
work=$session_dir
terminal=
app=
# Orca is not this script's child but script's, so it is waited for by its process id.
end_orca() {
    local orca
    orca=$(cat "$work/orca.pid" 2>/dev/null) || return 0
    kill "$orca" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$orca" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$orca" 2>/dev/null || true
}
cleanup() {
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    fi
    end_orca
    if [ -n "$terminal" ]; then
        kill "$terminal" 2>/dev/null || true
        wait "$terminal" 2>/dev/null || true
    fi
    session_end
}
trap cleanup EXIT

start_xvfb 1280x1024x24
start_session_bus
enable_accessibility
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Orca will not start while it sees another Orca of this user, such as a developer's own screen
# reader; this one works on a display and buses of its own, so it is shown none. It is never
# asked to replace the other, which would silence that one.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
# Orca writes its log line by line only to a terminal; `script` gives it one. The shell that
# script starts notes its process id, which Orca then takes over.
PATH=$work/bin:$PATH script -qfec \
    "echo \$\$ >$work/orca.pid; exec orca --user-prefs $work/prefs --debug-file /dev/stdout" \
    "$work/orca.log" >/dev/null 2>&1 &
terminal=$!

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

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^NEC Table 310\.16$' | head -1)
# There is no window manager to give the window the keyboard focus.
xdotool windowfocus --sync "$window"
action="the window's start"
expect_said "Conductor size combo box" "14 AWG, 20 A (15A)"

# The whole row is said as the arrow keys reach it, in either list.
press Down
expect_said "12 AWG, 25 A (20A)"
press Down Down
expect_said "8 AWG, 40 A"
press Tab
expect_said "Ampacity combo box" "40 A, 8 AWG"
press Up
expect_said "30 A, 10 AWG"

# A button pressed by its key chord, from either list: the new setting is said, then the row
# with the corrected ampacity, and the focus is back in the size list.
press alt+a
expect_said "Conductor size combo box" "notification Ambient 35°C (95°F)" \
    "10 AWG, 30 A, corrected 27.3 A"
press alt+a
expect_said "notification Ambient 40°C (104°F)" "10 AWG, 30 A, corrected 24.6 A"
press Down
expect_said "8 AWG, 40 A, corrected 32.8 A"

# A button is said with its chord and what it is for; pressed with the space bar it hands the
# focus back to the size list, and the new setting and row are said.
# One key at a time: Orca passes over a control that the focus has left by the time it gets to it.
press Tab
expect_said "Ampacity combo box"
press Tab
expect_said "CU push button Alt+M" "Conductor material"
press Tab
expect_said "Raceway or Cable push button Alt+I" "Installation"
press space
expect_said "notification Free Air" "8 AWG, 60 A, corrected 49.2 A"
# A press that leaves the row as it was still has it said: in free air the wires stay at one.
press alt+w
expect_said "notification 1 Wire" "8 AWG, 60 A, corrected 49.2 A"

# The corrected display is read whole, with nothing said of a selection.
press Tab Tab Tab Tab Tab Tab Tab
mark=$heard
expect_said "Corrected ampacity read only text" "=49.2 A  (I × 0.82 × 1)"
press shift+Tab
expect_said "1 Wire push button Alt+W"
if said | tail -n +$((mark + 1)) | grep -i -q 'selected'; then
    echo "Orca spoke of a selection in the corrected display:"
    said | tail -n +$((mark + 1)) | sed 's/^/    /'
    exit 1
fi
echo "Orca said, in order, everything expected of it"
