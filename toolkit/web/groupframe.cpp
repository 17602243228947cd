// SPDX-License-Identifier: GPL-3.0-or-later
#include "groupframe.h"

#include "element.h"
#include "spoken.h"

#include <string>

using emscripten::val;

namespace toolkit {

// A field set: its legend is the caption, and a screen reader's name for the group.
GroupFrame::GroupFrame(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent, new NativeElement("fieldset", name), name, twips)
{
    m_widget = Control::widget();
    m_paletteWatch = parent.paletteWatch();
    val legend = Document().call<val>("createElement", std::string("legend"));
    legend.set("textContent", std::string(caption));
    m_widget->Node.call<void>("append", legend);
    // The legend names the group; a screen reader says it as a caption is said.
    setAccessibleName(Spoken(caption));
}

} // namespace toolkit
