// SPDX-License-Identifier: GPL-3.0-or-later
#include "element.h"

#include "nativetimer.h"

#include <emscripten.h>

#include <cstdlib>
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

#ifdef EM_JS_DEPS // newer Emscripten keeps only the helpers a script says it needs
EM_JS_DEPS(toolkit_element, "$Emval,$UTF8ToString,$lengthBytesUTF8,$stringToUTF8,malloc");
#endif
// A missing property gives 0, as undefined does when WebAssembly takes it for an int.
EM_JS(int, IntOf, (emscripten::EM_VAL object, const char *name),
    { return Emval.toValue(object)[UTF8ToString(name)]; });
EM_JS(int, BoolOf, (emscripten::EM_VAL object, const char *name),
    { return !!Emval.toValue(object)[UTF8ToString(name)]; });
// The text in a block of the program's heap, which the caller frees.
EM_JS(char *, StringOf, (emscripten::EM_VAL object, const char *name), {
    const text = String(Emval.toValue(object)[UTF8ToString(name)]);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

} // namespace

namespace toolkit {

// Held by pointer so that its address stays the same while the Listeners vector grows: the page's
// callback keeps the bare address of Handler.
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
    // The page would otherwise call a Handler that is already freed. Taking the node away would
    // not do, since a target may be another object that outlives it. The browser finds a listener
    // by its type and the very same function, hence both are stored.
    for (const auto &listener : Listeners)
        listener->Target.call<void>("removeEventListener", listener->Type, listener->Callback);
    // Cleared here so that the timers end while the node is still on the page; left to the
    // members' own destruction, they would go after it.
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
    // Made only once the listener is in its final place on the heap; moving the unique_ptr into
    // the vector afterwards does not move Handler.
    listener->Callback = val::take_ownership(CallbackTo(&listener->Handler));
    listener->Target.call<void>("addEventListener", listener->Type, listener->Callback);
    Listeners.push_back(std::move(listener));
}

bool NativeElement::focus()
{
    if (HeldByBox(Node)) {
        // One element waits at a time: a later call replaces it, so the last one asked for gets
        // the focus.
        Document().call<val>("querySelector", std::string("dialog")).set("focusOnClose", Node);
        return true;
    }
    // The browser fires no focus event in this case; DropDownList::setFocus uses the false to have
    // its row said again.
    if (Document()["activeElement"].strictlyEquals(Node))
        return false;
    Node.call<void>("focus");
    return true;
}

val Document()
{
    return val::global("document");
}

bool HeldByBox(const val &element)
{
    // The search starts at the element itself and goes up through its ancestors, giving null where
    // none matches.
    return !element.call<val>("closest", std::string(".held")).isNull();
}

int IntProperty(const val &object, const char *name)
{
    return IntOf(object.as_handle(), name);
}

bool BoolProperty(const val &object, const char *name)
{
    return BoolOf(object.as_handle(), name) != 0;
}

std::string StringProperty(const val &object, const char *name)
{
    // StringOf turns any value into text, so a missing property reads as "undefined", not as an
    // empty string.
    char *copy = StringOf(object.as_handle(), name);
    std::string text(copy);
    std::free(copy);
    return text;
}

std::string CssColour(int red, int green, int blue)
{
    return "rgb(" + std::to_string(red) + ' ' + std::to_string(green) + ' ' + std::to_string(blue)
        + ')';
}

} // namespace toolkit
