// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "native.h"
#include "twips.h"
#include "window.h"

#include <optional>
#include <string_view>

namespace toolkit {

class PaletteWatch;

// A control has a name, a place and a size in twips, and the controls' font. Each control is
// drawn in front of the siblings created before it.
class Control {
public:
    virtual ~Control();
    NativeWidget *widget() const { return m_control; }
    // The text is drawn in the colour given where it reads on the control's background, and
    // otherwise in a colour that reads with a wide margin: a lighter or darker shade of it, or, in
    // a high-contrast mode with colours of the user's own, the desktop's text colour.
    virtual void setTextColour(Colour colour);
    // The desktop's scroll-bar colour, where its text reads on it; otherwise, as on a dark or
    // high-contrast desktop, the background of its text fields.
    void setBackgroundToScrollBarColour();
    void setAccessibleName(std::string_view name); // what a screen reader calls the control
    // What a screen reader tells of the control beyond its name, on request; spoken as the
    // caption is (see PushButton).
    void setAccessibleDescription(std::string_view description);

protected:
    Control(const Container &parent, NativeWidget *widget, std::string_view name, Rect twips);
    // Gives the control its colours for the desktop's palette as it is now, and again whenever
    // the desktop's palette changes, as when the user switches to a dark style.
    void followDesktopPalette();
    // The colours the control sets in its palette over the desktop's.
    virtual void colour(NativePalette &palette);

private:
    NativeWidget *m_control;
    PaletteWatch *m_watch;
    bool m_followsPalette = false;
    bool m_scrollBarBackground = false;
    std::optional<Colour> m_textColour;
};

} // namespace toolkit
