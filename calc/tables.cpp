// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables.h"

#include <algorithm>

namespace calc {

const AmpacityColumn &ColumnFor(const CalcState &state)
{
    // The codes only ever take the values the transitions give them, so every state has a column.
    return *std::ranges::find_if(AmpacityTable, [&state](const AmpacityColumn &column) {
        return column.InsulCode == state.InsulCode && column.CondCode == state.CondCode
            && column.MaterCode == state.MaterCode;
    });
}

} // namespace calc
