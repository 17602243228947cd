// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "accessiblewidget.h"
#include "announcement.h"
#include "spoken.h"
#include "toqt.h"
#include "wrappingbutton.h"

#include <QAccessibleWidget>
#include <QKeySequence>

namespace toolkit {

namespace {

// A button as Qt's own accessible button, but named by its caption as spoken, so that a new
// caption raises the one name event that Qt raises for a new text.
class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return ToQString(Spoken(button()->text().toStdString()));
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }
    // In the form AT-SPI gives key bindings, "mnemonic;key path;accelerator", where Orca reads
    // the accelerator: "Alt+M" is ";;<Alt>m".
    QStringList keyBindingsForAction(const QString &action) const override
    {
        const QKeySequence keys = button()->shortcut();
        if (action != pressAction() || keys.isEmpty())
            return {};
        QStringList parts = keys.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
        QString accelerator = parts.takeLast().toLower();
        for (const QString &modifier : parts)
            accelerator.prepend(QLatin1Char('<') + modifier + QLatin1Char('>'));
        return { QStringLiteral(";;") + accelerator };
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

WrappingButton *Button(QWidget *widget)
{
    return static_cast<WrappingButton *>(widget);
}

} // namespace

PushButton::PushButton(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent, NewAccessibleWidget<WrappingButton, PushButtonAccessible>(parent.widget()),
        name, twips)
{
    setCaption(caption);
}

std::string PushButton::caption() const
{
    return Button(widget())->text().toStdString();
}

void PushButton::setCaption(std::string_view caption)
{
    // A new text gives the button its mnemonic as its shortcut, none for our captions.
    auto *button = Button(widget());
    const QKeySequence shortcut = button->shortcut();
    button->setText(ToQString(caption));
    button->setShortcut(shortcut);
}

void PushButton::setShortcut(std::string_view keys)
{
    Button(widget())->setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
}

void PushButton::tellCaption(std::string_view caption)
{
    Announce(*Button(widget()), ToQString(Spoken(caption)));
}

void PushButton::onClick(std::function<void()> handler)
{
    QObject::connect(Button(widget()), &QPushButton::clicked, widget(), std::move(handler));
}

} // namespace toolkit
