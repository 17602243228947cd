// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QStringList>

namespace toolkit {

// Starts from Qt's default font and sets family, size, weight and style itself, so that the
// desktop's choices for these do not show; the window's font is a bold copy.
QFont ControlFont()
{
    QFont font;
    font.setFamilies(
        QStringList { QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont WindowFont()
{
    QFont font = ControlFont();
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace toolkit
