// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "native.h"
#include "twips.h"

#include <windows.h>

#include <memory>
#include <string_view>

namespace toolkit {

class Container;

// What the toolkit keeps of a control beside the Windows control, in the control's user data
// (GWLP_USERDATA), until the control goes: its place in twips, its colours, what it does with
// the messages that Windows sends it and with the notifications that Windows sends its parent,
// which the window passes on.
class ControlData {
public:
    virtual ~ControlData();

    // A message to the control, which goes on to the control's class unless the control
    // handles it itself.
    virtual LRESULT message(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT passOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;

    virtual void notified(UINT code); // a notification code of WM_COMMAND
    virtual LRESULT notify(const NMHDR &header); // a notification of WM_NOTIFY, and its answer
    virtual void pressed(); // its key chord
    virtual void draw(const DRAWITEMSTRUCT &item); // an owner-drawn part
    // Places the control at the dots per inch, in the font it was last given.
    virtual void place(HWND control, int dpi);

    // Null where the control keeps Windows' own colours; otherwise the brush of its background,
    // with the device context of a WM_CTLCOLOR… message given its colours.
    HBRUSH colourDc(HDC dc) const;
    void setPalette(const NativePalette &palette);
    const NativePalette &palette() const { return m_palette; }

    Rect Twips {};
    WNDPROC ClassProcedure = nullptr; // the window procedure of the control's class

private:
    NativePalette m_palette;
    HBRUSH m_background = nullptr;
};

// The data of a control of the window; null for any other window.
ControlData *DataOf(HWND window, HWND control);
template <typename Data> Data &DataOf(HWND control)
{
    return static_cast<Data &>(
        *reinterpret_cast<ControlData *>(GetWindowLongPtrW(control, GWLP_USERDATA)));
}

// A Windows control of the class in the container, with the window's next dialog ID and the data
// the toolkit keeps of it. Throws Refusal where Windows refuses it.
HWND NewControl(const Container &parent, const wchar_t *windowClass, DWORD style, DWORD exStyle,
    std::string_view text, std::unique_ptr<ControlData> data);

} // namespace toolkit
