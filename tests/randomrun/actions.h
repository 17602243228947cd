// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stream of user actions of a random run: the same for every toolkit, so that a seed means
// the same run on each, and the shrinking of a failing run to the actions that it needs.

#include "model.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace randomrun {

enum class Kind { Tick, Wait, Click, Key, Wheel, Pick };

struct Action {
    Kind kind = Kind::Tick;
    int target = 0; // Click, Wheel: a Control or EmptyFrame; Pick: a row; Wait: milliseconds
    Key key = Key::Down;
    int detail = 0; // Wheel: 1 down, -1 up; Read Me: ticks while the box is open, and how it closes

    std::string describe() const;
    // Read Me: how many ticks come while the box is open, and whether Escape (0), Return (1) or a
    // click on its button (2) closes it.
    int ticksInBox() const { return detail / 3; }
    int closeBy() const { return detail % 3; }
};

// Mostly what a hurried user does, and now and then what nobody should.
class ActionStream {
public:
    explicit ActionStream(std::uint32_t seed)
        : m_random(seed)
    {
    }
    // The next action for a window in the model's state.
    Action next(const Model &model);

private:
    int roll(int below) { return std::uniform_int_distribution(0, below - 1)(m_random); }

    std::mt19937 m_random;
};

// One numbered line for each action.
std::string Listed(const std::vector<Action> &actions);

// Leaves out what the failure does not need, while time allows: first whole stretches from the
// start, then ever smaller pieces anywhere. fails replays a candidate on a new window.
std::vector<Action> Shortened(std::vector<Action> actions,
    const std::function<bool(const std::vector<Action> &)> &fails, std::chrono::seconds budget);

} // namespace randomrun
