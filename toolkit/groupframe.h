// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string_view>

namespace toolkit {

// A caption on a border round an area; it can hold controls of its own. A screen reader calls it
// by its caption.
class GroupFrame : public Control, public Container {
public:
    GroupFrame(
        const Container &parent, std::string_view name, std::string_view caption, Rect twips);
    using Control::widget;
};

} // namespace toolkit
