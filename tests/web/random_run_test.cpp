// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the page: the run of tests/randomrun, the same as the Qt and the Windows
// windows' random runs, given as real keys and clicks in Debian's Chromium and read from the
// page's DOM. randomrun_page.py serves the site, starts Chromium and drives the page at
// this program's word, one command a line.
//
// The page's clock is Chromium's virtual time, held still between actions: a tick lets it run
// 50 ms, in which the page's 50 ms timer fires once, so a seed replays the same run; a wait lets
// it run the wait's length, its timer firing where it falls. Each run of the clock is a
// microsecond longer than asked: a timer due just as Chromium holds the clock again would fire
// late, in the middle of the next action, and the clock's runs all start where the page's timers
// start, at an action.
//
// The page keeps its timers and its state to itself. Which timer ticked is told by the row the
// tick copies: the other list takes the row of the list whose timer ran. A tick between lists that
// show the same row copies nothing, and shows no timer; the model's driving list stands for it.
//
// RANDOM_RUN_SEED runs that seed alone; RANDOM_RUN_ACTIONS sets the actions per seed.
#include "run.h"
#include "seeds.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

using namespace randomrun;

namespace {

// How Chromium's own list and buttons answer keys. In a dropped-down list the arrows move a
// highlight that Return chooses; Page Up and Page Down move a closed list three rows; Enter
// presses a button, and Alt with an arrow does nothing on one.
constexpr Conventions ChromiumConventions { .ArrowsChooseInDroppedDownList = false,
    .PageRows = 3,
    .EnterPresses = true,
    .AltArrowsWalkTheFocus = false };

// randomrun_page.py, with Debian's Python and Selenium: one Chromium for the whole program, the
// page opened afresh for each run. Closing its input ends it, and everything it started.
class PageHelper {
public:
    PageHelper()
    {
        std::signal(SIGPIPE, SIG_IGN); // a helper that died fails the run by its silence
        int toHelper[2];
        int fromHelper[2];
        if (pipe(toHelper) != 0 || pipe(fromHelper) != 0)
            throw std::runtime_error("no pipe for the page's helper");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
        for (const int end : { toHelper[0], toHelper[1], fromHelper[0], fromHelper[1] })
            posix_spawn_file_actions_addclose(&actions, end);
        std::string python = "/usr/bin/python3";
        std::string noBytecode = "-B";
        std::string script = RANDOMRUN_PAGE;
        char *arguments[] = { python.data(), noBytecode.data(), script.data(), nullptr };
        const int spawned
            = posix_spawn(&m_pid, python.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toHelper[0]);
        close(fromHelper[1]);
        m_commands = fdopen(toHelper[1], "w");
        m_answers = fdopen(fromHelper[0], "r");
        if (spawned != 0) {
            std::fclose(m_commands);
            std::fclose(m_answers);
            throw std::runtime_error("the page's helper did not start");
        }
    }

    // Its input closed, the helper ends its browser and its server; one that does not within a
    // minute is ended.
    ~PageHelper()
    {
        std::fclose(m_commands);
        std::fclose(m_answers);
        int status = 0;
        for (int i = 0; i < 600 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, &status, 0);
        }
    }

    PageHelper(const PageHelper &) = delete;
    PageHelper &operator=(const PageHelper &) = delete;

    // The command's answer: "ok", or why not.
    std::string ask(const std::string &command)
    {
        send(command);
        return line();
    }

    // Its first answer, once it has started its browser.
    std::string started() { return line(); }

    std::vector<std::string> lines(const std::string &command)
    {
        send(command);
        std::vector<std::string> answer;
        for (std::string each = line(); each != "."; each = line()) {
            if (each.starts_with("error "))
                throw std::runtime_error("the page's helper: " + each);
            answer.push_back(each);
        }
        return answer;
    }

private:
    void send(const std::string &command)
    {
        std::fputs((command + '\n').c_str(), m_commands);
        std::fflush(m_commands);
    }

    std::string line()
    {
        char *text = nullptr;
        std::size_t size = 0;
        const ssize_t length = getline(&text, &size, m_answers);
        const std::string answer
            = length > 0 ? std::string(text, std::size_t(length) - 1) : std::string();
        std::free(text);
        if (length <= 0)
            throw std::runtime_error("the page's helper ended");
        return answer;
    }

