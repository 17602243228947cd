#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the two builds of each package that package_build.sh made: they must be the same to
# the byte. Where they differ, diffoscope shows how.
# Usage: reproducible_test.sh PACKAGE_DIR
set -euo pipefail

dir=$1
status=0
for first in "$dir"/first/*.deb; do
    second=$dir/second/$(basename "$first")
    if [ ! -f "$second" ]; then
        echo "the second build made no $(basename "$first")"
        status=1
    elif cmp "$first" "$second"; then
        echo "$(basename "$first"): identical, $(sha256sum <"$first" | cut -d' ' -f1)"
    else
        diffoscope "$first" "$second" || true
        status=1
    fi
done
exit $status
