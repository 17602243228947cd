// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace randomrun {

std::string Action::describe() const
{
    // Clicks and the wheel have a control or the empty frame for their target.
    const auto where = [this] {
        // EmptyFrame is 10, one past the last index of ControlNames, so it must be caught before
        // the lookup.
        return target == EmptyFrame ? std::string("the empty frame")
                                    : ControlNames[static_cast<std::size_t>(target)];
    };
    switch (kind) {
    case Kind::Tick:
        return "tick";
    case Kind::Wait:
        return "wait " + std::to_string(target) + " ms";
    case Kind::Click:
        return "click " + where();
    case Kind::Key:
        return "key " + std::string(KeyName(key));
    case Kind::Wheel:
        return std::string("wheel ") + (detail > 0 ? "down" : "up") + " over " + where();
    case Kind::Pick:
        return "click row " + std::to_string(target) + " of the dropped-down list";
    }
    return {};
}

// One roll from 0 to 999 picks the kind of action, and each bound closes the band begun by the one
// before, so the order of the tests matters: 300 and 301 are waits. An added or dropped roll
// shifts the later ones and changes what a seed means. The model's popup, focus and rows also
// steer the choice, so the model must be up to date on each call.
Action ActionStream::next(const Model &model)
{
    constexpr std::array buttons { MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd };
    constexpr std::array moves { Key::Down, Key::Up, Key::PageDown, Key::PageUp, Key::Home,
        Key::End };
    const auto any = [this](const auto &choices) {
        return choices[static_cast<std::size_t>(roll(static_cast<int>(choices.size())))];
    };
    Action action;
    const int dice = roll(1000);
    if (dice < 300)
        return action;
    if (dice < 302) {
        action.kind = Kind::Wait;
        action.target = 40 + roll(100);
        return action;
    }
    if (model.popup) {
        if (dice < 500) {
            action.kind = Kind::Pick;
            action.target = roll(model.rows());
        } else if (dice < 700) {
            action.kind = Kind::Key;
            action.key = any(moves);
        } else if (dice < 800) {
            action.kind = Kind::Key;
            action.key = Key::Return;
        } else if (dice < 880) {
            action.kind = Kind::Key;
            action.key = any(std::array { Key::Escape, Key::F4, Key::AltDown });
        } else if (dice < 960) {
            // The target makes no difference to the model here: with a list down, Model::clickAt
            // only closes it.
            action.kind = Kind::Click;
            action.target = any(std::array { ComWS, ComAM, AmbCmnd, NoOfWCmd, AboutCmd });
        } else {
            action.kind = Kind::Key;
            action.key = any(std::array { Key::Tab, Key::Space });
        }
        return action;
    }
    if (dice < 500) {
        action.kind = Kind::Click;
        action.target = any(buttons);
    } else if (dice < 520) {
        action.kind = Kind::Click;
        action.target = AboutCmd;
        // A number from 0 to 8 packs two choices: 7 means 2 ticks in the box (7 / 3) and closing
        // by Return (7 % 3 = 1).
        action.detail = roll(9);
    } else if (dice < 580) {
        action.kind = Kind::Click;
        action.target = any(std::array { ComWS, ComAM });
    } else if (dice < 600) {
        action.kind = Kind::Click;
        action.target = EmptyFrame;
    } else if (dice < 720) {
        action.kind = Kind::Key;
        action.key = any(moves);
    } else if (dice < 800) {
        action.kind = Kind::Key;
        action.key = roll(2) ? Key::Tab : Key::Backtab;
    } else if (dice < 850) {
        action.kind = Kind::Key;
        // Space on the exit button would end the program, so Tab moves on instead. The detail
        // counts only when Space opens the Read Me box.
        action.key = model.focus == ExitCmd ? Key::Tab : Key::Space;
        action.detail = roll(9);
    } else if (dice < 900) {
        action.kind = Kind::Key;
        action.key = any(std::array { Key::F4, Key::AltDown, Key::Return, Key::Escape });
    } else {
        action.kind = Kind::Wheel;
        // AmbCmnd is no list, so Model::wheel changes nothing for it.
        action.target = any(std::array { ComWS, ComAM, AmbCmnd });
        action.detail = roll(2) ? 1 : -1;
    }
    return action;
}

std::string Listed(const std::vector<Action> &actions)
{
    std::string text;
    for (std::size_t i = 0; i < actions.size(); ++i)
        text += "\n  " + std::to_string(i + 1) + ". " + actions[i].describe();
    return text;
}

// Tries leaving out one stretch at a time and goes on with the first shorter list that still
// fails. The list passed in must fail itself, as it comes back unchanged when no candidate does.
// The time is looked at between rounds only, so a round under way runs to its end.
std::vector<Action> Shortened(std::vector<Action> actions,
    const std::function<bool(const std::vector<Action> &)> &fails, std::chrono::seconds budget)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::size_t pieces = 2;
    while (actions.size() > 1 && std::chrono::steady_clock::now() < deadline) {
        // Rounded up, so 10 actions in 3 pieces give stretches of 4, 4 and 2.
        const std::size_t size = (actions.size() + pieces - 1) / pieces;
        bool shortened = false;
        for (std::size_t start = 0; start < actions.size(); start += size) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(),
                actions.begin() + std::ptrdiff_t(std::min(start + size, actions.size())),
                actions.end());
            if (fails(candidate)) {
                actions = std::move(candidate);
                // One piece is gone, so counting one fewer keeps the stretches about as long. The
                // scan then starts again, because its offsets belong to the old list.
                pieces = std::max<std::size_t>(pieces - 1, 2);
                shortened = true;
                break;
            }
        }
        if (!shortened) {
            // The stretches were single actions already and none could go.
            if (pieces >= actions.size())
                break;
            pieces = std::min(pieces * 2, actions.size());
        }
    }
    return actions;
}

} // namespace randomrun
