// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// The button's accessible name is its caption as spoken, so that a user who drives the desktop by
// voice can say what they see: no-break spaces are plain spaces and a letter-spaced word such as
// "R e a d  M e" is said as "Read Me". Its purpose goes in the description. With the focus, the
// button shows in front of the controls that cover it, so that the focus is never hidden; they
// cover it again once the focus moves on.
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
    // Has a screen reader say a caption now, as spoken, wherever the focus is: the one a press is
    // about to give the button. A screen reader says a new caption only of the button with the
    // focus, which a press by the key chord never had.
    void tellCaption(std::string_view caption);
};

} // namespace toolkit
