// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

namespace toolkit {

// Asks Windows afresh at each call; a failed query counts as no high contrast.
bool HighContrast()
{
    HIGHCONTRASTW contrast { sizeof contrast, 0, nullptr };
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

COLORREF ToColorRef(Colour colour)
{
    // Red goes in the lowest byte.
    return RGB(colour.Red, colour.Green, colour.Blue);
}

} // namespace toolkit
