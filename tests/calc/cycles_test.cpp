// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cases print as their names rather than as bytes.
template <typename Case>
requires requires(const Case &c)
{
    c.name;
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to share a namespace with the
// case structs. The constraint limits it to types with a name member.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

using calc::CalcState;

constexpr const char *Ambient30 = "Ambient 30°C\u00A0(86°F)";

// Steps of the ambient cycle from 30°C until it is back at 30°C, as "caption=factor".
std::vector<std::string> AmbientRound(std::int16_t insulCode)
{
    // The walk relies on a new state standing at 30°C, factor 1, so that the first step recorded
    // is 35°C.
    CalcState state;
    state.InsulCode = insulCode;
    std::vector<std::string> steps;
    // The factor is already 1 at the start, so the condition is tested after the step. The cap of
    // 20 ends a cycle that never comes back to 1; the longest one expected has 10 steps.
    do {
        // NextAmbient returns the caption and writes the new factor into the state, so it runs in
        // its own statement before the factor is read.
        const std::string caption(calc::NextAmbient(state));
        // std::to_string gives six decimals and the first four characters are kept: 0.910000
        // becomes "0.91" and 1.000000 becomes "1.00".
        steps.push_back(caption + "=" + std::to_string(state.AmbFactor).substr(0, 4));
    } while (state.AmbFactor != 1 && steps.size() < 20);
    return steps;
}

TEST(NextAmbient, EachRatingRunsItsOwnCycle)
{
    // Code 2 is the 60°C rating, whose cycle goes no higher than 55°C: seven steps.
    EXPECT_EQ(AmbientRound(2),
        (std::vector<std::string> { "Ambient 35°C\u00A0(95°F)=0.91",
            "Ambient 40°C\u00A0(104°F)=0.82", "Ambient 45°C\u00A0(113°F)=0.71",
            "Ambient 50°C\u00A0(122°F)=0.58", "Ambient 55°C\u00A0(131°F)=0.41",
            "Ambient 25°C\u00A0(77°F)=1.08", "Ambient 30°C\u00A0(86°F)=1.00" }));
    // Code 0 is the 75°C rating, which adds 60°C and 70°C: nine steps.
    EXPECT_EQ(AmbientRound(0),
        (std::vector<std::string> { "Ambient 35°C\u00A0(95°F)=0.94",
            "Ambient 40°C\u00A0(104°F)=0.88", "Ambient 45°C\u00A0(113°F)=0.82",
            "Ambient 50°C\u00A0(122°F)=0.75", "Ambient 55°C\u00A0(131°F)=0.67",
            "Ambient 60°C\u00A0(140°F)=0.58", "Ambient 70°C\u00A0(158°F)=0.33",
            "Ambient 25°C\u00A0(77°F)=1.05", "Ambient 30°C\u00A0(86°F)=1.00" }));
    // Code 1 is the 90°C rating, which also has 80°C: ten steps.
    EXPECT_EQ(AmbientRound(1),
        (std::vector<std::string> { "Ambient 35°C\u00A0(95°F)=0.96",
            "Ambient 40°C\u00A0(104°F)=0.91", "Ambient 45°C\u00A0(113°F)=0.87",
            "Ambient 50°C\u00A0(122°F)=0.82", "Ambient 55°C\u00A0(131°F)=0.76",
            "Ambient 60°C\u00A0(140°F)=0.71", "Ambient 70°C\u00A0(158°F)=0.58",
            "Ambient 80°C\u00A0(176°F)=0.41", "Ambient 25°C\u00A0(77°F)=1.04",
            "Ambient 30°C\u00A0(86°F)=1.00" }));
}

struct AmbientCase {
    const char *name;
    std::int16_t insulCode;
    double factor;
    const char *nextCaption;
    double nextFactor;
};

class NextAmbientTest : public testing::TestWithParam<AmbientCase> { };

TEST_P(NextAmbientTest, StepsFromTheFactorInTheCurrentRatingsCycle)
{
    const AmbientCase &example = GetParam();
    CalcState state;
    state.InsulCode = example.insulCode;
    state.AmbFactor = example.factor;
    EXPECT_EQ(calc::NextAmbient(state), example.nextCaption);
    // The doubles are compared exactly, so a row must give the factor just as the cycle holds it,
    // not a rounded value.
    EXPECT_EQ(state.AmbFactor, example.nextFactor);
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation. A factor that matches no step gives 30°C and factor 1, as 0.41 does at code 0,
// though it is the 80°C step at code 1.
INSTANTIATE_TEST_SUITE_P(Steps, NextAmbientTest,
    testing::Values(
        // 0.82 stands at a different step in each rating's cycle.
        AmbientCase { "Point82At60C", 2, 0.82, "Ambient 45°C\u00A0(113°F)", 0.71 },
        AmbientCase { "Point82At75C", 0, 0.82, "Ambient 50°C\u00A0(122°F)", 0.75 },
        AmbientCase { "Point82At90C", 1, 0.82, "Ambient 55°C\u00A0(131°F)", 0.76 },
        AmbientCase { "NoSixtyFiveAfterSixtyAt75C", 0, 0.58, "Ambient 70°C\u00A0(158°F)", 0.33 },
        AmbientCase { "EightyOnlyAt90C", 1, 0.58, "Ambient 80°C\u00A0(176°F)", 0.41 },
        AmbientCase { "FactorOfAnotherRatingFallsBackTo30C", 0, 0.41, Ambient30, 1 },
        AmbientCase { "UnknownFactorFallsBackTo30C", 2, 0.5, Ambient30, 1 },
        AmbientCase { "TwentyFiveIsNotComparedAndWrapsTo30C", 2, 1.08, Ambient30, 1 },
        AmbientCase { "OtherCodesTakeThe90CCycle", 7, 0.87, "Ambient 50°C\u00A0(122°F)", 0.82 }),
    [](const testing::TestParamInfo<AmbientCase> &row) { return row.param.name; });

TEST(NextInsulation, CyclesSixtySeventyFiveNinetyAndResetsTheAmbient)
{
    CalcState state;
    // Both factors start away from 1, so a reset of the ambient and an untouched wires factor can
    // be told apart.
    state.AmbFactor = 0.91;
    state.WiresFactor = 0.7;
    const std::vector<std::pair<std::int16_t, std::string>> expected {
        { 0, "Insulation 75°C\u00A0(167°F)" }, { 1, "Insulation 90°C\u00A0(194°F)" },
        { 2, "Insulation 60°C\u00A0(140°F)" }
    };
    // One state runs through all the rows, so their order matters. The codes do not rise with the
    // rating: 75°C is 0, 90°C is 1 and 60°C is 2.
    for (const auto &[code, caption] : expected) {
        const calc::InsulationChange change = calc::NextInsulation(state);
        EXPECT_EQ(state.InsulCode, code);
        EXPECT_EQ(change.TempCaption, caption);
        EXPECT_EQ(change.AmbCaption, Ambient30);
        EXPECT_EQ(state.AmbFactor, 1);
        EXPECT_EQ(state.WiresFactor, 0.7);
        state.AmbFactor = 1.05; // a new rating resets the ambient whatever it was
    }
}

TEST(NextWires, SevenStepsBackToTheFirst)
{
    CalcState state;
    const std::vector<std::pair<std::string, double>> expected { { "Wires\u00A0# 4-6", 0.8 },
        { "Wires\u00A0# 7-9", 0.7 }, { "Wires\u00A0# 10-20", 0.5 }, { "Wires\u00A0# 21-30", 0.45 },
        { "Wires\u00A0# 31-40", 0.4 }, { "Wires\u00A0# over 40", 0.35 },
        { "Wires\u00A0# 1-3", 1 } };
    for (const auto &[caption, factor] : expected) {
        // The result is an optional, so this comparison also fails when no caption comes back.
        EXPECT_EQ(calc::NextWires(state), caption);
        EXPECT_EQ(state.WiresFactor, factor);
    }
}

TEST(NextWires, ChangesNothingInFreeAir)
{
    CalcState state;
    state.CondCode = 1;
    EXPECT_EQ(calc::NextWires(state), std::nullopt);
    EXPECT_EQ(state.WiresFactor, 1);
}

// Unlike the ambient, which falls back to 30°C, a wires factor outside the cycle stays as it is
// and yields no caption.
TEST(NextWires, ChangesNothingForAnUnknownFactor)
{
    CalcState state;
    state.WiresFactor = 0.9;
    EXPECT_EQ(calc::NextWires(state), std::nullopt);
    EXPECT_EQ(state.WiresFactor, 0.9);
}

// A size index of -1 means that no size is selected.
struct MaterialCase {
    const char *name;
    const char *caption;
    std::int16_t sizeIndex;
    const char *newCaption;
    std::int16_t materCode;
    calc::SizeListEdit edit;
    std::int16_t newSizeIndex;
    int red;
    int blue;
};

class ToggleMaterialTest : public testing::TestWithParam<MaterialCase> { };

TEST_P(ToggleMaterialTest, KeepsTheConductorSelected)
{
    const MaterialCase &example = GetParam();
    CalcState state;
    state.SizeIndex = example.sizeIndex;
    state.AmbFactor = 0.91;
    state.WiresFactor = 0.8;
    // The caption passed in decides the direction. The state's MaterCode is not set beforehand,
    // even for the rows that start from "AL".
    const calc::MaterialChange change = calc::ToggleMaterial(state, example.caption);
    EXPECT_EQ(change.Caption, example.newCaption);
    EXPECT_EQ(state.MaterCode, example.materCode);
    EXPECT_EQ(change.Edit, example.edit);
    EXPECT_EQ(state.SizeIndex, example.newSizeIndex);
    // The new index is both stored in the state and returned, and the two must agree.
    EXPECT_EQ(change.SizeIndex, example.newSizeIndex);
    EXPECT_EQ(change.Colour.Red, example.red);
    EXPECT_EQ(change.Colour.Green, 0);
    EXPECT_EQ(change.Colour.Blue, example.blue);
    EXPECT_EQ(state.AmbFactor, 0.91);
    EXPECT_EQ(state.WiresFactor, 0.8);
}

constexpr auto Remove = calc::SizeListEdit::RemoveFirstRow;
constexpr auto Insert = calc::SizeListEdit::InsertFirstRow;

// Copper has one more row at the top, 14 AWG, so an index moves by one to stay on the same
// conductor: 5 becomes 4 for aluminium, and 23 becomes 24 for copper. At the edges, 0 stays 0 for
// aluminium, which is now 12 AWG, and -1 stays -1; towards copper -1 + 1 gives 0, which selects 14
// AWG.
INSTANTIATE_TEST_SUITE_P(Sizes, ToggleMaterialTest,
    testing::Values(
        MaterialCase { "FourteenAwgGivesWayTo12Awg", "CU", 0, "AL", 1, Remove, 0, 0, 192 },
        MaterialCase { "TwelveAwgBackToCopper", "AL", 0, "CU", 0, Insert, 1, 128, 0 },
        MaterialCase { "FourAwgToAluminium", "CU", 5, "AL", 1, Remove, 4, 0, 192 },
        MaterialCase { "TwoThousandMcmToAluminium", "CU", 24, "AL", 1, Remove, 23, 0, 192 },
        MaterialCase { "TwoThousandMcmToCopper", "AL", 23, "CU", 0, Insert, 24, 128, 0 },
        MaterialCase { "NoneSelectedStaysNoneOnAluminium", "CU", -1, "AL", 1, Remove, -1, 0, 192 },
        MaterialCase { "NoneSelectedBecomes14AwgOnCopper", "AL", -1, "CU", 0, Insert, 0, 128, 0 },
        MaterialCase { "AnyOtherCaptionMeansCopper", "Cu", 3, "CU", 0, Insert, 4, 128, 0 }),
    [](const testing::TestParamInfo<MaterialCase> &row) { return row.param.name; });

TEST(ToggleCondition, AlternatesAndRestartsTheWireCount)
{
    CalcState state;
    // A factor other than 1 makes the restart of the wire count visible.
    state.WiresFactor = 0.5;
    state.AmbFactor = 0.91;
    const calc::ConditionChange toFreeAir = calc::ToggleCondition(state, "Raceway or\u00A0Cable");
    EXPECT_EQ(toFreeAir.CondCaption, "Free Air");
    EXPECT_EQ(toFreeAir.WiresCaption, "1 Wire");
    EXPECT_EQ(state.CondCode, 1);
    EXPECT_EQ(state.WiresFactor, 1);

    // The second toggle continues from the free-air state, so it checks the way back as well.
    const calc::ConditionChange toRaceway = calc::ToggleCondition(state, "Free Air");
    EXPECT_EQ(toRaceway.CondCaption, "Raceway or\u00A0Cable");
    EXPECT_EQ(toRaceway.WiresCaption, "Wires\u00A0# 1-3");
    EXPECT_EQ(state.CondCode, 0);
    EXPECT_EQ(state.WiresFactor, 1);
    EXPECT_EQ(state.AmbFactor, 0.91);
}

TEST(ToggleCondition, AnOrdinarySpaceIsNotTheRacewayCaption)
{
    CalcState state;
    // With the no-break space this caption would lead to free air, code 1. Any other text leads to
    // the raceway, code 0.
    calc::ToggleCondition(state, "Raceway or Cable");
    EXPECT_EQ(state.CondCode, 0);
}

} // namespace
