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

// clang-format off
// The box leaves the screen at once and a screen reader's view two seconds later. Orca 43 says
// nothing of the focus coming back to the window if, by the time it looks, the box the focus came
// from has gone; it looks at once on an idle machine, and some tenths of a second late on a busy one.
// The open attribute goes, not close(): WebKit's close() puts the focus back where it was when the
// box opened, long after the window has it.
EM_JS(void, CloseBehindTheFocus, (emscripten::EM_VAL box), {
    const shown = Emval.toValue(box);
    shown.classList.add("closing");
    shown.closeTimer = setTimeout(() => {
        shown.classList.remove("closing");
        shown.removeAttribute("open");
    }, 2000);
});
// clang-format on

// Closes the box: the window takes keys and clicks again, and the focus goes to the control that
// asked for it while the box was up, or back where it was.
void Dismiss(val box, val window)
{
    if (!HeldByBox(window))
        return;
    window["classList"].call<void>("remove", std::string("held"));
    const val control = box["focusOnClose"];
    box.set("focusOnClose", val::null());
    if (!control.isNull() && !control.isUndefined())
        control.call<void>("focus");
    CloseBehindTheFocus(box.as_handle());
}

// The page's one information box, made the first time: a dialog with the information sign, the
// title, the text and OK, beside the window in its landmark. While it is up it holds the window,
// and the focus stays in it. It is neither the browser's modal dialog nor beside an inert window:
// either takes the window out of what a screen reader sees, and where the focus comes back to it,
// Orca says nothing of where it is or, at 48, of the list's rows. OK, Return on it, and Escape
// wherever the focus is, close it.
val InformationBox(NativeElement &window)
{
    val landmark = window.Node["parentElement"];
    val box = landmark.call<val>("querySelector", std::string("dialog"));
    if (!box.isNull())
        return box;
    box = Element("dialog");
    box.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
    box.call<void>("setAttribute", std::string("aria-labelledby"), std::string("BoxTitle"));
    box.call<void>("setAttribute", std::string("aria-describedby"), std::string("BoxText"));
    val sign = Element("span");
    sign.set("className", std::string("information-sign"));
    sign.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    sign.set("textContent", std::string("i"));
    val ok = Element("button", "BoxOK");
    ok.set("textContent", std::string("OK"));
    box.call<void>("append", sign, Element("h2", "BoxTitle"), Element("p", "BoxText"), ok);
    val behind = window.Node;
    window.listen(ok, "click", [box, behind](const val &) { Dismiss(box, behind); });
    window.listen(Document(), "keydown", [box, behind](const val &event) {
        if (event["key"].as<std::string>() != "Escape" || !HeldByBox(behind))
            return;
        event.call<void>("preventDefault");
        Dismiss(box, behind);
    });
    window.listen(behind, "focusin", [ok, behind](const val &) {
        if (HeldByBox(behind))
            ok.call<void>("focus");
    });
    // A press beside the box, on the held window or the page around it, leaves the focus on OK,
    // where Return still closes the box; the page would take it away to its body.
    window.listen(Document(), "mousedown", [box, behind](const val &event) {
        if (HeldByBox(behind) && !box.call<bool>("contains", event["target"]))
            event.call<void>("preventDefault");
    });
    landmark.call<void>("append", box);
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
    // A page cannot wait for the reader: the box is up when this returns, and a control given the
    // focus meanwhile takes it as the box closes.
    val window = owner.widget()->Node;
    val::global("window").call<void>("clearTimeout", box["closeTimer"]);
    box["classList"].call<void>("remove", std::string("closing"));
    box.set("focusOnClose", Document()["activeElement"]);
    window["classList"].call<void>("add", std::string("held"));
    box.call<void>("show");
    box.call<val>("querySelector", std::string("button")).call<void>("focus");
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
