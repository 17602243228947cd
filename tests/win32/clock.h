// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>

class User;

// Keeps the window's timers from ticking by the clock: Windows' timer messages to the window are
// taken out as they are fetched, in any message loop of the thread, the modal ones too. A tick is
// then the timer message the test sends the window, as the program's timer would, so that a run
// goes the same way each time and thousands of 50 ms ticks pass in a moment.
class StoppedClock {
public:
    explicit StoppedClock(HWND window);
    ~StoppedClock();
    StoppedClock(const StoppedClock &) = delete;
    StoppedClock &operator=(const StoppedClock &) = delete;

    // Ticks each of the window's timers that runs. Returns the timer that ran (0 for Timer1, 1 for
    // Timer2), or -1.
    int tick() const;
    // Lets the clock go for a while, delivering messages: each tick Windows gives is given as
    // tick() gives it, and handed to the callback.
    void letRun(User &user, DWORD milliseconds, const std::function<void(int timer)> &ticked);

private:
    static LRESULT CALLBACK Fetched(int code, WPARAM removed, LPARAM message);

    HWND m_window;
    HHOOK m_hook;
    int m_clockTicks = 0; // the timer messages Windows gave and the clock took out
};
