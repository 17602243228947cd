// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickwindow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

// Looks up the window's timer by name once, then drives it by hand, sending it timer events
// directly.
TickWindow::TickWindow()
    : m_timer1(m_window.Window().widget()->findChild<QTimer *>(QStringLiteral("Timer1")))
{
    m_window.Show();
    QCoreApplication::processEvents();
}

void TickWindow::tick()
{
    // QTimer ignores an event whose id is not its own, so the current id is read each time.
    QTimerEvent tick(m_timer1->timerId());
    QCoreApplication::sendEvent(m_timer1, &tick);
}

void TickWindow::showCorrection()
{
    const QWidget *window = m_window.Window().widget();
    // True only while the window itself is visible, hence Show in the constructor.
    if (window->findChild<QLineEdit *>(QStringLiteral("CorectAmpacity"))->isVisible())
        return;
    window->findChild<QPushButton *>(QStringLiteral("AmbCmnd"))->click();
    // The first tick after the click writes the new factor; later ones change nothing.
    tick();
    QCoreApplication::processEvents();
}
