// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodictimer.h"

#include "nativetimer.h"
#include "windowdata.h"

namespace toolkit {

// Windows' timers tick as messages to the window, which keeps them; Windows has no name for one.
PeriodicTimer::PeriodicTimer(const Container &owner, std::string_view, int intervalMs)
{
    WindowData &window = *WindowDataOf(owner.widget());
    auto timer = std::make_unique<NativeTimer>();
    timer->Window = GetAncestor(owner.widget(), GA_ROOT);
    timer->Id = window.Timers.size() + 1;
    timer->IntervalMs = static_cast<UINT>(intervalMs);
    m_timer = timer.get();
    window.Timers.push_back(std::move(timer));
}

// Set again, a Windows timer starts its interval anew.
void PeriodicTimer::start()
{
    SetTimer(m_timer->Window, m_timer->Id, m_timer->IntervalMs, nullptr);
    m_timer->Running = true;
}

void PeriodicTimer::stop()
{
    KillTimer(m_timer->Window, m_timer->Id);
    m_timer->Running = false;
}

bool PeriodicTimer::isRunning() const
{
    return m_timer->Running;
}

void PeriodicTimer::onTick(std::function<void()> handler)
{
    m_timer->Tick = std::move(handler);
}

} // namespace toolkit
