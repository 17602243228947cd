// SPDX-License-Identifier: GPL-3.0-or-later
#include "dpi.h"

#include <shellscalingapi.h>

namespace toolkit {

int PixelsAt(int twips, int dpi)
{
    return MulDiv(twips, dpi, 1440);
}

int TwipsAt(int pixels, int dpi)
{
    // MulDiv returns -1 where dpi is 0.
    return MulDiv(pixels, 1440, dpi);
}

RECT PixelRect(Rect twips, int dpi)
{
    // At 96 dpi, Left 10 and Width 10 round to edges 1 and 1, leaving no width.
    return { PixelsAt(twips.Left, dpi), PixelsAt(twips.Top, dpi),
        PixelsAt(twips.Left + twips.Width, dpi), PixelsAt(twips.Top + twips.Height, dpi) };
}

int PrimaryScreenDpi()
{
    // The values that stand if GetDpiForMonitor fails: 96 dpi.
    UINT dpiX = USER_DEFAULT_SCREEN_DPI;
    UINT dpiY = USER_DEFAULT_SCREEN_DPI;
    GetDpiForMonitor(
        MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
    return static_cast<int>(dpiX);
}

} // namespace toolkit
