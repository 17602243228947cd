// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "announcement.h"
#include "element.h"
#include "spoken.h"

#include <algorithm>
#include <string>

using emscripten::val;

namespace toolkit {

PushButton::PushButton(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(parent, new NativeElement("button", name), name, twips)
{
    widget()->Node.set("type", std::string("button"));
    setCaption(caption);
}

std::string PushButton::caption() const
{
    return widget()->Node["textContent"].as<std::string>();
}

// A caption wraps only at its plain spaces, as on the desktops: each word is kept whole where it
// fits the button, and one that is wider than the button, as "EXIT" is, is stacked letter by
// letter.
void PushButton::setCaption(std::string_view caption)
{
    val button = widget()->Node;
    button.call<void>("replaceChildren");
    for (std::size_t start = 0; start <= caption.size();) {
        const std::size_t end = std::min(caption.find(' ', start), caption.size());
        if (start > 0)
            button.call<void>("append", std::string(" "));
        if (end > start) {
            val word = Document().call<val>("createElement", std::string("span"));
            word.set("className", std::string("word"));
            word.set("textContent", std::string(caption.substr(start, end - start)));
            button.call<void>("append", word);
        }
        start = end + 1;
    }
    setAccessibleName(Spoken(caption));
}

void PushButton::onClick(std::function<void()> handler)
{
    widget()->listen("click", std::move(handler));
}

// The page takes Alt with the letter wherever the focus is in it, unless a box holds the window; a
// browser that keeps the chord for itself never passes it on.
void PushButton::setShortcut(std::string_view keys)
{
    widget()->Node.call<void>("setAttribute", std::string("aria-keyshortcuts"), std::string(keys));
    const std::string code = "Key" + std::string(keys.substr(keys.rfind('+') + 1));
    val button = widget()->Node;
    widget()->listen(Document(), "keydown", [button, code](const val &event) {
        if (!event["altKey"].as<bool>() || event["ctrlKey"].as<bool>()
            || event["metaKey"].as<bool>() || event["shiftKey"].as<bool>()
            || event["repeat"].as<bool>() || event["code"].as<std::string>() != code
            || HeldByBox(button))
            return;
        event.call<void>("preventDefault");
        button.call<void>("click");
    });
}

void PushButton::tellCaption(std::string_view caption)
{
    Announce(*widget(), Spoken(caption));
}

} // namespace toolkit
