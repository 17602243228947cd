#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where no display can be opened: an X display with no server, a Wayland
# compositor that is not there, both, none, and the same with the platform chosen by hand. Each
# time it must print one line on standard error naming the display it tried and exit with
# status 1: no abort, no core dump, no advice from Qt to reinstall.
# Then on X servers of its own: on 8-bit colour alone the same, one line and status 1, no crash.
# On 8-bit colour with a 32-bit visual beside it the window must open on that visual, and on 15-bit,
# 16-bit and 30-bit colour on the default one; each time it must paint and end at a click on EXIT.
# Usage: display_test.sh PROGRAM
set -euo pipefail

program=$1
. "$(dirname "$0")/session.sh"
work=$session_dir
app=
cleanup() {
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    fi
    session_end
}
trap cleanup EXIT
# An empty runtime directory: no Wayland compositor, whatever the name.
mkdir -m 700 "$work/runtime"

failed=0
# Runs the program with the environment given, which must make it print the line given, alone,
# on standard error and exit with status 1. An abort with a core dump shows as status 134, a
# crash as 139.
expect_line() {
    local environment=$1 expected=$2 status=0
    # shellcheck disable=SC2086 # the case's variables are words of their own
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
        $environment "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ] \
        || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "with '$environment': status $status (expected 1), standard error:"
        cat "$work/err"
        echo "expected the one line:"
        echo "$expected"
        failed=1
    fi
}

# A display number with no X server behind it, nor one starting up.
x=4242
while [ -e "/tmp/.X$x-lock" ] || [ -e "/tmp/.X11-unix/X$x" ]; do
    x=$((x + 1))
done

# The environment, then the line expected on standard error.
cases=(
    "DISPLAY=:$x"
    "ampacity: cannot open the X display \":$x\""
    "DISPLAY=localhost:$x"
    "ampacity: cannot open the X display \"localhost:$x\""
    "WAYLAND_DISPLAY=ampacity-gone"
    "ampacity: cannot reach the Wayland compositor \"ampacity-gone\", and no X display is set"
    "WAYLAND_DISPLAY=ampacity-gone DISPLAY=:$x"
    "ampacity: cannot open the X display \":$x\", and cannot reach the Wayland compositor \"ampacity-gone\""
    "QT_QPA_PLATFORM=xcb DISPLAY=:$x"
    "ampacity: cannot open the X display \":$x\""
    "QT_QPA_PLATFORM=xcb"
    "ampacity: no X display is set"
    "QT_QPA_PLATFORM=wayland"
    "ampacity: cannot reach the Wayland compositor \"wayland-0\""
    ""
    "ampacity: no display to open the window on; start it from a desktop session"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    expect_line "${cases[i]}" "${cases[i + 1]}"
done
[ "$failed" -eq 0 ] && echo "$((${#cases[@]} / 2)) environments without a display: one line each, status 1"

# Runs the program on the display, whose window must show, drawn on a visual of the depth given,
# and end with status 0 at a click on EXIT. Painting on a visual Qt has no image format for
# crashes the program before the click can reach it.
expect_window() {
    local colours=$1 depth=$2 window status=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" \
        "$program" >"$work/out" 2>"$work/err" </dev/null &
    app=$!
    if ! window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible \
        --name '^NEC Table 310\.16$' | head -1); then
        kill "$app" 2>/dev/null || true
        wait "$app" || status=$?
        app=
        echo "$colours: no window titled NEC Table 310.16 appeared; the program ended with" \
            "status $status; standard error:"
        cat "$work/err"
        failed=1
        return
    fi
    local drawn
    drawn=$(DISPLAY=$display xwininfo -id "$window" | sed -n 's/^ *Depth: //p')
    # EXIT spans x 344..357, y 17..74 of the window.
    DISPLAY=$display xdotool mousemove --window "$window" 350 45 click 1
    for _ in $(seq 600); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && kill "$app"
    wait "$app" || status=$?
    app=
    if [ "$status" -ne 0 ] || [ "$drawn" != "$depth" ]; then
        echo "$colours: status $status at a click on EXIT (expected 0), window of depth $drawn" \
            "(expected $depth); standard error:"
        cat "$work/err"
        failed=1
    fi
}

# PseudoColor, the default of an X server with 8-bit colour, and no other visual.
start_xvfb 640x480x8
display=$DISPLAY
expect_line "DISPLAY=$display" \
    "ampacity: the X display \"$display\" has 8-bit colour; this program needs 15-bit colour or more"
# With TrueColor for the default, Xvfb keeps its compositing extension, which adds a 32-bit
# visual beside it; with PseudoColor it leaves that extension out.
start_xvfb 640x480x8 -cc 4
display=$DISPLAY
expect_window "8-bit colour with a 32-bit visual beside" 32
start_xvfb 640x480x15
display=$DISPLAY
expect_window "15-bit colour" 15
start_xvfb 640x480x16
display=$DISPLAY
expect_window "16-bit colour" 16
start_xvfb 640x480x30
display=$DISPLAY
expect_window "30-bit colour" 30
[ "$failed" -eq 0 ] || exit 1
echo "on 8-bit colour alone one line, status 1; on a 32-bit visual beside 8-bit colour, on" \
    "15-bit, 16-bit and 30-bit colour the window, ended by EXIT"
