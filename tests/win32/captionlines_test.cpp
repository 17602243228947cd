// SPDX-License-Identifier: GPL-3.0-or-later
// How a button's caption breaks into lines: by a fixed measure, and in the window's own font as
// Windows measures it.
#include "captionlines.h"
#include "dpi.h"
#include "fonts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

using toolkit::CaptionLines;

namespace {

// Every character, the space too, 7 units wide.
int Monospaced(std::wstring_view text)
{
    return static_cast<int>(text.size()) * 7;
}

struct Case {
    std::wstring_view caption;
    int width;
    std::vector<std::wstring> lines;
};

const Case Cases[] = {
    // A word wider than the button breaks between its letters, one letter a line at least.
    { L"EXIT", 13, { L"E", L"X", L"I", L"T" } },
    { L"EXIT", 3, { L"E", L"X", L"I", L"T" } },
    { L"EXIT", 27, { L"EXI", L"T" } },
    { L"EXIT", 28, { L"EXIT" } },
    // The no-break space holds its words together; the line breaks at the ordinary space,
    // though "Raceway or" would fit.
    { L"Raceway or\u00A0Cable", 84, { L"Raceway", L"or\u00A0Cable" } },
    { L"Raceway or\u00A0Cable", 112, { L"Raceway or\u00A0Cable" } },
    // Held together, the words are one word: too wide, it breaks between letters.
    { L"Ambient 30°C\u00A0(86°F)", 63, { L"Ambient", L"30°C\u00A0(86°", L"F)" } },
    { L"Wires\u00A0# 1-3", 56, { L"Wires\u00A0#", L"1-3" } },
    // A run of spaces stays whole within a line.
    { L"R e a d  M e", 84, { L"R e a d  M e" } },
    // The rest of a broken word goes on with the next words.
    { L"ABCDEFG H", 35, { L"ABCDE", L"FG H" } },
    { L"A LONGWORD", 35, { L"A", L"LONGW", L"ORD" } },
    { L"", 10, { L"" } },
};

std::string Utf8(std::wstring_view text)
{
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

} // namespace

TEST(CaptionLinesTest, BreaksAsAClassicPushButton)
{
    for (const Case &test : Cases) {
        SCOPED_TRACE(Utf8(test.caption) + " in " + std::to_string(test.width));
        EXPECT_EQ(CaptionLines(test.caption, test.width, Monospaced), test.lines);
    }
}

// The window's buttons at 96 dots per inch, in the control font, inside the classic bevel of two
// pixels a side: EXIT stands letter above letter, and the rest break at their ordinary spaces.
TEST(CaptionLinesTest, TheWindowsButtonsInTheControlFont)
{
    const HDC screen = GetDC(nullptr);
    const HFONT font = toolkit::NewControlFont(USER_DEFAULT_SCREEN_DPI);
    const HGDIOBJ previous = SelectObject(screen, font);
    const auto measure = [screen](std::wstring_view text) {
        SIZE size {};
        GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const auto inside
        = [](int twips) { return toolkit::PixelsAt(twips, USER_DEFAULT_SCREEN_DPI) - 2 * 2; };
    EXPECT_EQ(CaptionLines(L"EXIT", inside(200), measure),
        (std::vector<std::wstring> { L"E", L"X", L"I", L"T" }));
    EXPECT_EQ(CaptionLines(L"Raceway or\u00A0Cable", inside(852), measure),
        (std::vector<std::wstring> { L"Raceway", L"or\u00A0Cable" }));
    EXPECT_EQ(CaptionLines(L"Insulation 60°C\u00A0(140°F)", inside(1230), measure),
        (std::vector<std::wstring> { L"Insulation", L"60°C\u00A0(140°F)" }));
    EXPECT_EQ(CaptionLines(L"R e a d  M e", inside(2070), measure),
        (std::vector<std::wstring> { L"R e a d  M e" }));
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
}
