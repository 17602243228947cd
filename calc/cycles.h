// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calcstate.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace calc {

struct Step {
    std::string_view Caption;
    double Factor;
};

// Ambient-temperature correction factors of NEC 2002 Table 310.16, one cycle per insulation
// rating. Each cycle runs from 30°C up to its hottest step and ends at 25°C.
inline constexpr std::array<Step, 7> AmbientCycle60 { {
    { "Ambient 30°C\u00A0(86°F)", 1 },
    { "Ambient 35°C\u00A0(95°F)", 0.91 },
    { "Ambient 40°C\u00A0(104°F)", 0.82 },
    { "Ambient 45°C\u00A0(113°F)", 0.71 },
    { "Ambient 50°C\u00A0(122°F)", 0.58 },
    { "Ambient 55°C\u00A0(131°F)", 0.41 },
    { "Ambient 25°C\u00A0(77°F)", 1.08 },
} };

inline constexpr std::array<Step, 9> AmbientCycle75 { {
    { "Ambient 30°C\u00A0(86°F)", 1 },
    { "Ambient 35°C\u00A0(95°F)", 0.94 },
    { "Ambient 40°C\u00A0(104°F)", 0.88 },
    { "Ambient 45°C\u00A0(113°F)", 0.82 },
    { "Ambient 50°C\u00A0(122°F)", 0.75 },
    { "Ambient 55°C\u00A0(131°F)", 0.67 },
    { "Ambient 60°C\u00A0(140°F)", 0.58 },
    { "Ambient 70°C\u00A0(158°F)", 0.33 },
    { "Ambient 25°C\u00A0(77°F)", 1.05 },
} };

inline constexpr std::array<Step, 10> AmbientCycle90 { {
    { "Ambient 30°C\u00A0(86°F)", 1 },
    { "Ambient 35°C\u00A0(95°F)", 0.96 },
    { "Ambient 40°C\u00A0(104°F)", 0.91 },
    { "Ambient 45°C\u00A0(113°F)", 0.87 },
    { "Ambient 50°C\u00A0(122°F)", 0.82 },
    { "Ambient 55°C\u00A0(131°F)", 0.76 },
    { "Ambient 60°C\u00A0(140°F)", 0.71 },
    { "Ambient 70°C\u00A0(158°F)", 0.58 },
    { "Ambient 80°C\u00A0(176°F)", 0.41 },
    { "Ambient 25°C\u00A0(77°F)", 1.04 },
} };

// Adjustment for more than three current-carrying conductors in a raceway or cable.
inline constexpr std::array<Step, 7> WiresCycle { {
    { "Wires\u00A0# 1-3", 1 },
    { "Wires\u00A0# 4-6", 0.8 },
    { "Wires\u00A0# 7-9", 0.7 },
    { "Wires\u00A0# 10-20", 0.5 },
    { "Wires\u00A0# 21-30", 0.45 },
    { "Wires\u00A0# 31-40", 0.4 },
    { "Wires\u00A0# over 40", 0.35 },
} };

inline constexpr std::string_view FreeAirWiresCaption = "1 Wire";

// Captions of the insulation button, by InsulCode.
inline constexpr std::array<std::string_view, 3> InsulationCaptions {
    "Insulation 75°C\u00A0(167°F)",
    "Insulation 90°C\u00A0(194°F)",
    "Insulation 60°C\u00A0(140°F)",
};

inline constexpr std::string_view CopperCaption = "CU";
inline constexpr std::string_view AluminiumCaption = "AL";
inline constexpr std::string_view RacewayCaption = "Raceway or\u00A0Cable";
inline constexpr std::string_view FreeAirCaption = "Free Air";

struct Rgb {
    int Red;
    int Green;
    int Blue;
};

// Text colours of the lists and the corrected ampacity, so the material shows at a glance.
inline constexpr Rgb CopperColour { 128, 0, 0 };
inline constexpr Rgb AluminiumColour { 0, 0, 192 };

// The ambient cycle of an insulation rating; any code but 60°C and 75°C takes the 90°C cycle.
std::span<const Step> AmbientCycle(std::int16_t insulCode);

struct InsulationChange {
    std::string_view TempCaption;
    std::string_view AmbCaption;
};
// 60°C, 75°C, 90°C, 60°C ...; a new rating always returns the ambient to 30°C.
InsulationChange NextInsulation(CalcState &state);

enum class SizeListEdit { RemoveFirstRow, InsertFirstRow };
struct MaterialChange {
    std::string_view Caption;
    Rgb Colour;
    SizeListEdit Edit;
    std::int16_t SizeIndex; // the size-list row to select
};
// Decides by the material button's caption. Aluminium has no 14 AWG, so the size list loses or
// regains its first row and the same conductor stays selected (14 AWG gives way to 12 AWG).
MaterialChange ToggleMaterial(CalcState &state, std::string_view materCaption);

struct ConditionChange {
    std::string_view CondCaption;
    std::string_view WiresCaption;
};
// Decides by the installation button's caption; the wire count restarts at its first step.
ConditionChange ToggleCondition(CalcState &state, std::string_view condCaption);

// The next ambient step of the current rating; an unknown factor starts over at 30°C.
std::string_view NextAmbient(CalcState &state);

// The next wire-count step, or nothing in free air or when the factor is not a step.
std::optional<std::string_view> NextWires(CalcState &state);

} // namespace calc
