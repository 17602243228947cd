// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which runs to make: the same seeds for every toolkit, or those the environment names.

#include <cstdint>
#include <vector>

namespace randomrun {

// RANDOM_RUN_SEED alone where it is set, else seeds 1 to 5.
std::vector<std::uint32_t> Seeds();
// RANDOM_RUN_ACTIONS where it is set, else the driver's own count.
int ActionsPerSeed(int otherwise);

} // namespace randomrun
