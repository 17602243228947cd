// SPDX-License-Identifier: GPL-3.0-or-later
#include "textdisplay.h"

#include "controldata.h"
#include "utf16.h"

#include <string>

namespace toolkit {

namespace {

class DisplayData : public ControlData {
public:
    LRESULT message(HWND display, UINT message, WPARAM wParam, LPARAM lParam) override;

    std::string Text;
    bool NoDropPointer = false;
};

LRESULT DisplayData::message(HWND display, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        if (NoDropPointer && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_NO));
            return TRUE;
        }
        break;
    case WM_GETDLGCODE:
        // Reached with the tab key, an edit control selects its text for typing over it, and a
        // screen reader would read the selection instead of the text.
        return passOn(display, message, wParam, lParam) & ~DLGC_HASSETSEL;
    }
    return passOn(display, message, wParam, lParam);
}

DisplayData &Data(HWND display)
{
    return DataOf<DisplayData>(display);
}

} // namespace

TextDisplay::TextDisplay(
    const Container &parent, std::string_view name, std::string_view text, Rect twips)
    : Control(parent,
        NewControl(parent, L"Edit", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
            text, std::make_unique<DisplayData>()),
        name, twips)
{
    Data(widget()).Text = text;
}

void TextDisplay::setText(std::string_view text)
{
    // The window rewrites its text on every tick, mostly with the text it already shows; that
    // one is left alone, so the tick costs no conversion, repaint or event of the screen reader.
    DisplayData &data = Data(widget());
    if (text == data.Text)
        return;
    data.Text = text;
    SetWindowTextW(widget(), Utf16(text).c_str());
}

void TextDisplay::setVisible(bool visible)
{
    ShowWindow(widget(), visible ? SW_SHOWNA : SW_HIDE);
}

bool TextDisplay::visible() const
{
    return GetWindowLongPtrW(widget(), GWL_STYLE) & WS_VISIBLE;
}

void TextDisplay::setNoDropPointer()
{
    Data(widget()).NoDropPointer = true;
}

} // namespace toolkit
