// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include "qtrelease.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace toolkit {

#if TOOLKIT_QT_ANNOUNCES

void Announce(QWidget &widget, const QString &line)
{
    QAccessibleAnnouncementEvent event(&widget, line);
    QAccessible::updateAccessibility(&event);
}

// Of a control without the focus, the screen reader reads the value when it comes to it.
void TellValue(QWidget &control, const QString &value)
{
    if (control.hasFocus())
        Announce(control, value);
}

#else

// Qt before 6.8 cannot announce. A screen reader says a notification as it is shown, by its name,
// so the window has one that is never drawn.
namespace {

class Notification : public QWidget {
public:
    using QWidget::QWidget;
    QString line;
};

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Notification *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Notification *>(widget())->line;
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *AccessibleNotification(const QString &, QObject *object)
{
    if (auto *notification = dynamic_cast<Notification *>(object))
        return new NotificationAccessible(notification);
    return nullptr;
}

} // namespace

void Announce(QWidget &widget, const QString &line)
{
    QWidget &window = *widget.window();
    const QString name = QStringLiteral("Announcement");
    auto *notification = static_cast<Notification *>(
        window.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly));
    if (!notification) {
        // Before the widget exists: Qt keeps the accessible interface it first made for one.
        QAccessible::installFactory(AccessibleNotification);
        notification = new Notification(&window);
        notification->setObjectName(name);
        notification->hide();
    }
    notification->line = line;
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// Orca 43 speaks text put into the control with the focus when it is the selected text. Told of
// the old text's removal as well, it would first say "Selection deleted" at every step.
void TellValue(QWidget &control, const QString &value)
{
    QAccessibleTextInsertEvent event(&control, 0, value);
    QAccessible::updateAccessibility(&event);
}

#endif

} // namespace toolkit
