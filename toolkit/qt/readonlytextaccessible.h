// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace toolkit {

// What a screen reader reads of a control that shows one line of text the user cannot edit: the
// text, its place on the screen, which flat review needs, and no caret. The text is one run with
// no attributes, so that a screen reader reads it whole.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadOnlyTextAccessible(QWidget *widget, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    QString text(QAccessible::Text kind) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    int selectionCount() const override;
    void selection(int, int *startOffset, int *endOffset) const override;
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    virtual QString shownText() const = 0;
    virtual QRect textArea() const = 0; // where the line begins, in the widget's coordinates
    virtual bool textSelected() const { return false; }
};

} // namespace toolkit
