#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a user without administrator rights runs it, in a Wine prefix of the test's own
# (run by on_wine.sh): installed, the program is in the user's programs folder and in the Start
# menu; uninstalled through its product code, as Settings' list of apps does it, it leaves no
# file, folder or registry key behind.
#
#   on_wine.sh TEMPLATE msi_test.sh AMPACITY.msi PROGRAM.exe
set -euo pipefail
msi=$1 program=$2
: "${WINEPREFIX:?run by on_wine.sh}"

fail() {
    echo "$*" >&2
    exit 1
}

drive=$WINEPREFIX/drive_c
profile=$drive/users/$(id -un)
installed=$profile/AppData/Local/Programs/Ampacity/ampacity.exe
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ampacity.lnk"

# Every file and folder of the prefix but Windows' own DLLs. Windows Installer keeps its folders,
# emptied, once it has run.
files() {
    (cd "$drive" && find . -path ./windows/system32 -prune -o -path ./windows/winsxs -prune \
        -o -print) \
        | grep -vxE '\./windows/Installer|\./users/[^/]+/AppData/Roaming/Microsoft/Installer' | sort
}

# A file's path as Windows programs name it: in the prefix on drive C:, elsewhere on drive Z:, the
# root of the file system.
windows_path() {
    local path=$1 drive=Z:
    case $path in "$WINEPREFIX"/drive_c/*) path=${path#"$WINEPREFIX"/drive_c} drive=C: ;; esac
    echo "$drive${path//\//\\}"
}

product=$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t\(.*\)\r$/\1/p')
[ -n "$product" ] || fail "$msi has no product code"
before=$(files)

wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i failed with status $?"
cmp "$program" "$installed" || fail "not installed as $installed"
[ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"
tr -d '\000' <"$shortcut" | grep -qF 'Programs\Ampacity\ampacity.exe' \
    || fail "the Start menu shortcut does not start the program"
wine reg query 'HKCU\Software\Ampacity' >/dev/null || fail 'no registry key HKCU\Software\Ampacity'

# The shortcut starts the program, as a click in the Start menu does, and it shows its window; asked
# to close, as on logging off, it ends.
window_shown() {
    xdotool search --onlyvisible --name '^NEC Table 310\.16$' >/dev/null 2>&1
}
wine start "$(windows_path "$shortcut")"
for _ in $(seq 600); do
    window_shown && break
    sleep 0.1
done
window_shown || fail "the program from the Start menu showed no window in a minute"
wine taskkill /im ampacity.exe >/dev/null
for _ in $(seq 600); do
    window_shown || break
    sleep 0.1
done
! window_shown || fail "the program did not end in a minute when asked to close"

wine msiexec /x "$product" /qn || fail "msiexec /x $product failed with status $?"
after=$(files)
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "uninstalling left this behind or took this away"
fi
if wine reg query 'HKCU\Software\Ampacity' >/dev/null 2>&1; then
    fail 'uninstalling left the registry key HKCU\Software\Ampacity'
fi
