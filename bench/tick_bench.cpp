// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick of Timer1 on the real window, and of the correction it computes.

#include "correction.h"
#include "tickwindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

struct CorrectionCase {
    const char *Name;
    std::string_view Entry;
    double AmbFactor;
    double WiresFactor;
};

constexpr CorrectionCase CorrectionCases[] = {
    { "UpdateCorrection/start-up", "   20 A (15A)", 1, 1 },
    { "UpdateCorrection/two decimals", "   55 A", 0.91, 1 },
    { "UpdateCorrection/one decimal", " 1560 A", 1.04, 0.8 },
};

void RunTicks(benchmark::State &state, TickWindow &window)
{
    for (auto _ : state)
        window.tick();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    TickWindow window;
    // Registered in this order, the hidden case runs before the click that shows the display.
    benchmark::RegisterBenchmark(
        "Timer1 tick/display hidden", [&](benchmark::State &state) { RunTicks(state, window); });
    benchmark::RegisterBenchmark("Timer1 tick/display shown", [&](benchmark::State &state) {
        window.showCorrection();
        RunTicks(state, window);
    });
    for (const CorrectionCase &sample : CorrectionCases) {
        benchmark::RegisterBenchmark(sample.Name, [&sample](benchmark::State &state) {
            calc::CalcState calcState;
            calcState.AmbFactor = sample.AmbFactor;
            calcState.WiresFactor = sample.WiresFactor;
            for (auto _ : state)
                benchmark::DoNotOptimize(calc::UpdateCorrection(calcState, sample.Entry));
        });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
