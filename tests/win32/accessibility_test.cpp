// SPDX-License-Identifier: GPL-3.0-or-later
// What the window asks Windows to tell a screen reader: each control's name, what each button is
// for and its key, the row each list says, and each new setting at a press.
#include "shownwindow.h"
#include "spokenrequests.h"

#include <algorithm>
#include <string>

using namespace randomrun;
using toolkit::AccessibleProperty;

class AccessibilityTest : public ShownWindow {
protected:
    void SetUp() override
    {
        Requests() = {};
        ShownWindow::SetUp();
    }
    std::string said(Control control, AccessibleProperty property) const
    {
        return Requests().annotation(this->control(control), property);
    }
    std::string name(Control control) const { return said(control, AccessibleProperty::Name); }
    std::string value(Control list) const { return said(list, AccessibleProperty::Value); }
};

struct Described {
    Control Button;
    const char *Name;
    const char *Description;
    const char *Keys;
};

class ButtonsSay : public AccessibilityTest, public testing::WithParamInterface<Described> { };

// A button is named by its caption as spoken, so that speech control finds it by what the user
// sees; what it is for is its description.
TEST_P(ButtonsSay, TheirCaptionPurposeAndKey)
{
    const Described &button = GetParam();
    EXPECT_EQ(name(button.Button), button.Name);
    EXPECT_EQ(said(button.Button, AccessibleProperty::Description), button.Description);
    EXPECT_EQ(said(button.Button, AccessibleProperty::KeyboardShortcut), button.Keys);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsSay,
    testing::Values(Described { MaterCmnd, "CU", "Conductor material", "Alt+M" },
        Described { CondCmnd, "Raceway or Cable", "Installation", "Alt+I" },
        Described { TempCmnd, "Insulation 60°C (140°F)", "Insulation rating", "Alt+T" },
        Described { AmbCmnd, "Ambient 30°C (86°F)", "Ambient temperature", "Alt+A" },
        Described { NoOfWCmd, "Wires # 1-3", "Current-carrying wires", "Alt+W" },
        Described { ExitCmd, "EXIT", "Exit the program", "Alt+X" },
        Described { AboutCmd, "Read Me", "About this program", "Alt+R" }),
    [](const testing::TestParamInfo<Described> &each) {
        return std::string(ControlNames[each.param.Button]);
    });

TEST_F(AccessibilityTest, ListsAndDisplayAreNamed)
{
    EXPECT_EQ(name(ComWS), "Conductor size");
    EXPECT_EQ(name(ComAM), "Ampacity");
    EXPECT_EQ(name(CorectAmpacity), "Corrected ampacity");
}

TEST_F(AccessibilityTest, NameFollowsTheCaption)
{
    show();
    user().click(control(MaterCmnd));
    user().click(control(CondCmnd));
    EXPECT_EQ(name(MaterCmnd), "AL");
    EXPECT_EQ(name(CondCmnd), "Free Air");
    EXPECT_EQ(name(NoOfWCmd), "1 Wire");
}

// Each list says the whole row, its own entry first, from the first frame on.
TEST_F(AccessibilityTest, ListsSayTheWholeRow)
{
    EXPECT_EQ(value(ComWS), "14 AWG, 20 A (15A)");
    EXPECT_EQ(value(ComAM), "20 A (15A), 14 AWG");
    show();
    for (int i = 0; i < 4; ++i)
        user().press(VK_DOWN);
    EXPECT_EQ(value(ComWS), "6 AWG, 55 A");
    clock().tick();
    EXPECT_EQ(value(ComAM), "55 A, 6 AWG");
    // Told at each new row.
    EXPECT_GE(std::ranges::count(Requests().ValueChanges, control(ComWS)), 4);
}

// The row said is the row shown, as aluminium takes 14 AWG out of the size list and copper puts
// it back.
TEST_F(AccessibilityTest, RowSaidIsTheRowShownForEitherMaterial)
{
    const auto entry = [this](Control list, int row) {
        const std::string text = window().entry(list, row);
        return text.substr(text.find_first_not_of(' '));
    };
    show();
    user().press(VK_DOWN);
    user().press(VK_DOWN);
    clock().tick();
    for (const std::string material : { "AL", "CU" }) {
        SCOPED_TRACE(material);
        user().click(control(MaterCmnd));
        clock().tick();
        ASSERT_EQ(window().text(MaterCmnd), material);
        const int row = window().selected(ComWS);
        ASSERT_GE(row, 0);
        EXPECT_EQ(value(ComWS), entry(ComWS, row) + ", " + entry(ComAM, row));
        EXPECT_EQ(value(ComAM), entry(ComAM, row) + ", " + entry(ComWS, row));
    }
}

TEST_F(AccessibilityTest, RowTellsTheCorrectedAmpacityWhileShown)
{
    show();
    for (int i = 0; i < 4; ++i)
        user().press(VK_DOWN);
    clock().tick();
    user().click(control(AmbCmnd));
    EXPECT_EQ(value(ComWS), "6 AWG, 55 A, corrected 50.05 A");
    EXPECT_EQ(value(ComAM), "55 A, 6 AWG, corrected 50.05 A");
}

// A press by the key chord leaves the focus in the list, so the screen reader is told the new
// setting as a line of its own, and the row again.
TEST_F(AccessibilityTest, ChordAnnouncesTheNewSetting)
{
    show();
    clock().tick();
    const std::size_t changes = Requests().ValueChanges.size();
    user().press('A', User::Alt);
    ASSERT_EQ(Requests().Announcements.size(), 1u);
    EXPECT_EQ(Requests().Announcements[0].first, control(AmbCmnd));
    EXPECT_EQ(Requests().Announcements[0].second, "Ambient 35°C (95°F)");
    EXPECT_NE(std::find(Requests().ValueChanges.begin() + std::ptrdiff_t(changes),
                  Requests().ValueChanges.end(), control(ComWS)),
        Requests().ValueChanges.end());
    EXPECT_EQ(value(ComWS), "14 AWG, 20 A (15A), corrected 18.2 A");
}
