#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an Xvfb of its own and ends with the command's status once the Xvfb has ended
# too; Debian's xvfb-run stops its server but does not wait for it.
# Usage: on_xvfb.sh SIZE [XVFB_ARGUMENT...] -- COMMAND [ARGUMENT...]
set -euo pipefail

. "$(dirname "$0")/session.sh"
trap session_end EXIT

xvfb_arguments=()
while [ "$1" != -- ]; do
    xvfb_arguments+=("$1")
    shift
done
shift
start_xvfb "${xvfb_arguments[@]}"
"$@"
