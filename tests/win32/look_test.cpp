// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands on the screen and how it draws: read from its pixels.
#include "shownwindow.h"

#include <cstdlib>
#include <vector>

using namespace randomrun;

namespace {

// The window's pixels as it draws them, row by row.
class Picture {
public:
    explicit Picture(HWND window)
    {
        RECT place;
        GetWindowRect(window, &place);
        m_left = place.left;
        m_top = place.top;
        m_width = place.right - place.left;
        m_height = place.bottom - place.top;
        BITMAPINFO format {};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = m_width;
        format.bmiHeader.biHeight = -m_height; // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        const HDC screen = GetWindowDC(window);
        const HDC memory = CreateCompatibleDC(screen);
        void *bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, m_width, m_height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto *pixels = static_cast<const DWORD *>(bits);
        m_pixels.assign(pixels, pixels + std::size_t(m_width) * std::size_t(m_height));
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
    }

    // How many pixels of the control's area, on the screen, have the colour exactly.
    int count(const RECT &area, COLORREF colour) const
    {
        const DWORD wanted = DWORD(GetRValue(colour)) << 16 | DWORD(GetGValue(colour)) << 8
            | DWORD(GetBValue(colour));
        int found = 0;
        for (LONG y = std::max(area.top - m_top, 0L); y < std::min(area.bottom - m_top, m_height);
             ++y)
            for (LONG x = std::max(area.left - m_left, 0L);
                 x < std::min(area.right - m_left, m_width); ++x)
                if ((m_pixels[std::size_t(y * m_width + x)] & 0xFFFFFF) == wanted)
                    ++found;
        return found;
    }

    // The area's pixels, on the screen, row by row.
    std::vector<DWORD> pixels(const RECT &area) const
    {
        std::vector<DWORD> found;
        for (LONG y = area.top - m_top; y < area.bottom - m_top; ++y)
            for (LONG x = area.left - m_left; x < area.right - m_left; ++x)
                found.push_back(m_pixels[std::size_t(y * m_width + x)] & 0xFFFFFF);
        return found;
    }

    // How many columns of the area, on the screen, lie from the first to the last that has a
    // pixel of the colour: the width of a text drawn in it.
    int width(const RECT &area, COLORREF colour) const
    {
        LONG first = 0;
        LONG last = -1;
        for (LONG x = area.left; x < area.right; ++x) {
            const RECT column { x, area.top, x + 1, area.bottom };
            if (count(column, colour) > 0) {
                if (last < first)
                    first = x;
                last = x;
            }
        }
        return int(last - first + 1);
    }

private:
    LONG m_left, m_top, m_width, m_height;
    std::vector<DWORD> m_pixels;
};

constexpr COLORREF DarkRed = RGB(128, 0, 0);
constexpr COLORREF DarkBlue = RGB(0, 0, 192);

} // namespace

