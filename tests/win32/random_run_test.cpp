// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the Windows window: the stream of user actions and the model of
// tests/randomrun, the same as the Qt window's random runs, given as real input (SendInput) and
// checked after every action and every tick.
//
// The window's timers do not tick by the clock here: a tick is the timer message the run sends the
// window for its running timer, so a seed replays the same run. A few real waits let the clock
// tick as well.
//
// RANDOM_RUN_SEED runs that seed alone; RANDOM_RUN_ACTIONS sets the actions per seed.
#include "actions.h"
#include "ampacity.h"
#include "ampacitywindow.h"
#include "clock.h"
#include "controldata.h"
#include "messagebox.h"
#include "model.h"
#include "user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace randomrun;

namespace {

// Windows' own controls answer keys as Windows' dialogs do.
constexpr Conventions WindowsConventions { .ArrowsChooseInDroppedDownList = true,
    .PageRows = 7,
    .EnterPresses = true,
    .WheelTakesFocus = false,
    .LeavingRestoresTheRow = true,
    .MoveFromNoRowChoosesTheFirst = true,
    .AltArrowsWalkTheFocus = false };

struct Chord {
    WORD Key;
    int Modifiers;
};

Chord ToWindows(Key key)
{
    constexpr std::array<WORD, 13> keys { VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END,
        VK_TAB, VK_TAB, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_F4, VK_DOWN };
    const int modifiers = key == Key::Backtab ? User::Shift
        : key == Key::AltDown                 ? User::Alt
                                              : User::None;
    return { keys[std::size_t(key)], modifiers };
}

BoxAnswer::Close CloseOf(int closeBy)
{
    return closeBy == 0 ? BoxAnswer::Close::Escape
        : closeBy == 1  ? BoxAnswer::Close::Enter
                        : BoxAnswer::Close::Click;
}

template <typename T> std::string Shown(const T &value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "yes" : "no";
    else if constexpr (std::is_same_v<T, std::string>)
        return '"' + value + '"';
    else
        return std::to_string(value);
}

class WindowRun {
public:
    explicit WindowRun(std::uint32_t seed = 0);
    ~WindowRun();
    WindowRun(const WindowRun &) = delete;
    WindowRun &operator=(const WindowRun &) = delete;

    // Generated actions until the count or the first failure.
    void runRandomly(int count);
    void replay(const std::vector<Action> &actions);

    const std::optional<std::string> &failure() const { return m_failure; }
    const std::vector<Action> &performed() const { return m_performed; }
    std::string summary() const;

private:
    bool perform(const Action &action);
    bool click(const Action &action);
    bool key(const Action &action);
    bool wheel(const Action &action);
    bool pick(const Action &action);
    void readMe(const Action &action, const std::function<void()> &activate);
    void tick();
    void ticked(int timer);
    void check();
    void fail(const std::string &message);

    POINT placeOf(int target) const;
    HWND droppedDownEntries() const; // the entries of the list dropped down
    bool droppedDownListCovers(POINT place) const;

    ActionStream m_stream;
    std::unique_ptr<ui::Ampacity> m_ampacity;
    AmpacityWindow m_window;
    User m_user;
    StoppedClock m_clock;
    bool m_inBox = false;

