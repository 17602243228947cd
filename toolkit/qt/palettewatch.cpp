// SPDX-License-Identifier: GPL-3.0-or-later
#include "palettewatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace toolkit {

// Filters the application's events and, when its palette changes, runs the registered callbacks in
// the order they were added.
PaletteWatch::PaletteWatch()
{
    QCoreApplication::instance()->installEventFilter(this);
}

void PaletteWatch::follow(std::function<void()> recolour)
{
    m_followers.push_back(std::move(recolour));
}

bool PaletteWatch::eventFilter(QObject *object, QEvent *event)
{
    // An application-wide filter sees other objects' events too, so the receiver is checked as
    // well.
    if (event->type() == QEvent::ApplicationPaletteChange && object == QCoreApplication::instance())
        for (const auto &recolour : m_followers)
            recolour();
    // False lets the event go on to its receiver.
    return false;
}

} // namespace toolkit
