#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same source gives the same program, installer and zip, byte for byte, wherever it is built:
# another build, in a build directory of another path, must match this build's.
#
#   reproducible_test.sh SOURCE BUILD WORK BUILD_TYPE TOOLCHAIN FILE...
#
# Each FILE is named by its path in the build directory.
set -euo pipefail
source=$1 build=$2 work=$3 build_type=$4 toolchain=$5
shift 5

rm -rf "$work"
mkdir -p "$work"
other=$work/another/build/directory
if ! { cmake -S "$source" -B "$other" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
    && cmake --build "$other" -j2; } >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
fi
status=0
for file in "$@"; do
    cmp "$build/$file" "$other/$file" || status=1
done
rm -rf "$work"
exit "$status"
