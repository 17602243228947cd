#pragma once

#include "window.h"

#include <string_view>

namespace toolkit {

// Whether there is a display to open a window on. Qt aborts without one; we would rather say so.
bool DisplayAvailable();

// A modal box with the information icon and one button; returns when the user closes it.
// The text is shown as it stands, never read as markup.
void ShowInformation(const Window &owner, std::string_view text, std::string_view title);

// Ends the program: the event loop returns and no handler of ours runs again.
void EndProgram();

} // namespace toolkit
