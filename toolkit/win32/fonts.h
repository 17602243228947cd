// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace toolkit {

// "MS Sans Serif" at 8.25 points for the given dots per inch, which Windows draws in Microsoft
// Sans Serif: regular for the controls, bold for the window's own font.
HFONT NewControlFont(int dpi);
HFONT NewWindowFont(int dpi);

// The height of a line of text in the font, in pixels.
int LineHeight(HFONT font);

} // namespace toolkit
