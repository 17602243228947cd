// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "contrast.h"
#include "fonts.h"
#include "palettewatch.h"
#include "spoken.h"
#include "toqt.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <utility>

namespace toolkit {

Control::Control(const Container &parent, NativeWidget *widget, std::string_view name, Rect twips)
    : m_control(widget)
    , m_watch(parent.paletteWatch())
{
    m_control->setObjectName(ToQString(name));
    m_control->setFont(ControlFont());
    const int left = ToPixels(twips.Left);
    const int top = ToPixels(twips.Top);
    m_control->setGeometry(left, top, ToPixels(twips.Left + twips.Width) - left,
        ToPixels(twips.Top + twips.Height) - top);
    m_control->raise();
}

Control::~Control() = default;

void Control::setTextColour(Colour colour)
{
    m_textColour = colour;
    followDesktopPalette();
}

void Control::setAccessibleName(std::string_view name)
{
    m_control->setAccessibleName(ToQString(name));
}

void Control::setAccessibleDescription(std::string_view description)
{
    m_control->setAccessibleDescription(ToQString(Spoken(description)));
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
    QPalette palette = m_control->palette();
    colour(palette);
    m_control->setPalette(palette);
}

// Qt has no scroll-bar colour role; the grey of scroll-bar tracks stands in for it.
void Control::colour(QPalette &palette)
{
    const QPalette desktop = QApplication::palette(m_control);
    const QColor desktopText = desktop.color(QPalette::Text);
    const QColor scrollBar = desktop.color(QPalette::Midlight);
    // The designed dark colours stand on a light desktop's scroll-bar grey, as its dark text does.
    // A dark or high-contrast desktop gives its text a darker ground, its text fields'
    // background. The lighter the ground, the paler a lightened colour must be to read, and on
    // the grey it could be too pale to show its hue.
    const bool darkTextOnScrollBar
        = ContrastRatio(desktopText, Qt::black) < ContrastRatio(scrollBar, Qt::black)
        && ContrastRatio(desktopText, scrollBar) >= LegibleContrast;
    const QColor background
        = m_scrollBarBackground && darkTextOnScrollBar ? scrollBar : desktop.color(QPalette::Base);
    // The lists and the display draw their text on the base colour, the colour the text is
    // chosen for.
    palette.setColor(QPalette::Base, background);
    if (m_scrollBarBackground)
        palette.setColor(QPalette::Button, background);
    if (m_textColour) {
        const QColor text = LegibleOn(ToQColor(*m_textColour), background);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::WindowText, text);
    }
}

} // namespace toolkit
