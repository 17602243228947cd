// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "contrast.h"
#include "element.h"
#include "palettewatch.h"
#include "spoken.h"

#include <charconv>
#include <string>
#include <utility>

using emscripten::val;

namespace toolkit {

namespace {

std::string Pixels(int pixels)
{
    return std::to_string(pixels) + "px";
}

// A computed colour as the browser writes it, "rgb(200, 200, 200)" or "rgba(…)". std::from_chars,
// not the scanf family, which would bring all of scanf into the page's WebAssembly.
Colour ParsedColour(std::string_view css)
{
    int channels[3] {};
    std::size_t at = css.find('(');
    for (int &channel : channels) {
        at = css.find_first_of("0123456789", at);
        if (at == std::string_view::npos)
            break;
        std::from_chars(css.data() + at, css.data() + css.size(), channel);
        at = css.find(',', at);
    }
    return { channels[0], channels[1], channels[2] };
}

} // namespace

Control::Control(const Container &parent, NativeWidget *widget, std::string_view name, Rect twips)
    : m_control(widget)
    , m_watch(parent.paletteWatch())
{
    static_cast<void>(name); // the element bears it as its id
    const int left = ToPixels(twips.Left);
    const int top = ToPixels(twips.Top);
    val style = m_control->Node["style"];
    style.set("left", Pixels(left));
    style.set("top", Pixels(top));
    style.set("width", Pixels(ToPixels(twips.Left + twips.Width) - left));
    style.set("height", Pixels(ToPixels(twips.Top + twips.Height) - top));
    // In front of the controls made before it; the page's order is the focus order instead.
    val container = parent.widget()->Node;
    style.set("zIndex", container["childElementCount"].as<int>() + 1);
    container.call<void>("append", m_control->Node);
}

Control::~Control()
{
    delete m_control;
}

void Control::setTextColour(Colour colour)
{
    m_textColour = colour;
    followDesktopPalette();
}

void Control::setAccessibleName(std::string_view name)
{
    m_control->Node.call<void>("setAttribute", std::string("aria-label"), std::string(name));
}

void Control::setAccessibleDescription(std::string_view description)
{
    m_control->Node.call<void>(
        "setAttribute", std::string("aria-description"), Spoken(description));
}

void Control::setBackgroundToScrollBarColour()
{
    m_scrollBarBackground = true;
    m_control->Node["classList"].call<void>("add", std::string("scroll-bar-ground"));
    followDesktopPalette();
}

void Control::followDesktopPalette()
{
    if (!std::exchange(m_followsPalette, true))
        m_watch->follow([this] { followDesktopPalette(); });
    NativePalette palette;
    colour(palette);
    if (palette.Text)
        m_control->Node["style"].set(
            "color", CssColour(palette.Text->Red, palette.Text->Green, palette.Text->Blue));
}

// The style sheet gives the background for the reader's colour scheme: the scroll-bar grey on a
// light page, a text field's ground on a dark one. The designed colour is kept where it reads on
// it; a forced-colours mode puts the reader's own colours over both.
void Control::colour(NativePalette &palette)
{
    const val computed = val::global("window").call<val>("getComputedStyle", m_control->Node);
    palette.Background = ParsedColour(computed["backgroundColor"].as<std::string>());
    if (m_textColour)
        palette.Text = LegibleOn(*m_textColour, palette.Background);
}

} // namespace toolkit
