// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <cmath>
#include <cstdint>

namespace ui {

Placement PlaceWindow(int outerWidth, int outerHeight, int screenWidth)
{
    // Halves go to the even neighbour, as everywhere else in the program.
    const auto top = static_cast<std::int16_t>(std::nearbyint(outerHeight / 2.0));
    // The left edge needs more than 16 bits: a 4K screen is over 32767 twips wide.
    const auto left
        = static_cast<std::int64_t>(std::nearbyint(double(screenWidth) - outerWidth - top));
    if (top < 0 || left < 0)
        return { 0, 0 };
    return { static_cast<int>(left), top };
}

} // namespace ui
