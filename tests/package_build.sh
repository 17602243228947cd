#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice, as Debian builds it (dpkg-buildpackage), from two copies of
# the source tree that differ in path, umask and time zone, and at different times. The results
# go to OUT_DIR/first and OUT_DIR/second for the lintian, reproducibility and install tests.
# The copies hold the tracked and the untracked but not ignored files, so that a dirty working
# tree builds what it would commit, without its build directories.
# Usage: package_build.sh SOURCE_DIR OUT_DIR
set -euo pipefail

source=$1
out=$2
rm -rf "$out/first" "$out/second"
mkdir -p "$out/first" "$out/second"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# dpkg-buildpackage writes the package beside the source tree, so each copy gets a directory of
# its own, and the packages are moved to OUT_DIR afterwards.
build() {
    local tree=$1 dest=$2
    mkdir -p "$tree"
    git -C "$source" ls-files -z --cached --others --exclude-standard \
        | tar -C "$source" --null -T - -cf - | tar -C "$tree" -xf -
    # The time stamps come from debian/changelog, never from the caller.
    if ! (cd "$tree" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc -b -J"$(nproc)") \
        >"$dest/build.log" 2>&1; then
        tail -50 "$dest/build.log"
        exit 1
    fi
    rm -rf "$tree"
    mv "$(dirname "$tree")"/* "$dest"
}

(umask 022 && TZ=UTC build "$scratch/a/ampacity" "$out/first")
(umask 002 && TZ=XST-11 build "$scratch/second-build/ampacity-1.0.0" "$out/second")
ls -l "$out/first" "$out/second"
