// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupframe.h"

#include "accessibility.h"
#include "controldata.h"
#include "spoken.h"

namespace toolkit {

namespace {

// A group box is no window of ours: the notifications of the controls in it, their colours and
// their owner-drawn parts go on to the window, which handles those of all its controls.
class FrameData : public ControlData {
public:
    LRESULT message(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) override;
};

LRESULT FrameData::message(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        // A group box paints its border and caption only, and the window paints nothing under
        // its controls: the frame fills its area in the window's background.
        RECT area;
        GetClientRect(frame, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area,
            reinterpret_cast<HBRUSH>(
                GetClassLongPtrW(GetAncestor(frame, GA_ROOT), GCLP_HBRBACKGROUND)));
        return TRUE;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return SendMessageW(GetAncestor(frame, GA_ROOT), message, wParam, lParam);
    }
    return passOn(frame, message, wParam, lParam);
}

} // namespace

// The dialog manager moves the focus into the frame, to its controls, as into the window.
GroupFrame::GroupFrame(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent,
        NewControl(parent, L"Button", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, caption,
            std::make_unique<FrameData>()),
        name, twips)
{
    m_widget = Control::widget();
    Container::m_paletteWatch = parent.paletteWatch();
    Annotate(m_widget, AccessibleProperty::Name, Spoken(caption));
}

} // namespace toolkit
