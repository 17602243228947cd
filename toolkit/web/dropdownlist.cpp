// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropdownlist.h"

#include "announcement.h"
#include "element.h"

#include <emscripten.h>

#include <string>

using emscripten::val;

namespace toolkit {

namespace {

// The page's own list: on a phone it opens the phone's own picker. An entry's text as the program
// gave it is the option's value; what the option shows and a screen reader reads is the text
// without the spaces that line the entries up, which the style sheet does by aligning them.
val Option(int position, const val &select)
{
    return select["options"][position];
}

std::string_view WithoutLeadingSpaces(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// clang-format off
// Whether the selected entry bears a spoken value and the list has nothing to say again: in one
// call into the page, as each tick asks it of both lists.
EM_JS(int, SelectedEntryNamed, (emscripten::EM_VAL select), {
    const list = Emval.toValue(select);
    const option = list.options[list.selectedIndex];
    return !!option && option.hasAttribute("aria-label") && !list.tellAgain;
});

// The selected entry alone bears the spoken value, but for the entry the user's keys have just
// left, which keeps its own until the next change: a screen reader still on it, not yet told of
// the move, would take its name changing back for news and read out the bare entry.
EM_JS(void, NameSelectedEntry, (emscripten::EM_VAL select, const char *value), {
    const list = Emval.toValue(select);
    const selected = list.options[list.selectedIndex] || null;
    const text = UTF8ToString(value);
    for (const option of list.querySelectorAll("option[aria-label]")) {
        if (option !== selected && (list.programMoved || option !== list.spokenEntry))
            option.removeAttribute("aria-label");
    }
    list.programMoved = false;
    if (selected && !text)
        selected.removeAttribute("aria-label");
    else if (selected && selected.getAttribute("aria-label") !== text)
        selected.setAttribute("aria-label", text);
    list.spokenEntry = selected;
});
// clang-format on

} // namespace

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(parent, new NativeElement("select", name), name, twips)
{
}

void DropDownList::addEntry(int position, std::string_view text)
{
    val select = widget()->Node;
    const int selected = selectedPosition();
    val option = Document().call<val>("createElement", std::string("option"));
    option.set("value", std::string(text));
    option.set("textContent", std::string(WithoutLeadingSpaces(text)));
    select.call<void>("add", option, position < count() ? Option(position, select) : val::null());
    // A page's list selects its first entry whenever it has none; ours keeps the selection it had.
    setSelectedPosition(selected >= position ? selected + 1 : selected);
}

void DropDownList::removeEntry(int position)
{
    const int selected = selectedPosition();
    widget()->Node.call<void>("remove", position);
    setSelectedPosition(selected > position ? selected - 1 : selected == position ? -1 : selected);
}

void DropDownList::removeAll()
{
    widget()->Node.set("length", 0);
}

int DropDownList::count() const
{
    return widget()->Node["length"].as<int>();
}

int DropDownList::selectedPosition() const
{
    return IntProperty(widget()->Node, "selectedIndex");
}

void DropDownList::setSelectedPosition(int position)
{
    if (position != selectedPosition()) {
        widget()->Node.set("selectedIndex", position);
        // An entry it leaves is not one the user's keys have just left.
        widget()->Node.set("programMoved", true);
    }
}

std::string DropDownList::selectedText() const
{
    return StringProperty(widget()->Node, "value");
}

std::string DropDownList::entryText(int position) const
{
    return Option(position, widget()->Node)["value"].as<std::string>();
}

// A screen reader reads a list's value as the name of its selected entry: the selected entry bears
// the spoken value as its name, and the page tells the reader of the change.
void DropDownList::setSpokenValue(std::string_view value)
{
    // The same value again, borne by the selected entry already, as at most ticks.
    if (!value.empty() && value == m_spokenValue && SelectedEntryNamed(widget()->Node.as_handle()))
        return;
    NameSelectedEntry(widget()->Node.as_handle(), std::string(value).c_str());
    m_spokenValue = value;
    // Given the focus it held already, as after a button's key chord, the list says its row again
    // through the window's announcements: a screen reader says nothing of the focus staying.
    val select = widget()->Node;
    if (BoolProperty(select, "tellAgain")) {
        select.set("tellAgain", false);
        if (!value.empty())
            Announce(*widget(), value);
    }
}

void DropDownList::setFocus()
{
    if (!widget()->focus())
        widget()->Node.set("tellAgain", true);
}

void DropDownList::onGotFocus(std::function<void()> handler)
{
    widget()->listen("focus", std::move(handler));
}

void DropDownList::onChosen(std::function<void()> handler)
{
    widget()->listen("change", std::move(handler));
}

void DropDownList::setTextColour(Colour colour)
{
    m_textColour = colour;
    Control::setTextColour(colour);
}

// The entries take the list's colour, also in a list dropped down by a browser that draws it
// with the entries' own.
void DropDownList::colour(NativePalette &palette)
{
    Control::colour(palette);
    m_entryColour = palette.Text.value_or(m_textColour);
    const std::string css = CssColour(m_entryColour.Red, m_entryColour.Green, m_entryColour.Blue);
    widget()->Node["style"].call<void>("setProperty", std::string("--entry"), css);
}

} // namespace toolkit
