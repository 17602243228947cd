// SPDX-License-Identifier: GPL-3.0-or-later
#include "palettewatch.h"

#include "element.h"

#include <string>

using emscripten::val;

namespace toolkit {

// Passes a change in either media query on to the followers, in the order they joined. The
// listeners capture this, so the watch must stay where it is while they can fire.
PaletteWatch::PaletteWatch(NativeElement &window)
{
    for (const char *query : { "(prefers-color-scheme: dark)", "(forced-colors: active)" }) {
        const val media = val::global("window").call<val>("matchMedia", std::string(query));
        window.listen(media, "change", [this](const val &) {
            for (const auto &recolour : m_followers)
                recolour();
        });
    }
}

void PaletteWatch::follow(std::function<void()> recolour)
{
    m_followers.push_back(std::move(recolour));
}

} // namespace toolkit