    Model m_model;
    std::vector<Action> m_performed;
    std::optional<std::string> m_failure;
    int m_ticks = 0;
    int m_boxes = 0;
    int m_clicks = 0;
    std::set<long> m_corrections; // column, row and factors of every corrected value checked
};

WindowRun::WindowRun(std::uint32_t seed)
    : m_stream(seed)
    , m_ampacity(std::make_unique<ui::Ampacity>())
    , m_window(m_ampacity->Window().widget())
    , m_user(m_window.window())
    , m_clock(m_window.window())
{
    m_model.conventions = WindowsConventions;
    if (!m_window.complete()) {
        fail("a control of the window was not found");
        return;
    }
    m_ampacity->Show();
    if (!m_user.bringToFront())
        fail("the window never came to the foreground");
    else if (!m_user.waitFor([this] { return m_window.focus() == ComWS; }))
        fail("the size list never got the focus");
    else
        check();
}

WindowRun::~WindowRun()
{
    m_ampacity.reset();
    m_user.deliver();
}

std::string WindowRun::summary() const
{
    return std::to_string(m_performed.size()) + " actions, " + std::to_string(m_ticks) + " ticks, "
        + std::to_string(m_boxes) + " About boxes, " + std::to_string(m_corrections.size())
        + " of the corrected values";
}

void WindowRun::runRandomly(int count)
{
    while (m_performed.size() < std::size_t(count) && !m_failure) {
        const Action action = m_stream.next(m_model);
        if (perform(action))
            m_performed.push_back(action);
    }
}

void WindowRun::replay(const std::vector<Action> &actions)
{
    for (const Action &action : actions) {
        if (m_failure)
            return;
        perform(action);
    }
}

// Whether the action could be performed in the window's present state.
bool WindowRun::perform(const Action &action)
{
    bool performed = true;
    switch (action.kind) {
    case Kind::Tick:
        tick();
        break;
    case Kind::Wait:
        m_clock.letRun(m_user, DWORD(action.target), [this](int timer) {
            if (timer >= 0)
                ticked(timer);
        });
        break;
    case Kind::Click:
        performed = click(action);
        break;
    case Kind::Key:
        performed = key(action);
        break;
    case Kind::Wheel:
        performed = wheel(action);
        break;
    case Kind::Pick:
        performed = pick(action);
        break;
    }
    if (performed)
        check();
    return performed;
}

POINT WindowRun::placeOf(int target) const
{
    if (target == EmptyFrame) {
        const RECT material = m_window.place(MaterCmnd);
        const RECT installation = m_window.place(CondCmnd);
        return { (material.right + installation.left) / 2, (material.top + material.bottom) / 2 };
    }
    return Middle(m_window.control(Control(target)));
}

HWND WindowRun::droppedDownEntries() const
{
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(m_window.control(*m_model.popup), &info);
    return info.hwndList;
}

bool WindowRun::droppedDownListCovers(POINT place) const
{
    RECT entries;
    GetWindowRect(droppedDownEntries(), &entries);
    return PtInRect(&entries, place);
}

bool WindowRun::click(const Action &action)
{
    POINT place = placeOf(action.target);
    // A click on an open drop-down would pick a row.
    if (m_model.popup && droppedDownListCovers(place))
        return false;
    // Never twice on the same spot, which Windows would take for a double click.
    place.y += ++m_clicks % 2 ? 3 : -3;
    switch (m_model.clickAt(action.target)) {
    case Outcome::ReadMe:
        readMe(action, [&] { m_user.click(place); });
        break;
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    default:
        m_user.click(place);
        break;
    }
    return true;
}

bool WindowRun::key(const Action &action)
{
    if (GetForegroundWindow() != m_window.window()) {
        fail("the window is not in the foreground, where the keys go");
        return true;
    }
    // A list takes the space bar as the start of an entry to find, and every entry starts with
    // spaces: it moves on a row. Neither toolkit's convention; left out until it is settled.
    const bool onList = m_model.focus == ComWS || m_model.focus == ComAM;
    if (action.key == Key::Space && onList)
        return false;
    // Under Wine a closed list drops its row at Escape, which Windows' lists do not; and the
    // arrows on a button move the focus only within the dialog manager's group of controls.
    // Left out until they are settled.
    if (action.key == Key::Escape && onList && !m_model.popup)
        return false;
    if ((action.key == Key::Up || action.key == Key::Down || action.key == Key::AltDown) && !onList
        && m_model.focus != CorectAmpacity)
        return false;
    const Chord chord = ToWindows(action.key);
    const auto send = [&] { m_user.press(chord.Key, chord.Modifiers); };
    const int highlighted = m_model.popup ? m_window.selected(*m_model.popup) : -1;
    switch (m_model.press(action.key, highlighted)) {
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    case Outcome::ReadMe:
        readMe(action, send);
        return true;
    case Outcome::DroppedDown:
    case Outcome::Done:
        send();
        return true;
    }
    return true;
}

bool WindowRun::wheel(const Action &action)
{
    if (m_model.popup)
        return false;
    const POINT place = placeOf(action.target);
    SetCursorPos(place.x, place.y);
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = DWORD(-WHEEL_DELTA * action.detail);
    SendInput(1, &input, sizeof input);
    m_user.deliver();
    m_model.wheel(action.target, action.detail);
    return true;
}

bool WindowRun::pick(const Action &action)
{
    if (!m_model.popup)
        return false;
    const int row = action.target % m_model.rows();
    const HWND entries = droppedDownEntries();
    SendMessageW(entries, LB_SETTOPINDEX, WPARAM(row), 0);
    RECT place {};
    SendMessageW(entries, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
    POINT middle { (place.left + place.right) / 2, (place.top + place.bottom) / 2 };
    ClientToScreen(entries, &middle);
    m_user.click(middle);
    m_model.pick(row);
    return true;
}

// The About box is modal: it is answered from inside its own loop, after a few ticks.
void WindowRun::readMe(const Action &action, const std::function<void()> &activate)
{
    m_inBox = true;
    const BoxAnswer answer(CloseOf(action.closeBy()), [this, ticks = action.ticksInBox()] {
        for (int i = 0; i < ticks; ++i)
            tick();
    });
    activate();
    m_inBox = false;
    if (!answer.seen()) {
        fail("Read Me showed no About box");
        return;
    }
    ++m_boxes;
    m_model.click(AboutCmd);
    // The window gets its focus back once it is active again.
    if (!m_user.waitFor([this] { return m_window.focus() == ComWS; }))
        fail("the size list never got the focus back after the About box");
}

void WindowRun::tick()
{
    const int timer = m_clock.tick();
    if (timer >= 0)
        ticked(timer);
}

void WindowRun::ticked(int timer)
{
    ++m_ticks;
    if (m_failure)
        return;
    const Control driver = timer == 0 ? ComWS : ComAM;
    if (m_model.driving != driver) {
        fail(std::string("the timer of ") + ControlNames[driver] + " ticked while "
            + ControlNames[m_model.driving] + " drives");
        return;
    }
    m_model.tick();
    const int sizeRow = m_window.selected(ComWS);
    const int ampacityRow = m_window.selected(ComAM);
    if (m_window.selected(driver) >= 0 && sizeRow != ampacityRow) {
        fail("after a tick the lists show rows " + std::to_string(sizeRow) + " and "
            + std::to_string(ampacityRow));
        return;
    }
    if (m_model.correctionKey() >= 0)
        m_corrections.insert(m_model.correctionKey());
    check();
}

void WindowRun::fail(const std::string &message)
{
    if (!m_failure)
        m_failure = message + "\n  the checker's model: " + m_model.describe();
}

// Everything that must hold between handlers.
void WindowRun::check()
{
    if (m_failure)
        return;
    const Model &model = m_model;
    std::optional<std::string> mismatch;
    const auto compare = [&mismatch](const char *what, const auto &expected, const auto &found) {
        if (!mismatch && !(expected == found))
            mismatch
                = std::string(what) + ": expected " + Shown(expected) + ", found " + Shown(found);
    };

    const std::array<std::span<const std::string_view>, 2> texts { model.sizes(),
        model.ampacities() };
    for (const Control list : { ComWS, ComAM }) {
        const auto &rows = texts[list == ComWS ? 0 : 1];
        compare(list == ComWS ? "size list rows" : "ampacity list rows", int(rows.size()),
            m_window.count(list));
        for (std::size_t row = 0; !mismatch && row < rows.size(); ++row)
            compare("list entry", std::string(rows[row]), m_window.entry(list, int(row)));
    }
    compare("title", model.title(), m_window.title());
    compare("material", model.materialCaption(), m_window.text(MaterCmnd));
    compare("installation", model.installationCaption(), m_window.text(CondCmnd));
    compare("insulation", model.insulationCaption(), m_window.text(TempCmnd));
    compare("ambient", model.ambientCaption(), m_window.text(AmbCmnd));
    compare("wires", model.wiresCaption(), m_window.text(NoOfWCmd));
    const Colour colour = model.colour();
    for (const Control control : { ComWS, ComAM, CorectAmpacity })
        compare("text colour", RGB(colour.Red, colour.Green, colour.Blue),
            COLORREF(
                toolkit::DataOf<toolkit::ControlData>(m_window.control(control)).palette().Text));

    compare("Timer1 running", model.driving == ComWS, m_window.timerRunning(0));
    compare("Timer2 running", model.driving == ComAM, m_window.timerRunning(1));

    const calc::CalcState &state = m_ampacity->State();
    compare("SizeIndex", model.sizeIndex, int(state.SizeIndex));
    compare("SizeIndex -1 or a row of both lists", true,
        state.SizeIndex >= -1
            && state.SizeIndex < std::min(m_window.count(ComWS), m_window.count(ComAM)));
    compare("InsulCode", int(Ratings[model.rating].InsulCode), int(state.InsulCode));
    compare("MaterCode", model.aluminium ? 1 : 0, int(state.MaterCode));
    compare("CondCode", model.freeAir ? 1 : 0, int(state.CondCode));
    compare("AmbFactor", model.ambient() / 100.0, state.AmbFactor);
    compare("WiresFactor", model.wires() / 100.0, state.WiresFactor);
    compare("size list row", model.selected[0], m_window.selected(ComWS));
    compare("ampacity list row", model.selected[1], m_window.selected(ComAM));

    compare("corrected ampacity shown", model.displayShown, m_window.shown(CorectAmpacity));
    compare("corrected ampacity", model.displayText, m_window.text(CorectAmpacity));

    compare("size list dropped down", model.popup == ComWS, m_window.droppedDown(ComWS));
    compare("ampacity list dropped down", model.popup == ComAM, m_window.droppedDown(ComAM));
    if (!m_inBox) {
        const auto name = [](std::optional<Control> control) {
            return std::string(control ? ControlNames[*control] : "nothing");
        };
        compare("focus", name(model.focus), name(m_window.focus()));
    }
    if (mismatch)
        fail(*mismatch);
}

std::vector<std::uint32_t> Seeds()
{
    if (const char *seed = std::getenv("RANDOM_RUN_SEED"))
        return { std::uint32_t(std::strtoul(seed, nullptr, 10)) };
    return { 1, 2, 3, 4, 5 };
}

} // namespace

class RandomRun : public testing::TestWithParam<std::uint32_t> { };

TEST_P(RandomRun, KeepsToTheModel)
{
    const std::uint32_t seed = GetParam();
    const char *given = std::getenv("RANDOM_RUN_ACTIONS");
    // Under Wine each input is a round trip to the Wine server and the X server, some 65 ms on a
    // two-core machine: 150 actions a seed keep the run within a minute.
    const int actions = given ? std::atoi(given) : 150;

    std::vector<Action> performed;
    std::string failure;
    {
        WindowRun run(seed);
        run.runRandomly(actions);
        std::cout << "seed " << seed << ": " << run.summary() << '\n';
        if (!run.failure())
            return;
        performed = run.performed();
        failure = *run.failure();
    }
    const auto fails = [](const std::vector<Action> &candidate) {
        WindowRun run;
        run.replay(candidate);
        return run.failure().has_value();
    };
    const std::vector<Action> shortened = Shortened(performed, fails, std::chrono::seconds(60));
    FAIL() << "seed " << seed << " failed at action " << performed.size() << ": " << failure
           << "\nRepeat it with RANDOM_RUN_SEED=" << seed
           << " RANDOM_RUN_ACTIONS=" << performed.size() << ". On a new window these "
           << shortened.size() << " of its actions are enough:" << Listed(shortened);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::ValuesIn(Seeds()),
    [](const testing::TestParamInfo<std::uint32_t> &each) {
        return "seed_" + std::to_string(each.param);
    });
