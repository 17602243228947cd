// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include "element.h"

#include <emscripten.h>

#include <string>

namespace {

// clang-format off
// A new line, which a screen reader says even where its text is the same as the last; the lines
// of one event stay together until it ends. Each line is a live region of its own, a plain block
// with aria-live, and the lines' holder none: Orca 48 passes over a line added within a tenth of a
// second of another unless it is such a region, and says a region within another twice.
EM_JS(void, AnnounceIn, (emscripten::EM_VAL holder, const char *text), {
    const lines = Emval.toValue(holder);
    if (!lines.gathering) {
        lines.replaceChildren();
        lines.gathering = true;
        queueMicrotask(() => { lines.gathering = false; });
    }
    const line = document.createElement("div");
    line.setAttribute("aria-live", "polite");
    line.textContent = UTF8ToString(text);
    lines.append(line);
});
// clang-format on

} // namespace

namespace toolkit {

void Announce(const NativeElement &control, std::string_view text)
{
    const emscripten::val holder
        = control.Node.call<emscripten::val>("closest", std::string("main"))
              .call<emscripten::val>("querySelector", std::string(".announcements"));
    AnnounceIn(holder.as_handle(), std::string(text).c_str());
}

} // namespace toolkit
