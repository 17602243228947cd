// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupframe.h"

#include "spoken.h"
#include "toqt.h"

#include <QGroupBox>

namespace toolkit {

// Builds a group box in the parent's widget, showing the caption as given but naming it as spoken,
// and shares the parent's palette watch with whatever the frame contains.
GroupFrame::GroupFrame(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent, new QGroupBox(ToQString(caption), parent.widget()), name, twips)
{
    m_widget = Control::widget();
    Container::m_paletteWatch = parent.paletteWatch();
    m_widget->setAccessibleName(ToQString(Spoken(caption)));
}

} // namespace toolkit
