// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodictimer.h"

#include "element.h"
#include "nativetimer.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

namespace toolkit {

namespace {

void Ticked(void *timer)
{
    auto &tick = static_cast<NativeTimer *>(timer)->Tick;
    if (tick)
        tick();
}

// The tick brought forward, and the interval counted again from it.
EM_BOOL TickedSoon(double, void *data)
{
    auto *timer = static_cast<NativeTimer *>(data);
    timer->Soon = 0;
    timer->Interval = emscripten_set_interval(Ticked, timer->IntervalMs, timer);
    Ticked(timer);
    return EM_FALSE;
}

} // namespace

NativeTimer::~NativeTimer()
{
    if (Interval)
        emscripten_clear_interval(Interval);
    if (Soon)
        emscripten_cancel_animation_frame(Soon);
}

// A key the window gets brings the running timer's tick forward to just after the key has had its
// effect. A screen reader then hears of the list the tick moves in the same moment as of the list
// the key moved: Orca 48 passes over a list's selection change that comes within a tenth of a
// second of another in the page, and a tick some 50 ms after the key would silence the row of a
// next key soon after.
PeriodicTimer::PeriodicTimer(const Container &owner, std::string_view, int intervalMs)
    : m_timer(owner.widget()->Timers.emplace_back(std::make_unique<NativeTimer>(intervalMs)).get())
{
    owner.widget()->listen("keydown", [timer = m_timer] {
        if (timer->Interval) {
            emscripten_clear_interval(std::exchange(timer->Interval, 0));
            timer->Soon = emscripten_request_animation_frame(TickedSoon, timer);
        }
    });
}

void PeriodicTimer::start()
{
    stop();
    m_timer->Interval = emscripten_set_interval(Ticked, m_timer->IntervalMs, m_timer);
}

void PeriodicTimer::stop()
{
    if (m_timer->Interval)
        emscripten_clear_interval(std::exchange(m_timer->Interval, 0));
    if (m_timer->Soon)
        emscripten_cancel_animation_frame(std::exchange(m_timer->Soon, 0));
}

bool PeriodicTimer::isRunning() const
{
    return m_timer->Interval != 0 || m_timer->Soon != 0;
}

void PeriodicTimer::onTick(std::function<void()> handler)
{
    m_timer->Tick = std::move(handler);
}

} // namespace toolkit
