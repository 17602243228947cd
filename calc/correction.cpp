// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace calc {

namespace {

// Nearest integer, an exact half to the even one (the default rounding mode).
std::int16_t ToInt16(double value)
{
    return static_cast<std::int16_t>(std::nearbyint(value));
}

// The number the text begins with after its leading spaces, 0 when it begins with none.
// "   25 A (20A)" gives 25: reading stops at the first character that cannot continue it. The
// table's ampacities are whole numbers.
double LeadingNumber(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    int value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc {} ? value : 0;
}

} // namespace

// Every number the window writes has at most two decimals: a factor of the tables, or a
// corrected ampacity rounded to them. Its hundredths, a whole number, write it exactly; the
// standard library's shortest form of a double would bring its tables of powers of ten, some
// 200 KiB, into the Windows program, which links the C++ library in.
std::string NumberText(double value)
{
    const long long hundredths = std::llround(value * 100);
    std::string text = std::to_string(hundredths / 100);
    if (const long long decimals = hundredths % 100; decimals != 0) {
        text += '.';
        text += static_cast<char>('0' + decimals / 10);
        if (decimals % 10 != 0)
            text += static_cast<char>('0' + decimals % 10);
    }
    return text;
}

double CorrectedAmps(const CalcState &state, std::string_view ampacityEntry)
{
    const double corrected
        = ToInt16(LeadingNumber(ampacityEntry)) * state.AmbFactor * state.WiresFactor;
    // Two decimals below 100 A, one from 100 A up.
    const double scale = corrected >= 100 ? 10 : 100;
    return ToInt16(corrected * scale) / scale;
}

std::string UpdateCorrection(CalcState &state, std::string_view selectedEntry)
{
    state.TableAmps = LeadingNumber(selectedEntry);
    state.CorrAmps = CorrectedAmps(state, selectedEntry);
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap (-Wrestrict) in a chain of +.
    std::string text = "=";
    text += NumberText(state.CorrAmps);
    text += " A  (I × ";
    text += NumberText(state.AmbFactor);
    text += " × ";
    text += NumberText(state.WiresFactor);
    text += ')';
    return text;
}

bool CorrectionShown(const CalcState &state)
{
    return state.AmbFactor * state.WiresFactor != 1;
}

} // namespace calc
