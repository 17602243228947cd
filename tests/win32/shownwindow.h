// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ampacity.h"
#include "ampacitywindow.h"
#include "clock.h"
#include "user.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A new window for each test, in the test's own process, with its clock stopped: made, then shown
// in the foreground with the size list holding the focus. A test ticks the window itself.
class ShownWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    using Control = randomrun::Control;
    HWND control(Control control) const { return m_window->control(control); }
    AmpacityWindow &window() { return *m_window; }
    User &user() { return *m_user; }
    StoppedClock &clock() { return *m_clock; }
    const calc::CalcState &state() const { return m_ampacity->State(); }
    // Windows' dialog ID of the control.
    static int Id(HWND control) { return GetDlgCtrlID(control); }

    // Shows the window, made by SetUp.
    void show();
    // The program's own event loop, until it ends: its exit status, or 1 where it has not ended
    // within a minute.
    int runEventLoop();
    // The focus is on the control, and the driving list's timer alone runs.
    void expectFocusAndDriver(Control focus, Control driving);

    std::unique_ptr<ui::Ampacity> m_ampacity;
    std::optional<AmpacityWindow> m_window;
    std::optional<User> m_user;
    std::optional<StoppedClock> m_clock;
};
