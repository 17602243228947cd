// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodictimer.h"

#include "element.h"
#include "nativetimer.h"

#include <emscripten/eventloop.h>

namespace toolkit {

namespace {

// Drives a timer from the browser's interval, which hands the NativeTimer's address back at each
// tick. The owner's widget keeps that object, so PeriodicTimer holds only a plain pointer to it.
void Ticked(void *timer)
{
    auto &tick = static_cast<NativeTimer *>(timer)->Tick;
    if (tick)
        tick();
}

} // namespace

NativeTimer::~NativeTimer()
{
    if (Interval)
        emscripten_clear_interval(Interval);
}

PeriodicTimer::PeriodicTimer(const Container &owner, std::string_view, int intervalMs)
    : m_timer(owner.widget()->Timers.emplace_back(std::make_unique<NativeTimer>(intervalMs)).get())
{
}

void PeriodicTimer::start()
{
    // Without this, a second start would overwrite the running interval's id, and nothing could
    // clear it.
    stop();
    m_timer->Interval = emscripten_set_interval(Ticked, m_timer->IntervalMs, m_timer);
}

void PeriodicTimer::stop()
{
    if (m_timer->Interval)
        emscripten_clear_interval(std::exchange(m_timer->Interval, 0));
}

bool PeriodicTimer::isRunning() const
{
    return m_timer->Interval != 0;
}

void PeriodicTimer::onTick(std::function<void()> handler)
{
    m_timer->Tick = std::move(handler);
}

} // namespace toolkit
