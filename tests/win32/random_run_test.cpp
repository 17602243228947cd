// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the Windows window: the run of tests/randomrun, the same as the Qt
// window's random runs, given as real input (SendInput) and read from Windows' own controls.
//
// The window's timers do not tick by the clock here: a tick is the timer message the run sends the
// window for its running timer, so a seed replays the same run. A few real waits let the clock
// tick as well.
//
// RANDOM_RUN_SEED runs that seed alone; RANDOM_RUN_ACTIONS sets the actions per seed.
#include "ampacity.h"
#include "ampacitywindow.h"
#include "clock.h"
#include "controldata.h"
#include "messagebox.h"
#include "run.h"
#include "seeds.h"
#include "user.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <optional>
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

class WindowRun final : public Run {
public:
    explicit WindowRun(std::uint32_t seed);
    ~WindowRun() override;

private:
    void click(int target) override;
    void press(Key key) override;
    void wheel(int target, int detail) override;
    void pick(int row) override;
    void tick() override;
    void wait(int milliseconds) override;
    bool readMe(const Action &action, const std::function<void()> &activate) override;
    bool waitForFocus(Control control) override;
    std::optional<std::string> keyboardLost() const override;
    bool leftOut(Key key) const override;
    bool droppedDownListCovers(int target) const override;
    // A dropped-down Windows list highlights its selected row.
    int highlighted(Control list) const override { return m_window.selected(list); }

    int count(Control list) const override { return m_window.count(list); }
    std::string entry(Control list, int row) const override { return m_window.entry(list, row); }
    int selected(Control list) const override { return m_window.selected(list); }
    bool droppedDown(Control list) const override { return m_window.droppedDown(list); }
    std::string title() const override { return m_window.title(); }
    std::string text(Control control) const override { return m_window.text(control); }
    bool shown(Control control) const override { return m_window.shown(control); }
    std::vector<Colour> textColours(Control control) const override;
    std::optional<bool> timerRunning(Control driver) const override;
    const calc::CalcState *state() const override { return &m_ampacity->State(); }
    Focus focus() const override;

    POINT placeOf(int target) const;
    void clickNear(POINT place);
    HWND droppedDownEntries() const; // the entries of the list dropped down

    std::unique_ptr<ui::Ampacity> m_ampacity;
    AmpacityWindow m_window;
    User m_user;
    StoppedClock m_clock;
    int m_clicks = 0;
};

WindowRun::WindowRun(std::uint32_t seed)
    : Run(seed, WindowsConventions)
    , m_ampacity(std::make_unique<ui::Ampacity>())
    , m_window(m_ampacity->Window().widget())
    , m_user(m_window.window())
    , m_clock(m_window.window())
{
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
    GetComboBoxInfo(m_window.control(*model().popup), &info);
    return info.hwndList;
}

bool WindowRun::droppedDownListCovers(int target) const
{
    RECT entries;
    GetWindowRect(droppedDownEntries(), &entries);
    return PtInRect(&entries, placeOf(target));
}

void WindowRun::click(int target)
{
    clickNear(placeOf(target));
}

// Never twice on the same spot, which Windows would take for a double click: the two clicks of a
// double click on a list that dropped down anew in between keep it open under Wine. A pick clicks
// its row where it stands after scrolling it to the top, mostly where the last pick clicked.
void WindowRun::clickNear(POINT place)
{
    place.y += ++m_clicks % 2 ? 3 : -3;
    m_user.click(place);
}

std::optional<std::string> WindowRun::keyboardLost() const
{
    if (GetForegroundWindow() != m_window.window())
        return "the window is not in the foreground, where the keys go";
    return std::nullopt;
}

bool WindowRun::leftOut(Key key) const
{
    // Space drops a closed list down, and a list with no row then selects its first under Wine,
    // which the model does not know yet; and the arrows on a button move the focus only within
    // the dialog manager's group of controls. Left out until they are settled.
    const Control focused = model().focus;
    const bool onList = focused == ComWS || focused == ComAM;
    if (key == Key::Space && onList)
        return true;
    return (key == Key::Up || key == Key::Down || key == Key::AltDown) && !onList
        && focused != CorectAmpacity;
}

// A list that a key drops down highlights the row under a pointer resting where it drops, as
// Windows' lists do; the model has no pointer. Keys are pressed with the pointer out of the
// window's way, as a user at the keyboard leaves it; not while a list is dropped down, whose
// captured pointer, moved off it, would scroll it.
void WindowRun::press(Key key)
{
    if (!m_window.droppedDown(ComWS) && !m_window.droppedDown(ComAM))
        SetCursorPos(0, 0);
    const Chord chord = ToWindows(key);
    m_user.press(chord.Key, chord.Modifiers);
}

void WindowRun::wheel(int target, int detail)
{
    m_user.turnWheel(placeOf(target), detail);
}

void WindowRun::pick(int row)
{
    const HWND entries = droppedDownEntries();
    SendMessageW(entries, LB_SETTOPINDEX, WPARAM(row), 0);
    RECT place {};
    SendMessageW(entries, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
    POINT middle { (place.left + place.right) / 2, (place.top + place.bottom) / 2 };
    ClientToScreen(entries, &middle);
    clickNear(middle);
}

void WindowRun::tick()
{
    const int timer = m_clock.tick();
    if (timer >= 0)
        ticked(timer == 0 ? ComWS : ComAM);
}

void WindowRun::wait(int milliseconds)
{
    m_clock.letRun(m_user, DWORD(milliseconds), [this](int timer) {
        if (timer >= 0)
            ticked(timer == 0 ? ComWS : ComAM);
    });
}

// The About box is answered from inside its own loop.
bool WindowRun::readMe(const Action &action, const std::function<void()> &activate)
{
    const BoxAnswer answer(CloseOf(action.closeBy()), [this, ticks = action.ticksInBox()] {
        for (int i = 0; i < ticks; ++i)
            tick();
    });
    activate();
    return answer.seen().has_value();
}

bool WindowRun::waitForFocus(Control control)
{
    return m_user.waitFor([this, control] { return m_window.focus() == control; });
}

std::vector<Colour> WindowRun::textColours(Control control) const
{
    const COLORREF text
        = toolkit::DataOf<toolkit::ControlData>(m_window.control(control)).palette().Text;
    return { { GetRValue(text), GetGValue(text), GetBValue(text) } };
}

std::optional<bool> WindowRun::timerRunning(Control driver) const
{
    return m_window.timerRunning(driver == ComWS ? 0 : 1);
}

// A dropped-down list keeps the focus on the list itself.
Run::Focus WindowRun::focus() const
{
    const std::optional<Control> control = m_window.focus();
    return { control,
        control && (*control == ComWS || *control == ComAM) && m_window.droppedDown(*control) };
}

} // namespace

class RandomRun : public testing::TestWithParam<std::uint32_t> { };

TEST_P(RandomRun, KeepsToTheModel)
{
    const std::uint32_t seed = GetParam();
    // Under Wine an action with its checks takes some 6 ms on a two-core machine: 1000 actions a
    // seed keep the five seeds within half a minute, beside the Windows stage's other tests.
    const SeedResult result = RunSeed<WindowRun>(seed, ActionsPerSeed(1000));
    std::cout << "seed " << seed << ": " << result.summary << '\n';
    if (result.failure)
        FAIL() << *result.failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::ValuesIn(Seeds()),
    [](const testing::TestParamInfo<std::uint32_t> &each) {
        return "seed_" + std::to_string(each.param);
    });
