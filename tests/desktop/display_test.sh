#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where no display can be opened: an X display with no server, a Wayland
# compositor that is not there, both, none, and the same with the platform chosen by hand. Each
# time it must print one line on standard error naming the display it tried and exit with
# status 1: no abort, no core dump, no advice from Qt to reinstall.
# Usage: display_test.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An empty runtime directory: no Wayland compositor, whatever the name.
mkdir -m 700 "$work/runtime"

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

# An abort with a core dump shows as status 134.
failed=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    environment=${cases[i]}
    expected=${cases[i + 1]}
    status=0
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
done
[ "$failed" -eq 0 ] && echo "$((${#cases[@]} / 2)) environments without a display: one line each, status 1"
exit "$failed"
