// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <vector>

namespace toolkit {

struct NativeElement;

// Tells the window's coloured controls when the reader switches between a light and a dark colour
// scheme, or turns forced colours (high contrast) on or off.
class PaletteWatch {
public:
    explicit PaletteWatch(NativeElement &window);
    void follow(std::function<void()> recolour);

private:
    std::vector<std::function<void()>> m_followers;
};

} // namespace toolkit
