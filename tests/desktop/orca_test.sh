#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the GNOME screen reader, says while a blind user works the real program with the
# keyboard: Orca runs for real on an Xvfb and a session bus of their own, and every utterance is
# read off its debug log, where it notes each one it sends to the speech synthesizer.
# Usage: orca_test.sh PROGRAM
set -euo pipefail

program=$1
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/orca.sh"
work=$session_dir
terminal=
app=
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

start_orca

# What Orca has said so far, one utterance a line, without the full stop it adds to some and
# without the spaces that line up the list entries. Orca's echo of the keys the test presses
# ("tab", "left alt", "a", "6") is its own, not the program's, and comes or not as Orca keeps pace: it is left out.
said() {
    sed -n "s/.*SPEECH OUTPUT: '\(.*\)' \?[[{].*/\1/p" "$work/orca.log" | tr -d '\r' \
        | sed 's/^ *//; s/ *$//; s/\.$//' | grep -v -x -E '((left|right) )?(tab|alt|shift)|space|return|[0-9a-z]'
}

# Where Orca releases put the same words differently; nowhere else does the test tell them apart.
# A setting told after a press: Orca 43 hears it from a notification shown, and says its role;
# Orca 48 from an announcement. A list the focus comes to: its name and role, then its row, which
# Orca 43 says apart and Orca 48 in one utterance. Lines are joined by "|".
orca_release=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -1)
setting() {
    if [ "$orca_release" -lt 48 ]; then
        echo "notification $1"
    else
        echo "$1"
    fi
}
focus() {
    if [ "$orca_release" -lt 48 ]; then
        echo "$1 combo box|$2"
    else
        echo "$1 combo box $2"
    fi
}
# A new entry in a list with the focus: Qt 6.8 tells the bus of it as a new name of the combo box
# too, and Orca 48 says the whole list again for that where it no longer knows the name it last
# heard, which it forgets at every new child on the desktop and every minute. So, just before the
# row, it may say the list with that row.
may_say_list_first() {
    [ "$orca_release" -ge 48 ]
}
# A button the focus comes to: its name, role, key chord and what it is for.
button() {
    if [ "$orca_release" -lt 48 ]; then
        echo "$1 push button $2|$3"
    else
        echo "$1 button|$2 $3"
    fi
}
# Where am I, in a list: the list with its row, and Orca 48 the entry's place in the list too.
where_am_i() {
    if [ "$orca_release" -lt 48 ]; then
        focus "$1" "$2"
    else
        echo "$(focus "$1" "$2")|$3"
    fi
}
# A press that brings the focus back to the size list: the setting, then the list with its row.
# Orca 48 takes a focus change before what came with it where both wait to be said, so it may
# say the list and row first. Alternatives are joined by "||".
setting_then_focus() {
    if [ "$orca_release" -lt 48 ]; then
        echo "$(setting "$1")|$(focus "Conductor size" "$2")"
    else
        echo "$(setting "$1")|$(focus "Conductor size" "$2")||$(focus "Conductor size" "$2")|$(setting "$1")"
    fi
}

# Waits until Orca has said each text, in order, after those it was heard to say before.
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
expect_exactly "NEC Table 310.16" "$(focus "Conductor size" "14 AWG, 20 A (15A)")"

# One key, then what Orca is to say of it, and only that.
step() {
    press "$1"
    shift
    expect_exactly "$@"
}

# One key in a list, then the row it reaches, and only that (LIST is its name).
row_step() {
    local list=$2 row=$3 first
    press "$1"
    if may_say_list_first; then
        for _ in $(seq 150); do
            first=$(said | sed -n "$((heard + 1))p")
            [ -n "$first" ] && break
            sleep 0.1
        done
        [ "$first" = "$list combo box $row" ] && heard=$((heard + 1))
    fi
    expect_exactly "$row"
}

# Keys typed faster than the window's 50 ms tick: Orca may say the rows passed over, or not, but
# the last thing it says is the row the window shows, and it stays the last. Orca 48 may say it
# with the list's name, as above.
last_said_is() {
    local list=$1 row=$2 last
    last=$(said | tail -n +$((heard + 1)) | tail -1)
    [ "$last" = "$row" ] || [ "$last" = "$list combo box $row" ]
}
quick_keys() {
    local list=$1 row=$2
    shift 2
    action="the keys $* typed quickly"
    xdotool key --delay 10 "$@"
    for _ in $(seq 150); do
        last_said_is "$list" "$row" && break
        sleep 0.1
    done
    # A stale row would come after the shown one; a second of quiet after Orca's last word says
    # none is on its way.
    settle
    if ! last_said_is "$list" "$row"; then
        echo "After $action the last thing Orca said was not \"$row\". It said:"
        said | tail -n +$((heard + 1)) | sed 's/^/    /'
        exit 1
    fi
    heard=$(said | wc -l)
}

