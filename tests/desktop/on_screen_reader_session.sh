#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a screen reader's session would: on an Xvfb and a session bus of its own, with
# accessibility turned on, which starts the accessibility bus. Ends with the command's status once
# all of them have ended too.
# Usage: on_screen_reader_session.sh SIZE -- COMMAND [ARGUMENT...]
set -euo pipefail

. "$(dirname "$0")/session.sh"
trap session_end EXIT

size=$1
shift 2
start_xvfb "$size"
start_session_bus
enable_accessibility
"$@"
