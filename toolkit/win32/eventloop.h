// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window.h"

namespace toolkit {

// Delivers Windows' messages until the program ends (EndProgram, or the window closed), with the
// window's key chords and the dialog manager's keys: Tab and Shift+Tab among its controls, the
// space bar and Enter on a button. Returns the exit status.
int RunEventLoop(const Window &window);

} // namespace toolkit
