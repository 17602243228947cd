#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package that package_build.sh made, starts the installed program on a
# fresh Xvfb with the command of its menu entry, checks that its window appears at the top-right
# under the title "NEC Table 310.16", ends it with a click on EXIT and checks that it exits with
# status 0.
# As root, and when no ampacity package is installed yet, the package goes into this machine
# with apt, as a user would install it, and is purged afterwards. Otherwise apt only simulates
# the install and the program runs from the package unpacked into a scratch root.
# Usage: package_test.sh PACKAGE_DIR VERSION
set -euo pipefail

# The package's version comes from debian/changelog; it must be the project's.
deb=$1/first/ampacity_$2_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "no $(basename "$deb"); debian/changelog names version $(dpkg-deb -f "$1"/first/ampacity_*.deb Version)"
    exit 1
fi
work=$(mktemp -d)
installed=
app=
cleanup() {
    [ -z "$app" ] || { kill "$app" 2>/dev/null || true; wait "$app" || true; }
    session_end
    [ -z "$installed" ] || apt-get purge -y -qq -o DPkg::Lock::Timeout=120 ampacity >/dev/null
    rm -rf "$work"
}
. "$(dirname "$0")/../desktop/session.sh"
trap cleanup EXIT

depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
# dpkg-shlibdeps names the libraries the binary links, each with the version its symbols need.
grep -Eq 'libqt6widgets6 \(>= [0-9.]+\)' <<<"$depends"

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' ampacity 2>/dev/null | grep -q 'ok installed'; then
    installed=yes
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; exit 1; }
    root=
    for file in /usr/share/applications/invalid.ampacity.Ampacity.desktop \
        /usr/share/icons/hicolor/32x32/apps/ampacity.png \
        /usr/share/icons/hicolor/scalable/apps/ampacity.svg \
        /usr/share/man/man1/ampacity.1.gz; do
        [ -f "$file" ] || { echo "the package did not install $file"; exit 1; }
    done
    echo "installed into this machine with apt"
else
    apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
    dpkg-deb -x "$deb" "$work/root"
    root=$work/root
    echo "install simulated with apt; running the program unpacked into a scratch root"
fi

start_xvfb 1280x1024x24

mkdir -m 700 "$work/runtime"
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/invalid.ampacity.Ampacity.desktop")
echo "starting $command from $root/usr/bin"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    PATH="$root/usr/bin:$PATH" $command &
app=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^NEC Table 310\.16$' | head -1) \
    || { echo "no window titled NEC Table 310.16 appeared"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $WIDTH x $HEIGHT at $X,$Y on a 1280 x 1024 screen"
# 5535 x 1290 twips at 15 to the pixel, half its height (645 twips, 43 px) from the top and the
# right edge of the screen.
[ "$WIDTH x $HEIGHT at $X,$Y" = "369 x 86 at 868,43" ]

# EXIT spans x 344..357, y 17..74 of the window.
xdotool mousemove --window "$window" 350 45 click 1
for _ in $(seq 600); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "the program still runs a minute after the click on EXIT"
    exit 1
fi
status=0
wait "$app" || status=$?
app=
echo "exit status after EXIT: $status"
[ "$status" -eq 0 ]
