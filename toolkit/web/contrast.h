// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

namespace toolkit {

// WCAG 2's least contrast for body text (level AA), and its enhanced contrast (level AAA).
inline constexpr double LegibleContrast = 4.5;
inline constexpr double EnhancedContrast = 7;

// WCAG 2's contrast ratio of two colours: 1 for the same luminance, 21 for black on white.
double ContrastRatio(Colour first, Colour second);

// The designed text colour where it reads on the background at the least contrast; otherwise the
// same hue, lightened on a dark background or darkened on a light one, until its small text reads
// at the enhanced contrast as the screen shows it.
Colour LegibleOn(Colour designed, Colour background);

} // namespace toolkit
