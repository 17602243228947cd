#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program is one file: it imports only DLLs that every Windows has, none of MinGW's
# (libstdc++, libgcc, libwinpthread), which a user would not have beside it.
#
#   imports_test.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2

# Windows' own, as a pattern of lower-case names.
allowed=(kernel32 user32 gdi32 comctl32 advapi32 shell32 ole32 oleaut32 uxtheme msvcrt imm32
    comdlg32 winmm dwmapi shcore shlwapi version 'api-ms-win-[a-z0-9-]+')
allowed="^($(IFS='|'; echo "${allowed[*]}"))\.dll$"

mapfile -t imports < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ ${#imports[@]} -eq 0 ]; then
    echo "$program imports no DLL at all: not a Windows program?" >&2
    exit 1
fi
foreign=()
for dll in "${imports[@]}"; do
    [[ ${dll,,} =~ $allowed ]] || foreign+=("$dll")
done
if [ ${#foreign[@]} -gt 0 ]; then
    echo "$program imports DLLs that Windows does not have: ${foreign[*]}" >&2
    exit 1
fi
echo "imports: ${imports[*]}"
