// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include "user.h"
#include "windowdata.h"

namespace {

// A hook has no data of its own; one clock stands at a time.
StoppedClock *Current = nullptr;

} // namespace

StoppedClock::StoppedClock(HWND window)
    : m_window(window)
    , m_hook(SetWindowsHookExW(WH_GETMESSAGE, Fetched, nullptr, GetCurrentThreadId()))
{
    Current = this;
}

StoppedClock::~StoppedClock()
{
    UnhookWindowsHookEx(m_hook);
    Current = nullptr;
}

LRESULT CALLBACK StoppedClock::Fetched(int code, WPARAM removed, LPARAM message)
{
    auto &fetched = *reinterpret_cast<MSG *>(message);
    if (code == HC_ACTION && Current && fetched.message == WM_TIMER
        && fetched.hwnd == Current->m_window) {
        // Changed in place, the message the loop gets is one that windows ignore.
        fetched.message = WM_NULL;
        // A message only peeked at stays queued and comes through here again, so it is counted
        // when removed.
        if (removed == PM_REMOVE)
            ++Current->m_clockTicks;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

int StoppedClock::tick() const
{
    const toolkit::WindowData *data = toolkit::WindowDataOf(m_window);
    if (!data)
        return -1;
    int ticked = -1;
    for (std::size_t i = 0; i < data->Timers.size(); ++i) {
        if (!data->Timers[i]->Running)
            continue;
        // Sent, not posted, so it bypasses the queue and the hook that would blank it. Running is
        // read at each turn: if the first timer's handler starts the second, both tick, and the
        // second's index is returned.
        SendMessageW(m_window, WM_TIMER, data->Timers[i]->Id, 0);
        ticked = int(i);
    }
    return ticked;
}

void StoppedClock::letRun(
    User &user, DWORD milliseconds, const std::function<void(int timer)> &ticked)
{
    m_clockTicks = 0;
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        // The wait ends after 10 ms at the latest, so the end time is checked even when no message
        // comes.
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        user.deliver();
        for (; m_clockTicks > 0; --m_clockTicks)
            ticked(tick());
    }
    m_clockTicks = 0;
}
