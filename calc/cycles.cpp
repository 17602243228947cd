// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycles.h"

namespace calc {

// The returned span views one of the constexpr arrays, which live as long as the program, so
// callers may keep it.
std::span<const Step> AmbientCycle(std::int16_t insulCode)
{
    switch (insulCode) {
    case 2:
        return AmbientCycle60;
    case 0:
        return AmbientCycle75;
    default:
        return AmbientCycle90;
    }
}

InsulationChange NextInsulation(CalcState &state)
{
    // Codes run 2, 0, 1 and back to 2. A code above 2 coming in would step past the three
    // captions, and at() would throw.
    state.InsulCode = state.InsulCode == 2 ? std::int16_t { 0 }
                                           : static_cast<std::int16_t>(state.InsulCode + 1);
    // The old step may not exist in the new cycle: 0.94 is in the 75°C cycle alone. All three
    // cycles open with 1 and the same caption, so the 60°C one serves for each.
    state.AmbFactor = 1;
    return { InsulationCaptions.at(static_cast<std::size_t>(state.InsulCode)),
        AmbientCycle60.front().Caption };
}

MaterialChange ToggleMaterial(CalcState &state, std::string_view materCaption)
{
    if (materCaption == CopperCaption) {
        state.MaterCode = 1;
        // Aluminium row n is copper row n + 1, so 8 AWG moves from row 3 to row 2. Row 0 stays 0.
        if (state.SizeIndex > 0)
            --state.SizeIndex;
        return { AluminiumCaption, AluminiumColour, SizeListEdit::RemoveFirstRow, state.SizeIndex };
    }
    state.MaterCode = 0;
    ++state.SizeIndex;
    return { CopperCaption, CopperColour, SizeListEdit::InsertFirstRow, state.SizeIndex };
}

ConditionChange ToggleCondition(CalcState &state, std::string_view condCaption)
{
    state.WiresFactor = 1;
    if (condCaption == RacewayCaption) {
        state.CondCode = 1;
        return { FreeAirCaption, FreeAirWiresCaption };
    }
    state.CondCode = 0;
    return { RacewayCaption, WiresCycle.front().Caption };
}

std::string_view NextAmbient(CalcState &state)
{
    const auto cycle = AmbientCycle(state.InsulCode);
    // The last step (25°C) is not compared: after it the cycle starts over at 30°C.
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
        // Exact comparison works because the factors set here are copied from these tables or are
        // the literal 1, not calculated.
        if (state.AmbFactor == cycle[i].Factor) {
            state.AmbFactor = cycle[i + 1].Factor;
            return cycle[i + 1].Caption;
        }
    }
    state.AmbFactor = cycle.front().Factor;
    return cycle.front().Caption;
}

std::optional<std::string_view> NextWires(CalcState &state)
{
    if (state.CondCode != 0)
        return std::nullopt;
    for (std::size_t i = 0; i < WiresCycle.size(); ++i) {
        if (state.WiresFactor == WiresCycle[i].Factor) {
            // The remainder wraps the last step, 0.35, round to the first, 1.
            const Step &next = WiresCycle[(i + 1) % WiresCycle.size()];
            state.WiresFactor = next.Factor;
            return next.Caption;
        }
    }
    return std::nullopt;
}

} // namespace calc
