// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativetimer.h"
#include "twips.h"

#include <windows.h>

#include <memory>
#include <vector>

struct IAccPropServices;

namespace toolkit {

class PaletteWatch;

// What the toolkit keeps of the window, in the window's user data (GWLP_USERDATA), from its
// creation to its end: its place in twips and its dots per inch, the fonts for them, its
// controls' key chords, its timers and the service that annotates its controls.
struct WindowData {
    WindowData(Rect twips, int dpi, PaletteWatch *watch);
    ~WindowData();
    WindowData(const WindowData &) = delete;
    WindowData &operator=(const WindowData &) = delete;

    void addKeyChord(ACCEL chord);

    Rect Twips;
    int Dpi;
    HFONT ControlFont;
    HFONT WindowFont;
    PaletteWatch *Watch;
    WORD NextControlId = 100;
    std::vector<ACCEL> KeyChords;
    HACCEL Accelerators = nullptr;
    std::vector<std::unique_ptr<NativeTimer>> Timers;
    HWND LastFocus = nullptr; // the control that had the focus as the window was deactivated
    IAccPropServices *Annotations = nullptr; // Windows' annotation service, once asked for
};

// The data of the window that holds the control, or of the window itself; null once it is gone.
WindowData *WindowDataOf(HWND windowOrControl);

} // namespace toolkit
