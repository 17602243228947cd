// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusorder.h"

#include "control.h"

#include <windows.h>

namespace toolkit {

namespace {

int Depth(HWND window)
{
    int depth = 0;
    while ((window = GetParent(window)))
        ++depth;
    return depth;
}

} // namespace

// The dialog manager moves the focus in the stacking order of the window's controls, front to
// back, and into a frame where the frame stands. So the controls are stacked in the focus order,
// each behind the one before, or the frame that holds it behind that one; what is left out, the
// frames, stays behind them all.
void SetFocusOrder(std::initializer_list<const Control *> controls)
{
    HWND previous = HWND_TOP;
    for (const Control *control : controls) {
        HWND next = control->widget();
        if (previous != HWND_TOP)
            while (GetParent(next) != GetParent(previous)) {
                if (Depth(next) > Depth(previous))
                    next = GetParent(next);
                else
                    previous = GetParent(previous);
            }
        SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->widget();
    }
}

} // namespace toolkit