# The whole row is said as each key reaches it, in either list: arrows, Home, End and type-ahead,
# which looks past the spaces that line the entries up. One key a step, each heard alone.
row_step Down "Conductor size" "12 AWG, 25 A (20A)"
row_step End "Conductor size" "2000 MCM, 560 A"
row_step Home "Conductor size" "14 AWG, 20 A (15A)"
row_step 6 "Conductor size" "6 AWG, 55 A"
row_step Up "Conductor size" "8 AWG, 40 A"
quick_keys "Conductor size" "3 AWG, 85 A" Down Down Down
quick_keys "Conductor size" "8 AWG, 40 A" Up Up Up
step Tab "$(focus Ampacity "40 A, 8 AWG")"
row_step Down Ampacity "55 A, 6 AWG"
row_step 8 Ampacity "85 A, 3 AWG"
row_step End Ampacity "560 A, 2000 MCM"
row_step Home Ampacity "20 A (15A), 14 AWG"
row_step Down Ampacity "25 A (20A), 12 AWG"
row_step Down Ampacity "30 A, 10 AWG"
quick_keys Ampacity "55 A, 6 AWG" Down Down
quick_keys Ampacity "30 A, 10 AWG" Up Up

# A button pressed by its key chord, from either list: the new setting is said, then the row
# with the corrected ampacity, and the focus is back in the size list.
step alt+a "$(setting_then_focus "Ambient 35°C (95°F)" "10 AWG, 30 A, corrected 27.3 A")"
step alt+a "$(setting "Ambient 40°C (104°F)")" "10 AWG, 30 A, corrected 24.6 A"
row_step Down "Conductor size" "8 AWG, 40 A, corrected 32.8 A"
# A new material or insulation refills the ampacity list: the row is said as the window shows it.
step alt+m "$(setting AL)" "8 AWG, 30 A, corrected 24.6 A"
step alt+m "$(setting CU)" "8 AWG, 40 A, corrected 32.8 A"
# A new insulation rating sets the ambient back to 30°C; the display stays until a press of the
# ambient or wires button hides it.
step alt+t "$(setting "Insulation 75°C (167°F)")" "8 AWG, 50 A, corrected 50 A"
# A button is said with its chord and what it is for; pressed with the space bar it hands the
# focus back to the size list.
step Tab "$(focus Ampacity "50 A, 8 AWG, corrected 50 A")"
step Tab "$(button CU Alt+M "Conductor material")"
step Tab "$(button "Raceway or Cable" Alt+I Installation)"
step space "$(setting_then_focus "Free Air" "8 AWG, 70 A, corrected 70 A")"
# A press that leaves the row as it was still has it said: in free air the wires stay at one.
# With both factors at 1 the display goes, and with it the corrected ampacity.
step alt+w "$(setting "1 Wire")" "8 AWG, 70 A"
step alt+i "$(setting "Raceway or Cable")" "8 AWG, 50 A"

# A click: the button takes the focus as the mouse button goes down, which Orca may say or, where
# its own note of the press came first, take silently; once the mouse button is let go, the
# setting, then the row. The wires button's middle is 4635 by 503 twips, 309 by 33 pixels, from
# the window's corner.
action="the mouse button down on the wires button"
xdotool mousemove --sync --window "$window" 309 33 mousedown 1
took=
for _ in $(seq 150); do
    took=$(grep -i -E "Changing locus ?of ?focus from .* to \[(push )?button[^W]*Wires # 1-3" \
        "$work/orca.log" | tail -1) || true
    [ -n "$took" ] && break
    sleep 0.1
done
case $took in
*"Notify: True"*) expect_exactly "$(button "Wires # 1-3" Alt+W "Current-carrying wires")" ;;
*"Notify: False"*) ;;
*)
    echo "Orca never took the focus to the wires button"
    exit 1
    ;;
esac
action="the mouse button let go"
xdotool mouseup 1
expect_exactly "$(setting_then_focus "Wires # 4-6" "8 AWG, 50 A, corrected 40 A")"

# Where am I (the keypad's Enter) tells the list and its row again, with nothing stale, and where
# the entry stands among the list's 25.
action="where am I"
xdotool key KP_Enter
expect_exactly "$(where_am_i "Conductor size" "8 AWG, 50 A, corrected 40 A" "4 of 25")"

# The corrected display is read whole, with nothing said of a selection.
press Tab Tab Tab Tab Tab Tab Tab
mark=$heard
expect_said "Corrected ampacity read only text" "=40 A  (I × 1 × 0.8)"
press shift+Tab
expect_said "$(button "Wires # 4-6" Alt+W "Current-carrying wires" | cut -d"|" -f1)"
if said | tail -n +$((mark + 1)) | grep -i -q 'selected'; then
    echo "Orca spoke of a selection in the corrected display:"
    said | tail -n +$((mark + 1)) | sed 's/^/    /'
    exit 1
fi
echo "Orca said, in order, everything expected of it"
