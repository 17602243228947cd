// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

namespace randomrun {

namespace {

// Performs seeded or recorded actions one at a time on a window and on a model of it, and compares
// the two as it goes. perform() passes each action to a handler, which refuses it or gives it to
// the window through the driver's virtual functions and to the model; check() then reads the
// window back. Ticks come in through ticked(), called by the driver while one of its input
// functions is still running, so the model can move on in the middle of an action. The first
// failure is kept and stops the loops and all later checks.
template <typename T> std::string Shown(const T &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "yes" : "no";
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The quotes make an empty text, or one ending in a space, visible in the message.
        return '"' + value + '"';
    } else if constexpr (std::is_same_v<T, Colour>) {
        return "RGB(" + std::to_string(value.Red) + ", " + std::to_string(value.Green) + ", "
            + std::to_string(value.Blue) + ')';
    } else if constexpr (std::is_same_v<T, Run::Focus>) {
        if (!value.control)
            return "nothing";
        return std::string(ControlNames[*value.control])
            + (value.inDroppedDownList ? "'s dropped-down list" : "");
    } else {
        return std::to_string(value);
    }
}

} // namespace

// Nothing is checked here: the driver's part of the object does not exist yet, so its virtual
// functions cannot be called. The driver's constructor makes the first check.
Run::Run(std::uint32_t seed, const Conventions &conventions)
    : m_stream(seed)
{
    m_model.conventions = conventions;
}

std::string Run::summary() const
{
    return std::to_string(m_performed.size()) + " actions, " + std::to_string(m_ticks) + " ticks, "
        + std::to_string(m_boxes) + " About boxes, " + std::to_string(m_corrections.size())
        + " of the corrected values";
}

// Refused actions are neither recorded nor counted, so more may be drawn than count. The action
// that fails is recorded, which makes it the last one in m_performed.
void Run::runRandomly(int count)
{
    while (m_performed.size() < std::size_t(count) && !m_failure) {
        const Action action = m_stream.next(m_model);
        if (perform(action))
            m_performed.push_back(action);
    }
}

// An action that the window cannot take at its turn is skipped, so a list still runs after earlier
// actions have been cut from it.
void Run::replay(const std::vector<Action> &actions)
{
    for (const Action &action : actions) {
        if (m_failure)
            return;
        perform(action);
    }
}

// Whether the action could be performed in the window's present state.
bool Run::perform(const Action &action)
{
    bool performed = true;
    switch (action.kind) {
    case Kind::Tick:
        tick();
        break;
    case Kind::Wait:
        wait(action.target);
        break;
    case Kind::Click:
        performed = clickAt(action);
        break;
    case Kind::Key:
        performed = key(action);
        break;
    case Kind::Wheel:
        performed = turnWheel(action);
        break;
    case Kind::Pick:
        performed = pickRow(action);
        break;
    }
    // A refused action has given the window no input, so there is nothing new to check.
    if (performed)
        check();
    return performed;
}

bool Run::clickAt(const Action &action)
{
    // A click on an open drop-down would pick a row.
    if (m_model.popup && droppedDownListCovers(action.target))
        return false;
    // The model goes first because its outcome decides whether the window may have the click at
    // all: Exit has to be known before it is given.
    switch (m_model.clickAt(action.target)) {
    case Outcome::ReadMe:
        openReadMe(action, [&] { click(action.target); });
        break;
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    default:
        click(action.target);
        break;
    }
    return true;
}

