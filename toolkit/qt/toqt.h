// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include "twips.h"

#include <string_view>

namespace toolkit {

// Bridges the toolkit's values to Qt's: UTF-8 text is converted by its given length, so it needs
// no terminator, and colour channels pass unchanged.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor ToQColor(Colour colour)
{
    return { colour.Red, colour.Green, colour.Blue };
}

} // namespace toolkit
