// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

struct Placement {
    int Left; // twips
    int Top;
};

// Top-right corner of the screen, with a margin of half the window's height above it and to its
// right. A screen too narrow for the margin gets the window in its top-left corner instead.
Placement PlaceWindow(int outerWidth, int outerHeight, int screenWidth);

} // namespace ui
