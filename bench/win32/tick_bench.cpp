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

double MicrosecondsPerTick(HWND window)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::array<double, 5> rounds {};
    for (double &round : rounds) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < TicksPerRound; ++i)
            SendMessageW(window, WM_TIMER, Timer1, 0);
        QueryPerformanceCounter(&end);
        round = double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart)
            / TicksPerRound;
    }
    std::ranges::sort(rounds);
    return rounds[rounds.size() / 2];
}

// Each tick after 50 ms of sleep, when the caches have gone cold.
double MicrosecondsPerTickApart(HWND window)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::array<double, 100> ticks {};
    for (double &tick : ticks) {
        Sleep(50);
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(window, WM_TIMER, Timer1, 0);
        QueryPerformanceCounter(&end);
        tick = double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart);
    }
    std::ranges::sort(ticks);
    return ticks[ticks.size() / 2];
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
