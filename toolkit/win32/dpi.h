// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <windows.h>

namespace toolkit {

// Twips to pixels at a screen's dots per inch, to the nearest pixel, and back. At 96 dpi these
// round as ToPixels does.
int PixelsAt(int twips, int dpi);
int TwipsAt(int pixels, int dpi);

// A place in twips as pixels. Both edges are rounded, not the size, so neighbours that touch in
// twips also touch in pixels.
RECT PixelRect(Rect twips, int dpi);

// The dots per inch of the primary screen, where the window opens.
int PrimaryScreenDpi();

} // namespace toolkit
