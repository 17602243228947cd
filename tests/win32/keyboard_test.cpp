// SPDX-License-Identifier: GPL-3.0-or-later
// A person with the keyboard alone can reach and work every control.
#include "messagebox.h"
#include "shownwindow.h"

#include <string>
#include <vector>

using namespace randomrun;

// Each test starts with the window shown, both lists on their first row and the focus in the size
// list.
class KeyboardTest : public ShownWindow {
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        show();
        // The first tick selects the matching ampacity.
        clock().tick();
    }

    std::optional<Control> focus() { return window().focus(); }
    // Twelve presses are more than one full round of at most ten stops, so a control that takes
    // the focus is reached from anywhere. Nothing is pressed if it has the focus already.
    void tabTo(Control control)
    {
        for (int i = 0; i < 12 && focus() != control; ++i)
            user().press(VK_TAB);
        ASSERT_EQ(focus(), control);
    }
    std::string selectedText(Control list) { return window().entry(list, window().selected(list)); }
};

// Order starts with the control that has the focus before the first Tab and ends with it again, so
// the walk also proves that Tab wraps round.
struct FocusOrder {
    const char *Name;
    bool DisplayShown;
    std::vector<Control> Order;
};

class TabWalks : public KeyboardTest, public testing::WithParamInterface<FocusOrder> { };

TEST_P(TabWalks, TheFocusOrder)
{
    // A press of the ambient button brings up the corrected ampacity, and the focus goes back to
    // ComWS, where the walk begins.
    if (GetParam().DisplayShown)
        user().click(control(AmbCmnd));
    // The starting focus is the first entry, so the 11 stops of the shown case take 10 Tabs and
    // the 10 of the hidden case take 9.
    std::vector<std::optional<Control>> walked { focus() };
    for (std::size_t i = 1; i < GetParam().Order.size(); ++i) {
        user().press(VK_TAB);
        walked.push_back(focus());
    }
    EXPECT_EQ(walked,
        std::vector<std::optional<Control>>(GetParam().Order.begin(), GetParam().Order.end()));
}

INSTANTIATE_TEST_SUITE_P(Display, TabWalks,
    testing::Values(FocusOrder { "shown", true,
                        { ComWS, ComAM, MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd,
                            CorectAmpacity, ExitCmd, AboutCmd, ComWS } },
        // The hidden display takes no focus; the Read Me button it covers shows instead.
        FocusOrder { "hidden", false,
            { ComWS, ComAM, MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd, ExitCmd, AboutCmd,
                ComWS } }),
    [](const testing::TestParamInfo<FocusOrder> &each) { return each.param.Name; });

// From ComWS the first step back wraps to AboutCmd. The display is hidden here, so ExitCmd is
// followed by NoOfWCmd with no CorectAmpacity between.
TEST_F(KeyboardTest, ShiftTabWalksItBackwards)
{
    std::vector<std::optional<Control>> walked;
    for (int i = 0; i < 4; ++i) {
        user().press(VK_TAB, User::Shift);
        walked.push_back(focus());
    }
    EXPECT_EQ(
        walked, (std::vector<std::optional<Control>> { AboutCmd, ExitCmd, NoOfWCmd, AmbCmnd }));
}

struct KeysCase {
    const char *Name;
    Control List;
    std::vector<WORD> Keys;
    const char *Selected;
};

class ListsAnswer : public KeyboardTest, public testing::WithParamInterface<KeysCase> { };

TEST_P(ListsAnswer, ArrowsHomeAndEnd)
{
    const KeysCase &keys = GetParam();
    tabTo(keys.List);
    for (const WORD key : keys.Keys)
        user().press(key);
    EXPECT_EQ(selectedText(keys.List), keys.Selected);
    // The other list follows on the next tick.
    clock().tick();
    EXPECT_EQ(window().selected(ComWS), window().selected(ComAM));
}

// Every case starts on the first row, 14 AWG and 20 A (15A). Down in the ampacities gives the
// second row, 25 A (20A), and End then Up in the sizes gives the one before 2000 MCM, 1750 MCM.
INSTANTIATE_TEST_SUITE_P(Keys, ListsAnswer,
    testing::Values(KeysCase { "sizes_down_twice", ComWS, { VK_DOWN, VK_DOWN }, "     10 AWG" },
        KeysCase { "sizes_end", ComWS, { VK_END }, " 2000 MCM" },
        KeysCase { "sizes_end_up", ComWS, { VK_END, VK_UP }, " 1750 MCM" },
        KeysCase { "sizes_end_home", ComWS, { VK_END, VK_HOME }, "     14 AWG" },
        KeysCase { "sizes_up_at_the_top_stays", ComWS, { VK_UP }, "     14 AWG" },
        KeysCase { "ampacities_end", ComAM, { VK_END }, "  560 A" },
        KeysCase { "ampacities_down", ComAM, { VK_DOWN }, "   25 A (20A)" }),
    [](const testing::TestParamInfo<KeysCase> &each) { return each.param.Name; });

struct TypedCase {
    const char *Name;
    Control List;
    std::wstring Typed;
    const char *Selected;
};

