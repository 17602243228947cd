// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows objects behind the shared control classes, named without <windows.h>, which the
// window's own code does not need to see.
//
// Every control is a standard Windows control ("Button", "ComboBox", "Edit") and is told apart
// by its dialog ID: 100 for the first control the window makes, one more for each next, in the
// order the window creates them; buttons and group boxes bear their caption as window text.

struct HWND__;

namespace toolkit {

using NativeWidget = HWND__;

struct NativeTimer; // nativetimer.h

// The colours a control is drawn in, as Windows' COLORREF values (0x00bbggrr).
struct NativePalette {
    unsigned long Text = 0;
    unsigned long Background = 0;
    unsigned long Highlight = 0; // behind the selected entry of a dropped-down list
    unsigned long HighlightedText = 0;
};

} // namespace toolkit
