// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One random run of a window: the seeded actions performed one by one, each only where the window
// can take it, and the window checked against the model after every action and every tick. A
// toolkit's driver gives the user's input in that toolkit and reads what its window shows; the
// loop, the model and the checks are the same for every toolkit.

#include "actions.h"
#include "calcstate.h"
#include "model.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace randomrun {

class Run {
public:
    Run(std::uint32_t seed, const Conventions &conventions);
    virtual ~Run() = default;
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Generated actions until the count or the first failure.
    void runRandomly(int count);
    void replay(const std::vector<Action> &actions);

    const std::optional<std::string> &failure() const { return m_failure; }
    const std::vector<Action> &performed() const { return m_performed; }
    std::string summary() const;

    // Where the keyboard focus is: a control, and whether in the list it has dropped down.
    struct Focus {
        std::optional<Control> control;
        bool inDroppedDownList = false;
        bool operator==(const Focus &) const = default;
    };

protected:
    const Model &model() const { return m_model; }
    // Everything that must hold between handlers; the driver's constructor checks the window as
    // it starts.
    void check();
    // The timer that the driving list runs ticked, by tick(), wait() or in the About box.
    void ticked(Control driver);
    void fail(const std::string &message);

    // The user's input in the toolkit, each delivered before it returns.
    virtual void click(int target) = 0; // a Control or EmptyFrame
    virtual void press(Key key) = 0;
    virtual void wheel(int target, int detail) = 0; // with no list dropped down
    virtual void pick(int row) = 0; // a row of the dropped-down list
    // Ticks the running timer once.
    virtual void tick() = 0;
    // Lets the window's clock run for real, its ticks with it.
    virtual void wait(int milliseconds) = 0;
    // Opens the About box by activate, ticks while it is open and closes it as the action says.
    // Whether the box showed.
    virtual bool readMe(const Action &action, const std::function<void()> &activate) = 0;
    virtual bool waitForFocus(Control control) = 0;
    // Why a key would go nowhere, if it would.
    virtual std::optional<std::string> keyboardLost() const = 0;
    // Keys the toolkit's run leaves out in the model's present state.
    virtual bool leftOut(Key) const { return false; }
    // Whether the toolkit's run leaves the mouse wheel out.
    virtual bool leavesTheWheelOut() const { return false; }
    virtual bool droppedDownListCovers(int target) const = 0;
    virtual int highlighted(Control list) const = 0; // in its dropped-down list

    // The window as the toolkit reads it.
    virtual int count(Control list) const = 0;
    virtual std::string entry(Control list, int row) const = 0;
    virtual int selected(Control list) const = 0;
    virtual bool droppedDown(Control list) const = 0;
    virtual std::string title() const = 0;
    virtual std::string text(Control control) const = 0; // a caption or the display's text
    virtual bool shown(Control control) const = 0;
    // The colours the control's texts are drawn in: one, or one for each entry of a list where
    // the toolkit keeps them so.
    virtual std::vector<Colour> textColours(Control control) const = 0;
    // Which timer runs, and what the window knows of the conductor, where the toolkit lets them be
    // read: a page keeps both to itself (nullopt, nullptr), and its run checks what they make the
    // window show, the rows each tick copies (ticked()) and the captions.
    virtual std::optional<bool> timerRunning(Control driver) const = 0;
    virtual const calc::CalcState *state() const = 0;
    virtual Focus focus() const = 0;

private:
    bool perform(const Action &action);
    bool clickAt(const Action &action);
    bool key(const Action &action);
    bool turnWheel(const Action &action);
    bool pickRow(const Action &action);
    void openReadMe(const Action &action, const std::function<void()> &activate);

    ActionStream m_stream;
    Model m_model;
    std::vector<Action> m_performed;
    std::optional<std::string> m_failure;
    bool m_inBox = false;
    int m_ticks = 0;
    int m_boxes = 0;
    std::set<long> m_corrections; // column, row and factors of every corrected value checked
};

// What a failing run tells: where and why it failed, how to repeat it, and the shortened run that
// is enough for the failure.
std::string FailureReport(std::uint32_t seed, std::size_t actions, const std::string &failure,
    const std::vector<Action> &shortened);

struct SeedResult {
    std::string summary;
    std::optional<std::string> failure; // FailureReport's
};

// The seed's run on a new window of the driver's (a Run made from a seed); a failing run is then
// shortened on new windows for a minute at most. One window stands at a time.
template <typename Driver> SeedResult RunSeed(std::uint32_t seed, int actions)
{
    std::vector<Action> performed;
    std::string failure;
    SeedResult result;
    {
        Driver run(seed);
        run.runRandomly(actions);
        result.summary = run.summary();
        if (!run.failure())
            return result;
        performed = run.performed();
        failure = *run.failure();
    }
    const auto fails = [](const std::vector<Action> &candidate) {
        Driver run(0);
        run.replay(candidate);
        return run.failure().has_value();
    };
    result.failure = FailureReport(
        seed, performed.size(), failure, Shortened(performed, fails, std::chrono::seconds(60)));
    return result;
}

} // namespace randomrun
