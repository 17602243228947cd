// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace toolkit {

// WCAG 2's least contrast for body text (level AA).
inline constexpr double LegibleContrast = 4.5;

// WCAG 2's contrast ratio of two colours: 1 for the same luminance, 21 for black on white.
double ContrastRatio(const QColor &first, const QColor &second);

// The designed colour where it reads on the background, a little above the least contrast;
// otherwise the same hue, lightened on a dark background or darkened on a light one, just far
// enough to read so.
QColor LegibleOn(const QColor &designed, const QColor &background);

} // namespace toolkit
