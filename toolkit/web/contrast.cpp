// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// How far the stems of the window's 11 px letters get from the background to the text colour.
// WebKit places glyphs at fractions of a pixel: read from the screen, the corrected ampacity's
// stems reach 99 % of the way in WebKitGTK; this leaves a margin below that.
constexpr double StemCoverage = 0.95;

double RelativeLuminance(Colour colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red) + 0.7152 * linear(colour.Green)
        + 0.0722 * linear(colour.Blue);
}

// The colour a share of the way from one colour to another: 0 is the first, 1 the second.
Colour Towards(Colour from, Colour to, double share)
{
    const auto channel = [share](int first, int second) {
        return static_cast<int>(std::lround(first + share * (second - first)));
    };
    return { channel(from.Red, to.Red), channel(from.Green, to.Green),
        channel(from.Blue, to.Blue) };
}

// The contrast of the window's small text as the screen shows it: smoothing leaves the stems of
// its letters short of the full text colour, mixing the channels as they are stored.
double RenderedContrast(Colour text, Colour background)
{
    return ContrastRatio(Towards(background, text, StemCoverage), background);
}

} // namespace

double ContrastRatio(Colour first, Colour second)
{
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

Colour LegibleOn(Colour designed, Colour background)
{
    if (ContrastRatio(designed, background) >= LegibleContrast)
        return designed;
    // Mixed with white on a dark background, with black on a light one: the hue stays, and
    // halving the share that remains finds the least mix that reads.
    const Colour white { 255, 255, 255 };
    const Colour black { 0, 0, 0 };
    const Colour away
        = ContrastRatio(white, background) > ContrastRatio(black, background) ? white : black;
    double unread = 0;
    double read = 1;
    while (read - unread > 1.0 / 512) {
        const double middle = (read + unread) / 2;
        (RenderedContrast(Towards(designed, away, middle), background) >= EnhancedContrast ? read
                                                                                           : unread)
            = middle;
    }
    return Towards(designed, away, read);
}

} // namespace toolkit
