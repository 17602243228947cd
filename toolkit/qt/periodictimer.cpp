// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodictimer.h"

#include <QTimer>
#include <QWidget>

namespace toolkit {

// Wraps a timer that is a child of the owner's widget and is deleted with it, so nothing here may
// be called after that. It ticks only once started.
PeriodicTimer::PeriodicTimer(const Container &owner, std::string_view name, int intervalMs)
    : m_timer(new QTimer(owner.widget()))
{
    m_timer->setObjectName(QString::fromUtf8(name));
    m_timer->setInterval(intervalMs);
    m_timer->setTimerType(Qt::PreciseTimer);
}

void PeriodicTimer::start()
{
    // On a running timer this begins the interval afresh.
    m_timer->start();
}

void PeriodicTimer::stop()
{
    m_timer->stop();
}

bool PeriodicTimer::isRunning() const
{
    return m_timer->isActive();
}

void PeriodicTimer::onTick(std::function<void()> handler)
{
    // Each call adds a handler beside the earlier ones.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(handler));
}

} // namespace toolkit
