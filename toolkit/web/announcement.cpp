// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include "element.h"

#include <emscripten.h>

#include <string>

namespace {

// clang-format off
// A new line in the region, which a screen reader says even where its text is the same as the
// last; the lines of one event stay together until it ends.
EM_JS(void, AnnounceIn, (emscripten::EM_VAL region, const char *text), {
    const live = Emval.toValue(region);
    if (!live.gathering) {
        live.replaceChildren();
        live.gathering = true;
        queueMicrotask(() => { live.gathering = false; });
    }
    const line = document.createElement("p");
    line.textContent = UTF8ToString(text);
    live.append(line);
});
// clang-format on

} // namespace

namespace toolkit {

void Announce(const NativeElement &control, std::string_view text)
{
    const emscripten::val region
        = control.Node.call<emscripten::val>("closest", std::string("main"))
              .call<emscripten::val>("querySelector", std::string("[role=status]"));
    AnnounceIn(region.as_handle(), std::string(text).c_str());
}

} // namespace toolkit
