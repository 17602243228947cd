// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace toolkit {

// WCAG 2's least contrast for body text (level AA), and its enhanced contrast (level AAA).
inline constexpr double LegibleContrast = 4.5;
inline constexpr double EnhancedContrast = 7;

// WCAG 2's contrast ratio of two colours: 1 for the same luminance, 21 for black on white.
double ContrastRatio(const QColor &first, const QColor &second);

// The contrast of the window's small text as the screen shows it: smoothing leaves the stems of
// its letters short of the full text colour.
double RenderedContrast(const QColor &text, const QColor &background);

// The designed text colour where its text reads on the background at the least contrast;
// otherwise the same hue, lightened on a dark background or darkened on a light one until its
// text reads at the enhanced contrast.
QColor LegibleOn(const QColor &designed, const QColor &background);

// The same for a designed background under text of a given colour: kept where the text reads
// on it, otherwise deepened or paled until the text reads at the enhanced contrast.
QColor LegibleUnder(const QColor &designed, const QColor &text);

} // namespace toolkit