    pid_t m_pid = 0;
    std::FILE *m_commands = nullptr;
    std::FILE *m_answers = nullptr;
};

PageHelper *Helper = nullptr;

class PageEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        try {
            m_helper = std::make_unique<PageHelper>();
            const std::string started = m_helper->started();
            if (started != "ok")
                FAIL() << "the page's helper did not start its browser: " << started;
            Helper = m_helper.get();
        } catch (const std::exception &error) {
            FAIL() << error.what();
        }
    }
    void TearDown() override
    {
        Helper = nullptr;
        m_helper.reset();
    }

private:
    std::unique_ptr<PageHelper> m_helper;
};

[[maybe_unused]] testing::Environment *const Environment
    = testing::AddGlobalTestEnvironment(new PageEnvironment);

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// "128,0,0" as Chromium computes an opaque colour; one with an alpha is none the model knows.
Colour ColourOf(const std::string &text)
{
    Colour colour {};
    char more = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &colour.Red, &colour.Green, &colour.Blue, &more)
        != 3)
        return { -1, -1, -1 };
    return colour;
}

// What the page shows, as the helper reads it from the DOM.
struct Shown {
    struct List {
        int selected = -1;
        bool open = false;
        std::vector<Colour> colours;
        std::vector<std::string> entries;
    };
    std::string title;
    std::string focus; // the focused element's id
    bool inDroppedDownList = false;
    bool documentFocused = false;
    bool box = false;
    std::array<List, 2> lists;
    std::map<std::string, std::string> captions;
    bool displayShown = false;
    Colour displayColour {};
    std::string displayText;

    const List &list(Control control) const { return lists[control == ComWS ? 0 : 1]; }
    // What a tick changes.
    bool sameRows(const Shown &other) const
    {
        return lists[0].selected == other.lists[0].selected
            && lists[1].selected == other.lists[1].selected && displayText == other.displayText;
    }
};

Shown Parsed(const std::vector<std::string> &lines)
{
    Shown shown;
    for (const std::string &line : lines) {
        const std::vector<std::string> fields = Split(line, '\t');
        const std::string &kind = fields.at(0);
        if (kind == "title") {
            shown.title = fields.at(1);
        } else if (kind == "focus") {
            shown.focus = fields.at(1);
            shown.inDroppedDownList = fields.at(2) == "1";
            shown.documentFocused = fields.at(3) == "1";
        } else if (kind == "box") {
            shown.box = fields.at(1) == "1";
        } else if (kind == "list") {
            Shown::List &list = shown.lists[fields.at(1) == "ComWS" ? 0 : 1];
            list.selected = std::stoi(fields.at(2));
            list.open = fields.at(3) == "1";
            for (const std::string &colour : Split(fields.at(4), ';'))
                list.colours.push_back(ColourOf(colour));
            list.entries.assign(fields.begin() + 5, fields.end());
        } else if (kind == "text") {
            shown.captions[fields.at(1)] = fields.at(2);
        } else if (kind == "display") {
            shown.displayShown = fields.at(1) == "1";
            shown.displayColour = ColourOf(fields.at(2));
            shown.displayText = fields.at(3);
        }
    }
    return shown;
}

std::string NameOf(int target)
{
    return target == EmptyFrame ? "EmptyFrame" : ControlNames[std::size_t(target)];
}

class PageRun final : public Run {
public:
    explicit PageRun(std::uint32_t seed);

private:
    void click(int target) override;
    void press(Key key) override;
    // Chromium hands the page a turn of the wheel at an animation frame, which with the clock
    // held it keeps back for as long as seconds: the run leaves the wheel out. The page leaves it
    // to Chromium, whose lists and buttons take none.
    bool leavesTheWheelOut() const override { return true; }
    void wheel(int, int) override { }
    void pick(int row) override;
    void tick() override;
    void wait(int milliseconds) override;
    bool readMe(const Action &action, const std::function<void()> &activate) override;
    bool waitForFocus(Control control) override;
    std::optional<std::string> keyboardLost() const override;
    bool leftOut(Key key) const override;
    // Chromium's dropped-down list takes no pointer from the DevTools input, which goes to the
    // page below it and lands there too, where the toolkits' lists only close: clicks wait until
    // the list is closed.
    bool droppedDownListCovers(int) const override { return true; }
    int highlighted(Control) const override { return m_highlighted; }

