// SPDX-License-Identifier: GPL-3.0-or-later
// Delivers a fixed number of ticks of Timer1 to the real window, for callgrind to count the
// instructions of one tick: a figure that does not drift with the machine's load.
//
//   valgrind --tool=callgrind --toggle-collect='*DeliverTicks*' tick_count hidden|shown
//
// counts the ticks alone; divide the total by TickCount.

#include "tickwindow.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr int TickCount = 1000;

[[gnu::noinline]] void DeliverTicks(TickWindow &window)
{
    for (int tick = 0; tick < TickCount; ++tick)
        window.tick();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool shown = argc == 2 && std::strcmp(argv[1], "shown") == 0;
    if (argc != 2 || (!shown && std::strcmp(argv[1], "hidden") != 0)) {
        std::fputs("usage: tick_count hidden|shown\n", stderr);
        return 2;
    }
    TickWindow window;
    if (shown)
        window.showCorrection();
    DeliverTicks(window);
    std::printf("%d\n", TickCount);
    return 0;
}
