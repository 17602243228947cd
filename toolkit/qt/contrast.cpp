// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// How far the stems of the window's 8-point letters get from the background to the text colour.
// Read from the screen, at least three pixels of every list entry reach nine tenths of the way;
// this leaves a margin below that.
constexpr double StemCoverage = 0.85;

double RelativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// The designed colour's hue in the least lightness, away from the other colour, at which the pair
// reads; the designed colour itself does not. Lightness runs from black to white through the hue,
// so each step away reads a little better, and halving the steps that remain finds the least.
template <typename Reads>
QColor ShadeAwayFrom(const QColor &designed, const QColor &other, const Reads &reads)
{
    const QColor hsl = designed.toHsl();
    const auto shade = [&hsl](int lightness) {
        return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
    };
    const bool lighten = ContrastRatio(Qt::white, other) > ContrastRatio(Qt::black, other);
    int unread = hsl.lightness();
    int read = lighten ? 255 : 0;
    while (qAbs(read - unread) > 1) {
        const int middle = (read + unread) / 2;
        (reads(shade(middle)) ? read : unread) = middle;
    }
    return shade(read);
}

} // namespace

double ContrastRatio(const QColor &first, const QColor &second)
{
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

double RenderedContrast(const QColor &text, const QColor &background)
{
    // Smoothing mixes the channels as they are stored, not as light.
    const auto stem = [](int textChannel, int backgroundChannel) {
        return qRound(backgroundChannel + StemCoverage * (textChannel - backgroundChannel));
    };
    const QColor drawn(stem(text.red(), background.red()), stem(text.green(), background.green()),
        stem(text.blue(), background.blue()));
    return ContrastRatio(drawn, background);
}

QColor LegibleOn(const QColor &designed, const QColor &background)
{
    if (RenderedContrast(designed, background) >= LegibleContrast)
        return designed;
    return ShadeAwayFrom(designed, background, [&background](const QColor &shade) {
        return RenderedContrast(shade, background) >= EnhancedContrast;
    });
}

QColor LegibleUnder(const QColor &designed, const QColor &text)
{
    if (RenderedContrast(text, designed) >= LegibleContrast)
        return designed;
    return ShadeAwayFrom(designed, text,
        [&text](const QColor &shade) { return RenderedContrast(text, shade) >= EnhancedContrast; });
}

} // namespace toolkit
