// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string_view>

namespace toolkit {

// The accelerator of a key chord written as "Alt+M": modifiers Alt, Ctrl and Shift joined by "+",
// then a letter or a digit. The chord sends the command to the window.
ACCEL KeyChord(std::string_view keys, WORD command);

} // namespace toolkit
