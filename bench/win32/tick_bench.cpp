// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick of Timer1 on the real Windows window under Wine: the window made and shown
// as the program makes and shows it, then its tick sent to it, 20000 times a round, the median of
// five rounds; and, as the program ticks, 50 ms apart, the median of 100. The corrected ampacity
// is hidden, then shown.

#include "ampacity.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr WPARAM Timer1 = 1;
constexpr int TicksPerRound = 20000;

void Deliver()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The microseconds that ticks of the window take, the ticks sent one after another.
double MicrosecondsOfTicks(HWND window, int ticks)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < ticks; ++i)
        SendMessageW(window, WM_TIMER, Timer1, 0);
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart);
}

template <std::size_t Count> double Median(std::array<double, Count> values)
{
    std::ranges::sort(values);
    return values[Count / 2];
}

double MicrosecondsPerTick(HWND window)
{
    std::array<double, 5> rounds {};
    for (double &round : rounds)
        round = MicrosecondsOfTicks(window, TicksPerRound) / TicksPerRound;
    return Median(rounds);
}

// Each tick after 50 ms of sleep, when the caches have gone cold.
double MicrosecondsPerTickApart(HWND window)
{
    std::array<double, 100> ticks {};
    for (double &tick : ticks) {
        Sleep(50);
        tick = MicrosecondsOfTicks(window, 1);
    }
    return Median(ticks);
}

HWND AmbientButton(HWND window)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring caption(8, L'\0');
        caption.resize(std::size_t(GetWindowTextW(child, caption.data(), int(caption.size()))));
        if (caption == L"Ambient")
            return child;
        if (const HWND inside = AmbientButton(child))
            return inside;
    }
    return nullptr;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    ui::Ampacity ampacity;
    ampacity.Show();
    const HWND window = ampacity.Window().widget();
    Deliver();
    for (const char *display : { "hidden", "shown" }) {
        if (display == std::string_view("shown")) {
            SendMessageW(AmbientButton(window), BM_CLICK, 0, 0);
            Deliver();
        }
        std::printf("Timer1 tick, display %-6s (us): %8.2f in a row, %8.2f 50 ms apart\n", display,
            MicrosecondsPerTick(window), MicrosecondsPerTickApart(window));
    }
    return 0;
}
