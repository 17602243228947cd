// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction.h"
#include "cycles.h"
#include "tables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Cases print as their names rather than as bytes.
template <typename Case>
requires requires(const Case &c)
{
    c.name;
}
// GoogleTest finds this overload through the namespace of the case types. The constraint limits it
// to types with a name member, so other values keep their usual printing.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

using calc::CalcState;

// A state with the given factors and its other members at their defaults.
CalcState WithFactors(double ambFactor, double wiresFactor)
{
    CalcState state;
    state.AmbFactor = ambFactor;
    state.WiresFactor = wiresFactor;
    return state;
}

// One worked example: a list entry and two factors going in, the stored ampacity and the display
// text coming out.
struct CorrectionCase {
    const char *name;
    const char *entry;
    double ambFactor;
    double wiresFactor;
    double corrAmps;
    const char *text;
};

class UpdateCorrectionTest : public testing::TestWithParam<CorrectionCase> { };

TEST_P(UpdateCorrectionTest, CorrectsAndWritesTheDisplayText)
{
    const CorrectionCase &example = GetParam();
    CalcState state = WithFactors(example.ambFactor, example.wiresFactor);
    const std::string text = calc::UpdateCorrection(state, example.entry);
    // Compares doubles exactly. The rounded result must be the very double that the literal 50.05
    // stands for, not just one close to it.
    EXPECT_EQ(state.CorrAmps, example.corrAmps);
    EXPECT_EQ(text, example.text);
}

// Results below 100 keep two decimals, and from 100 on they keep one. Ties go to the even digit:
// 455 × 0.35 = 159.25 gives 159.2, while 455 × 0.45 = 204.75 gives 204.8. Below 100, 25 × 0.71 ×
// 0.5 = 8.875 gives 8.88, and 25 × 0.41 × 0.5 = 5.125 gives 5.12.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, UpdateCorrectionTest,
    testing::Values(CorrectionCase { "TwoDecimalsBelow100", "   55 A", 0.91, 1, 50.05,
                        "=50.05 A  (I × 0.91 × 1)" },
        CorrectionCase {
            "DoubleJustBelowStillRoundsUp", "  240 A", 0.82, 1, 196.8, "=196.8 A  (I × 0.82 × 1)" },
        CorrectionCase {
            "Exactly100TakesOneDecimal", "  125 A", 1, 0.8, 100, "=100 A  (I × 1 × 0.8)" },
        CorrectionCase {
            "JustBelow100KeepsTwo", "  130 A", 0.96, 0.8, 99.84, "=99.84 A  (I × 0.96 × 0.8)" },
        CorrectionCase {
            "HalfwayToEvenBelow", "  455 A", 1, 0.35, 159.2, "=159.2 A  (I × 1 × 0.35)" },
        CorrectionCase {
            "HalfwayToEvenAbove", "  455 A", 1, 0.45, 204.8, "=204.8 A  (I × 1 × 0.45)" },
        CorrectionCase { "HalfwayBelow100ToEvenAbove", "   25 A (20A)", 0.71, 0.5, 8.88,
            "=8.88 A  (I × 0.71 × 0.5)" },
        CorrectionCase { "HalfwayBelow100ToEvenBelow", "   25 A (20A)", 0.41, 0.5, 5.12,
            "=5.12 A  (I × 0.41 × 0.5)" },
        CorrectionCase { "NoSelectedEntryGivesZero", "", 0.91, 1, 0, "=0 A  (I × 0.91 × 1)" },
        CorrectionCase { "NoteNeverCounts", "   20 A (15A)", 1, 1, 20, "=20 A  (I × 1 × 1)" },
        CorrectionCase { "LargestCorrectedAmpacityFits", " 1560 A", 1.04, 1, 1622.4,
            "=1622.4 A  (I × 1.04 × 1)" },
        CorrectionCase {
            "TextWithoutANumberGivesZero", "A (15A)", 1.08, 0.8, 0, "=0 A  (I × 1.08 × 0.8)" }),
    [](const testing::TestParamInfo<CorrectionCase> &row) { return row.param.name; });

TEST(UpdateCorrection, RecordsTheTableAmpacity)
{
    // Factors other than 1 show that TableAmps takes the 665 as read, before any correction.
    CalcState state = WithFactors(0.91, 0.5);
    calc::UpdateCorrection(state, "  665 A");
    EXPECT_EQ(state.TableAmps, 665);
}

