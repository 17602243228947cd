// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit {

// Places and sizes are given in twips, 1440 to the inch; at 96 dpi that is 15 to a logical
// pixel, and Qt's high-DPI scaling takes logical pixels on to the screen's own.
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
