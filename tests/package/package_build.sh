#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source and binary Debian packages twice, as Debian builds them (dpkg-buildpackage),
# from two copies of the source tree that differ in path, umask and time zone, one after the
# other. The results go to OUT_DIR/first and OUT_DIR/second for the lintian, reproducibility and
# install tests. The copies hold the tracked and the untracked but not ignored files, so that a
# dirty working tree builds what it would commit, without its build directories; both come from
# one snapshot, so that editing the tree meanwhile does not change the second build.
# Usage: package_build.sh SOURCE_DIR OUT_DIR
set -euo pipefail

source=$1
out=$2
rm -rf "$out/first" "$out/second"
mkdir -p "$out/first" "$out/second"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

git -C "$source" ls-files -z --cached --others --exclude-standard \
    | tar -C "$source" --null -T - -cf "$scratch/snapshot.tar"

# dpkg-buildpackage writes the packages beside the source tree, so each copy gets a directory of
# its own, and the packages are moved to OUT_DIR afterwards.
build() {
    local tree=$1 dest=$2
    mkdir -p "$tree"
    tar -C "$tree" -xf "$scratch/snapshot.tar"
    # The time stamps come from debian/changelog, never from the caller.
    if ! (cd "$tree" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc -J"$(nproc)") \
        >"$dest/build.log" 2>&1; then
        tail -50 "$dest/build.log"
        exit 1
    fi
    # Debian's own compiler flags, hardening included, must not make the compiler warn either.
    if grep ': warning: ' "$dest/build.log"; then
        echo "the package build warned"
        exit 1
    fi
    rm -rf "$tree"
    mv "$(dirname "$tree")"/* "$dest"
}

# The trees' own names stay the same: the source package records them.
(umask 022 && TZ=UTC build "$scratch/a/ampacity" "$out/first")
(umask 002 && TZ=XST-11 build "$scratch/second-build/ampacity" "$out/second")
ls -l "$out/first" "$out/second"
