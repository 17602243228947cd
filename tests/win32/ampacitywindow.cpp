// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacitywindow.h"

#include "windowdata.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace randomrun;

namespace {

// The captions the buttons start with.
constexpr std::array<std::pair<Control, std::string_view>, 7> StartCaptions { {
    { MaterCmnd, "CU" },
    { CondCmnd, "Raceway or\u00A0Cable" },
    { TempCmnd, "Insulation 60°C\u00A0(140°F)" },
    { AmbCmnd, "Ambient 30°C\u00A0(86°F)" },
    { NoOfWCmd, "Wires\u00A0# 1-3" },
    { ExitCmd, "EXIT" },
    { AboutCmd, "R e a d  M e" },
} };

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] {};
    GetClassNameW(window, name, 64);
    return name;
}

// EnumChildWindows also goes down into children of children and stops at the first FALSE, so TRUE
// is returned for each window. all carries the address of the vector.
BOOL CALLBACK Collect(HWND child, LPARAM all)
{
    reinterpret_cast<std::vector<HWND> *>(all)->push_back(child);
    return TRUE;
}

std::wstring EntryText(HWND entries, int row)
{
    // LB_ERR means there is no such row, as for -1 when nothing is selected; the text is then
    // empty.
    const LRESULT length = SendMessageW(entries, LB_GETTEXTLEN, WPARAM(row), 0);
    if (length == LB_ERR)
        return {};
    // LB_GETTEXT writes a terminating null but leaves it out of its result: "     14 AWG" needs 12
    // units and is cut back to 11.
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(
        SendMessageW(entries, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

HWND EntriesOf(HWND list)
{
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(list, &info);
    return info.hwndList;
}

} // namespace

std::string Utf8Of(const std::wstring &text)
{
    // The conversion call takes a length of zero as an error, so empty text never reaches it.
    if (text.empty())
        return {};
    // Without a buffer the call only measures. The length is passed, so no null is counted: "30°C"
    // is 4 units and gives 5 bytes, the degree sign taking two.
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring Utf16Of(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring utf16(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), utf16.data(), size);
    return utf16;
}

std::string WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf8Of(text);
}

// Captions are compared only here, and the handles kept, so control() still finds a button after a
// press has changed its caption.
AmpacityWindow::AmpacityWindow(HWND window)
    : m_window(window)
{
    std::vector<HWND> all;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> lists;
    for (const HWND child : all) {
        const std::wstring windowClass = ClassOf(child);
        if (windowClass == L"ComboBox")
            lists.push_back(child);
        else if (windowClass == L"Edit")
            m_controls[CorectAmpacity] = child;
        else if (windowClass == L"Button")
            for (const auto &[control, caption] : StartCaptions)
                if (WindowText(child) == caption)
                    m_controls[control] = child;
    }
    // The order of enumeration says nothing about place, so the left edges on the screen tell the
    // size list from the ampacity list.
    std::ranges::sort(lists, {}, [](HWND list) {
        RECT place;
        GetWindowRect(list, &place);
        return place.left;
    });
    // With any other number of lists both stay null, and complete() returns false.
    if (lists.size() == 2) {
        m_controls[ComWS] = lists[0];
        m_controls[ComAM] = lists[1];
        m_entries = { EntriesOf(lists[0]), EntriesOf(lists[1]) };
    }
}

bool AmpacityWindow::complete() const
{
    return std::ranges::all_of(m_controls, [](HWND control) { return control != nullptr; });
}

std::string AmpacityWindow::title() const
{
    return WindowText(m_window);
}

std::string AmpacityWindow::text(Control control) const
{
    return WindowText(this->control(control));
}

bool AmpacityWindow::shown(Control control) const
{
    // IsWindowVisible would also ask that the parent be visible; the style bit is the control's
    // own.
    return GetWindowLongPtrW(this->control(control), GWL_STYLE) & WS_VISIBLE;
}

RECT AmpacityWindow::place(Control control) const
{
    RECT place {};
    GetWindowRect(this->control(control), &place);
    return place;
}

int AmpacityWindow::count(Control list) const
{
    return int(SendMessageW(m_entries[list == ComWS ? 0 : 1], LB_GETCOUNT, 0, 0));
}

std::string AmpacityWindow::entry(Control list, int row) const
{
    return Utf8Of(EntryText(m_entries[list == ComWS ? 0 : 1], row));
}

int AmpacityWindow::selected(Control list) const
{
    // -1 (CB_ERR) when no row is selected.
    return int(SendMessageW(control(list), CB_GETCURSEL, 0, 0));
}

bool AmpacityWindow::droppedDown(Control list) const
{
    return SendMessageW(control(list), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

std::optional<Control> AmpacityWindow::focus() const
{
    const HWND focus = GetFocus();
    // The focus may be in a window inside a control, so IsChild counts that as the control's own.
    // With no focus, or one outside the ten controls, the result is empty.
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (focus && (m_controls[i] == focus || IsChild(m_controls[i], focus)))
            return Control(i);
    return std::nullopt;
}

bool AmpacityWindow::timerRunning(int timer) const
{
    const toolkit::WindowData *data = toolkit::WindowDataOf(m_window);
    // at() throws for an index with no timer; a window without data counts as not running.
    return data && data->Timers.at(std::size_t(timer))->Running;
}
