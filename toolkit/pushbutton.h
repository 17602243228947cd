// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

class WrappingButton;

// The button's accessible name is its caption as spoken, so that a user who drives the desktop by
// voice can say what they see: no-break spaces are plain spaces and a letter-spaced word such as
// "R e a d  M e" is said as "Read Me". Its purpose goes in the description.
class PushButton : public Control {
public:
    PushButton(
        const Container &parent, std::string_view name, std::string_view caption, Rect twips);
    std::string caption() const;
    void setCaption(std::string_view caption);
    void onClick(std::function<void()> handler);
    // A key chord, such as "Alt+M", that presses the button from anywhere in the window. A
    // screen reader is told it as the button's key binding.
    void setShortcut(std::string_view keys);
    // Has a screen reader say the caption now, wherever the focus is. A screen reader says a new
    // caption only of the button with the focus, and a press that hands the focus on has done so
    // before the screen reader gets to it; a press by the key chord never had it.
    void tellCaption();

private:
    WrappingButton *m_button;
};

} // namespace toolkit
