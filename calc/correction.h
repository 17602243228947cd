// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calcstate.h"

#include <string>
#include <string_view>

namespace calc {

// Reads the table ampacity from the selected ampacity entry (empty when none is selected),
// corrects it by both factors and returns the text of the corrected-ampacity display.
// Writes TableAmps and CorrAmps; reads the two factors.
std::string UpdateCorrection(CalcState &state, std::string_view selectedEntry);

// The corrected ampacity UpdateCorrection would write for the entry, leaving the state as it is.
double CorrectedAmps(const CalcState &state, std::string_view ampacityEntry);

// Whether the corrected-ampacity display is to be shown: while the factors make any difference.
bool CorrectionShown(const CalcState &state);

// A number of at most two decimals in its shortest decimal form, never with an exponent: 1,
// 0.91, 159.2.
std::string NumberText(double value);

} // namespace calc
