// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calcstate.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace calc {

// Conductor sizes, thinnest first. The leading spaces are part of the texts: they line the
// sizes up in the list.
inline constexpr std::array<std::string_view, 25> SizeList { "     14 AWG", "     12 AWG",
    "     10 AWG", "       8 AWG", "       6 AWG", "       4 AWG", "       3 AWG", "       2 AWG",
    "       1 AWG", "   1/0 AWG", "   2/0 AWG", "   3/0 AWG", "   4/0 AWG", "   250 MCM",
    "   300 MCM", "   350 MCM", "   400 MCM", "   500 MCM", "   600 MCM", "   750 MCM", " 1000 MCM",
    " 1250 MCM", " 1500 MCM", " 1750 MCM", " 2000 MCM" };

// Ampacity entries of NEC 2002 Tables 310.16 (raceway or cable) and 310.17 (free air), as the
// list shows them: the amperes right-aligned in five characters, " A", and the overcurrent
// protection limit for small conductors where the code sets one. Copper columns start at
// 14 AWG, aluminium columns at 12 AWG. The first five entries of copper, free air, 75°C sit one
// character further left than the rest; that is how the column has always been shown.
inline constexpr std::array<std::string_view, 25> CuR75 { "   20 A (15A)", "   25 A (20A)",
    "   35 A (30A)", "   50 A", "   65 A", "   85 A", "  100 A", "  115 A", "  130 A", "  150 A",
    "  175 A", "  200 A", "  230 A", "  255 A", "  285 A", "  310 A", "  335 A", "  380 A",
    "  420 A", "  475 A", "  545 A", "  590 A", "  625 A", "  650 A", "  665 A" };
// Row i belongs to row i of SizeList: row 4 is 6 AWG at 75 A.
inline constexpr std::array<std::string_view, 25> CuR90 { "   25 A (15A)", "   30 A (20A)",
    "   40 A (30A)", "   55 A", "   75 A", "   95 A", "  110 A", "  130 A", "  150 A", "  170 A",
    "  195 A", "  225 A", "  260 A", "  290 A", "  320 A", "  350 A", "  380 A", "  430 A",
    "  475 A", "  535 A", "  615 A", "  665 A", "  705 A", "  735 A", "  750 A" };
// The one copper column with two notes instead of three: at 10 AWG its ampacity is already the 30
// A that the others give as the limit.
inline constexpr std::array<std::string_view, 25> CuR60 { "   20 A (15A)", "   25 A (20A)",
    "   30 A", "   40 A", "   55 A", "   70 A", "   85 A", "   95 A", "  110 A", "  125 A",
    "  145 A", "  165 A", "  195 A", "  215 A", "  240 A", "  260 A", "  280 A", "  320 A",
    "  355 A", "  400 A", "  455 A", "  495 A", "  520 A", "  545 A", "  560 A" };
// Rows 0 to 4 use a field of four characters, "  95 A", and from row 5 on it is five again, "  125
// A". The tests compare these texts character by character, so realigning them makes the tests
// fail.
inline constexpr std::array<std::string_view, 25> CuF75 { "  30 A (15A)", "  35 A (20A)",
    "  50 A (30A)", "  70 A", "  95 A", "  125 A", "  145 A", "  170 A", "  195 A", "  230 A",
    "  265 A", "  310 A", "  360 A", "  405 A", "  445 A", "  505 A", "  545 A", "  620 A",
    "  690 A", "  785 A", "  935 A", " 1065 A", " 1175 A", " 1280 A", " 1385 A" };
// Ends with the largest ampacity of all columns, 1560 A. Four digits still leave one leading space
// in the five-character field.
inline constexpr std::array<std::string_view, 25> CuF90 { "   35 A (15A)", "   40 A (20A)",
    "   55 A (30A)", "   80 A", "  105 A", "  140 A", "  165 A", "  190 A", "  220 A", "  260 A",
    "  300 A", "  350 A", "  405 A", "  455 A", "  505 A", "  570 A", "  615 A", "  700 A",
    "  780 A", "  885 A", " 1055 A", " 1200 A", " 1325 A", " 1445 A", " 1560 A" };
// The number before " A" is the one that gets corrected. The limit in brackets is only carried
// along as text, so "   25 A (15A)" counts as 25.
inline constexpr std::array<std::string_view, 25> CuF60 { "   25 A (15A)", "   30 A (20A)",
    "   40 A (30A)", "   60 A", "   80 A", "  105 A", "  120 A", "  140 A", "  165 A", "  195 A",
    "  225 A", "  260 A", "  300 A", "  340 A", "  375 A", "  420 A", "  455 A", "  515 A",
    "  575 A", "  655 A", "  780 A", "  890 A", "  980 A", " 1070 A", " 1155 A" };
