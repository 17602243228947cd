// SPDX-License-Identifier: GPL-3.0-or-later
#include "readonlytextaccessible.h"

#include <QFontMetrics>
#include <QWidget>

namespace toolkit {

// Answers a screen reader's questions about one line of text from what the subclass supplies: the
// text, its area and whether it is selected. Nothing is cached, so each answer follows the text
// shown at that moment. Offsets count QString's 16-bit units from zero.
ReadOnlyTextAccessible::ReadOnlyTextAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void *ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The base class does not offer the text interface, so without this a screen reader would not
    // find the text methods below.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadOnlyTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QString ReadOnlyTextAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return shownText();
    return QAccessibleWidget::text(kind);
}

QString ReadOnlyTextAccessible::text(int startOffset, int endOffset) const
{
    // A negative end, or one past the text, means the end of the text: for "12.5 A", 3 to -1 gives
    // "5 A".
    if (endOffset < 0 || endOffset > characterCount())
        endOffset = characterCount();
    return shownText().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyTextAccessible::characterCount() const
{
    return int(shownText().size());
}

int ReadOnlyTextAccessible::selectionCount() const
{
    return textSelected() ? 1 : 0;
}

void ReadOnlyTextAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = textSelected() ? characterCount() : 0;
}

QRect ReadOnlyTextAccessible::characterRect(int offset) const
{
    const QString text = shownText();
    if (offset < 0 || offset >= text.size())
        return {};
    const QRect area = textArea();
    const QFontMetrics metrics = widget()->fontMetrics();
    // The left edge is the width of all the text before the character, measured from where the
    // line begins.
    const QRect character(area.left() + metrics.horizontalAdvance(text.left(offset)), area.top(),
        metrics.horizontalAdvance(text.at(offset)), area.height());
    return { widget()->mapToGlobal(character.topLeft()), character.size() };
}

QString ReadOnlyTextAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace toolkit