bool Run::key(const Action &action)
{
    // Tested before the model is told of the key, which would otherwise run ahead of the window
    // and fail later with a misleading mismatch. Returning true records the action as the failing
    // one.
    if (const std::optional<std::string> lost = keyboardLost()) {
        fail(*lost);
        return true;
    }
    if (leftOut(action.key))
        return false;
    const auto send = [&] { press(action.key); };
    // Return picks the highlighted row, wherever the pointer or the arrows left it.
    const int highlightedRow = m_model.popup ? highlighted(*m_model.popup) : -1;
    // The highlighted row is read before the key is sent, since the key may move the highlight or
    // close the list; -1 stands for no open list.
    switch (m_model.press(action.key, highlightedRow)) {
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    case Outcome::ReadMe:
        openReadMe(action, send);
        return true;
    case Outcome::DroppedDown: {
        send();
        // Dropped down from the keyboard, a list highlights its selected row, wherever an earlier
        // drop-down left the highlight. (With none selected, a toolkit may highlight the first.)
        const Control list = *m_model.popup;
        const int shownRow = highlighted(list);
        // With row 3 selected and row 5 highlighted this fails; with no row selected, any
        // highlight passes.
        if (m_model.row(list) >= 0 && shownRow != m_model.row(list))
            fail(std::string(ControlNames[list]) + " dropped down with row "
                + std::to_string(shownRow) + " highlighted, not row "
                + std::to_string(m_model.row(list)));
        return true;
    }
    case Outcome::Done:
        send();
        return true;
    }
    return true;
}

bool Run::turnWheel(const Action &action)
{
    if (m_model.popup || leavesTheWheelOut())
        return false;
    wheel(action.target, action.detail);
    m_model.wheel(action.target, action.detail);
    return true;
}

bool Run::pickRow(const Action &action)
{
    if (!m_model.popup)
        return false;
    // The remainder turns the target into a row that exists: with 12 rows, a target of 27 picks
    // row 3.
    const int row = action.target % m_model.rows();
    pick(row);
    m_model.pick(row);
    return true;
}

// The About box is modal: the driver answers it from inside its own loop, after a few ticks.
void Run::openReadMe(const Action &action, const std::function<void()> &activate)
{
    // Set for the whole of readMe(), because ticks inside it reach check(), which must then leave
    // out the focus. It is cleared before the result is looked at, so that later checks compare
    // the focus again.
    m_inBox = true;
    const bool seen = readMe(action, activate);
    m_inBox = false;
    if (!seen) {
        fail("Read Me showed no About box");
        return;
    }
    ++m_boxes;
    // The model takes the click only now, after the ticks made in the box, and takes the same one
    // whether a click or a key opened it. The focus must be back before perform() checks the
    // window.
    m_model.click(AboutCmd);
    // The window gets its focus back once it is active again.
    if (!waitForFocus(ComWS))
        fail("the size list never got the focus back after the About box");
}

// The window has already ticked when this is called, and the model catches up here. The driver is
// compared first, while the model still stands as it did before the tick.
void Run::ticked(Control driver)
{
    ++m_ticks;
    if (m_failure)
        return;
    if (m_model.driving != driver) {
        fail(std::string("the timer of ") + ControlNames[driver] + " ticked while "
            + ControlNames[m_model.driving] + " drives");
        return;
    }
    m_model.tick();
    const int sizeRow = selected(ComWS);
    const int ampacityRow = selected(ComAM);
    // A tick brings both lists to the same row, unless the driving list has none selected and so
    // has nothing to copy.
    if (selected(driver) >= 0 && sizeRow != ampacityRow) {
        fail("after a tick the lists show rows " + std::to_string(sizeRow) + " and "
            + std::to_string(ampacityRow));
        return;
    }
    // A negative key means no corrected value. The set keeps each key once, so summary() counts
    // different values, not ticks.
    if (m_model.correctionKey() >= 0)
        m_corrections.insert(m_model.correctionKey());
    // Checked here as well as in perform(), since one wait can hold several ticks.
    check();
}

// Later messages are dropped, and the model is described at once, so the report shows its state at
// the first failure.
void Run::fail(const std::string &message)
{
    if (!m_failure)
        m_failure = message + "\n  the checker's model: " + m_model.describe();
}