// With no 14 AWG entry, aluminium row i belongs to row i + 1 of SizeList: row 0 is 12 AWG and row
// 23 is 2000 MCM. ToggleMaterial moves the selected row by one for the same reason.
inline constexpr std::array<std::string_view, 24> AlR75 { "   20 A (15A)", "   30 A (25A)",
    "   40 A", "   50 A", "   65 A", "   75 A", "   90 A", "  100 A", "  120 A", "  135 A",
    "  155 A", "  180 A", "  205 A", "  230 A", "  250 A", "  270 A", "  310 A", "  340 A",
    "  385 A", "  445 A", "  485 A", "  520 A", "  545 A", "  560 A" };
inline constexpr std::array<std::string_view, 24> AlR90 { "   25 A (15A)", "   35 A (25A)",
    "   45 A", "   60 A", "   75 A", "   85 A", "  100 A", "  115 A", "  135 A", "  150 A",
    "  175 A", "  205 A", "  230 A", "  255 A", "  280 A", "  305 A", "  350 A", "  385 A",
    "  435 A", "  500 A", "  545 A", "  585 A", "  615 A", "  630 A" };
// Only 12 AWG has a note here. At 10 AWG the ampacity is 25 A, the same as the limit noted in the
// other aluminium columns.
inline constexpr std::array<std::string_view, 24> AlR60 { "   20 A (15A)", "   25 A", "   30 A",
    "   40 A", "   55 A", "   65 A", "   75 A", "   85 A", "  100 A", "  115 A", "  130 A",
    "  150 A", "  170 A", "  190 A", "  210 A", "  225 A", "  260 A", "  285 A", "  320 A",
    "  375 A", "  405 A", "  435 A", "  455 A", "  470 A" };
inline constexpr std::array<std::string_view, 24> AlF75 { "   30 A (15A)", "   40 A (25A)",
    "   55 A", "   75 A", "  100 A", "  115 A", "  135 A", "  155 A", "  180 A", "  210 A",
    "  240 A", "  280 A", "  315 A", "  350 A", "  395 A", "  425 A", "  485 A", "  540 A",
    "  620 A", "  750 A", "  855 A", "  950 A", " 1050 A", " 1150 A" };
// Row 1, 10 AWG, has the same 40 A as the 75°C column, and a test pins that value.
inline constexpr std::array<std::string_view, 24> AlF90 { "   35 A (15A)", "   40 A (25A)",
    "   60 A", "   80 A", "  110 A", "  130 A", "  150 A", "  175 A", "  205 A", "  235 A",
    "  275 A", "  315 A", "  355 A", "  395 A", "  445 A", "  480 A", "  545 A", "  615 A",
    "  700 A", "  845 A", "  960 A", " 1075 A", " 1185 A", " 1335 A" };
inline constexpr std::array<std::string_view, 24> AlF60 { "   25 A (15A)", "   35 A (25A)",
    "   45 A", "   60 A", "   80 A", "   95 A", "  110 A", "  130 A", "  150 A", "  175 A",
    "  200 A", "  235 A", "  265 A", "  290 A", "  330 A", "  355 A", "  405 A", "  455 A",
    "  515 A", "  625 A", "  710 A", "  795 A", "  875 A", "  960 A" };

// One column of ampacities with the three codes that select it. It holds only codes and views of
// constant data, so copying it is cheap and a copy stays valid.
struct AmpacityColumn {
    // Also the index into InsulationCaptions: 0 is 75°C, 1 is 90°C and 2 is 60°C, so the codes do
    // not rise with the temperature.
    std::int16_t InsulCode;
    // 0 for raceway or cable, 1 for free air, as ToggleCondition sets them.
    std::int16_t CondCode;
    // 0 for copper, 1 for aluminium. It equals the number of sizes missing at the top of the
    // column, so row + MaterCode is the row in SizeList.
    std::int16_t MaterCode;
    std::string_view Title;
    // A span, because copper columns have 25 entries and aluminium columns 24. Loops must take the
    // length from here and not from SizeList.
    std::span<const std::string_view> Entries;
};

inline constexpr std::string_view RacewayTitle = "NEC Table 310.16";
inline constexpr std::string_view FreeAirTitle = "NEC Table 310.17";

// Three ratings, two installations and two materials make the 12 keys, and each must stand here
// exactly once: ColumnFor returns the first match and relies on finding one. It compares codes and
// not positions, so the order of the rows is free.
inline constexpr std::array<AmpacityColumn, 12> AmpacityTable { {
    { 0, 0, 0, RacewayTitle, CuR75 },
    { 1, 0, 0, RacewayTitle, CuR90 },
    { 2, 0, 0, RacewayTitle, CuR60 },
    { 0, 1, 0, FreeAirTitle, CuF75 },
    { 1, 1, 0, FreeAirTitle, CuF90 },
    { 2, 1, 0, FreeAirTitle, CuF60 },
    { 0, 0, 1, RacewayTitle, AlR75 },
    { 1, 0, 1, RacewayTitle, AlR90 },
    { 2, 0, 1, RacewayTitle, AlR60 },
    { 0, 1, 1, FreeAirTitle, AlF75 },
    { 1, 1, 1, FreeAirTitle, AlF90 },
    { 2, 1, 1, FreeAirTitle, AlF60 },
} };

// The column whose key is the state's three codes.
const AmpacityColumn &ColumnFor(const CalcState &state);

} // namespace calc
