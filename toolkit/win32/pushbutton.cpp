// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "accessibility.h"
#include "controldata.h"
#include "keychord.h"
#include "spoken.h"
#include "utf16.h"
#include "windowdata.h"

#include <commctrl.h>

#include <functional>

namespace toolkit {

namespace {

class ButtonData : public ControlData {
public:
    void notified(UINT code) override
    {
        if (code == BN_CLICKED && Clicked)
            Clicked();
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
LRESULT CALLBACK EnterPresses(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE: {
        const auto *key = reinterpret_cast<const MSG *>(lParam);
        const LRESULT code = DefSubclassProc(button, message, wParam, lParam);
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
    case WM_KILLFOCUS: {
        // The dialog manager draws the button with the focus as the default button, the one
        // Enter presses; without the focus it is one no longer.
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, (style & ~BS_TYPEMASK) | BS_PUSHBUTTON, TRUE);
        break;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, EnterPresses, 0);
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

// A caption too wide for the button wraps at its ordinary spaces; a no-break space holds its
// words together.
PushButton::PushButton(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent,
        NewControl(parent, L"Button", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, caption,
            std::make_unique<ButtonData>()),
        name, twips)
{
    SetWindowSubclass(widget(), EnterPresses, 0, 0);
    Annotate(widget(), AccessibleProperty::Name, Spoken(caption));
}

std::string PushButton::caption() const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(widget())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(widget(), text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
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
