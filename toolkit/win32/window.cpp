// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "controldata.h"
#include "dpi.h"
#include "fonts.h"
#include "palettewatch.h"
#include "refusal.h"
#include "utf16.h"
#include "windowdata.h"

#include <utility>

namespace toolkit {

namespace {

WindowData *DataOf(HWND window)
{
    return reinterpret_cast<WindowData *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

BOOL CALLBACK FindId(HWND control, LPARAM found)
{
    auto &[id, match] = *reinterpret_cast<std::pair<int, HWND> *>(found);
    if (GetDlgCtrlID(control) != id)
        return TRUE;
    match = control;
    return FALSE;
}

// Any control of the window, a button in a frame too.
HWND ControlWithId(HWND window, int id)
{
    std::pair<int, HWND> found { id, nullptr };
    EnumChildWindows(window, FindId, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

BOOL CALLBACK Replace(HWND control, LPARAM window)
{
    const WindowData &data = *reinterpret_cast<const WindowData *>(window);
    if (ControlData *controlData = toolkit::DataOf(GetParent(control), control)) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(data.ControlFont), FALSE);
        controlData->place(control, data.Dpi);
    }
    return TRUE;
}

// On a screen of other dots per inch, the window and its controls keep their size in twips.
void MoveToDpi(HWND window, WindowData &data, int dpi, const RECT &suggested)
{
    const HFONT oldControlFont = data.ControlFont;
    const HFONT oldWindowFont = data.WindowFont;
    data.Dpi = dpi;
    data.ControlFont = NewControlFont(dpi);
    data.WindowFont = NewWindowFont(dpi);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, PixelsAt(data.Twips.Width, dpi),
        PixelsAt(data.Twips.Height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    EnumChildWindows(window, Replace, reinterpret_cast<LPARAM>(&data));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    DeleteObject(oldControlFont);
    DeleteObject(oldWindowFont);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowData *data = DataOf(window);
    if (!data)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (ControlData *control = toolkit::DataOf(window, reinterpret_cast<HWND>(lParam)))
            control->notified(HIWORD(wParam));
        else if (HIWORD(wParam) == 1) // from a key chord
            if (const HWND button = ControlWithId(window, LOWORD(wParam)))
                toolkit::DataOf(window, button)->pressed();
        return 0;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        if (ControlData *control = toolkit::DataOf(window, header.hwndFrom))
            return control->notify(header);
        break;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (ControlData *control = toolkit::DataOf(window, item.hwndItem)) {
            control->draw(item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        if (ControlData *control = toolkit::DataOf(window, reinterpret_cast<HWND>(lParam)))
            if (const HBRUSH background = control->colourDc(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(background);
        break;
    case WM_TIMER:
        for (const auto &timer : data->Timers)
            if (timer->Id == wParam && timer->Running && timer->Tick)
                timer->Tick();
        return 0;
    case WM_ACTIVATE:
        // As a dialog box does, the window gives the focus back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            data->LastFocus = IsChild(window, focus) ? focus : nullptr;
        } else if (data->LastFocus && IsWindow(data->LastFocus)) {
            SetFocus(data->LastFocus);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        MoveToDpi(window, *data, HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        data->Watch->changed();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data->WindowFont);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete data;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Dpi(HWND window)
{
    return DataOf(window)->Dpi;
}

} // namespace

Window::Window(std::string_view name, std::string_view title, Rect twips)
    : m_watch(std::make_unique<PaletteWatch>())
{
    m_paletteWatch = m_watch.get();
    const std::wstring windowClass = Utf16(name);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW registration {};
    registration.cbSize = sizeof registration;
    registration.lpfnWndProc = WindowProcedure;
    registration.hInstance = instance;
    // The program's icon, where its resources have one.
    registration.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    registration.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registration.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    registration.lpszClassName = windowClass.c_str();
    if (!RegisterClassExW(&registration) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Refusal("Ampacity cannot open its window: Windows refused to register it.");
    // Made at 96 dpi, then placed at the dots per inch of the screen it opens on. The controls
    // are its children; the dialog manager moves the focus among them and into the frame.
    const RECT place = PixelRect(twips, USER_DEFAULT_SCREEN_DPI);
    m_widget = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass.c_str(), Utf16(title).c_str(),
        WS_POPUP | WS_CLIPCHILDREN, place.left, place.top, place.right - place.left,
        place.bottom - place.top, nullptr, nullptr, instance, nullptr);
    if (!m_widget)
        throw Refusal("Ampacity cannot open its window: Windows refused to create it.");
    const int dpi = static_cast<int>(GetDpiForWindow(m_widget));
    SetWindowLongPtrW(m_widget, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(new WindowData(twips, dpi, m_paletteWatch)));
    const RECT scaled = PixelRect(twips, dpi);
    SetWindowPos(m_widget, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
        scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

Window::~Window()
{
    // Closed by the user, the window is gone already. Destroyed here, it posts no quit message,
    // which would end the next message box at once, as that of a window Windows refused.
    if (!IsWindow(m_widget))
        return;
    WindowData *data = DataOf(m_widget);
    SetWindowLongPtrW(m_widget, GWLP_USERDATA, 0);
    DestroyWindow(m_widget);
    delete data;
}

// A new title tells a screen reader of a new name; the same one again is left alone.
void Window::setTitle(std::string_view title)
{
    const std::wstring text = Utf16(title);
    std::wstring shown(text.size() + 2, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(m_widget, shown.data(), static_cast<int>(shown.size()))));
    if (shown != text)
        SetWindowTextW(m_widget, text.c_str());
}

int Window::outerWidth() const
{
    RECT outer;
    GetWindowRect(m_widget, &outer);
    return TwipsAt(outer.right - outer.left, Dpi(m_widget));
}

int Window::outerHeight() const
{
    RECT outer;
    GetWindowRect(m_widget, &outer);
    return TwipsAt(outer.bottom - outer.top, Dpi(m_widget));
}

void Window::setLeft(int twips)
{
    RECT outer;
    GetWindowRect(m_widget, &outer);
    SetWindowPos(m_widget, nullptr, PixelsAt(twips, Dpi(m_widget)), outer.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::setTop(int twips)
{
    RECT outer;
    GetWindowRect(m_widget, &outer);
    SetWindowPos(m_widget, nullptr, outer.left, PixelsAt(twips, Dpi(m_widget)), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::show()
{
    ShowWindow(m_widget, SW_SHOW);
    UpdateWindow(m_widget);
}

// The primary screen's width at its own dots per inch, where the window opens.
int ScreenWidth()
{
    return TwipsAt(GetSystemMetrics(SM_CXSCREEN), PrimaryScreenDpi());
}

} // namespace toolkit
