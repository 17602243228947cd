#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The site is the same to the byte when built again from a copy of the source tree at another
# path, with another umask and time zone: every file and the zip.
# Usage: reproducible_test.sh SOURCE_DIR BUILT_DIR (the web preset's build folder)
set -euo pipefail

source=$1
built=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/elsewhere"
git -C "$source" ls-files -z --cached --others --exclude-standard \
    | tar -C "$source" --null -T - -cf - | tar -C "$scratch/elsewhere" -xf -
(
    cd "$scratch/elsewhere"
    umask 077
    export TZ=Pacific/Kiritimati
    cmake --preset web >/dev/null
    cmake --build --preset web >"$scratch/build.log" 2>&1 || { tail -30 "$scratch/build.log"; exit 1; }
)
again=$scratch/elsewhere/build/web
diff -r "$built/site" "$again/site"
cmp "$built"/ampacity-*-web.zip "$again"/ampacity-*-web.zip
echo "same bytes: $(cd "$again/site" && ls | tr '\n' ' ')"
