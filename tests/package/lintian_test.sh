#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the packages that package_build.sh made, source and binary, with lintian as Debian would:
# any error or warning fails; informational tags are shown but pass. Where the package's override
# silenced a failed AppStream validation, the binary package's files are validated again, and only
# the missing homepage may be said of them.
# Usage: lintian_test.sh PACKAGE_DIR
set -euo pipefail

changes=$(echo "$1"/first/*.changes)
status=0
report=$(lintian --fail-on error,warning --display-info --show-overrides "$changes") || status=$?
echo "$report"
[ "$status" -eq 0 ]
if grep -q '^O: ampacity: appstream-metadata-validation-failed' <<<"$report"; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    dpkg-deb -x "$(echo "$1"/first/ampacity_*.deb)" "$tree"
    appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$tree"
fi
echo "lintian: no error or warning on $(basename "$changes")"
