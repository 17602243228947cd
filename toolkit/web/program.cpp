// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "element.h"
#include "keep.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <string>

using emscripten::val;

namespace toolkit {

namespace {

std::shared_ptr<void> &KeptWindow()
{
    static std::shared_ptr<void> window;
    return window;
}

val Element(const std::string &tag, const std::string &id = {})
{
    val element = Document().call<val>("createElement", tag);
    if (!id.empty())
        element.set("id", id);
    return element;
}

// The page's one information box, made the first time: a modal dialog with the information sign,
// the title, the text and OK. Closing it gives the focus to the control that asked for it while
// it was open (NativeElement::focus).
val InformationBox(NativeElement &window)
{
    val box = window.Node.call<val>("querySelector", std::string("dialog"));
    if (!box.isNull())
        return box;
    box = Element("dialog");
    box.call<void>("setAttribute", std::string("aria-labelledby"), std::string("BoxTitle"));
    box.call<void>("setAttribute", std::string("aria-describedby"), std::string("BoxText"));
    val sign = Element("span");
    sign.set("className", std::string("information-sign"));
    sign.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    sign.set("textContent", std::string("i"));
    val form = Element("form");
    form.set("method", std::string("dialog"));
    val ok = Element("button");
    ok.set("textContent", std::string("OK"));
    form.call<void>("append", ok);
    box.call<void>("append", sign, Element("h2", "BoxTitle"), Element("p", "BoxText"), form);
    window.listen(box, "close", [box](const val &) mutable {
        const val control = box["focusOnClose"];
        box.set("focusOnClose", val::null());
        if (!control.isNull() && !control.isUndefined())
            control.call<void>("focus");
    });
    window.Node.call<void>("append", box);
    return box;
}

// Ends the window and its timers, then closes the page where the browser lets it, as an installed
// app's window; a tab it keeps says that the program has ended.
void End(void *)
{
    KeptWindow().reset();
    val ended = Element("p", "Ended");
    ended.set("textContent",
        std::string("Ampacity has ended. To start it again, reload this page or open the app."));
    Document()["body"].call<void>("append", ended);
    Document().set("title", std::string("Ampacity has ended"));
    val::global("window").call<void>("close");
}

} // namespace

void ShowInformation(const Window &owner, std::string_view text, std::string_view title)
{
    val box = InformationBox(*owner.widget());
    Document()
        .call<val>("getElementById", std::string("BoxTitle"))
        .set("textContent", std::string(title));
    Document()
        .call<val>("getElementById", std::string("BoxText"))
        .set("textContent", std::string(text));
    // A page cannot wait for the reader: the box is open when this returns, and a control given
    // the focus meanwhile takes it as the box closes.
    box.call<void>("showModal");
}

void EndProgram()
{
    // Once the handler that asked has returned, as the window it belongs to goes.
    emscripten_set_timeout(End, 0, nullptr);
}

void KeepUntilEnded(std::shared_ptr<void> window)
{
    KeptWindow() = std::move(window);
    emscripten_exit_with_live_runtime();
}

} // namespace toolkit