class LookTest : public ShownWindow {
protected:
    // Drawn in full, as the screen shows it now.
    Picture picture()
    {
        RedrawWindow(window().window(), nullptr, nullptr,
            RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        user().deliver();
        return Picture(window().window());
    }
};

// 5535 by 1290 twips at 96 dots per inch, with a margin of 645 twips, 43 pixels, above it and to
// its right.
TEST_F(LookTest, PlacedAtTheTopRightOfTheScreen)
{
    show();
    RECT place;
    GetWindowRect(window().window(), &place);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(place.left, screen - 43 - 369);
    EXPECT_EQ(place.top, 43);
    EXPECT_EQ(place.right, screen - 43);
    EXPECT_EQ(place.bottom, 43 + 86);
}

TEST_F(LookTest, NoTitleBarNorBorder)
{
    show();
    const LONG_PTR style = GetWindowLongPtrW(window().window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
    RECT outer;
    RECT client;
    GetWindowRect(window().window(), &outer);
    GetClientRect(window().window(), &client);
    EXPECT_EQ(client.right, outer.right - outer.left);
    EXPECT_EQ(client.bottom, outer.bottom - outer.top);
}

// The lists and the display draw their text in dark red for copper, dark blue for aluminium. A
// colour counts where at least three pixels have it, so that no single stray pixel passes.
TEST_F(LookTest, TextInTheColourOfTheMaterial)
{
    show();
    user().click(control(AmbCmnd)); // shows the display
    clock().tick();
    for (const auto &[material, colour, other] :
        { std::tuple { "CU", DarkRed, DarkBlue }, std::tuple { "AL", DarkBlue, DarkRed } }) {
        if (material == std::string("AL")) {
            user().click(control(MaterCmnd));
            clock().tick();
        }
        const Picture drawn = picture();
        for (const Control control : { ComWS, ComAM, CorectAmpacity }) {
            SCOPED_TRACE(std::string(material) + " " + ControlNames[control]);
            EXPECT_GE(drawn.count(window().place(control), colour), 3);
            EXPECT_EQ(drawn.count(window().place(control), other), 0);
        }
    }
}

// On the desktop's scroll-bar grey.
TEST_F(LookTest, ListsAndDisplayOnTheScrollBarColour)
{
    show();
    user().click(control(AmbCmnd));
    clock().tick();
    const Picture drawn = picture();
    const COLORREF grey = GetSysColor(COLOR_SCROLLBAR);
    for (const Control control : { ComWS, ComAM, CorectAmpacity }) {
        SCOPED_TRACE(ControlNames[control]);
        const RECT area = window().place(control);
        EXPECT_GT(drawn.count(area, grey), (area.right - area.left) * (area.bottom - area.top) / 3);
    }
}

// The closed ampacity list shows each entry whole, as wide as the list dropped down draws it,
// though beside Windows' wide arrow the field has less room than its leading spaces and
// "   20 A (15A)" take.
TEST_F(LookTest, ClosedAmpacityListShowsEachEntryWhole)
{
    show();
    const HWND list = control(ComAM);
    COMBOBOXINFO parts {};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(list, &parts);
    RECT field = parts.rcItem;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT *>(&field), 2);
    user().click(list); // drops it down, with the focus
    user().press(VK_ESCAPE);
    for (int row = 0; row < window().count(ComAM); ++row) {
        SCOPED_TRACE(window().entry(ComAM, row));
        ASSERT_EQ(window().selected(ComAM), row);
        const int closed = picture().width(field, DarkRed);
        user().press(VK_F4);
        RECT entry {};
        SendMessageW(parts.hwndList, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&entry));
        MapWindowPoints(parts.hwndList, nullptr, reinterpret_cast<POINT *>(&entry), 2);
        EXPECT_GT(closed, 0);
        EXPECT_EQ(closed, Picture(parts.hwndList).width(entry, GetSysColor(COLOR_HIGHLIGHTTEXT)));
        user().press(VK_ESCAPE);
        user().press(VK_DOWN);
    }
}

// The corrected display covers Read Me. Read Me with the focus is drawn over it, as it is drawn
// where nothing covers it, and takes the mouse at its place; once the focus moves on, the display
// covers it again. Each picture is what the window drew of itself after the key, with no redraw
// asked.
TEST_F(LookTest, ReadMeWithTheFocusShowsOverTheDisplay)
{
    show();
    const RECT place = window().place(AboutCmd);
    const auto drawn = [&] { return Picture(window().window()).pixels(place); };
    const auto atCentre = [&] { return WindowFromPoint(Middle(control(AboutCmd))); };
    const auto tabTo = [&](Control control) {
        for (int i = 0; i < 12 && window().focus() != control; ++i)
            user().press(VK_TAB);
        ASSERT_EQ(window().focus(), control);
    };

    user().click(control(AmbCmnd));
    ASSERT_TRUE(window().shown(CorectAmpacity));
    tabTo(ExitCmd);
    const std::vector<DWORD> covered = drawn();
    EXPECT_EQ(atCentre(), control(CorectAmpacity));

    user().press(VK_TAB);
    ASSERT_EQ(window().focus(), AboutCmd);
    EXPECT_EQ(atCentre(), control(AboutCmd));
    const std::vector<DWORD> focused = drawn();

    user().press(VK_TAB);
    ASSERT_EQ(window().focus(), ComWS);
    EXPECT_EQ(atCentre(), control(CorectAmpacity));
    EXPECT_EQ(drawn(), covered);

    // Back at 30°C, the display hides.
    for (int i = 0; i < 12 && window().shown(CorectAmpacity); ++i)
        user().click(control(AmbCmnd));
    ASSERT_FALSE(window().shown(CorectAmpacity));
    tabTo(AboutCmd);
    EXPECT_EQ(drawn(), focused);
}