TEST(UpdateCorrection, RecomputesFromTheFactorsEveryTime)
{
    CalcState state = WithFactors(1, 1);
    EXPECT_EQ(calc::UpdateCorrection(state, "   55 A"), "=55 A  (I × 1 × 1)");
    // The same state and entry go in again with only a factor changed, so a result kept from the
    // first call would show up as "=55 A".
    state.AmbFactor = 0.91;
    EXPECT_EQ(calc::UpdateCorrection(state, "   55 A"), "=50.05 A  (I × 0.91 × 1)");
}

TEST(NumberText, IsTheShortestDecimalWithoutExponent)
{
    // Covers whole numbers, which take no decimal point, fractions with their leading zero, zero
    // itself and the largest corrected ampacity.
    const std::vector<std::pair<double, std::string>> cases { { 1, "1" }, { 0.91, "0.91" },
        { 0.8, "0.8" }, { 100, "100" }, { 159.2, "159.2" }, { 0, "0" }, { 0.35, "0.35" },
        { 1622.4, "1622.4" } };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(calc::NumberText(value), text) << value;
}

// Every number the display can write, against the standard library's shortest form of the
// double: each factor, and the corrected ampacity of every entry of every column with every pair
// of factors the column's rating can reach.
TEST(NumberText, WritesEveryReachableNumberInItsShortestForm)
{
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // and the fixed format rules out an exponent.
    const auto shortest = [](double value) {
        char buffer[32];
        const auto end
            = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed)
                  .ptr;
        // to_chars writes no terminating null, so the string is built from the range up to the
        // returned end.
        return std::string(std::begin(buffer), end);
    };
    // Each rating has 98 entries in its four columns. With 7, 9 or 10 ambient steps and 7 wire
    // steps that makes 98 × 26 × 7 = 17836 products. The assertions are fatal, so a fault in the
    // rounding reports one case and not thousands.
    for (const calc::AmpacityColumn &column : calc::AmpacityTable) {
        for (const calc::Step &ambient : calc::AmbientCycle(column.InsulCode)) {
            ASSERT_EQ(calc::NumberText(ambient.Factor), shortest(ambient.Factor));
            for (const calc::Step &wires : calc::WiresCycle) {
                ASSERT_EQ(calc::NumberText(wires.Factor), shortest(wires.Factor));
                // The entry is passed in as text, so the state needs only the factors and not the
                // codes of the column.
                const CalcState state = WithFactors(ambient.Factor, wires.Factor);
                for (std::string_view entry : column.Entries) {
                    const double corrected = calc::CorrectedAmps(state, entry);
                    ASSERT_EQ(calc::NumberText(corrected), shortest(corrected))
                        << entry << " × " << ambient.Factor << " × " << wires.Factor;
                }
            }
        }
    }
}

// Either factor alone is enough to show the display, and so are both together.
TEST(CorrectionShown, OnlyWhileTheFactorsMakeADifference)
{
    EXPECT_FALSE(calc::CorrectionShown(WithFactors(1, 1)));
    EXPECT_TRUE(calc::CorrectionShown(WithFactors(0.91, 1)));
    EXPECT_TRUE(calc::CorrectionShown(WithFactors(1, 0.8)));
    EXPECT_TRUE(calc::CorrectionShown(WithFactors(1.08, 0.8)));
}

// --- Tables ---

CalcState Codes(std::int16_t insul, std::int16_t cond, std::int16_t mater)
{
    // Only the three codes matter to ColumnFor, so the factors keep their defaults.
    CalcState state;
    state.InsulCode = insul;
    state.CondCode = cond;
    state.MaterCode = mater;
    return state;
}

// The key of a column and what it must hold. The first and last texts catch a column assigned to
// the wrong key.
struct ColumnCase {
    const char *name;
    // The same order as the keys in AmpacityTable: insulation, installation, material.
    std::int16_t insul, cond, mater;
    const char *title;
    std::size_t count;
    const char *first;
    const char *last;
};

class ColumnTest : public testing::TestWithParam<ColumnCase> { };

TEST_P(ColumnTest, HasItsTitleCountAndEnds)
{
    const ColumnCase &expected = GetParam();
    // The copy holds views of the constant tables, so nothing in it dangles.
    const calc::AmpacityColumn column
        = calc::ColumnFor(Codes(expected.insul, expected.cond, expected.mater));
    EXPECT_EQ(column.Title, expected.title);
    // Fatal, because front() and back() on an empty span are undefined.
    ASSERT_EQ(column.Entries.size(), expected.count);
    EXPECT_EQ(column.Entries.front(), expected.first);
    EXPECT_EQ(column.Entries.back(), expected.last);
}

