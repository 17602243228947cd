// SPDX-License-Identifier: GPL-3.0-or-later
#include "element.h"

#include "nativetimer.h"

#include <emscripten.h>

#include <string>

using emscripten::val;

// The page calls back into the program through this one entry, with the handler to run.
extern "C" EMSCRIPTEN_KEEPALIVE void toolkit_dispatch(
    std::function<void(const emscripten::val &)> *handler, emscripten::EM_VAL event)
{
    (*handler)(emscripten::val::take_ownership(event));
}

namespace {

// clang-format off
// A JavaScript function that runs the handler.
EM_JS(emscripten::EM_VAL, CallbackTo, (std::function<void(const emscripten::val &)> * handler),
    { return Emval.toHandle((event) => _toolkit_dispatch(handler, Emval.toHandle(event))); });
// clang-format on

} // namespace

namespace toolkit {

struct NativeElement::Listener {
    val Target;
    std::string Type;
    std::function<void(const val &)> Handler;
    val Callback = val::undefined();
};

NativeElement::NativeElement(std::string_view tag, std::string_view id)
    : Node(Document().call<val>("createElement", std::string(tag)))
{
    if (!id.empty())
        Node.set("id", std::string(id));
}

NativeElement::~NativeElement()
{
    for (const auto &listener : Listeners)
        listener->Target.call<void>("removeEventListener", listener->Type, listener->Callback);
    Timers.clear();
    Node.call<void>("remove");
}

void NativeElement::listen(std::string_view type, std::function<void()> handler)
{
    listen(Node, type, [handler = std::move(handler)](const val &) { handler(); });
}

void NativeElement::listen(
    val target, std::string_view type, std::function<void(const val &event)> handler)
{
    auto listener = std::make_unique<Listener>(
        Listener { std::move(target), std::string(type), std::move(handler) });
    listener->Callback = val::take_ownership(CallbackTo(&listener->Handler));
    listener->Target.call<void>("addEventListener", listener->Type, listener->Callback);
    Listeners.push_back(std::move(listener));
}

bool NativeElement::focus()
{
    val box = Document().call<val>("querySelector", std::string("dialog[open]"));
    if (!box.isNull()) {
        box.set("focusOnClose", Node);
        return true;
    }
    if (Document()["activeElement"].strictlyEquals(Node))
        return false;
    Node.call<void>("focus");
    return true;
}

val Document()
{
    return val::global("document");
}

std::string CssColour(int red, int green, int blue)
{
    return "rgb(" + std::to_string(red) + ' ' + std::to_string(green) + ' ' + std::to_string(blue)
        + ')';
}

} // namespace toolkit
