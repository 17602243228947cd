// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowdata.h"

#include "fonts.h"

#include <oleacc.h>

namespace toolkit {

// Makes the window's fonts for its dpi and frees them at the end with the accelerator table and
// annotation service; Watch is only borrowed.
WindowData::WindowData(Rect twips, int dpi, PaletteWatch *watch)
    : Twips(twips)
    , Dpi(dpi)
    , ControlFont(NewControlFont(dpi))
    , WindowFont(NewWindowFont(dpi))
    , Watch(watch)
{
}

WindowData::~WindowData()
{
    DeleteObject(ControlFont);
    DeleteObject(WindowFont);
    if (Accelerators)
        DestroyAcceleratorTable(Accelerators);
    if (Annotations)
        Annotations->Release();
}

void WindowData::addKeyChord(ACCEL chord)
{
    KeyChords.push_back(chord);
    // A table cannot grow, so it is rebuilt from every chord so far, and a handle copied earlier
    // goes stale.
    if (Accelerators)
        DestroyAcceleratorTable(Accelerators);
    Accelerators = CreateAcceleratorTableW(KeyChords.data(), static_cast<int>(KeyChords.size()));
}

WindowData *WindowDataOf(HWND windowOrControl)
{
    // GA_ROOT climbs through frames, so a nested control still reaches the top-level window.
    const HWND window = GetAncestor(windowOrControl, GA_ROOT);
    return window ? reinterpret_cast<WindowData *>(GetWindowLongPtrW(window, GWLP_USERDATA))
                  : nullptr;
}

} // namespace toolkit
