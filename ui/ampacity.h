// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window. It keeps the calculator state and the controls, and has one handler per
// control event. The size list ComWS and the ampacity list ComAM always show the same row: the
// list that last got the focus drives, and every 50 ms the tick of its timer (Timer1 for ComWS,
// Timer2 for ComAM) copies its row into the other list and rewrites the corrected ampacity.
// The material, installation and insulation buttons choose the ampacity column and refill ComAM;
// the ambient and wires buttons choose the correction factors and show or hide the corrected
// ampacity. Every button hands the focus back to the size list.

#include "calcstate.h"
#include "dropdownlist.h"
#include "focusorder.h"
#include "groupframe.h"
#include "periodictimer.h"
#include "pushbutton.h"
#include "textdisplay.h"
#include "window.h"

namespace ui {

class Ampacity {
public:
    Ampacity();
    void Show();

    const calc::CalcState &State() const { return m_state; }
    const toolkit::Window &Window() const { return m_window; }

private:
    void Load();
    void PlaceWindow();
    void FillAmpacityList();
    void UpdateCorrection();
    void SpeakShownRow(int row);
    void SpeakRow(std::string_view sizeEntry, std::string_view ampacityEntry, double correctedAmps);
    void HandBack(toolkit::PushButton &button, std::string_view setting);
    void CatchUp();

    void ComWSGotFocus();
    void ComAMGotFocus();
    void Timer1Tick();
    void Timer2Tick();
    void MaterCmndClick();
    void CondCmndClick();
    void TempCmndClick();
    void AmbCmndClick();
    void NoOfWCmdClick();
    void AboutCmdClick();
    void ExitCmdClick();

    calc::CalcState m_state;

    // Controls are declared back to front: each is drawn in front of those declared before it.
    toolkit::Window m_window;
    toolkit::GroupFrame Frame2;
    toolkit::PushButton AboutCmd;
    toolkit::GroupFrame Frame1;
    toolkit::DropDownList ComWS;
    toolkit::DropDownList ComAM;
    toolkit::PushButton MaterCmnd;
    toolkit::PushButton CondCmnd;
    toolkit::PushButton TempCmnd;
    toolkit::PushButton AmbCmnd;
    toolkit::PushButton NoOfWCmd;
    toolkit::TextDisplay CorectAmpacity;
    toolkit::PushButton ExitCmd;
    toolkit::PeriodicTimer Timer1;
    toolkit::PeriodicTimer Timer2;
};

} // namespace ui
