// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Smoothing leaves even the stems of small letters a shade short of the full text colour, so a
// colour chosen to read aims a little above WCAG's least contrast.
constexpr double AimedContrast = LegibleContrast + 0.1;

double RelativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor &first, const QColor &second)
{
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor LegibleOn(const QColor &designed, const QColor &background)
{
    if (ContrastRatio(designed, background) >= AimedContrast)
        return designed;
    // Lightness runs from black to white through the hue, so each step reads a little better.
    const bool lighten
        = ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    const QColor hsl = designed.toHsl();
    const int farEnd = lighten ? 255 : 0;
    QColor shade = designed;
    for (int lightness = hsl.lightness();
         lightness != farEnd && ContrastRatio(shade, background) < AimedContrast;) {
        lightness += lighten ? 1 : -1;
        shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
    }
    return shade.toRgb();
}

} // namespace toolkit