// Moved to a screen of 144 dpi while Read Me has the focus over the display, Read Me shows at its
// new place as after the focus comes to it again there.
TEST_F(LookTest, ReadMeWithTheFocusShowsOverTheDisplayAtAnotherDpi)
{
    show();
    user().click(control(AmbCmnd));
    for (int i = 0; i < 12 && window().focus() != AboutCmd; ++i)
        user().press(VK_TAB);
    ASSERT_EQ(window().focus(), AboutCmd);
    RECT suggested { 100, 50, 100 + 554, 50 + 129 };
    SendMessageW(window().window(), WM_DPICHANGED, MAKEWPARAM(144, 144),
        reinterpret_cast<LPARAM>(&suggested));
    user().deliver();
    const auto drawn = [&] { return picture().pixels(window().place(AboutCmd)); };
    const std::vector<DWORD> moved = drawn();
    EXPECT_EQ(WindowFromPoint(Middle(control(AboutCmd))), control(AboutCmd));

    user().press(VK_TAB);
    user().press(VK_TAB, User::Shift);
    ASSERT_EQ(window().focus(), AboutCmd);
    EXPECT_EQ(drawn(), moved);
}

// Moved to a screen of 144 dpi, the window and each control keep their place and size in twips,
// half as large again in pixels, in fonts half as high again. Wine has one screen, so the window is
// sent what Windows sends it on such a move: the new dots per inch and the place it suggests.
TEST_F(LookTest, LaidOutAgainAtAnotherDpi)
{
    show();
    const HWND shown = window().window();
    const auto placeIn = [shown](HWND control) {
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, shown, reinterpret_cast<POINT *>(&place), 2);
        return place;
    };
    const auto fontHeight = [](HWND control) {
        LOGFONTW font {};
        GetObjectW(
            reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        return std::abs(font.lfHeight);
    };
    std::vector<RECT> before;
    for (int control = 0; control < int(ControlNames.size()); ++control)
        before.push_back(placeIn(this->control(Control(control))));
    const int fontBefore = fontHeight(control(ComWS));

    RECT suggested { 100, 50, 100 + 554, 50 + 129 };
    SendMessageW(shown, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    user().deliver();

    RECT place;
    GetWindowRect(shown, &place);
    EXPECT_EQ(place.left, 100);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, 554); // 5535 twips
    EXPECT_EQ(place.bottom - place.top, 129); // 1290 twips
    for (int control = 0; control < int(ControlNames.size()); ++control) {
        SCOPED_TRACE(ControlNames[control]);
        const RECT after = placeIn(this->control(Control(control)));
        const RECT &was = before[std::size_t(control)];
        EXPECT_NEAR(after.left, was.left * 1.5, 1);
        EXPECT_NEAR(after.top, was.top * 1.5, 1);
        EXPECT_NEAR(after.right - after.left, (was.right - was.left) * 1.5, 2);
        EXPECT_NEAR(after.bottom - after.top, (was.bottom - was.top) * 1.5, 2);
    }
    EXPECT_NEAR(fontHeight(control(ComWS)), fontBefore * 1.5, 1);
}
