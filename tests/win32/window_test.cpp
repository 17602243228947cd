// SPDX-License-Identifier: GPL-3.0-or-later
// The window's rules, worked with the mouse and keys as a user works them: start-up, the two
// lists driving each other, every button, the corrected ampacity, Read Me and EXIT.
#include "about.h"
#include "messagebox.h"
#include "shownwindow.h"

#include <string>
#include <vector>

using namespace randomrun;

namespace {

// A test starts from a new window set to copper, raceway and 60°C with its clock stopped, gives it
// input through user() and moves time on with clock().tick(). The list that has the focus, or had
// it last, drives: a tick takes its row to the other list and writes the corrected ampacity.
// Clicks on the setting buttons change captions and entries at once and hand the driving back to
// the size list. Checks before and after a tick therefore prove different things.
const std::string Ambient30 = "Ambient 30°C\u00A0(86°F)";
const std::string Raceway = "Raceway or\u00A0Cable";

} // namespace

class WindowTest : public ShownWindow { };

TEST_F(WindowTest, StartUpBeforeTheFirstTick)
{
    EXPECT_EQ(window().count(ComWS), 25);
    EXPECT_EQ(window().selected(ComWS), 0);
    EXPECT_EQ(window().entry(ComWS, 0), "     14 AWG");
    EXPECT_EQ(window().entry(ComWS, 24), " 2000 MCM");
    EXPECT_EQ(window().count(ComAM), 25);
    // No ampacity is selected before a tick, and the display still holds its start text, =15A,
    // which the first tick replaces with =20 A.
    EXPECT_EQ(window().selected(ComAM), -1);
    EXPECT_EQ(window().entry(ComAM, 0), "   20 A (15A)");
    EXPECT_EQ(window().entry(ComAM, 24), "  560 A");
    EXPECT_EQ(window().title(), "NEC Table 310.16");
    EXPECT_FALSE(window().shown(CorectAmpacity));
    EXPECT_EQ(window().text(CorectAmpacity), "=15A (I × 1 × 1)");
    EXPECT_TRUE(GetWindowLongPtrW(control(CorectAmpacity), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(window().timerRunning(0));
    EXPECT_FALSE(window().timerRunning(1));

    show();
    expectFocusAndDriver(ComWS, ComWS);
}

TEST_F(WindowTest, FirstTickSelectsTheMatchingAmpacity)
{
    show();
    // The answer 0 goes with timerRunning(0), the size list's timer; where the ampacity list
    // drives, tick() answers 1.
    EXPECT_EQ(clock().tick(), 0);
    EXPECT_EQ(window().selected(ComAM), 0);
    EXPECT_EQ(window().entry(ComAM, 0), "   20 A (15A)");
    EXPECT_EQ(window().text(CorectAmpacity), "=20 A  (I × 1 × 1)");
    EXPECT_FALSE(window().shown(CorectAmpacity));
}

// Windows' own timer, let run, brings the first tick.
TEST_F(WindowTest, TheTimerTicksByItself)
{
    show();
    m_clock.reset();
    EXPECT_TRUE(user().waitFor([this] { return window().selected(ComAM) == 0; }));
    EXPECT_TRUE(
        user().waitFor([this] { return window().text(CorectAmpacity) == "=20 A  (I × 1 × 1)"; }));
}

TEST_F(WindowTest, SizeListDrivesTheAmpacityList)
{
    show();
    for (int i = 0; i < 4; ++i)
        user().press(VK_DOWN);
    EXPECT_EQ(window().entry(ComWS, window().selected(ComWS)), "       6 AWG");
    // Four Downs from 14 AWG at row 0 pass 12, 10 and 8 AWG to row 4. The tick carries that row
    // across, where copper at 60°C has 55 A.
    clock().tick();
    EXPECT_EQ(window().entry(ComAM, window().selected(ComAM)), "   55 A");
    EXPECT_EQ(state().SizeIndex, 4);
    EXPECT_EQ(window().text(CorectAmpacity), "=55 A  (I × 1 × 1)");
}

TEST_F(WindowTest, AmpacityListDrivesTheSizeList)
{
    show();
    // Puts the ampacity list on row 0, so that three Downs reach row 3, the row of 8 AWG.
    clock().tick();
    user().press(VK_TAB);
    expectFocusAndDriver(ComAM, ComAM);
    for (int i = 0; i < 3; ++i)
        user().press(VK_DOWN);
    EXPECT_EQ(clock().tick(), 1);
    EXPECT_EQ(window().entry(ComWS, window().selected(ComWS)), "       8 AWG");
    EXPECT_EQ(state().SizeIndex, 3);

    // Moving on to a button leaves the ampacity list driving.
    user().press(VK_TAB);
    expectFocusAndDriver(MaterCmnd, ComAM);
}

TEST_F(WindowTest, FocusOnARefilledAmpacityListBringsTheRow)
{
    show();
    user().press(VK_DOWN);
    clock().tick();
    // The refill leaves the ampacity list without a row until the next tick; the focus coming to
    // it before that tick brings the size list's row across first, so it never drives with none.
    user().click(control(TempCmnd));
    EXPECT_EQ(window().selected(ComAM), -1);
    // The click on the insulation handed the focus to the size list, so one Tab reaches the
    // ampacity list.
    user().press(VK_TAB);
    expectFocusAndDriver(ComAM, ComAM);
    EXPECT_EQ(window().selected(ComAM), 1);
    clock().tick();
    EXPECT_EQ(state().SizeIndex, 1);
    EXPECT_EQ(window().selected(ComWS), 1);
    EXPECT_EQ(window().text(CorectAmpacity), "=25 A  (I × 1 × 1)");
}

// Keys with no tick between them, as a fast typist's may come: each counts from the row the
// window shows, whichever list has the focus, and a press starts from that row too.
TEST_F(WindowTest, KeysFasterThanATickCountFromTheShownRow)
{
    show();
    // Down takes the size list to row 1, Tab carries it over, Down moves the ampacity list to row
    // 2, Shift+Tab carries that back, and Down ends at row 3, 8 AWG. A key that counted from an
    // old row would end elsewhere.
    user().press(VK_DOWN);
    user().press(VK_TAB);
    user().press(VK_DOWN);
    user().press(VK_TAB, User::Shift);
    user().press(VK_DOWN);
    EXPECT_EQ(window().entry(ComWS, window().selected(ComWS)), "       8 AWG");
    // Aluminium has no 14 AWG: the size list loses its first row and keeps the size.
    user().press('M', User::Alt);
    EXPECT_EQ(window().entry(ComWS, window().selected(ComWS)), "       8 AWG");
    clock().tick();
    EXPECT_EQ(window().selected(ComAM), window().selected(ComWS));
}

// One run of EveryClick: the buttons to click in order after start-up, and what the window says
// after the last. Name becomes part of the test's name, so it keeps to letters, digits and
// underscores.
struct ClickCase {
    const char *Name;
    std::vector<Control> Clicks;
    const char *Title;
    const char *Material;
    std::string Installation;
    const char *Insulation;
    std::string Ambient;
    const char *Wires;
    const char *FirstAmpacity;
};

class EveryClick : public ShownWindow, public testing::WithParamInterface<ClickCase> { };

TEST_P(EveryClick, KeepsCaptionsAndListsInStep)
{
    const ClickCase &expected = GetParam();
    show();
    for (const Control button : expected.Clicks) {
        // Each click starts with the ampacity list driving, so the click has to hand it back.
        user().press(VK_TAB);
        expectFocusAndDriver(ComAM, ComAM);
        user().click(control(button));
        expectFocusAndDriver(ComWS, ComWS);
        // Gives the ampacity list its row again before the next round.
        clock().tick();
    }
    EXPECT_EQ(window().title(), expected.Title);
    EXPECT_EQ(window().text(MaterCmnd), expected.Material);
    EXPECT_EQ(window().text(CondCmnd), expected.Installation);
    EXPECT_EQ(window().text(TempCmnd), expected.Insulation);
    EXPECT_EQ(window().text(AmbCmnd), expected.Ambient);
    EXPECT_EQ(window().text(NoOfWCmd), expected.Wires);
    EXPECT_EQ(window().entry(ComAM, 0), expected.FirstAmpacity);
    // Material is a char pointer; the std::string makes == compare the letters and not the
    // addresses. Aluminium lacks 14 AWG, so its lists have one row less.
    const int rows = expected.Material == std::string("CU") ? 25 : 24;
    EXPECT_EQ(window().count(ComWS), rows);
    EXPECT_EQ(window().count(ComAM), rows);
}

// The buttons step through insulation 60, 75, 90°C, ambient 30, 35, 40°C and wires 1-3, 4-6, 7-9.
// The longer cases check how settings reset one another: free air turns 4-6 wires into 1, and a
// further click leaves it; raceway again starts at 1-3, not 4-6; new insulation puts 35°C back to
// 30°C. The captions hold no-break spaces, so an ordinary space in their place would fail.
INSTANTIATE_TEST_SUITE_P(Clicks, EveryClick,
    testing::Values(
        ClickCase { "material", { MaterCmnd }, "NEC Table 310.16", "AL", Raceway,
            "Insulation 60°C\u00A0(140°F)", Ambient30, "Wires\u00A0# 1-3", "   20 A (15A)" },
        ClickCase { "free_air", { CondCmnd }, "NEC Table 310.17", "CU", "Free Air",
            "Insulation 60°C\u00A0(140°F)", Ambient30, "1 Wire", "   25 A (15A)" },
        ClickCase { "insulation_75", { TempCmnd }, "NEC Table 310.16", "CU", Raceway,
            "Insulation 75°C\u00A0(167°F)", Ambient30, "Wires\u00A0# 1-3", "   20 A (15A)" },
        ClickCase { "insulation_90", { TempCmnd, TempCmnd }, "NEC Table 310.16", "CU", Raceway,
            "Insulation 90°C\u00A0(194°F)", Ambient30, "Wires\u00A0# 1-3", "   25 A (15A)" },
        ClickCase { "ambient_40", { AmbCmnd, AmbCmnd }, "NEC Table 310.16", "CU", Raceway,
            "Insulation 60°C\u00A0(140°F)", "Ambient 40°C\u00A0(104°F)", "Wires\u00A0# 1-3",
            "   20 A (15A)" },
        ClickCase { "wires_7_9", { NoOfWCmd, NoOfWCmd }, "NEC Table 310.16", "CU", Raceway,
            "Insulation 60°C\u00A0(140°F)", Ambient30, "Wires\u00A0# 7-9", "   20 A (15A)" },
        ClickCase { "wires_in_free_air_stay_one", { NoOfWCmd, CondCmnd, NoOfWCmd },
            "NEC Table 310.17", "CU", "Free Air", "Insulation 60°C\u00A0(140°F)", Ambient30,
            "1 Wire", "   25 A (15A)" },
        ClickCase { "aluminium_free_air_90", { MaterCmnd, CondCmnd, TempCmnd, TempCmnd },
            "NEC Table 310.17", "AL", "Free Air", "Insulation 90°C\u00A0(194°F)", Ambient30,
            "1 Wire", "   35 A (15A)" },
        ClickCase { "insulation_resets_the_ambient", { AmbCmnd, TempCmnd }, "NEC Table 310.16",
            "CU", Raceway, "Insulation 75°C\u00A0(167°F)", Ambient30, "Wires\u00A0# 1-3",
            "   20 A (15A)" },
        ClickCase { "raceway_again_restarts_the_wires", { NoOfWCmd, CondCmnd, CondCmnd },
            "NEC Table 310.16", "CU", Raceway, "Insulation 60°C\u00A0(140°F)", Ambient30,
            "Wires\u00A0# 1-3", "   20 A (15A)" },
        ClickCase { "copper_again", { MaterCmnd, MaterCmnd }, "NEC Table 310.16", "CU", Raceway,
            "Insulation 60°C\u00A0(140°F)", Ambient30, "Wires\u00A0# 1-3", "   20 A (15A)" }),
    [](const testing::TestParamInfo<ClickCase> &each) { return each.param.Name; });

// Row 4 is 6 AWG with 55 A. One click takes the ambient from 30 to 35°C, whose factor is 0.91, and
// 55 × 0.91 × 1 = 50.05. The display appears with the click; its text is read after the tick.
TEST_F(WindowTest, CorrectedAmpacityAt35C)
{
    show();
    for (int i = 0; i < 4; ++i)
        user().press(VK_DOWN);
    clock().tick();
    user().click(control(AmbCmnd));
    EXPECT_TRUE(window().shown(CorectAmpacity));
    EXPECT_TRUE(IsWindowVisible(control(CorectAmpacity)));
    clock().tick();
    EXPECT_EQ(window().text(CorectAmpacity), "=50.05 A  (I × 0.91 × 1)");
}

// Clicks on the ambient and wires buttons decide anew whether the display shows. The insulation
// and free-air clicks put a factor back to 1 without hiding it, so it can stay in sight with both
// factors at 1.
TEST_F(WindowTest, DisplayKeepsItsVisibilityAcrossResets)
{
    show();
    user().click(control(AmbCmnd));
    EXPECT_TRUE(window().shown(CorectAmpacity));
    user().click(control(TempCmnd));
    EXPECT_EQ(state().AmbFactor, 1.0);
    EXPECT_TRUE(window().shown(CorectAmpacity));
    clock().tick();
    EXPECT_EQ(window().text(CorectAmpacity), "=20 A  (I × 1 × 1)");

    user().click(control(NoOfWCmd)); // 4-6: shown by the rule
    EXPECT_TRUE(window().shown(CorectAmpacity));
    user().click(control(CondCmnd)); // free air resets the wires
    EXPECT_EQ(state().WiresFactor, 1.0);
    EXPECT_TRUE(window().shown(CorectAmpacity));
    user().click(control(MaterCmnd));
    EXPECT_TRUE(window().shown(CorectAmpacity));

    user().click(control(NoOfWCmd)); // free air: the rule now hides it
    EXPECT_FALSE(window().shown(CorectAmpacity));
    EXPECT_EQ(window().text(NoOfWCmd), "1 Wire");
    expectFocusAndDriver(ComWS, ComWS);
}

// The size is kept, not the row number: 12 AWG is row 0 for aluminium and row 1 for copper. 14 AWG
// has no aluminium row, so the selection falls to the first one left.
TEST_F(WindowTest, MaterialKeepsTheSizeSelected)
{
    show();
    clock().tick();
    user().click(control(MaterCmnd));
    EXPECT_EQ(window().selected(ComWS), 0);
    EXPECT_EQ(window().entry(ComWS, 0), "     12 AWG");
    EXPECT_EQ(window().selected(ComAM), -1);
    clock().tick();
    EXPECT_EQ(window().entry(ComAM, window().selected(ComAM)), "   20 A (15A)");

    user().click(control(MaterCmnd));
    EXPECT_EQ(window().selected(ComWS), 1);
    EXPECT_EQ(window().entry(ComWS, 1), "     12 AWG");
    clock().tick();
    EXPECT_EQ(window().entry(ComAM, window().selected(ComAM)), "   25 A (20A)");

    for (int i = 0; i < 3; ++i)
        user().press(VK_DOWN);
    clock().tick();
    user().click(control(MaterCmnd));
    EXPECT_EQ(window().selected(ComWS), 3);
    EXPECT_EQ(window().entry(ComWS, 3), "       6 AWG");
    clock().tick();
    EXPECT_EQ(window().entry(ComAM, window().selected(ComAM)), "   40 A");
}

// What the user does before turning the wheel, each with a tick after it.
enum class Step { Down, Material, Insulation };

// One run of WheelAfterChanges: the steps that bring the lists to a row, then the turns over one
// of them.
struct WheelCase {
    const char *Name;
    std::vector<Step> Steps;
    Control List; // under the pointer
    std::vector<int> Turns; // each a notch, 1 a row down and -1 up, with a tick after it
    const char *Selected; // in that list, right after the last turn
};

class WheelAfterChanges : public ShownWindow, public testing::WithParamInterface<WheelCase> { };

// The wheel moves the list under the pointer on from the row it shows, also after the program
// changed the list's entries or selected a row in it; the tick puts the list that does not drive
// back on the driving list's row each time.
TEST_P(WheelAfterChanges, StepsFromTheRowShown)
{
    const WheelCase &wheel = GetParam();
    show();
    for (const Step step : wheel.Steps) {
        // Down reaches the size list: it has the focus from the start, and these button clicks
        // give it back.
        if (step == Step::Down)
            user().press(VK_DOWN);
        else
            user().click(control(step == Step::Material ? MaterCmnd : TempCmnd));
        clock().tick();
    }
    std::string selected;
    for (const int notches : wheel.Turns) {
        user().turnWheel(Middle(control(wheel.List)), notches);
        // Read before the tick, because a tick puts a turned ampacity list back on the size list's
        // row.
        selected = window().entry(wheel.List, window().selected(wheel.List));
        clock().tick();
        EXPECT_EQ(window().selected(ComAM), window().selected(ComWS));
    }
    EXPECT_EQ(selected, wheel.Selected);
}

constexpr Step Down = Step::Down;
constexpr Step Material = Step::Material;

// Three Downs reach row 3, 8 AWG. Without 14 AWG that is row 2, so up gives 10 AWG and down 6 AWG.
// Starting with aluminium they reach 6 AWG, row 4 once copper is back, between 8 and 4 AWG. Over
// the ampacity list a turn does not last: one notch from row 3 shows 55 A, the tick returns to row
// 3, and the second notch shows 55 A again. At 75°C that row reads 65 A.
INSTANTIATE_TEST_SUITE_P(Turns, WheelAfterChanges,
    testing::Values(WheelCase { "sizes_up_after_14_AWG_went", { Down, Down, Down, Material }, ComWS,
                        { -1 }, "     10 AWG" },
        WheelCase { "sizes_down_after_14_AWG_went", { Down, Down, Down, Material }, ComWS, { 1 },
            "       6 AWG" },
        WheelCase { "sizes_up_after_14_AWG_came", { Material, Down, Down, Down, Material }, ComWS,
            { -1 }, "       8 AWG" },
        WheelCase { "sizes_down_after_14_AWG_came", { Material, Down, Down, Down, Material }, ComWS,
            { 1 }, "       4 AWG" },
        WheelCase { "sizes_down_twice_after_14_AWG_came_and_went",
            { Down, Down, Down, Material, Material }, ComWS, { 1, 1 }, "       4 AWG" },
        WheelCase { "ampacities_down", { Down, Down, Down }, ComAM, { 1 }, "   55 A" },
        WheelCase { "ampacities_down_again_once_the_tick_put_them_back", { Down, Down, Down },
            ComAM, { 1, 1 }, "   55 A" },
        WheelCase { "ampacities_down_after_a_refill", { Down, Down, Down, Step::Insulation }, ComAM,
            { 1, 1 }, "   65 A" },
        WheelCase { "ampacities_up_after_14_AWG_came_and_went",
            { Down, Down, Down, Material, Material }, ComAM, { -1 }, "   30 A" }),
    [](const testing::TestParamInfo<WheelCase> &each) { return each.param.Name; });

std::string CloseName(BoxAnswer::Close close)
{
    switch (close) {
    case BoxAnswer::Close::Escape:
        return "Escape";
    case BoxAnswer::Close::Enter:
        return "Enter";
    case BoxAnswer::Close::Click:
        break;
    }
    return "Click";
}

class ReadMe : public ShownWindow, public testing::WithParamInterface<BoxAnswer::Close> { };

TEST_P(ReadMe, ShowsTheNoticesAndReturnsTheFocus)
{
    show();
    // Starts with the ampacity list driving, so that the size list has to win the focus back.
    user().press(VK_TAB);
    expectFocusAndDriver(ComAM, ComAM);
    // Made before the click, since click() also delivers it and does not come back until the modal
    // box has closed.
    const BoxAnswer answer(GetParam());
    user().click(control(AboutCmd));
    ASSERT_TRUE(answer.seen()) << "Read Me showed no message box";
    EXPECT_EQ(answer.seen()->Title, "About Velmorin");
    EXPECT_EQ(answer.seen()->Text, ui::AboutText());
    EXPECT_TRUE(answer.seen()->InformationIcon);
    EXPECT_EQ(answer.seen()->Buttons, 1);
    // The size list gets the focus once the window is active again.
    EXPECT_TRUE(user().waitFor([this] { return window().focus() == ComWS; }));
    EXPECT_TRUE(user().waitFor([this] { return GetForegroundWindow() == window().window(); }));
    expectFocusAndDriver(ComWS, ComWS);
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, ReadMe,
    testing::Values(BoxAnswer::Close::Escape, BoxAnswer::Close::Enter, BoxAnswer::Close::Click),
    [](const testing::TestParamInfo<BoxAnswer::Close> &each) { return CloseName(each.param); });

TEST_F(WindowTest, ExitEndsTheProgram)
{
    show();
    // Only queued, so that the click is handled inside the program's loop; user().click() would
    // deliver it here and take the quit message for itself.
    User::sendClick(Middle(control(ExitCmd)));
    EXPECT_EQ(runEventLoop(), 0);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgram)
{
    show();
    // Posted and not sent, for the same reason: the loop has to be running when the window closes.
    PostMessageW(window().window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_FALSE(IsWindow(window().window()));
}
