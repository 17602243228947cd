// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit {

// Places and sizes are given in twips, 1440 to the inch; at 96 dpi that is 15 to a pixel. A
// toolkit that scales for the screen takes these pixels on to its own; one that does not rounds
// twips at the screen's dots per inch as ToPixels does at 96.
inline constexpr int TwipsPerPixel = 15;

struct Rect {
    int Left;
    int Top;
    int Width;
    int Height;
};

struct Colour {
    int Red;
    int Green;
    int Blue;
};

// Nearest pixel. Both edges of a control are rounded, not its size, so neighbours that touch in
// twips also touch in pixels.
constexpr int ToPixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

} // namespace toolkit
