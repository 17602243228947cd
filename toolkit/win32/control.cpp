// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "accessibility.h"
#include "contrast.h"
#include "controldata.h"
#include "palettewatch.h"
#include "spoken.h"
#include "windowdata.h"

#include <utility>

namespace toolkit {

// Windows has no name for a control beside its dialog ID, which the window gives it.
Control::Control(const Container &parent, NativeWidget *widget, std::string_view, Rect twips)
    : m_control(widget)
    , m_watch(parent.paletteWatch())
{
    const WindowData &window = *WindowDataOf(m_control);
    DataOf<ControlData>(m_control).Twips = twips;
    SendMessageW(m_control, WM_SETFONT, reinterpret_cast<WPARAM>(window.ControlFont), FALSE);
    DataOf<ControlData>(m_control).place(m_control, window.Dpi);
    SetWindowPos(m_control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The window destroys its controls with itself.
Control::~Control() = default;

void Control::setTextColour(Colour colour)
{
    m_textColour = colour;
    followDesktopPalette();
}

void Control::setAccessibleName(std::string_view name)
{
    Annotate(m_control, AccessibleProperty::Name, name);
}

void Control::setAccessibleDescription(std::string_view description)
{
    Annotate(m_control, AccessibleProperty::Description, Spoken(description));
}

void Control::setBackgroundToScrollBarColour()
{
    m_scrollBarBackground = true;
    followDesktopPalette();
}

void Control::followDesktopPalette()
{
    if (!std::exchange(m_followsPalette, true))
        m_watch->follow([this] { followDesktopPalette(); });
    NativePalette palette;
    colour(palette);
    DataOf<ControlData>(m_control).setPalette(palette);
    InvalidateRect(m_control, nullptr, TRUE);
}

// In high contrast the user's colours stand for all of ours: text in the window-text colour on
// the window colour.
void Control::colour(NativePalette &palette)
{
    const bool contrast = HighContrast();
    palette.Background
        = GetSysColor(m_scrollBarBackground && !contrast ? COLOR_SCROLLBAR : COLOR_WINDOW);
    palette.Text
        = m_textColour && !contrast ? ToColorRef(*m_textColour) : GetSysColor(COLOR_WINDOWTEXT);
}

} // namespace toolkit
