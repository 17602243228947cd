#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the packages that package_build.sh made, source and binary, with lintian as Debian would:
# any error or warning fails; informational tags are shown but pass.
# Usage: lintian_test.sh PACKAGE_DIR
set -euo pipefail

changes=$(echo "$1"/first/*.changes)
lintian --fail-on error,warning --display-info "$changes"
echo "lintian: no error or warning on $(basename "$changes")"
