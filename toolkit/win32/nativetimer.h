// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "native.h"

#include <windows.h>

#include <functional>

namespace toolkit {

// A Windows timer of the window (SetTimer), told apart from the window's other timers by its id.
struct NativeTimer {
    HWND Window = nullptr;
    UINT_PTR Id = 0;
    UINT IntervalMs = 0;
    // Windows may hold a tick already due when the timer is stopped; that one is not delivered.
    bool Running = false;
    std::function<void()> Tick;
};

} // namespace toolkit
