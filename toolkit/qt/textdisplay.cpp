// SPDX-License-Identifier: GPL-3.0-or-later
#include "textdisplay.h"

#include "accessiblewidget.h"
#include "readonlytextaccessible.h"
#include "toqt.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace toolkit {

namespace {

// A text the user reads but cannot edit. Reached with the tab key, a line edit selects its text
// for typing over it, and a screen reader would read the selection instead of the text.
class ReadOnlyLine : public QLineEdit {
public:
    explicit ReadOnlyLine(QWidget *parent)
        : QLineEdit(parent)
    {
        setReadOnly(true);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselecting);
    }
};

// The display is read as the text it shows, whole.
class TextDisplayAccessible : public ReadOnlyTextAccessible {
public:
    explicit TextDisplayAccessible(QLineEdit *display)
        : ReadOnlyTextAccessible(display, QAccessible::EditableText)
    {
    }

protected:
    QString shownText() const override { return display()->text(); }
    QRect textArea() const override
    {
        // A line edit keeps its text two pixels inside its frame.
        return display()
            ->contentsRect()
            .marginsRemoved(display()->textMargins())
            .adjusted(2, 0, -2, 0);
    }

private:
    QLineEdit *display() const { return static_cast<QLineEdit *>(widget()); }
};

ReadOnlyLine *Display(QWidget *widget)
{
    return static_cast<ReadOnlyLine *>(widget);
}

} // namespace

TextDisplay::TextDisplay(
    const Container &parent, std::string_view name, std::string_view text, Rect twips)
    : Control(parent, NewAccessibleWidget<ReadOnlyLine, TextDisplayAccessible>(parent.widget()),
        name, twips)
{
    // Given only now, the text is shaped once, in the control's own font: given to the
    // constructor, it would first be shaped in the window's bold font, which it never shows.
    Display(widget())->setText(ToQString(text));
}

void TextDisplay::setText(std::string_view text)
{
    // The window rewrites its text on every tick, mostly with the text it already shows; that
    // one is left alone, so the tick costs no line-edit update, accessibility event or repaint.
    auto *display = Display(widget());
    if (!QAnyStringView::equal(display->text(), QUtf8StringView(text)))
        display->setText(ToQString(text));
}

void TextDisplay::setVisible(bool visible)
{
    Display(widget())->setVisible(visible);
}

bool TextDisplay::visible() const
{
    return !Display(widget())->isHidden();
}

void TextDisplay::setNoDropPointer()
{
    Display(widget())->setCursor(Qt::ForbiddenCursor);
}

} // namespace toolkit
