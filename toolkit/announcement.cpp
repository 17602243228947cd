// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include <QAccessibleWidget>

namespace toolkit {

namespace {

// Orca says a notification as it is shown, by its name.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Announcement *>(widget())->line();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *AccessibleAnnouncement(const QString &, QObject *object)
{
    if (auto *announcement = dynamic_cast<Announcement *>(object))
        return new AnnouncementAccessible(announcement);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget &window)
    : QWidget(&window)
{
    hide();
}

void Announcement::Say(QWidget &window, const QString &line)
{
    auto *announcement = window.findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement) {
        // Before the widget exists: Qt keeps the accessible interface it first made for one.
        QAccessible::installFactory(AccessibleAnnouncement);
        announcement = new Announcement(window);
    }
    announcement->m_line = line;
    // Shown to the screen reader only: a notification that appears is said.
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace toolkit
