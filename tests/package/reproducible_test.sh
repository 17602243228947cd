#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the two builds of each binary package that package_build.sh made: they must be the
# same to the byte. Where they differ, diffoscope shows how. The source package is left out: like
# any native source package it keeps its files' modes, which follow the umask of the checkout.
# Usage: reproducible_test.sh PACKAGE_DIR
set -euo pipefail

dir=$1
packages() { (cd "$1" && ls -- *.deb); }
if [ "$(packages "$dir/first")" != "$(packages "$dir/second")" ]; then
    echo "the two builds made different packages:"
    diff <(packages "$dir/first") <(packages "$dir/second") || true
    exit 1
fi
status=0
for name in $(packages "$dir/first"); do
    if cmp "$dir/first/$name" "$dir/second/$name"; then
        echo "$name: identical, $(sha256sum <"$dir/first/$name" | cut -d' ' -f1)"
    else
        diffoscope "$dir/first/$name" "$dir/second/$name" || true
        status=1
    fi
done
exit $status