// One case for each row of AmpacityTable. The texts are compared with their leading spaces, which
// is why CuF75 starts with two spaces where the other columns have three.
INSTANTIATE_TEST_SUITE_P(AllTwelve, ColumnTest,
    testing::Values(
        ColumnCase { "CuR75", 0, 0, 0, "NEC Table 310.16", 25, "   20 A (15A)", "  665 A" },
        ColumnCase { "CuR90", 1, 0, 0, "NEC Table 310.16", 25, "   25 A (15A)", "  750 A" },
        ColumnCase { "CuR60", 2, 0, 0, "NEC Table 310.16", 25, "   20 A (15A)", "  560 A" },
        ColumnCase { "CuF75", 0, 1, 0, "NEC Table 310.17", 25, "  30 A (15A)", " 1385 A" },
        ColumnCase { "CuF90", 1, 1, 0, "NEC Table 310.17", 25, "   35 A (15A)", " 1560 A" },
        ColumnCase { "CuF60", 2, 1, 0, "NEC Table 310.17", 25, "   25 A (15A)", " 1155 A" },
        ColumnCase { "AlR75", 0, 0, 1, "NEC Table 310.16", 24, "   20 A (15A)", "  560 A" },
        ColumnCase { "AlR90", 1, 0, 1, "NEC Table 310.16", 24, "   25 A (15A)", "  630 A" },
        ColumnCase { "AlR60", 2, 0, 1, "NEC Table 310.16", 24, "   20 A (15A)", "  470 A" },
        ColumnCase { "AlF75", 0, 1, 1, "NEC Table 310.17", 24, "   30 A (15A)", " 1150 A" },
        ColumnCase { "AlF90", 1, 1, 1, "NEC Table 310.17", 24, "   35 A (15A)", " 1335 A" },
        ColumnCase { "AlF60", 2, 1, 1, "NEC Table 310.17", 24, "   25 A (15A)", "  960 A" }),
    [](const testing::TestParamInfo<ColumnCase> &row) { return row.param.name; });

struct EntryCase {
    const char *name;
    std::int16_t insul, cond, mater;
    // Counts from 0 within the column, so a size has different rows in the two materials: 10 AWG
    // is row 2 in copper and row 1 in aluminium.
    std::size_t row;
    const char *entry;
};

class EntryTest : public testing::TestWithParam<EntryCase> { };

TEST_P(EntryTest, ReadsExactly)
{
    const EntryCase &expected = GetParam();
    const calc::AmpacityColumn column
        = calc::ColumnFor(Codes(expected.insul, expected.cond, expected.mater));
    // The index is not checked. Cases must stay below 25 rows for copper and 24 for aluminium.
    EXPECT_EQ(column.Entries[expected.row], expected.entry);
}

// Picks the entries most easily mistaken for errors: both sides of the change of width in CuF75 at
// rows 4 and 5, the 10 AWG entries with and without a note, and the 40 A of AlF90.
INSTANTIATE_TEST_SUITE_P(Notable, EntryTest,
    testing::Values(EntryCase { "CuF75NarrowFieldRow4", 0, 1, 0, 4, "  95 A" },
        EntryCase { "CuF75RuleFromRow5", 0, 1, 0, 5, "  125 A" },
        EntryCase { "CuF75Row1", 0, 1, 0, 1, "  35 A (20A)" },
        EntryCase { "CuF90WideField", 1, 1, 0, 0, "   35 A (15A)" },
        EntryCase { "CuR60TenAwgHasNoNote", 2, 0, 0, 2, "   30 A" },
        EntryCase { "CuR75TenAwgHasNote", 0, 0, 0, 2, "   35 A (30A)" },
        EntryCase { "AlR60TenAwgHasNoNote", 2, 0, 1, 1, "   25 A" },
        EntryCase { "AlR60EightAwg", 2, 0, 1, 2, "   30 A" },
        EntryCase { "AlR75TenAwgHasNote", 0, 0, 1, 1, "   30 A (25A)" },
        EntryCase { "CuR60SixAwg", 2, 0, 0, 4, "   55 A" },
        EntryCase { "AlF90TenAwgAsTabled", 1, 1, 1, 1, "   40 A (25A)" },
        EntryCase { "CuF90OneThousandMcm", 1, 1, 0, 20, " 1055 A" }),
    [](const testing::TestParamInfo<EntryCase> &row) { return row.param.name; });

