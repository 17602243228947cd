// SPDX-License-Identifier: GPL-3.0-or-later
#include "controldata.h"

#include "accessibility.h"
#include "dpi.h"
#include "refusal.h"
#include "utf16.h"
#include "window.h"
#include "windowdata.h"

namespace toolkit {

namespace {

// Every message to a control comes here first, and goes to its data. The window's tick sends its
// lists several messages 20 times a second: SetWindowSubclass would look the control's
// subclasses up in a window property at each, which Wine asks its server for, and so wakes it;
// the control's user data is read within the program. The control's data and annotations go
// with it.
LRESULT CALLBACK ControlMessages(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *data = reinterpret_cast<ControlData *>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (message != WM_NCDESTROY)
        return data->message(control, message, wParam, lParam);
    ForgetAnnotations(control);
    const WNDPROC classProcedure = data->ClassProcedure;
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProcedure));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    delete data;
    return CallWindowProcW(classProcedure, control, message, wParam, lParam);
}

} // namespace

ControlData::~ControlData()
{
    if (m_background)
        DeleteObject(m_background);
}

LRESULT ControlData::message(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    return passOn(control, message, wParam, lParam);
}

LRESULT ControlData::passOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcW(ClassProcedure, control, message, wParam, lParam);
}

void ControlData::notified(UINT) { }

LRESULT ControlData::notify(const NMHDR &)
{
    return 0;
}

void ControlData::pressed() { }

void ControlData::draw(const DRAWITEMSTRUCT &) { }

void ControlData::place(HWND control, int dpi)
{
    const RECT place = PixelRect(Twips, dpi);
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
        place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH ControlData::colourDc(HDC dc) const
{
    if (m_background) {
        SetTextColor(dc, m_palette.Text);
        SetBkColor(dc, m_palette.Background);
    }
    return m_background;
}

void ControlData::setPalette(const NativePalette &palette)
{
    m_palette = palette;
    if (m_background)
        DeleteObject(m_background);
    m_background = CreateSolidBrush(palette.Background);
}

ControlData *DataOf(HWND window, HWND control)
{
    if (!control || !IsChild(window, control))
        return nullptr;
    return reinterpret_cast<ControlData *>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

HWND NewControl(const Container &parent, const wchar_t *windowClass, DWORD style, DWORD exStyle,
    std::string_view text, std::unique_ptr<ControlData> data)
{
    WindowData &window = *WindowDataOf(parent.widget());
    // The siblings that a control overlaps must not paint over it, nor a frame over its button.
    const HWND control = CreateWindowExW(exStyle, windowClass, Utf16(text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent.widget(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(window.NextControlId)),
        GetModuleHandleW(nullptr), nullptr);
    if (!control)
        throw Refusal("Ampacity cannot open its window: Windows refused to create its controls.");
    ++window.NextControlId;
    ControlData &kept = *data.release();
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&kept));
    kept.ClassProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlMessages));
    return control;
}

} // namespace toolkit
