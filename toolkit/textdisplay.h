// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string_view>

namespace toolkit {

// One line of text the user cannot edit.
class TextDisplay : public Control {
public:
    TextDisplay(const Container &parent, std::string_view name, std::string_view text, Rect twips);
    void setText(std::string_view text);
    void setVisible(bool visible);
    bool visible() const; // as set, whether or not the window is on the screen
    void setNoDropPointer();
};

} // namespace toolkit
