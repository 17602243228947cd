// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables.h"

#include <algorithm>

namespace calc {

const AmpacityColumn &ColumnFor(const CalcState &state)
{
    // The codes only ever take the values the transitions give them, so every state has a column.
    // Not std::ranges: the C++ library of Debian 12's Emscripten has no ranges algorithms.
    return *std::find_if(
        AmpacityTable.begin(), AmpacityTable.end(), [&state](const AmpacityColumn &column) {
            return column.InsulCode == state.InsulCode && column.CondCode == state.CondCode
                && column.MaterCode == state.MaterCode;
        });
}

} // namespace calc
