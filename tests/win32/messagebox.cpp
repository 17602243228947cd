// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include "ampacitywindow.h"
#include "user.h"

#include <vector>

namespace {

// A timer procedure has no data of its own; one answer waits at a time.
BoxAnswer *Waiting = nullptr;

// TRUE keeps the enumeration going to the last child; the vector belongs to Look.
BOOL CALLBACK Collect(HWND child, LPARAM all)
{
    reinterpret_cast<std::vector<HWND> *>(all)->push_back(child);
    return TRUE;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] {};
    GetClassNameW(window, name, 64);
    return name;
}

} // namespace

// With no window given, the timer belongs to the calling thread, and the message box's own loop
// dispatches its ticks to Look. So the answer must be made on the thread that shows the box,
// before the call that blocks there.
BoxAnswer::BoxAnswer(Close close, std::function<void()> whileOpen)
    : m_close(close)
    , m_whileOpen(std::move(whileOpen))
    , m_timer(SetTimer(nullptr, 0, 10, Look))
{
    Waiting = this;
}

BoxAnswer::~BoxAnswer()
{
    KillTimer(nullptr, m_timer);
    Waiting = nullptr;
}

void CALLBACK BoxAnswer::Look(HWND, UINT, UINT_PTR, DWORD)
{
    BoxAnswer *answer = Waiting;
    const HWND box = GetForegroundWindow();
    // Returning here leaves the timer running, so the next tick, some 10 ms later, looks again.
    // The thread check passes over another program's dialog, which has the same class.
    if (!answer || answer->m_seen || !box || ClassOf(box) != L"#32770"
        || GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId())
        return;
    SeenBox seen;
    seen.Title = WindowText(box);
    std::vector<HWND> children;
    EnumChildWindows(box, Collect, reinterpret_cast<LPARAM>(&children));
    HWND button = nullptr;
    for (const HWND child : children) {
        const std::wstring windowClass = ClassOf(child);
        if (windowClass == L"Button") {
            ++seen.Buttons;
            button = child;
        } else if (windowClass == L"Static") {
            // The icon and the text are both Static controls; only the style's type bits tell them
            // apart.
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                seen.InformationIcon
                    = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0))
                    == LoadIconW(nullptr, IDI_INFORMATION);
            else if (GetWindowTextLengthW(child) > 0)
                seen.Text = WindowText(child);
        }
    }
    // Set before whileOpen runs: if that dispatches messages, a further tick finds m_seen filled
    // and does not answer twice.
    answer->m_seen = seen;
    KillTimer(nullptr, answer->m_timer);
    if (answer->m_whileOpen)
        answer->m_whileOpen();
    switch (answer->m_close) {
    case Close::Escape:
        User::send(VK_ESCAPE);
        break;
    case Close::Enter:
        User::send(VK_RETURN);
        break;
    case Close::Click:
        if (button)
            User::sendClick(Middle(button));
        break;
    }
}
