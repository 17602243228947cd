// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace toolkit {

// A line that a screen reader says at once, wherever the focus is: a notification on the
// accessibility bus, from an object of the window that is never drawn.
class Announcement : public QWidget {
    Q_OBJECT

public:
    static void Say(QWidget &window, const QString &line);
    const QString &line() const { return m_line; }

private:
    explicit Announcement(QWidget &window);
    QString m_line;
};

} // namespace toolkit
