// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader hears of a control beyond what Windows' own controls tell it: properties
// annotated on the control's accessible object, a value changed, a line announced. Each is a
// request Windows may refuse (Wine 8 annotates nothing and cannot announce); the program works the
// same either way, so no call reports failure. Nothing else in the toolkit speaks to a screen
// reader: a test that defines these functions itself (those of accessibility.cpp, and Announce of
// announcement.cpp) sees every request the window makes.

#include <windows.h>

#include <string_view>

namespace toolkit {

enum class AccessibleProperty { Name, Description, Value, KeyboardShortcut };

// Gives the control's accessible object the property, over what the control itself would say.
void Annotate(HWND control, AccessibleProperty property, std::string_view text);

// Drops every annotation of the control, as it goes.
void ForgetAnnotations(HWND control);

// Tells a screen reader that the control's value changed, so that it reads it again.
void TellValueChanged(HWND control);

// Has a screen reader say the line at once, wherever the focus is.
void Announce(HWND control, std::string_view line);

} // namespace toolkit
