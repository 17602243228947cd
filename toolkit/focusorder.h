// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

namespace toolkit {

class Control;

// The order in which the tab key moves the focus, first to last.
void SetFocusOrder(std::initializer_list<const Control *> controls);

} // namespace toolkit
