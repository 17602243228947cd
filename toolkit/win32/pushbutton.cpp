// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "accessibility.h"
#include "captionlines.h"
#include "controldata.h"
#include "keychord.h"
#include "spoken.h"
#include "utf16.h"
#include "windowdata.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <functional>

namespace toolkit {

namespace {

std::wstring TextOf(HWND button)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(button, text.data(), static_cast<int>(text.size()))));
    return text;
}

int ThemeState(UINT item)
{
    if (item & CDIS_SELECTED)
        return PBS_PRESSED;
    if (item & CDIS_HOT)
        return PBS_HOT;
    return PBS_NORMAL;
}

// The caption line by line, centred both ways in the area inside the button's edges: that of the
// visual style, or the classic bevel's, where the face moves as it is pressed.
void DrawCaption(const NMCUSTOMDRAW &draw)
{
    const HWND button = draw.hdr.hwndFrom;
    const HDC dc = draw.hdc;
    const HTHEME theme = GetWindowTheme(button);
    const int state = ThemeState(draw.uItemState);
    RECT area = draw.rc;
    if (theme) {
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &draw.rc, &area);
    } else {
        const int edge = GetSystemMetricsForDpi(SM_CXEDGE, GetDpiForWindow(button));
        InflateRect(&area, -edge, -edge);
        if (draw.uItemState & CDIS_SELECTED)
            OffsetRect(&area, 1, 1);
    }

    const HGDIOBJ previousFont
        = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    const auto measure = [dc](std::wstring_view text) {
        SIZE size {};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::vector<std::wstring> lines
        = CaptionLines(TextOf(button), area.right - area.left, measure);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;

    RECT line = area;
    line.top += (area.bottom - area.top - static_cast<int>(lines.size()) * lineHeight) / 2;
    line.bottom = line.top + lineHeight;
    constexpr UINT Format = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const std::wstring &text : lines) {
        if (theme)
            DrawThemeText(theme, dc, BP_PUSHBUTTON, state, text.c_str(),
                static_cast<int>(text.size()), Format, 0, &line);
        else
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line, Format);
        OffsetRect(&line, 0, lineHeight);
    }
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

// While shown, each control in front of the button that overlaps it, in its frame or in front of
// the frame, leaves the button's place out of its window region, where it draws and takes the
// mouse: a hidden one too, so that it leaves it out once it shows. A region changes nothing else,
// neither the Z-order nor the order in which a screen reader finds the controls.
void ShowThroughCovers(HWND button, bool shown)
{
    RECT place;
    GetWindowRect(button, &place);
    for (HWND held = button; GetWindowLongPtrW(held, GWL_STYLE) & WS_CHILD; held = GetParent(held))
        for (HWND cover = GetWindow(held, GW_HWNDPREV); cover;
             cover = GetWindow(cover, GW_HWNDPREV)) {
            RECT area;
            RECT overlap;
            GetWindowRect(cover, &area);
            if (!IntersectRect(&overlap, &area, &place))
                continue;
            HRGN region = nullptr; // the whole window
            if (shown) {
                region = CreateRectRgn(0, 0, area.right - area.left, area.bottom - area.top);
                const HRGN hole = CreateRectRgn(place.left - area.left, place.top - area.top,
                    place.right - area.left, place.bottom - area.top);
                CombineRgn(region, region, hole, RGN_DIFF);
                DeleteObject(hole);
            }
            SetWindowRgn(cover, region, TRUE); // the region is Windows' from now on
        }
}

class ButtonData : public ControlData {
public:
    LRESULT message(HWND button, UINT message, WPARAM wParam, LPARAM lParam) override;
    // At other dots per inch, the window places its controls from the front to the back: those
    // in front of the button stand in their new places already.
    void place(HWND button, int dpi) override
    {
        ControlData::place(button, dpi);
        if (GetFocus() == button)
            ShowThroughCovers(button, true);
    }
    void notified(UINT code) override
    {
        if (code == BN_CLICKED && Clicked)
            Clicked();
    }
    // The button of the common controls' version 6 draws its face and its focus rectangle, in
    // the visual style where there is one, and leaves its caption to us, which it would break
    // only at spaces, never within a word. Without that version it sends no custom draw and
    // breaks its caption itself.
    LRESULT notify(const NMHDR &header) override
    {
        if (header.code != NM_CUSTOMDRAW)
            return 0;
        const auto &draw = reinterpret_cast<const NMCUSTOMDRAW &>(header);
        if (draw.dwDrawStage == CDDS_PREPAINT)
            return CDRF_DOERASE | CDRF_NOTIFYPOSTPAINT;
        if (draw.dwDrawStage == CDDS_POSTPAINT)
            DrawCaption(draw);
        return CDRF_DODEFAULT;
    }
    // The chord does what a click does, but leaves the focus where it is.
    void pressed() override
    {
        if (Clicked)
            Clicked();
    }

    std::function<void()> Clicked;
};

// Enter presses the button with the focus, as the space bar does; the dialog manager would
// otherwise take it for the window's default button, which it has none of.
LRESULT ButtonData::message(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        const auto *key = reinterpret_cast<const MSG *>(lParam);
        const LRESULT code = passOn(button, message, wParam, lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            return code | DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            SendMessageW(button, BM_CLICK, 0, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_SETFOCUS:
        ShowThroughCovers(button, true);
        break;
    case WM_KILLFOCUS: {
        ShowThroughCovers(button, false);
        // The dialog manager draws the button with the focus as the default button, the one
        // Enter presses; without the focus it is one no longer.
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, (style & ~BS_TYPEMASK) | BS_PUSHBUTTON, TRUE);
        break;
    }
    }
    return passOn(button, message, wParam, lParam);
}

} // namespace

// A caption too wide for the button wraps at its ordinary spaces; a no-break space holds its
// words together, and a word too wide breaks between its letters.
PushButton::PushButton(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent,
        NewControl(parent, L"Button", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, caption,
            std::make_unique<ButtonData>()),
        name, twips)
{
    Annotate(widget(), AccessibleProperty::Name, Spoken(caption));
}

std::string PushButton::caption() const
{
    return Utf8(TextOf(widget()));
}

void PushButton::setCaption(std::string_view caption)
{
    SetWindowTextW(widget(), Utf16(caption).c_str());
    Annotate(widget(), AccessibleProperty::Name, Spoken(caption));
}

void PushButton::onClick(std::function<void()> handler)
{
    DataOf<ButtonData>(widget()).Clicked = std::move(handler);
}

void PushButton::setShortcut(std::string_view keys)
{
    WindowDataOf(widget())->addKeyChord(KeyChord(keys, static_cast<WORD>(GetDlgCtrlID(widget()))));
    Annotate(widget(), AccessibleProperty::KeyboardShortcut, keys);
}

void PushButton::tellCaption(std::string_view caption)
{
    Announce(widget(), Spoken(caption));
}

} // namespace toolkit
