// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "native.h"
#include "window.h"

#include <functional>
#include <string_view>

namespace toolkit {

// Ticks on the user-interface thread while it runs. Starting a running timer restarts its
// interval.
class PeriodicTimer {
public:
    PeriodicTimer(const Container &owner, std::string_view name, int intervalMs);
    void start();
    void stop();
    bool isRunning() const;
    void onTick(std::function<void()> handler);

private:
    NativeTimer *m_timer;
};

} // namespace toolkit
