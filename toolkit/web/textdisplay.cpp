// SPDX-License-Identifier: GPL-3.0-or-later
#include "textdisplay.h"

#include "element.h"

#include <string>

namespace toolkit {

// The page's element for a result. It is reached with the tab key like the desktops' read-only
// field, and says its text when it is reached, not at every change: the lists say the row with
// the corrected ampacity already.
TextDisplay::TextDisplay(
    const Container &parent, std::string_view name, std::string_view text, Rect twips)
    : Control(parent, new NativeElement("output", name), name, twips)
{
    widget()->Node.set("tabIndex", 0);
    widget()->Node.call<void>("setAttribute", std::string("aria-live"), std::string("off"));
    setText(text);
}

void TextDisplay::setText(std::string_view text)
{
    // Rewritten at every tick, mostly as it was: the page is touched only for a change.
    const std::string changed(text);
    if (StringProperty(widget()->Node, "textContent") != changed)
        widget()->Node.set("textContent", changed);
}

void TextDisplay::setVisible(bool visible)
{
    widget()->Node.set("hidden", !visible);
}

bool TextDisplay::visible() const
{
    return !BoolProperty(widget()->Node, "hidden");
}

void TextDisplay::setNoDropPointer()
{
    widget()->Node["style"].set("cursor", std::string("no-drop"));
}

} // namespace toolkit