class TypeAhead : public KeyboardTest, public testing::WithParamInterface<TypedCase> { };

TEST_P(TypeAhead, LooksPastTheLeadingSpaces)
{
    tabTo(GetParam().List);
    user().type(GetParam().Typed);
    EXPECT_EQ(selectedText(GetParam().List), GetParam().Selected);
}

// The search starts below the selected row, so a single 1 passes over 14 AWG and finds 12 AWG.
// Characters typed in a row are matched together: 1 then 0 finds 10 AWG, even with a Backspace
// between. No match leaves the selection alone.
INSTANTIATE_TEST_SUITE_P(Typed, TypeAhead,
    testing::Values(TypedCase { "sizes_6", ComWS, L"6", "       6 AWG" },
        TypedCase { "sizes_1_moves_on_from_14_AWG", ComWS, L"1", "     12 AWG" },
        TypedCase { "sizes_25", ComWS, L"25", "   250 MCM" },
        TypedCase { "sizes_1_slash", ComWS, L"1/", "   1/0 AWG" },
        TypedCase { "sizes_2000", ComWS, L"2000", " 2000 MCM" },
        // Backspace types no character: the type-ahead goes on past it.
        TypedCase { "sizes_backspace_6", ComWS, L"\b6", "       6 AWG" },
        TypedCase { "sizes_1_backspace_0", ComWS, L"1\b0", "     10 AWG" },
        TypedCase { "sizes_no_match_stays", ComWS, L"x", "     14 AWG" },
        TypedCase { "ampacities_55", ComAM, L"55", "   55 A" },
        TypedCase { "ampacities_1", ComAM, L"1", "  110 A" }),
    [](const testing::TestParamInfo<TypedCase> &each) { return each.param.Name; });

// Selected is a row counted from zero: one Down gives 1, and End in the ampacities gives 24, the
// last of 25 rows.
struct DropDownCase {
    const char *Name;
    Control List;
    std::vector<std::pair<WORD, int>> Keys; // a key and User's modifiers
    int Selected;
    bool DroppedDown;
};

class DroppedDownList : public KeyboardTest, public testing::WithParamInterface<DropDownCase> { };

TEST_P(DroppedDownList, AnswersKeys)
{
    tabTo(GetParam().List);
    for (const auto &[key, modifiers] : GetParam().Keys)
        user().press(key, modifiers);
    // The choice and the open state are checked apart, because a key may change one without the
    // other: F4 then Down leaves row 1 chosen with the list still open.
    EXPECT_EQ(window().selected(GetParam().List), GetParam().Selected);
    EXPECT_EQ(window().droppedDown(GetParam().List), GetParam().DroppedDown);
}

// As Windows' drop-down lists do, the arrows choose as they move the highlight, and Escape closes
// the list with the choice made.
INSTANTIATE_TEST_SUITE_P(Keys, DroppedDownList,
    testing::Values(DropDownCase { "F4_opens_the_list", ComWS, { { VK_F4, 0 } }, 0, true },
        DropDownCase { "Alt_Down_opens_the_list", ComWS, { { VK_DOWN, User::Alt } }, 0, true },
        DropDownCase {
            "arrows_choose_as_they_move", ComWS, { { VK_F4, 0 }, { VK_DOWN, 0 } }, 1, true },
        DropDownCase { "F4_closes_with_the_choice", ComWS,
            { { VK_F4, 0 }, { VK_DOWN, 0 }, { VK_F4, 0 } }, 1, false },
        DropDownCase { "Escape_closes_with_the_choice", ComWS,
            { { VK_F4, 0 }, { VK_DOWN, 0 }, { VK_ESCAPE, 0 } }, 1, false },
        DropDownCase { "Return_closes_with_the_choice", ComWS,
            { { VK_F4, 0 }, { VK_DOWN, 0 }, { VK_DOWN, 0 }, { VK_RETURN, 0 } }, 2, false },
        DropDownCase { "ampacities_End_then_Return", ComAM,
            { { VK_F4, 0 }, { VK_END, 0 }, { VK_RETURN, 0 } }, 24, false }),
    [](const testing::TestParamInfo<DropDownCase> &each) { return each.param.Name; });

struct ButtonCase {
    const char *Name;
    Control Button;
    const char *Caption;
};

class KeyPresses : public KeyboardTest,
                   public testing::WithParamInterface<std::tuple<ButtonCase, WORD>> { };

// The space bar presses the button with the focus, and so does Enter, as in Windows' dialogs.
TEST_P(KeyPresses, TheFocusedButton)
{
    const auto &[button, key] = GetParam();
    tabTo(button.Button);
    user().press(key);
    EXPECT_EQ(window().text(button.Button), button.Caption);
    // A press hands the focus on to the size list, so a second key would go there and not to the
    // button.
    EXPECT_EQ(focus(), ComWS);
}

