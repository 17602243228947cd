// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening the display for the program's window, with Qt: the platform to run on, and a line that
// says why where none can be used.

#include <string>
#include <string_view>

namespace toolkit {

// Whether there is a display to open a window on. Qt aborts without one; we would rather say so.
bool DisplayAvailable();

// The Qt platform to run on, given the user's choice (QT_QPA_PLATFORM) and the Wayland and X
// displays at hand; empty leaves the choice to Qt. A Wayland client cannot place its own window,
// so where an X server (XWayland) is at hand too, the program runs on X, and on Wayland only if
// that X server does not answer.
std::string_view PlatformFor(
    std::string_view chosen, std::string_view waylandDisplay, std::string_view xDisplay);

// Asks Qt for the platform above. Call it before the application object is created.
void ChoosePlatform();

// The line that says why no window could be opened, naming each display tried: the platforms are
// those Qt was asked for (QT_QPA_PLATFORM once ChoosePlatform has run), empty when Qt chose.
std::string DisplayFailure(
    std::string_view platform, std::string_view waylandDisplay, std::string_view xDisplay);

// Where no platform opens its display, Qt aborts with a core dump and advice to reinstall. Around
// the creation of the application object and ChooseColours, these two make that the line above on
// standard error and exit status 1. Qt's other messages meanwhile are held back and passed on by
// the second; where ChooseColours fails, its own line is all there is to say, so they are dropped.
void WatchDisplayOpening();
void DisplayOpened();

// Qt paints widgets on 15 bits of colour or more; on fewer, as on an X display with 8-bit colour,
// their first paint crashes. There it asks Qt for a visual of 8 bits a channel, which many X
// servers offer beside their default, and tries to paint on it. Returns the line that says why the
// window cannot be painted, or empty when it can. Call it once the application object exists and
// before any window is made.
std::string ChooseColours();

// That line for a screen of the given bits of colour: the platform is Qt's name for the one in use.
std::string ColourFailure(std::string_view platform, std::string_view xDisplay, int depth);

} // namespace toolkit
