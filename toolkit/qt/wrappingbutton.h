// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QStringList>

namespace toolkit {

// A push button whose caption wraps as a classic push button's does: lines break at ordinary
// spaces only, so a no-break space holds its words together; a word wider than the button breaks
// between letters; the lines are centred both ways. With the focus, it shows through the
// controls drawn in front of it (pushbutton.h).
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    QRect captionArea() const;
    QStringList captionLines() const; // the caption broken to the width of captionArea()

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showThroughCovers(bool shown);
};

} // namespace toolkit