    int count(Control list) const override { return int(shown().list(list).entries.size()); }
    std::string entry(Control list, int row) const override;
    int selected(Control list) const override { return shown().list(list).selected; }
    bool droppedDown(Control list) const override { return shown().list(list).open; }
    std::string title() const override { return shown().title; }
    std::string text(Control control) const override;
    bool shown(Control control) const override;
    std::vector<Colour> textColours(Control control) const override;
    std::optional<bool> timerRunning(Control) const override { return std::nullopt; }
    const calc::CalcState *state() const override { return nullptr; }
    Focus focus() const override;

    // The page as it is now, read once after each change.
    const Shown &shown() const;
    void perform(const std::string &command);
    void key(Key key) { perform("key " + std::string(KeyName(key))); }
    // Lets the page's clock run, and tells the run of the tick it made, if any showed.
    void advance(int milliseconds, bool ticks);
    Control tickedList(const Shown &before, const Shown &after) const;
    // A list that has just dropped down highlights its row.
    void followDropDown();

    mutable std::optional<Shown> m_shown;
    // Chromium's dropped-down list highlights a row that the page cannot read: the run follows it
    // from the row the list had as it dropped down, and each Return checks it.
    int m_highlighted = -1;
};

// The page loads with its clock running, which the loading needs, and the clock is held once the
// window has shown its first tick: the run starts from there, with the timer of the size list.
PageRun::PageRun(std::uint32_t seed)
    : Run(seed, ChromiumConventions)
{
    const std::string answer = Helper->ask("open");
    if (answer != "ok")
        fail("the page did not open: " + answer);
    else
        ticked(ComWS);
}

void PageRun::perform(const std::string &command)
{
    m_shown.reset();
    const std::string answer = Helper->ask(command);
    if (answer != "ok")
        fail(command + ": " + answer);
}

const Shown &PageRun::shown() const
{
    if (!m_shown)
        m_shown = Parsed(Helper->lines("state"));
    return *m_shown;
}

std::optional<std::string> PageRun::keyboardLost() const
{
    if (!shown().documentFocused)
        return "the page does not have the keyboard focus";
    return std::nullopt;
}

// Where Chromium answers a key otherwise than the toolkits the model knows, and the run cannot
// follow it, the key is left out.
bool PageRun::leftOut(Key key) const
{
    const Model &window = model();
    if (window.popup) {
        switch (key) {
        case Key::F4: // Chromium's dropped-down list ignores it
        case Key::AltDown: // it closes the list from a timer of its own, which the held clock holds
        case Key::Tab: // it chooses the highlighted row and closes the list; the focus stays
        case Key::Backtab:
        case Key::PageDown: // a page of Chromium's dropped-down list is Chromium's own
        case Key::PageUp:
            return true;
        case Key::Escape: // it keeps the highlighted row, which the toolkits' lists drop
            return m_highlighted != window.selected[window.popup == ComWS ? 0 : 1];
        default:
            return false;
        }
    }
    const bool onList = window.focus == ComWS || window.focus == ComAM;
    // Return drops a closed list down.
    if (onList && key == Key::Return)
        return true;
    // A button takes no arrows; Qt's buttons walk the focus with them.
    if (!onList && window.focus != CorectAmpacity && (key == Key::Up || key == Key::Down))
        return true;
    // Past either end of the page the focus goes to the browser, not round to the other end.
    return (key == Key::Tab && window.focus == AboutCmd)
        || (key == Key::Backtab && window.focus == ComWS);
}

void PageRun::press(Key key)
{
    std::optional<Control> dropped;
    for (const Control list : { ComWS, ComAM })
        if (droppedDown(list))
            dropped = list;
    if (dropped) {
        const int last = count(*dropped) - 1;
        if (key == Key::Down)
            m_highlighted = std::min(m_highlighted + 1, last);
        else if (key == Key::Up)
            m_highlighted = std::max(m_highlighted - 1, 0);
        else if (key == Key::Home)
            m_highlighted = 0;
        else if (key == Key::End)
            m_highlighted = last;
    }
    this->key(key);
    if (!dropped)
        followDropDown();
}

