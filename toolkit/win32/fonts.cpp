// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

namespace toolkit {

namespace {

HFONT NewFont(int dpi, int weight)
{
    // 8.25 points is 825 hundredths of a point, 7200 to the inch; the minus asks for the height
    // of the characters, not of the cell.
    return CreateFontW(-MulDiv(825, dpi, 7200), 0, 0, 0, weight, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

} // namespace

HFONT NewControlFont(int dpi)
{
    return NewFont(dpi, FW_NORMAL);
}

HFONT NewWindowFont(int dpi)
{
    return NewFont(dpi, FW_BOLD);
}

int LineHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

} // namespace toolkit