// Five buttons by two keys make ten tests. The key is part of the name, as in material_Space,
// because googletest needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Buttons, KeyPresses,
    testing::Combine(testing::Values(ButtonCase { "material", MaterCmnd, "AL" },
                         ButtonCase { "installation", CondCmnd, "Free Air" },
                         ButtonCase { "insulation", TempCmnd, "Insulation 75°C\u00A0(167°F)" },
                         ButtonCase { "ambient", AmbCmnd, "Ambient 35°C\u00A0(95°F)" },
                         ButtonCase { "wires", NoOfWCmd, "Wires\u00A0# 4-6" }),
        testing::Values(WORD(VK_SPACE), WORD(VK_RETURN))),
    [](const testing::TestParamInfo<std::tuple<ButtonCase, WORD>> &each) {
        return std::string(std::get<0>(each.param).Name)
            + (std::get<1>(each.param) == VK_SPACE ? "_Space" : "_Enter");
    });

TEST_F(KeyboardTest, ReadMeOpensAndClosesFromTheKeyboard)
{
    tabTo(AboutCmd);
    // The answer must stand before the key is pressed, because the box opens and is closed during
    // that press.
    const BoxAnswer answer(BoxAnswer::Close::Escape);
    user().press(VK_SPACE);
    ASSERT_TRUE(answer.seen());
    EXPECT_EQ(answer.seen()->Title, "About Velmorin");
    EXPECT_TRUE(user().waitFor([this] { return focus() == ComWS; }));
}

TEST_F(KeyboardTest, ExitFromTheKeyboard)
{
    tabTo(ExitCmd);
    // send() leaves the key for runEventLoop() to deliver, so the program's own end of the loop
    // gives the exit code.
    User::send(VK_SPACE);
    EXPECT_EQ(runEventLoop(), 0);
}

// The number of captions is also the number of presses. A letter's virtual-key code is its capital
// in ASCII, so 'M' can stand as Letter.
struct ChordCase {
    const char *Name;
    WORD Letter;
    Control Button;
    std::vector<std::string> Captions; // after the first press and after the second
};

class AltChord : public KeyboardTest,
                 public testing::WithParamInterface<std::tuple<ChordCase, Control>> { };

// Alt with a letter presses a button as a click does, wherever the focus is in the window, and
// again after its caption has changed; the focus goes back to the size list.
TEST_P(AltChord, PressesItsButtonFromEitherList)
{
    const auto &[chord, list] = GetParam();
    tabTo(list);
    // Down moves off 14 AWG, which aluminium takes out of the size list; 12 AWG is there for both
    // materials and so can stay selected. From ComAM, the tick brings the sizes to the same row.
    user().press(VK_DOWN);
    clock().tick();
    ASSERT_EQ(selectedText(ComWS), "     12 AWG");
    // Only the first press comes from the list under test: it moves the focus to ComWS, and the
    // second starts there.
    for (const std::string &caption : chord.Captions) {
        user().press(chord.Letter, User::Alt);
        EXPECT_EQ(window().text(chord.Button), caption);
        EXPECT_EQ(focus(), ComWS);
    }
    // The letter went to the button, not to the list's type-ahead: the size stays.
    EXPECT_EQ(selectedText(ComWS), "     12 AWG");
}

INSTANTIATE_TEST_SUITE_P(Chords, AltChord,
    testing::Combine(
        testing::Values(ChordCase { "material", 'M', MaterCmnd, { "AL", "CU" } },
            ChordCase { "installation", 'I', CondCmnd, { "Free Air", "Raceway or\u00A0Cable" } },
            ChordCase { "insulation", 'T', TempCmnd,
                { "Insulation 75°C\u00A0(167°F)", "Insulation 90°C\u00A0(194°F)" } },
            ChordCase { "ambient", 'A', AmbCmnd,
                { "Ambient 35°C\u00A0(95°F)", "Ambient 40°C\u00A0(104°F)" } },
            ChordCase { "wires", 'W', NoOfWCmd, { "Wires\u00A0# 4-6", "Wires\u00A0# 7-9" } }),
        testing::Values(ComWS, ComAM)),
    [](const testing::TestParamInfo<std::tuple<ChordCase, Control>> &each) {
        return std::string(std::get<0>(each.param).Name) + "_from_"
            + ControlNames[std::get<1>(each.param)];
    });

TEST_F(KeyboardTest, AltROpensReadMeFromTheAmpacityList)
{
    // The focus starts in ComAM, so the checks at the end pass only if closing the box takes it to
    // ComWS.
    tabTo(ComAM);
    const BoxAnswer answer(BoxAnswer::Close::Enter);
    user().press('R', User::Alt);
    ASSERT_TRUE(answer.seen());
    EXPECT_EQ(answer.seen()->Title, "About Velmorin");
    EXPECT_TRUE(user().waitFor([this] { return focus() == ComWS; }));
    expectFocusAndDriver(ComWS, ComWS);
}

TEST_F(KeyboardTest, AltXEndsTheProgram)
{
    tabTo(ComAM);
    // Sent and left to the loop, as in ExitFromTheKeyboard, but with the focus in a list and not
    // on the button.
    User::send('X', User::Alt);
    EXPECT_EQ(runEventLoop(), 0);
}