// Every entry is the amperes right-aligned in five characters (four for the first five of
// copper, free air, 75°C), " A", and optionally " (nnA)".
TEST(AmpacityTable, EveryEntryFollowsTheTextRule)
{
    for (const calc::AmpacityColumn &column : calc::AmpacityTable) {
        for (std::size_t row = 0; row < column.Entries.size(); ++row) {
            const std::string entry(column.Entries[row]);
            // Picks out rows 0 to 4 of the column with key 0, 1, 0.
            const bool narrow = column.MaterCode == 0 && column.CondCode == 1
                && column.InsulCode == 0 && row <= 4;
            const std::size_t field = narrow ? 4 : 5;
            SCOPED_TRACE(entry);
            // The shortest valid entry is the field plus " A". Stopping here also keeps
            // substr(field) below from throwing on a shorter text.
            ASSERT_GE(entry.size(), field + 2);
            const std::string number = entry.substr(0, field);
            const auto digits = number.find_first_not_of(' ');
            ASSERT_NE(digits, std::string::npos);
            // From the first digit to the end of the field only digits may follow, which proves
            // right alignment: in "  100" the digits start at 2 and run to the end.
            EXPECT_EQ(number.find_first_not_of("0123456789", digits), std::string::npos);
            EXPECT_NE(digits, 0u); // every ampacity leaves at least one space of its field
            const std::string rest = entry.substr(field);
            const bool plain = rest == " A";
            // A note makes the rest eight characters long, as in " A (15A)", with the two digits
            // at positions 4 and 5. The casts are needed because isdigit is undefined for negative
            // char values.
            const bool noted = rest.size() == 8 && rest.starts_with(" A (") && rest.ends_with("A)")
                && std::isdigit(static_cast<unsigned char>(rest[4]))
                && std::isdigit(static_cast<unsigned char>(rest[5]));
            EXPECT_TRUE(plain || noted);
            // Notes stand only on the three smallest sizes.
            const std::size_t sizeRow = row + static_cast<std::size_t>(column.MaterCode);
            if (noted) {
                EXPECT_LE(sizeRow, 2u);
            }
        }
    }
}

// Larger conductors carry more: a typing slip in the table would almost always break this.
TEST(AmpacityTable, AmpacityNeverFallsWithSize)
{
    for (const calc::AmpacityColumn &column : calc::AmpacityTable) {
        // Starts again at 0 for each column, since ampacities are compared only within one column.
        double previous = 0;
        for (std::string_view entry : column.Entries) {
            CalcState state;
            // Called for its reading of the number. TableAmps is the ampacity before correction,
            // so the factors of the state play no part.
            calc::UpdateCorrection(state, entry);
            // Allows equal neighbours and rejects only a fall.
            EXPECT_GE(state.TableAmps, previous) << entry;
            previous = state.TableAmps;
        }
    }
}

// The 12 keys are each found, and the table has 12 rows, so no key can stand there twice.
TEST(AmpacityTable, EveryKeyHasExactlyOneColumn)
{
    for (std::int16_t insul = 0; insul <= 2; ++insul)
        for (std::int16_t cond = 0; cond <= 1; ++cond)
            for (std::int16_t mater = 0; mater <= 1; ++mater) {
                const calc::AmpacityColumn column = calc::ColumnFor(Codes(insul, cond, mater));
                EXPECT_EQ(column.InsulCode, insul);
                EXPECT_EQ(column.CondCode, cond);
                EXPECT_EQ(column.MaterCode, mater);
            }
}

TEST(SizeList, RunsFrom14AwgTo2000Mcm)
{
    // Fatal, so the fixed indexes below cannot run past the end. The count equals the length of a
    // copper column.
    ASSERT_EQ(calc::SizeList.size(), 25u);
    // The samples include the leading spaces, whose number differs between the groups of sizes.
    EXPECT_EQ(calc::SizeList[0], "     14 AWG");
    EXPECT_EQ(calc::SizeList[3], "       8 AWG");
    EXPECT_EQ(calc::SizeList[9], "   1/0 AWG");
    EXPECT_EQ(calc::SizeList[20], " 1000 MCM");
    EXPECT_EQ(calc::SizeList[24], " 2000 MCM");
    // Button captions contain no-break spaces, but the size texts must use plain ones only.
    for (std::string_view size : calc::SizeList)
        EXPECT_EQ(size.find("\u00A0"), std::string_view::npos) << size;
}

} // namespace
