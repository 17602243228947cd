// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemdll.h"

namespace toolkit {

// Loads the named DLL, each success adding a reference FreeLibrary would drop.
HMODULE LoadSystemDll(const wchar_t *name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace toolkit