// Clicks wait while a list is dropped down (droppedDownListCovers).
void PageRun::click(int target)
{
    perform("click " + NameOf(target));
    followDropDown();
}

void PageRun::followDropDown()
{
    for (const Control list : { ComWS, ComAM })
        if (droppedDown(list))
            m_highlighted = selected(list);
}

// Chromium's dropped-down list takes no pointer from the DevTools input, which reaches the page
// below it: the row is chosen as the keyboard chooses it, the arrows to it and Return.
void PageRun::pick(int row)
{
    for (; m_highlighted < row; ++m_highlighted)
        key(Key::Down);
    for (; m_highlighted > row; --m_highlighted)
        key(Key::Up);
    key(Key::Return);
}

Control PageRun::tickedList(const Shown &before, const Shown &after) const
{
    const int size = before.lists[0].selected;
    const int ampacity = before.lists[1].selected;
    if (size != ampacity) {
        if (size >= 0 && after.lists[0].selected == size && after.lists[1].selected == size)
            return ComWS;
        if (ampacity >= 0 && after.lists[0].selected == ampacity
            && after.lists[1].selected == ampacity)
            return ComAM;
    }
    return model().driving;
}

void PageRun::advance(int milliseconds, bool ticks)
{
    const Shown before = shown();
    perform("advance " + std::to_string(milliseconds) + ".001");
    const Shown &after = shown();
    if (ticks || !before.sameRows(after))
        ticked(tickedList(before, after));
}

// 50 ms of the page's clock: its timer fires once, or twice with nothing between.
void PageRun::tick()
{
    advance(50, true);
}

// A wait of 50 ms or more sees at least one tick; a shorter one, a tick where it changed the
// window. Ticks with nothing between them change nothing after the first.
void PageRun::wait(int milliseconds)
{
    advance(milliseconds, milliseconds >= 50);
}

// The About box comes with the focus on its OK, and holds the window from then until it is
// closed, which gives the window back at once.
bool PageRun::readMe(const Action &action, const std::function<void()> &activate)
{
    activate();
    if (!shown().box)
        return false;
    for (int i = 0; i < action.ticksInBox(); ++i)
        tick();
    switch (action.closeBy()) {
    case 0:
        key(Key::Escape);
        break;
    case 1:
        key(Key::Return);
        break;
    default:
        perform("click OK");
        break;
    }
    return true;
}

bool PageRun::waitForFocus(Control control)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Helper->ask("focus") != ControlNames[control]) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string PageRun::entry(Control list, int row) const
{
    const std::vector<std::string> &entries = shown().list(list).entries;
    return row < int(entries.size()) ? entries[std::size_t(row)] : std::string();
}

std::string PageRun::text(Control control) const
{
    if (control == CorectAmpacity)
        return shown().displayText;
    const auto found = shown().captions.find(ControlNames[control]);
    return found == shown().captions.end() ? std::string() : found->second;
}

bool PageRun::shown(Control control) const
{
    return control != CorectAmpacity || shown().displayShown;
}

// A list's colours are those of the list and of each of its entries.
std::vector<Colour> PageRun::textColours(Control control) const
{
    if (control == CorectAmpacity)
        return { shown().displayColour };
    return shown().list(control).colours;
}

// A dropped-down list keeps the focus on the list itself.
Run::Focus PageRun::focus() const
{
    for (std::size_t i = 0; i < ControlNames.size(); ++i)
        if (shown().focus == ControlNames[i])
            return { Control(i), shown().inDroppedDownList };
    return {};
}

} // namespace

class RandomRun : public testing::TestWithParam<std::uint32_t> { };

TEST_P(RandomRun, KeepsToTheModel)
{
    ASSERT_NE(Helper, nullptr) << "no browser to run in";
    const std::uint32_t seed = GetParam();
    // An action with its checks takes Chromium some 10 ms on an idle two-core machine and 30 ms on
    // a busy one: 500 actions a seed keep the five seeds within half a minute, a minute and a half
    // when busy.
    const SeedResult result = RunSeed<PageRun>(seed, ActionsPerSeed(500));
    std::cout << "seed " << seed << ": " << result.summary << '\n';
    if (result.failure)
        FAIL() << *result.failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::ValuesIn(Seeds()),
    [](const testing::TestParamInfo<std::uint32_t> &each) {
        return "seed_" + std::to_string(each.param);
    });
