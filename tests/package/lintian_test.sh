#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the packages that package_build.sh made, source and binary, with lintian as Debian would:
# any error or warning fails; informational tags are shown but pass. One warning is told apart:
# the program has no web home, AppStream 1.0 warns of a missing homepage, and lintian reports that
# as a failed validation of the metadata (Debian 12's lintian does not validate it). There the
# package's files are validated again with that one finding lowered, and anything else fails.
# (An override in the package cannot say this: Debian 12's lintian rejects it as an unknown tag.)
# Usage: lintian_test.sh PACKAGE_DIR
set -euo pipefail

changes=$(echo "$1"/first/*.changes)
appstream='W: ampacity: appstream-metadata-validation-failed'
status=0
report=$(lintian --fail-on error,warning --display-info "$changes" 2>&1) || status=$?
echo "$report"
if grep '^[EW]: ' <<<"$report" | grep -v "^$appstream\\b"; then
    exit 1
fi
if grep -q "^$appstream\\b" <<<"$report"; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    dpkg-deb -x "$(echo "$1"/first/ampacity_*.deb)" "$tree"
    appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$tree"
    echo "lintian: the AppStream metadata names no homepage, and no other error or warning on" \
        "$(basename "$changes")"
else
    [ "$status" -eq 0 ]
    echo "lintian: no error or warning on $(basename "$changes")"
fi
