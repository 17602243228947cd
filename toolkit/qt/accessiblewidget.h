// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

namespace toolkit {

// A new widget of the kind Widget, which a screen reader reads through Interface. Qt keeps the
// accessible interface it first made for a widget, so the factory is installed before the first
// widget of its kind exists. Qt asks the factory installed last first, so ours comes before its
// own; a factory installed again stays where it is.
template <typename Widget, typename Interface> Widget *NewAccessibleWidget(QWidget *parent)
{
    QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
        auto *widget = dynamic_cast<Widget *>(object);
        return widget ? new Interface(widget) : nullptr;
    });
    return new Widget(parent);
}

} // namespace toolkit
