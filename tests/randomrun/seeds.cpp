// SPDX-License-Identifier: GPL-3.0-or-later
#include "seeds.h"

#include <cstdlib>

namespace randomrun {

// Takes the seeds and the action count from the environment, with defaults where unset; text that
// is no number reads as 0.
std::vector<std::uint32_t> Seeds()
{
    if (const char *seed = std::getenv("RANDOM_RUN_SEED"))
        return { std::uint32_t(std::strtoul(seed, nullptr, 10)) };
    return { 1, 2, 3, 4, 5 };
}

int ActionsPerSeed(int otherwise)
{
    const char *given = std::getenv("RANDOM_RUN_ACTIONS");
    return given ? std::atoi(given) : otherwise;
}

} // namespace randomrun