void Run::check()
{
    if (m_failure)
        return;
    const Model &model = m_model;
    std::optional<std::string> mismatch;
    // Only the first mismatch is kept, so the order of the comparisons below decides which one is
    // reported.
    const auto compare = [&mismatch](const char *what, const auto &expected, const auto &found) {
        if (!mismatch && !(expected == found))
            mismatch
                = std::string(what) + ": expected " + Shown(expected) + ", found " + Shown(found);
    };

    const std::array<std::span<const std::string_view>, 2> texts { model.sizes(),
        model.ampacities() };
    for (const Control list : { ComWS, ComAM }) {
        const auto &rows = texts[list == ComWS ? 0 : 1];
        compare(
            list == ComWS ? "size list rows" : "ampacity list rows", int(rows.size()), count(list));
        // A wrong row count has already set the mismatch, so no entry is asked for beyond the
        // window's rows.
        for (std::size_t row = 0; !mismatch && row < rows.size(); ++row)
            compare("list entry", std::string(rows[row]), entry(list, int(row)));
    }
    compare("title", model.title(), title());
    compare("material", model.materialCaption(), text(MaterCmnd));
    compare("installation", model.installationCaption(), text(CondCmnd));
    compare("insulation", model.insulationCaption(), text(TempCmnd));
    compare("ambient", model.ambientCaption(), text(AmbCmnd));
    compare("wires", model.wiresCaption(), text(NoOfWCmd));
    for (const Control control : { ComWS, ComAM, CorectAmpacity })
        for (const Colour colour : textColours(control))
            compare("text colour", model.colour(), colour);

    if (const std::optional<bool> running = timerRunning(ComWS))
        compare("Timer1 running", model.driving == ComWS, *running);
    if (const std::optional<bool> running = timerRunning(ComAM))
        compare("Timer2 running", model.driving == ComAM, *running);

    if (const calc::CalcState *found = state()) {
        compare("SizeIndex", model.sizeIndex, int(found->SizeIndex));
        // The shorter list sets the limit: with 12 and 11 rows, -1 to 10 pass.
        compare("SizeIndex -1 or a row of both lists", true,
            found->SizeIndex >= -1 && found->SizeIndex < std::min(count(ComWS), count(ComAM)));
        compare("InsulCode", int(Ratings[model.rating].InsulCode), int(found->InsulCode));
        compare("MaterCode", model.aluminium ? 1 : 0, int(found->MaterCode));
        compare("CondCode", model.freeAir ? 1 : 0, int(found->CondCode));
        // The comparison is exact: 82 / 100.0 gives the same double as the literal 0.82.
        compare("AmbFactor", model.ambient() / 100.0, found->AmbFactor);
        compare("WiresFactor", model.wires() / 100.0, found->WiresFactor);
    }
    compare("size list row", model.selected[0], selected(ComWS));
    compare("ampacity list row", model.selected[1], selected(ComAM));

    compare("corrected ampacity shown", model.displayShown, shown(CorectAmpacity));
    compare("corrected ampacity", model.displayText, text(CorectAmpacity));

    compare("size list dropped down", model.popup == ComWS, droppedDown(ComWS));
    compare("ampacity list dropped down", model.popup == ComAM, droppedDown(ComAM));
    // The About box has the focus while it is open.
    if (!m_inBox)
        compare("focus", Focus { model.focus, model.popup.has_value() }, focus());
    if (mismatch)
        fail(*mismatch);
}

// The count includes the failing action, so repeating the seed with it ends on that action: seed 3
// failing at action 120 gives RANDOM_RUN_SEED=3 RANDOM_RUN_ACTIONS=120.
std::string FailureReport(std::uint32_t seed, std::size_t actions, const std::string &failure,
    const std::vector<Action> &shortened)
{
    const std::string repeat = "RANDOM_RUN_SEED=" + std::to_string(seed)
        + " RANDOM_RUN_ACTIONS=" + std::to_string(actions);
    return "seed " + std::to_string(seed) + " failed at action " + std::to_string(actions) + ": "
        + failure + "\nRepeat it with " + repeat + ". On a new window these "
        + std::to_string(shortened.size()) + " of its actions are enough:" + Listed(shortened);
}

} // namespace randomrun
