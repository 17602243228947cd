// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ampacity.h"

class QTimer;

// The real window, shown on whatever platform the application runs, with Timer1's ticks
// delivered as the event loop delivers them but without running the loop, so that a
// measurement holds the tick and nothing else.
class TickWindow {
public:
    TickWindow();
    void tick();
    // Makes the ambient button show the corrected ampacity, as a user's first click of it does.
    void showCorrection();

private:
    ui::Ampacity m_window;
    QTimer *m_timer1 = nullptr;
};
