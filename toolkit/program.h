#pragma once

#include "window.h"

#include <string_view>

namespace toolkit {

// Whether there is a display to open a window on. Qt aborts without one; we would rather say so.
bool DisplayAvailable();

// The Qt platform to run on, given the user's choice (QT_QPA_PLATFORM) and the Wayland and X
// displays at hand; empty leaves the choice to Qt. A Wayland client cannot place its own window,
// so where an X server (XWayland) is at hand too, the program runs on X.
std::string_view PlatformFor(
    std::string_view chosen, std::string_view waylandDisplay, std::string_view xDisplay);

// Asks Qt for the platform above. Call it before the application object is created.
void ChoosePlatform();

// A modal box with the information icon and one button; returns when the user closes it.
// The text is shown as it stands, never read as markup.
void ShowInformation(const Window &owner, std::string_view text, std::string_view title);

// Ends the program: the event loop returns and no handler of ours runs again.
void EndProgram();

} // namespace toolkit
