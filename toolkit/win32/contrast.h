// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <windows.h>

namespace toolkit {

// Whether the user asked Windows for high contrast, where every program draws in the colours
// Windows gives rather than its own.
bool HighContrast();

COLORREF ToColorRef(Colour colour);

} // namespace toolkit
