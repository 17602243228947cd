// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropdownlist.h"

#include "accessibility.h"
#include "controldata.h"
#include "dpi.h"
#include "fonts.h"
#include "utf16.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace toolkit {

namespace {

constexpr int VisibleEntries = 8; // of the dropped-down list
// Keys typed with no longer pause between them make one search.
constexpr DWORD TypeAheadPauseMs = 1000;

class ListData : public ControlData {
public:
    LRESULT message(HWND list, UINT message, WPARAM wParam, LPARAM lParam) override;
    void notified(UINT code) override;
    void draw(const DRAWITEMSTRUCT &item) override;
    void place(HWND list, int dpi) override;
    bool typeAhead(HWND list, wchar_t key, DWORD time);

    std::function<void()> GotFocus;
    std::function<void()> Chosen;
    bool Selecting = false; // the program sets the selection: no choice of the user's
    // Whether the next spoken value is told to the screen reader: when it changes; always, once
    // the list was given the focus it held already (a move of the focus would have had the value
    // read); or not, once the focus came to it, which has the value read.
    enum class Telling { OfChange, Always, Never } NextTelling = Telling::OfChange;
    HWND Entries = nullptr; // the list of the entries, which drops down
    // The entries' texts as the program gave them, which only the program changes. The window's
    // tick reads the selected one from both lists 20 times a second: from here it costs no
    // message to the list and no conversion.
    std::vector<std::string> Texts;

private:
    std::wstring m_search;
    DWORD m_lastKey = 0;
};

std::wstring EntryText(HWND list, WPARAM position)
{
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, position, 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(list, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void ListData::notified(UINT code)
{
    switch (code) {
    case CBN_SETFOCUS:
        if (GotFocus)
            GotFocus();
        break;
    case CBN_SELCHANGE:
    case CBN_SELENDOK:
        if (!Selecting && Chosen)
            Chosen();
        break;
    }
}

// Owner-drawn, as under visual styles a list draws its closed field in the style's colours, not
// ours. The selected entry of the dropped-down list stands in the highlight colours.
void ListData::draw(const DRAWITEMSTRUCT &item)
{
    const NativePalette &colours = palette();
    const bool field = item.itemState & ODS_COMBOBOXEDIT;
    const bool highlighted = !field && (item.itemState & ODS_SELECTED);
    const HBRUSH background
        = CreateSolidBrush(highlighted ? colours.Highlight : colours.Background);
    FillRect(item.hDC, &item.rcItem, background);
    DeleteObject(background);
    if (item.itemID != static_cast<UINT>(-1)) {
        std::wstring text = EntryText(item.hwndItem, item.itemID);
        RECT area = item.rcItem;
        area.left += 2;
        // The leading spaces line the entries up in the dropped-down list. The closed field shows
        // one entry beside Windows' wide arrow, and leaves them out where "   20 A (15A)" would
        // lose its end.
        SIZE size {};
        if (field
            && GetTextExtentPoint32W(item.hDC, text.c_str(), static_cast<int>(text.size()), &size)
            && size.cx > area.right - area.left)
            text.erase(0, std::min(text.find_first_not_of(L' '), text.size()));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, highlighted ? colours.HighlightedText : colours.Text);
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (field && (item.itemState & ODS_FOCUS))
        DrawFocusRect(item.hDC, &item.rcItem);
}

// The closed list is as high as its place in twips; the window of a drop-down list is as high as
// the list dropped down. What the list adds round its field is measured, with a field of one
// entry's height, as it differs from one Windows to another. The list dropped down is wider by
// its scroll bar, which would otherwise cut "   20 A (15A)" short.
void ListData::place(HWND list, int dpi)
{
    const RECT place = PixelRect(Twips, dpi);
    const int height = place.bottom - place.top;
    SendMessageW(list, CB_SETDROPPEDWIDTH,
        static_cast<WPARAM>(place.right - place.left + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi)),
        0);
    const int entryHeight
        = LineHeight(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SendMessageW(list, CB_SETITEMHEIGHT, 0, entryHeight);
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), entryHeight);
    SetWindowPos(list, nullptr, place.left, place.top, place.right - place.left,
        height + VisibleEntries * entryHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT closed;
    GetWindowRect(list, &closed);
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
        entryHeight + height - (closed.bottom - closed.top));
}

// Type-ahead that looks past the spaces that line the entries up, so that typing "6" finds
// "       6 AWG", which the list's own search, from the first character, does not. One key again
// and again moves on to the next entry it begins. Returns whether the key was taken.
bool ListData::typeAhead(HWND list, wchar_t key, DWORD time)
{
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    if (key <= L' ' || count <= 0)
        return false;
    const bool goesOn = !m_search.empty() && time - m_lastKey < TypeAheadPauseMs;
    m_lastKey = time;
    m_search = goesOn ? m_search + key : std::wstring(1, key);
    const bool sameKey = std::all_of(
        m_search.begin(), m_search.end(), [&](wchar_t typed) { return typed == key; });
    const auto current = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    const int from = std::max(current, 0) + (!goesOn || sameKey ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        const std::wstring text = EntryText(list, static_cast<WPARAM>(row));
        const std::size_t start = std::min(text.find_first_not_of(L' '), text.size());
        const int length = static_cast<int>(m_search.size());
        if (text.size() - start >= m_search.size()
            && CompareStringOrdinal(text.c_str() + start, length, m_search.c_str(), length, TRUE)
                == CSTR_EQUAL) {
            if (row != current) {
                SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
                if (Chosen)
                    Chosen();
            }
            break;
        }
    }
    return true;
}

LRESULT ListData::message(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto dropped = [list] { return SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    switch (message) {
    case WM_KEYDOWN:
        // Escape on a closed list would leave it without a selected entry under Wine, and so
        // the window with no ampacity.
        if (wParam == VK_ESCAPE && !dropped())
            return 0;
        break;
    case WM_CHAR:
        // Every entry begins with a space, so the list's own search would step on at each;
        // Space drops a closed list down instead, as on Linux.
        if (wParam == L' ') {
            if (!dropped())
                SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
            return 0;
        }
        if (wParam == 0x1B && !dropped())
            return 0;
        if (typeAhead(list, static_cast<wchar_t>(wParam), static_cast<DWORD>(GetMessageTime())))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window, as it does with the focus anywhere else; a list would take
        // it for F4 and drop down.
        if (wParam == VK_F4)
            return DefWindowProcW(list, message, wParam, lParam);
        break;
    case WM_CTLCOLORLISTBOX: // from the list dropped down, below its entries
        if (const HBRUSH background = colourDc(reinterpret_cast<HDC>(wParam)))
            return reinterpret_cast<LRESULT>(background);
        break;
    }
    return passOn(list, message, wParam, lParam);
}

ListData &Data(HWND list)
{
    return DataOf<ListData>(list);
}

// The row of the list's entries that has the caret: the arrow keys and the mouse wheel step on
// from it, not from the selected row. Entries added or removed above the selected row move the
// selection but leave the caret where it was; selecting the row puts the caret on it.
int CaretPosition(HWND list)
{
    return static_cast<int>(SendMessageW(Data(list).Entries, LB_GETCARETINDEX, 0, 0));
}

} // namespace

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(parent,
        NewControl(parent, L"ComboBox",
            CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 0, {},
            std::make_unique<ListData>()),
        name, twips)
{
    COMBOBOXINFO parts {};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(widget(), &parts);
    Data(widget()).Entries = parts.hwndList;
    followDesktopPalette();
}

void DropDownList::addEntry(int position, std::string_view text)
{
    const LRESULT added = SendMessageW(widget(), CB_INSERTSTRING, static_cast<WPARAM>(position),
        reinterpret_cast<LPARAM>(Utf16(text).c_str()));
    std::vector<std::string> &texts = Data(widget()).Texts;
    if (added >= 0)
        texts.emplace(texts.begin() + added, text);
}

void DropDownList::removeEntry(int position)
{
    std::vector<std::string> &texts = Data(widget()).Texts;
    if (SendMessageW(widget(), CB_DELETESTRING, static_cast<WPARAM>(position), 0) != CB_ERR)
        texts.erase(texts.begin() + position);
}

void DropDownList::removeAll()
{
    SendMessageW(widget(), CB_RESETCONTENT, 0, 0);
    Data(widget()).Texts.clear();
}

int DropDownList::count() const
{
    return static_cast<int>(SendMessageW(widget(), CB_GETCOUNT, 0, 0));
}

int DropDownList::selectedPosition() const
{
    return static_cast<int>(SendMessageW(widget(), CB_GETCURSEL, 0, 0));
}

void DropDownList::setSelectedPosition(int position)
{
    // The window's tick selects the row the list shows, 20 times a second, and each selection
    // draws the list anew; the list itself tells whether it shows the row already, with the caret
    // on it.
    if (position == selectedPosition() && position == CaretPosition(widget()))
        return;
    ListData &data = Data(widget());
    data.Selecting = true;
    SendMessageW(widget(), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    data.Selecting = false;
}

std::string DropDownList::selectedText() const
{
    return entryText(selectedPosition());
}

std::string DropDownList::entryText(int position) const
{
    const std::vector<std::string> &texts = Data(widget()).Texts;
    return position >= 0 && position < static_cast<int>(texts.size())
        ? texts[static_cast<std::size_t>(position)]
        : std::string();
}

void DropDownList::setSpokenValue(std::string_view value)
{
    // The window sets the value at every tick, mostly as it was: that one costs Windows nothing.
    using Telling = ListData::Telling;
    const Telling telling = std::exchange(Data(widget()).NextTelling, Telling::OfChange);
    if (value == m_spokenValue && telling != Telling::Always)
        return;
    m_spokenValue = value;
    Annotate(widget(), AccessibleProperty::Value, value);
    if (!value.empty() && telling != Telling::Never)
        TellValueChanged(widget());
}

void DropDownList::setFocus()
{
    using Telling = ListData::Telling;
    const bool held = GetFocus() == widget();
    if (!held)
        SetFocus(widget());
    Data(widget()).NextTelling
        = held ? Telling::Always : (GetFocus() == widget() ? Telling::Never : Telling::OfChange);
}

void DropDownList::onGotFocus(std::function<void()> handler)
{
    Data(widget()).GotFocus = std::move(handler);
}

void DropDownList::onChosen(std::function<void()> handler)
{
    Data(widget()).Chosen = std::move(handler);
}

// The entries are drawn in the control's colours (ListData::draw), which need nothing of their own.
void DropDownList::setTextColour(Colour colour)
{
    Control::setTextColour(colour);
}

// The selected entry of the dropped-down list stands in the desktop's highlight colours.
void DropDownList::colour(NativePalette &palette)
{
    Control::colour(palette);
    palette.Highlight = GetSysColor(COLOR_HIGHLIGHT);
    palette.HighlightedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
}

} // namespace toolkit
