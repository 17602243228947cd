// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows yardstick for start-up, memory and idle cost: our window as plain Win32 makes it,
// with the same standard controls at the same places, the same captions and list entries, and one
// empty 50 ms timer, as our window never runs both of its timers at once, but nothing behind
// them. Whatever our Windows program costs beyond this is what its own code costs.
//
// Of the calculator it takes only the constant texts and the column our window starts on; it
// links nothing of our toolkit or window. The places and sizes are copied from the window, in
// twips, 15 to a pixel at 96 dpi.

#include "cycles.h"
#include "tables.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace {

constexpr int Timer1 = 1;

std::wstring Wide(std::string_view text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// Twips to pixels as our window rounds them: each edge to the nearest pixel.
int Pixels(int twips)
{
    return (twips + 7) / 15;
}

HWND Add(HWND window, const wchar_t *type, std::string_view text, DWORD style, RECT twips)
{
    const int left = Pixels(twips.left);
    const int top = Pixels(twips.top);
    HWND control = CreateWindowExW(0, type, Wide(text).c_str(), WS_CHILD | style, left, top,
        Pixels(twips.left + twips.right) - left, Pixels(twips.top + twips.bottom) - top, window,
        nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

void Button(HWND window, std::string_view caption, RECT twips)
{
    Add(window, L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, twips);
}

void Frame(HWND window, std::string_view caption, RECT twips)
{
    Add(window, L"BUTTON", caption, WS_VISIBLE | BS_GROUPBOX, twips);
}

// A drop-down list tall enough to drop down its entries.
HWND List(HWND window, auto entries, RECT twips)
{
    twips.bottom += 3000;
    HWND list = Add(
        window, L"COMBOBOX", {}, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, twips);
    for (std::string_view entry : entries)
        SendMessageW(list, CB_ADDSTRING, 0, LPARAM(Wide(entry).c_str()));
    return list;
}

void Create(HWND window)
{
    // Created back to front, as our window creates them; the Read Me button, inside the
    // correction factors' frame, at its place in the window.
    Frame(window, "Correction factors", { 2925, 0, 2490, 1185 });
    Button(window, "R e a d  M e", { 2925 + 84, 840, 2070, 264 });
    Frame(window, "For 30°C\u00A0(86°F) Ambient Temp.", { 80, 0, 2775, 1185 });
    HWND sizes = List(window, calc::SizeList, { 165, 825, 1275, 315 });
    HWND ampacities
        = List(window, calc::ColumnFor(calc::CalcState {}).Entries, { 1500, 825, 1230, 315 });
    Button(window, calc::CopperCaption, { 165, 245, 348, 516 });
    Button(window, calc::RacewayCaption, { 585, 245, 852, 516 });
    Button(window, calc::InsulationCaptions[2], { 1500, 245, 1230, 516 });
    Button(window, calc::AmbientCycle60[0].Caption, { 3015, 245, 1104, 516 });
    Button(window, calc::WiresCycle[0].Caption, { 4185, 245, 900, 516 });
    // The corrected ampacity, hidden until a factor differs from 1.
    Add(window, L"EDIT", "=15A (I × 1 × 1)", WS_BORDER | ES_READONLY, { 3000, 810, 2070, 315 });
    Button(window, "EXIT", { 5160, 255, 200, 855 });
    SendMessageW(sizes, CB_SETCURSEL, 0, 0);
    SendMessageW(ampacities, CB_SETCURSEL, 0, 0);
    SetFocus(sizes);
    SetTimer(window, Timer1, 50, nullptr);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        Create(window);
        return 0;
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"AmpacityAnchor";
    RegisterClassExW(&windowClass);

    HWND window = CreateWindowExW(0, windowClass.lpszClassName,
        Wide(calc::ColumnFor(calc::CalcState {}).Title).c_str(), WS_POPUP, Pixels(6810),
        Pixels(3315), Pixels(5535), Pixels(1290), nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
