// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropdownstyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace toolkit {

int DropDownStyle::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
}

QRect DropDownStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
    SubControl sub, const QWidget *widget) const
{
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, sub, widget);
    constexpr int frame = 2;
    constexpr int arrow = 14;
    const QRect box = option->rect;
    const QRect part = sub == SC_ComboBoxArrow
        ? QRect(box.right() + 1 - frame - arrow, box.top() + frame, arrow, box.height() - 2 * frame)
        : box.adjusted(frame, frame, -frame - arrow, -frame);
    return visualRect(option->direction, box, part);
}

// The highlight marks the chosen entry of the dropped-down list; the focus frame that Fusion
// draws over it as well would tint the entry's text toward the highlight.
void DropDownStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect || !qobject_cast<const QAbstractItemView *>(widget))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// The closed list's field is plain, in the list's background colour, as the dropped-down
// entries are; a style's shaded button face would leave parts of it too light or too dark for
// the entry's colour.
void DropDownStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
    QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox)
        painter->fillRect(subControlRect(control, option, SC_ComboBoxEditField, widget),
            option->palette.button());
}

// The closed list draws its entry in the entry's own colour, as the drop-down does; Qt draws
// that label in the button-text colour.
void DropDownStyle::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const auto *list = qobject_cast<const QComboBox *>(widget);
    if (element != CE_ComboBoxLabel || !list || list->currentIndex() < 0)
        return QProxyStyle::drawControl(element, option, painter, widget);
    QStyleOptionComboBox label = *qstyleoption_cast<const QStyleOptionComboBox *>(option);
    label.palette.setColor(
        QPalette::ButtonText, list->currentData(Qt::ForegroundRole).value<QColor>());
    QProxyStyle::drawControl(element, &label, painter, widget);
}

} // namespace toolkit
