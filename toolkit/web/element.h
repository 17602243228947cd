// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct NativeTimer;

// An element of the page and what listens to it. Destroying it takes the element off the page and
// ends its listeners and the timers it owns.
struct NativeElement {
    NativeElement(std::string_view tag, std::string_view id);
    ~NativeElement();
    NativeElement(const NativeElement &) = delete;
    NativeElement &operator=(const NativeElement &) = delete;

    // Runs the handler at each event of the type, on this element or on target where one is given.
    void listen(std::string_view type, std::function<void()> handler);
    void listen(emscripten::val target, std::string_view type,
        std::function<void(const emscripten::val &event)> handler);

    // Gives the element the focus; false where it held it already. While a box holds the window,
    // the element takes the focus as the box closes.
    bool focus();

    emscripten::val Node;
    std::vector<std::unique_ptr<NativeTimer>> Timers; // a window's
    struct Listener;
    std::vector<std::unique_ptr<Listener>> Listeners;
};

emscripten::val Document();

// Whether the About box holds the window the element is in: the window then takes no click (the
// style sheet), no key chord and no focus, which goes to the box.
bool HeldByBox(const emscripten::val &element);

// A property of a page object, read with one call into the page, where val's operator[] and as()
// take six (the name, the read, the conversion and the releases): the timers read several a tick.
int IntProperty(const emscripten::val &object, const char *name);
bool BoolProperty(const emscripten::val &object, const char *name);
std::string StringProperty(const emscripten::val &object, const char *name);

// "rgb(128 0 0)", as CSS writes a colour.
std::string CssColour(int red, int green, int blue);

} // namespace toolkit
