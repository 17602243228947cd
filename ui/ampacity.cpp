// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"

#include "about.h"
#include "correction.h"
#include "cycles.h"
#include "placement.h"
#include "program.h"
#include "tables.h"

namespace ui {

namespace {

toolkit::Colour ToColour(calc::Rgb rgb)
{
    return { rgb.Red, rgb.Green, rgb.Blue };
}

// An entry without the spaces that line it up in its list.
std::string_view Trimmed(std::string_view entry)
{
    const auto start = entry.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : entry.substr(start);
}

} // namespace

Ampacity::Ampacity()
    : m_window("Ampacity", calc::RacewayTitle, { 6810, 3315, 5535, 1290 })
    , Frame2(m_window, "Frame2", "Correction factors", { 2925, 0, 2490, 1185 })
    , AboutCmd(Frame2, "AboutCmd", "R e a d  M e", { 84, 840, 2070, 264 })
    , Frame1(m_window, "Frame1", "For 30°C\u00A0(86°F) Ambient Temp.", { 80, 0, 2775, 1185 })
    , ComWS(m_window, "ComWS", { 165, 825, 1275, 315 })
    , ComAM(m_window, "ComAM", { 1500, 825, 1230, 315 })
    , MaterCmnd(m_window, "MaterCmnd", calc::CopperCaption, { 165, 245, 348, 516 })
    , CondCmnd(m_window, "CondCmnd", calc::RacewayCaption, { 585, 245, 852, 516 })
    , TempCmnd(m_window, "TempCmnd", calc::InsulationCaptions[2], { 1500, 245, 1230, 516 })
    , AmbCmnd(m_window, "AmbCmnd", calc::AmbientCycle60[0].Caption, { 3015, 245, 1104, 516 })
    , NoOfWCmd(m_window, "NoOfWCmd", calc::WiresCycle[0].Caption, { 4185, 245, 900, 516 })
    , CorectAmpacity(m_window, "CorectAmpacity", "=15A (I × 1 × 1)", { 3000, 810, 2070, 315 })
    , ExitCmd(m_window, "ExitCmd", "EXIT", { 5160, 255, 200, 855 })
    , Timer1(m_window, "Timer1", 50)
    , Timer2(m_window, "Timer2", 50)
{
    for (toolkit::Control *control :
        std::initializer_list<toolkit::Control *> { &ComWS, &ComAM, &CorectAmpacity }) {
        control->setBackgroundToScrollBarColour();
        control->setTextColour(ToColour(calc::CopperColour));
    }
    ComWS.setAccessibleName("Conductor size");
    ComAM.setAccessibleName("Ampacity");
    CorectAmpacity.setAccessibleName("Corrected ampacity");
    // A button is named by its caption; what it is for is its description.
    MaterCmnd.setAccessibleDescription("Conductor material");
    CondCmnd.setAccessibleDescription("Installation");
    TempCmnd.setAccessibleDescription("Insulation rating");
    AmbCmnd.setAccessibleDescription("Ambient temperature");
    NoOfWCmd.setAccessibleDescription("Current-carrying wires");
    ExitCmd.setAccessibleDescription("Exit the program");
    AboutCmd.setAccessibleDescription("About this program");
    // Alt with a letter of the setting: the lists take plain letters as type-ahead, and the
    // desktop keeps Alt for the function keys, Tab and the space bar.
    MaterCmnd.setShortcut("Alt+M");
    CondCmnd.setShortcut("Alt+I");
    TempCmnd.setShortcut("Alt+T");
    AmbCmnd.setShortcut("Alt+A");
    NoOfWCmd.setShortcut("Alt+W");
    AboutCmd.setShortcut("Alt+R");
    ExitCmd.setShortcut("Alt+X");
    CorectAmpacity.setNoDropPointer();
    CorectAmpacity.setVisible(false);
    toolkit::SetFocusOrder({ &ComWS, &ComAM, &MaterCmnd, &CondCmnd, &TempCmnd, &AmbCmnd, &NoOfWCmd,
        &CorectAmpacity, &ExitCmd, &AboutCmd });
    Timer1.start();

    ComWS.onGotFocus([this] { ComWSGotFocus(); });
    ComAM.onGotFocus([this] { ComAMGotFocus(); });
    ComWS.onChosen([this] { SpeakShownRow(ComWS.selectedPosition()); });
    ComAM.onChosen([this] { SpeakShownRow(ComAM.selectedPosition()); });
    Timer1.onTick([this] { Timer1Tick(); });
    Timer2.onTick([this] { Timer2Tick(); });
    MaterCmnd.onClick([this] { MaterCmndClick(); });
    CondCmnd.onClick([this] { CondCmndClick(); });
    TempCmnd.onClick([this] { TempCmndClick(); });
    AmbCmnd.onClick([this] { AmbCmndClick(); });
    NoOfWCmd.onClick([this] { NoOfWCmdClick(); });
    AboutCmd.onClick([this] { AboutCmdClick(); });
    ExitCmd.onClick([this] { ExitCmdClick(); });

    Load();
}

void Ampacity::Show()
{
    m_window.show();
    // First in the focus order, the size list starts with the focus.
    ComWS.setFocus();
}

void Ampacity::Load()
{
    PlaceWindow();
    m_state = calc::CalcState {};
    for (int row = 0; row < int(calc::SizeList.size()); ++row)
        ComWS.addEntry(row, calc::SizeList[std::size_t(row)]);
    ComWS.setSelectedPosition(m_state.SizeIndex);
    FillAmpacityList();
    SpeakShownRow(ComWS.selectedPosition());
}

void Ampacity::PlaceWindow()
{
    const auto place
        = ui::PlaceWindow(m_window.outerWidth(), m_window.outerHeight(), toolkit::ScreenWidth());
    m_window.setLeft(place.Left);
    m_window.setTop(place.Top);
}

void Ampacity::FillAmpacityList()
{
    ComAM.removeAll();
    const calc::AmpacityColumn &column = calc::ColumnFor(m_state);
    m_window.setTitle(column.Title);
    for (int row = 0; row < int(column.Entries.size()); ++row)
        ComAM.addEntry(row, column.Entries[std::size_t(row)]);
    Timer1.start();
}

void Ampacity::UpdateCorrection()
{
    const std::string ampacity = ComAM.selectedText();
    CorectAmpacity.setText(calc::UpdateCorrection(m_state, ampacity));
    SpeakRow(ComWS.selectedText(), ampacity, m_state.CorrAmps);
}

// The row as the lists show it once the next tick has copied it into the other list, for a
// screen reader from the first frame, as the user chooses an entry and right after a press: a
// refilled ampacity list has no entry selected until then. The corrected ampacity is the one the
// tick will show.
void Ampacity::SpeakShownRow(int row)
{
    const calc::AmpacityColumn &column = calc::ColumnFor(m_state);
    if (row < 0 || row >= int(column.Entries.size()))
        return SpeakRow({}, {}, 0);
    const std::string_view ampacity = column.Entries[std::size_t(row)];
    SpeakRow(ComWS.entryText(row), ampacity, calc::CorrectedAmps(m_state, ampacity));
}

// A screen reader says the whole row as the arrow keys reach it, beginning with the entry of the
// list in hand: "6 AWG, 55 A" in the size list, "55 A, 6 AWG" in the ampacity list, then the
// corrected ampacity while it is shown.
void Ampacity::SpeakRow(
    std::string_view sizeEntry, std::string_view ampacityEntry, double correctedAmps)
{
    const std::string_view size = Trimmed(sizeEntry);
    const std::string_view ampacity = Trimmed(ampacityEntry);
    if (size.empty() || ampacity.empty()) {
        ComWS.setSpokenValue(size);
        ComAM.setSpokenValue(ampacity);
        return;
    }
    std::string corrected;
    if (CorectAmpacity.visible()) {
        corrected = ", corrected ";
        corrected += calc::NumberText(correctedAmps);
        corrected += " A";
    }
    std::string row;
    row.append(size).append(", ").append(ampacity).append(corrected);
    ComWS.setSpokenValue(row);
    row.assign(ampacity).append(", ").append(size).append(corrected);
    ComAM.setSpokenValue(row);
}

// Where the focus moves to the other list before a tick, the row of the list that drove goes
// across first, as its tick would have taken it: the list taking over starts from the row the
// window shows, never from one left behind, nor, just refilled, from none.
void Ampacity::ComWSGotFocus()
{
    if (Timer2.isRunning())
        Timer2Tick();
    Timer2.stop();
    Timer1.start();
}

void Ampacity::ComAMGotFocus()
{
    if (Timer1.isRunning())
        Timer1Tick();
    Timer1.stop();
    Timer2.start();
}

void Ampacity::Timer1Tick()
{
    m_state.SizeIndex = static_cast<std::int16_t>(ComWS.selectedPosition());
    if (m_state.SizeIndex >= 0)
        ComAM.setSelectedPosition(m_state.SizeIndex);
    UpdateCorrection();
}

void Ampacity::Timer2Tick()
{
    m_state.SizeIndex = static_cast<std::int16_t>(ComAM.selectedPosition());
    if (m_state.SizeIndex >= 0)
        ComWS.setSelectedPosition(m_state.SizeIndex);
    UpdateCorrection();
}

void Ampacity::MaterCmndClick()
{
    CatchUp();
    Timer2.stop();
    Timer1.stop();
    const calc::MaterialChange change = calc::ToggleMaterial(m_state, MaterCmnd.caption());
    HandBack(MaterCmnd, change.Caption);
    MaterCmnd.setCaption(change.Caption);
    CorectAmpacity.setTextColour(ToColour(change.Colour));
    if (change.Edit == calc::SizeListEdit::RemoveFirstRow)
        ComWS.removeEntry(0);
    else
        ComWS.addEntry(0, calc::SizeList[0]);
    ComWS.setTextColour(ToColour(change.Colour));
    ComAM.setTextColour(ToColour(change.Colour));
    ComWS.setSelectedPosition(change.SizeIndex);
    FillAmpacityList();
    SpeakShownRow(ComWS.selectedPosition());
}

void Ampacity::CondCmndClick()
{
    CatchUp();
    Timer2.stop();
    Timer1.stop();
    const calc::ConditionChange change = calc::ToggleCondition(m_state, CondCmnd.caption());
    HandBack(CondCmnd, change.CondCaption);
    CondCmnd.setCaption(change.CondCaption);
    NoOfWCmd.setCaption(change.WiresCaption);
    FillAmpacityList();
    SpeakShownRow(ComWS.selectedPosition());
}

void Ampacity::TempCmndClick()
{
    CatchUp();
    Timer2.stop();
    Timer1.stop();
    const calc::InsulationChange change = calc::NextInsulation(m_state);
    HandBack(TempCmnd, change.TempCaption);
    TempCmnd.setCaption(change.TempCaption);
    AmbCmnd.setCaption(change.AmbCaption);
    FillAmpacityList();
    SpeakShownRow(ComWS.selectedPosition());
}

void Ampacity::AmbCmndClick()
{
    CatchUp();
    const auto caption = calc::NextAmbient(m_state);
    HandBack(AmbCmnd, caption);
    AmbCmnd.setCaption(caption);
    CorectAmpacity.setVisible(calc::CorrectionShown(m_state));
    SpeakShownRow(ComWS.selectedPosition());
}

void Ampacity::NoOfWCmdClick()
{
    CatchUp();
    const auto caption = calc::NextWires(m_state);
    HandBack(NoOfWCmd, caption ? std::string(*caption) : NoOfWCmd.caption());
    if (caption)
        NoOfWCmd.setCaption(*caption);
    CorectAmpacity.setVisible(calc::CorrectionShown(m_state));
    SpeakShownRow(ComWS.selectedPosition());
}

// Keys typed since the last tick may have moved the list in hand: the tick that is due runs now,
// so that a press starts from the row the window shows, and says that row.
void Ampacity::CatchUp()
{
    if (Timer1.isRunning())
        Timer1Tick();
    else if (Timer2.isRunning())
        Timer2Tick();
}

// A press hands the focus back to the size list. A screen reader says the new setting first,
// then the row: as the focus comes to the list, or, where the list held it, as SpeakShownRow
// tells it again last in the handler. Both come before the captions change, which a screen
// reader would say too of the button that still had the focus.
void Ampacity::HandBack(toolkit::PushButton &button, std::string_view setting)
{
    button.tellCaption(setting);
    ComWS.setFocus();
}

void Ampacity::AboutCmdClick()
{
    toolkit::ShowInformation(m_window, AboutText(), AboutTitle);
    ComWS.setFocus();
}

void Ampacity::ExitCmdClick()
{
    toolkit::EndProgram();
}

} // namespace ui
