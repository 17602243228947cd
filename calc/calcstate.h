// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace calc {

// What the window knows about the conductor being looked up. It lives as long as the window;
// nothing of it is saved.
struct CalcState {
    std::int16_t InsulCode
        = 2; // 0 = 75°C, 1 = 90°C, 2 = 60°C (the codes do not follow the ratings)
    std::int16_t MaterCode = 0; // 0 = CU, 1 = AL
    std::int16_t CondCode = 0; // 0 = raceway or cable, 1 = free air
    std::int16_t SizeIndex = 0; // list row shared by both lists, -1 when none is selected
    double WiresFactor = 1;
    double AmbFactor = 1;
    double CorrAmps = 0;
    double TableAmps = 0;
};

} // namespace calc
