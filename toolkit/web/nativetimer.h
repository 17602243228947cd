// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace toolkit {

// One of the browser's interval timers; the window owns it, and ends it when the window goes.
struct NativeTimer {
    explicit NativeTimer(int intervalMs)
        : IntervalMs(intervalMs)
    {
    }
    ~NativeTimer();
    NativeTimer(const NativeTimer &) = delete;
    NativeTimer &operator=(const NativeTimer &) = delete;

    int IntervalMs;
    long Interval = 0; // the browser's id while it runs, 0 while stopped
    std::function<void()> Tick;
};

} // namespace toolkit
