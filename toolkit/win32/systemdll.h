// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace toolkit {

// A DLL from Windows' system directory, never from the search path, so that no file put beside
// the program can stand in for it. Null where Windows has none of that name.
HMODULE LoadSystemDll(const wchar_t *name);

} // namespace toolkit
