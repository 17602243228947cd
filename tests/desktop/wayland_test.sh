#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program in a headless Wayland session (weston) as a desktop would: once with
# XWayland at hand, where it must run on X so that it can place itself at the top-right, and then
# with no X server and with one that does not answer, where it must still open its window, on
# Wayland.
# Usage: wayland_test.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d)
weston=
app=
cleanup() {
    [ -z "$app" ] || { kill "$app" 2>/dev/null || true; wait "$app" || true; }
    [ -z "$weston" ] || { kill "$weston" 2>/dev/null || true; wait "$weston" || true; }
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export WAYLAND_DISPLAY=ampacity-test
unset QT_QPA_PLATFORM DISPLAY
# The system makes the directory of X sockets at boot; where it has not (a fresh /tmp), Xvfb makes
# it itself, but weston 14 ends instead of starting XWayland.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --xwayland \
    --width=1280 --height=1024 --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 600); do
    grep -q 'xserver listening on display' "$work/weston.log" && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
if [ -z "$xdisplay" ]; then
    cat "$work/weston.log"
    exit 1
fi

# WAYLAND_DEBUG logs every Wayland request the program makes, so the log shows which way it went.
DISPLAY=$xdisplay WAYLAND_DEBUG=1 "$program" 2>"$work/xwayland.log" &
app=$!
window=$(DISPLAY=$xdisplay timeout 60 xdotool search --sync --onlyvisible --name '^NEC Table 310\.16$' | head -1) \
    || { echo "with XWayland: no X window titled NEC Table 310.16 appeared"; exit 1; }
DISPLAY=$xdisplay xdotool getwindowgeometry "$window"
if grep -q 'xdg_toplevel' "$work/xwayland.log"; then
    echo "with XWayland: the program opened a Wayland window"
    exit 1
fi
kill "$app"
wait "$app" || true
app=

# Without X, and with an X display that does not answer (a stale DISPLAY), it opens on Wayland.
dead=4242
while [ -e "/tmp/.X$dead-lock" ] || [ -e "/tmp/.X11-unix/X$dead" ]; do
    dead=$((dead + 1))
done
for xsetting in "" "DISPLAY=:$dead"; do
    case=${xsetting:-without X}
    # shellcheck disable=SC2086 # an empty setting is no word at all
    env $xsetting WAYLAND_DEBUG=1 "$program" 2>"$work/wayland.log" &
    app=$!
    # Qt gives the toplevel its title and its application id as it creates the window, and
    # attaches the first picture of it once the compositor has configured it: then it shows.
    # libwayland 1.23 names an object interface#id in the log, before it interface@id.
    for _ in $(seq 600); do
        grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/wayland.log" && break
        sleep 0.1
    done
    if ! grep -q 'xdg_toplevel[@#][0-9]*\.set_title("NEC Table 310\.16")' "$work/wayland.log" \
        || ! grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/wayland.log"; then
        echo "$case: no Wayland window titled NEC Table 310.16 appeared"
        tail -20 "$work/wayland.log"
        exit 1
    fi
    # The desktop matches a Wayland window to its menu entry by this id.
    if ! grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("invalid\.ampacity\.Ampacity")' "$work/wayland.log"; then
        echo "$case: the window's application id is not that of its menu entry"
        grep 'set_app_id' "$work/wayland.log"
        exit 1
    fi
    kill "$app"
    wait "$app" || true
    app=
done
echo "with XWayland the window opened on X ($xdisplay); without X, and with X at :$dead not" \
    "answering, it opened on Wayland"
