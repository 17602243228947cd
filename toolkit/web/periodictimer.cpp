// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodictimer.h"

#include "element.h"
#include "nativetimer.h"

#include <emscripten.h>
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

// The tick brought forward to a key's frame.
EM_BOOL TickedSoon(double, void *data)
{
    auto *timer = static_cast<NativeTimer *>(data);
    timer->Soon = 0;
    Ticked(timer);
    return EM_FALSE;
}

// clang-format off
// A key that moves the window's first list: an arrow, a page key, Home, End or a letter, not one
// that opens the list or leaves it, nor a chord.
EM_JS(int, MovesFirstList, (emscripten::EM_VAL event), {
    const key = Emval.toValue(event);
    return key.target instanceof HTMLSelectElement && !key.altKey && !key.ctrlKey && !key.metaKey
        && !["Tab", " ", "F4", "Enter", "Escape"].includes(key.key)
        && key.target === key.target.closest("main").querySelector("select");
});
// clang-format on

} // namespace

NativeTimer::~NativeTimer()
{
    if (Interval)
        emscripten_clear_interval(Interval);
    if (Soon)
        emscripten_cancel_animation_frame(Soon);
}

// A key that moves the size list has the running timer tick once more, in the frame that shows the
// move. A screen reader then hears of the ampacity list the tick moves in about the same moment as
// of the size list, and after it, as Chromium tells of a moment's changes in the page's order:
// Orca 48 passes over a list's selection change that comes within a tenth of a second of another
// in the page, so a tick some 50 ms after the key would silence the row of a next key soon after.
// Told first, the size list's news would silence the ampacity list's, so the ampacity list's keys
// wait for the tick as they come. The keys of a button, the focus and the chords start and stop the
// timers through their handlers.
PeriodicTimer::PeriodicTimer(const Container &owner, std::string_view, int intervalMs)
    : m_timer(owner.widget()->Timers.emplace_back(std::make_unique<NativeTimer>(intervalMs)).get())
{
    NativeElement &window = *owner.widget();
    window.listen(window.Node, "keydown", [timer = m_timer](const emscripten::val &key) {
        if (timer->Interval && !timer->Soon && MovesFirstList(key.as_handle()))
            timer->Soon = emscripten_request_animation_frame(TickedSoon, timer);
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
    return m_timer->Interval != 0;
}

void PeriodicTimer::onTick(std::function<void()> handler)
{
    m_timer->Tick = std::move(handler);
}

} // namespace toolkit
