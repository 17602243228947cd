// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window.h"

#include <string_view>

namespace toolkit {

// A modal box with the information icon and one button; returns when the user closes it.
// The text is shown as it stands, never read as markup.
void ShowInformation(const Window &owner, std::string_view text, std::string_view title);

// Ends the program: the event loop returns and no handler of ours runs again.
void EndProgram();

} // namespace toolkit
