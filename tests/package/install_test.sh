#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root and checks what a desktop finds there: the program, a
# menu entry that starts it, its icon at 32x32 and scalable, and AppStream metadata that
# points at the menu entry. Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
id=invalid.ampacity.Ampacity

cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
desktop=$share/applications/$id.desktop

test -x "$root/usr/bin/ampacity"

# Hints count as failures too: the entry should give the validator nothing to say.
report=$(desktop-file-validate "$desktop" 2>&1) || true
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
# AppStream 1.0 warns of a missing homepage (url-homepage-missing), and the program has none.
# AppStream lets that one finding be lowered to a note; every other warning still fails.
if ! report=$(appstreamcli validate-tree --no-net "$root" 2>&1); then
    echo "$report"
    appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$root"
    echo "AppStream: no homepage, and nothing else to say"
fi

grep -qx 'Exec=ampacity' "$desktop"
icon=$(sed -n 's/^Icon=//p' "$desktop")
png=$share/icons/hicolor/32x32/apps/$icon.png
# A PNG's width and height are the two big-endian words after its 16-byte signature and header.
size=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
if [ "$size" != 0000002000000020 ]; then
    echo "$png is not 32x32 (IHDR size bytes $size)"
    exit 1
fi
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$icon.svg"

echo "installed: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
