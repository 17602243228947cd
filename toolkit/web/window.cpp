// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "element.h"
#include "palettewatch.h"

#include <string>

using emscripten::val;

namespace toolkit {

namespace {

std::string Pixels(int twips)
{
    return std::to_string(ToPixels(twips)) + "px";
}

} // namespace

// The window is a block in the page's main landmark, placed on the browser's viewport as on a
// screen, and hidden until it is shown. Its live regions say what a press announces
// (announcement.h). The block, not the landmark, holds the controls: Orca follows a list's
// selection changing beside the focus unless both lists lie in a plain block, and so would take a
// reader moving in the size list over to the ampacity list that follows it.
Window::Window(std::string_view name, std::string_view title, Rect twips)
{
    // The page's first view (index.html), the window painted before the program was in, gives
    // way to the window itself in the same task: no frame shows both, or neither, and no id is
    // there twice when the controls look theirs up.
    val firstView = Document().call<val>("querySelector", std::string("body > main"));
    if (!firstView.isNull())
        firstView.call<void>("remove");
    m_widget = new NativeElement("div", name);
    m_watch = std::make_unique<PaletteWatch>(*m_widget);
    m_paletteWatch = m_watch.get();
    setTitle(title);
    // Placed by setLeft and setTop only: at its design place, off the edge of a small viewport,
    // the hidden window would give the page a scroll bar that narrows the screen it is placed on.
    val style = m_widget->Node["style"];
    style.set("visibility", std::string("hidden"));
    style.set("width", Pixels(twips.Width));
    style.set("height", Pixels(twips.Height));
    val announcements = Document().call<val>("createElement", std::string("div"));
    announcements.set("className", std::string("announcements spoken-only"));
    m_widget->Node.call<void>("append", announcements);
    val landmark = Document().call<val>("createElement", std::string("main"));
    landmark.call<void>("append", m_widget->Node);
    Document()["body"].call<void>("prepend", landmark);
    // A click beside the controls, on the window or a frame, leaves the focus where it was, as on
    // the desktops; a page would take it away from the control that had it.
    val window = m_widget->Node;
    m_widget->listen(window, "mousedown", [window](const val &event) {
        const std::string tag = event["target"]["tagName"].as<std::string>();
        if (event["target"].strictlyEquals(window) || tag == "FIELDSET" || tag == "LEGEND")
            event.call<void>("preventDefault");
    });
}

Window::~Window()
{
    m_watch.reset();
    m_widget->Node["parentElement"].call<void>("remove");
    delete m_widget;
}

void Window::setTitle(std::string_view title)
{
    Document().set("title", std::string(title));
}

int Window::outerWidth() const
{
    return m_widget->Node["offsetWidth"].as<int>() * TwipsPerPixel;
}

int Window::outerHeight() const
{
    return m_widget->Node["offsetHeight"].as<int>() * TwipsPerPixel;
}

void Window::setLeft(int twips)
{
    m_widget->Node["style"].set("left", Pixels(twips));
}

void Window::setTop(int twips)
{
    m_widget->Node["style"].set("top", Pixels(twips));
}

void Window::show()
{
    m_widget->Node["style"].set("visibility", std::string("visible"));
}

// The browser's viewport is the window's screen, without its scroll bar.
int ScreenWidth()
{
    return Document()["documentElement"]["clientWidth"].as<int>() * TwipsPerPixel;
}

} // namespace toolkit
