#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program, or a test script that runs Wine itself, in a Wine prefix and on an Xvfb
# of its own; CTest runs each Windows program of the build through it:
#
#   on_wine.sh TEMPLATE PROGRAM.exe [ARGUMENT...]
#   on_wine.sh TEMPLATE SCRIPT [ARGUMENT...]    # SCRIPT finds WINEPREFIX and DISPLAY set
#   on_wine.sh --make TEMPLATE                  # makes the prefix that TEMPLATE names
#
# Making a prefix takes Wine half a minute, so the build makes one, TEMPLATE, and each run starts
# from a copy of it beside it. The copy shares the template's system DLLs (system32, winsxs) as
# hard links, as Wine only ever reads them, and has its own of every other file. Nothing of the
# run reaches the user's desktop: the folders that Wine links to the user's home (Desktop,
# Documents, ...) are folders of the prefix, the windows show on the Xvfb, and Wine makes no menu
# entries. However the run ends, this script ends every Wine process of its prefix, waits for the
# Wine server to end, stops the Xvfb and removes the prefix. The exit status is the program's.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all
# No .NET or Internet Explorer engine to offer to download, no menu entries or file associations
# on the build machine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

. "$here/../desktop/session.sh"

prefix=""
finish() {
    if [ -n "$prefix" ] && [ -d "$prefix" ]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
        rm -rf "$prefix"
    fi
    session_end
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

if [ "${1:-}" = --make ]; then
    template=${2:?usage: on_wine.sh --make TEMPLATE}
    rm -rf "$template" "$template.new"
    mkdir -p "$(dirname "$template")"
    prefix=$template.new
    start_xvfb 1280x1024x24
    # Wine tells of each step of making a prefix; only a failure is news.
    if ! WINEPREFIX=$prefix wine wineboot --init 2>"$session_dir/wineboot.log"; then
        cat "$session_dir/wineboot.log" >&2
        exit 1
    fi
    # No window manager runs on the test's X server: unmanaged, a closed window is gone at once,
    # where Wine would wait two seconds for a window manager to let it go.
    WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver -w
    for link in "$prefix"/drive_c/users/*/*; do
        if [ -L "$link" ]; then
            rm "$link"
            mkdir "$link"
        fi
    done
    mv "$prefix" "$template"
    exit 0
fi

template=${1:?usage: on_wine.sh TEMPLATE COMMAND [ARGUMENT...]}
shift
[ -f "$template/system.reg" ] || { echo "on_wine.sh: no Wine prefix in $template" >&2; exit 1; }
prefix=$(mktemp -d "$template.XXXXXX")
shared=(drive_c/windows/system32 drive_c/windows/winsxs)
tar -C "$template" "${shared[@]/#/--exclude=./}" -cf - . | tar -C "$prefix" -xf -
for folder in "${shared[@]}"; do
    cp -al "$template/$folder" "$prefix/$folder"
done
export WINEPREFIX=$prefix

start_xvfb 1280x1024x24
# Run in the background so that a TERM from CTest's time limit ends the wait, and the clean-up runs.
case $1 in
*.exe | *.EXE) wine "$@" & ;;
*) "$@" & ;;
esac
status=0
wait $! || status=$?
exit "$status"
