// SPDX-License-Identifier: GPL-3.0-or-later
#include "wrappingbutton.h"

#include <QFocusEvent>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit {

namespace {

// A classic push button keeps its caption this far inside its edges, clear of the bevel.
constexpr int CaptionInset = 2;

} // namespace

QRect WrappingButton::captionArea() const
{
    return rect().adjusted(CaptionInset, CaptionInset, -CaptionInset, -CaptionInset);
}

QStringList WrappingButton::captionLines() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = captionArea().width();
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= width; };

    QStringList lines;
    QString line;
    // Splitting at U+0020 alone leaves every no-break space inside its word. A run of spaces
    // gives empty words, which keep the run whole within a line.
    for (const QString &word : text().split(QLatin1Char(' '))) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fits(joined)) {
            line = joined;
        } else {
            lines << line;
            line = word;
        }
        while (line.size() > 1 && !fits(line)) {
            qsizetype letters = 1;
            while (fits(line.left(letters + 1)))
                ++letters;
            lines << line.left(letters);
            line.remove(0, letters);
        }
    }
    lines << line;
    return lines;
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the bevel and the focus; the caption is drawn below, line by line.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QStringList lines = captionLines();
    const int lineHeight = fontMetrics().height();
    QRect lineRect = captionArea();
    lineRect.setTop(lineRect.top() + (lineRect.height() - int(lines.size()) * lineHeight) / 2);
    lineRect.setHeight(lineHeight);
    // Pressed, the caption moves with the button face, as on every other button of the style.
    if (isDown())
        lineRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    for (const QString &line : lines) {
        painter.drawItemText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter, palette(), isEnabled(),
            line, QPalette::ButtonText);
        lineRect.translate(0, lineHeight);
    }
}

void WrappingButton::focusInEvent(QFocusEvent *event)
{
    showThroughCovers(true);
    QPushButton::focusInEvent(event);
}

void WrappingButton::focusOutEvent(QFocusEvent *event)
{
    showThroughCovers(false);
    QPushButton::focusOutEvent(event);
}

// While shown, each control in front of the button that overlaps it, in its frame or in front of
// the frame, leaves the button's place out of what it draws and of where it takes the mouse: a
// hidden one too, so that it leaves it out once it shows. A mask changes nothing else, neither the
// stacking nor the order in which a screen reader finds the controls.
void WrappingButton::showThroughCovers(bool shown)
{
    for (QWidget *held = this; !held->isWindow(); held = held->parentWidget()) {
        QWidget *parent = held->parentWidget();
        const QRect place(mapTo(parent, QPoint(0, 0)), size());
        const QObjectList &siblings = parent->children(); // from the back to the front
        for (qsizetype at = siblings.indexOf(held) + 1; at < siblings.size(); ++at) {
            auto *cover = qobject_cast<QWidget *>(siblings[at]);
            if (!cover || cover->isWindow() || !cover->geometry().intersects(place))
                continue;
            if (shown)
                cover->setMask(QRegion(cover->rect()).subtracted(place.translated(-cover->pos())));
            else
                cover->clearMask();
        }
    }
}

} // namespace toolkit
