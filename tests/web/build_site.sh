#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page with the web preset, warnings as errors, for the tests that open it in Chromium.
# Usage: build_site.sh SOURCE_DIR
set -euo pipefail
cd "$1"
cmake --preset web >/dev/null
cmake --build --preset web
