// SPDX-License-Identifier: GPL-3.0-or-later
#include "user.h"

#include "windowdata.h"

#include <vector>

namespace {

// Turns keys, typing, clicks and wheel turns into Windows input and then delivers the messages
// they become. Key() and Send() build and queue the events; deliver() empties the thread's queue,
// and waitFor() repeats that until a condition holds. Input goes to the window in front, so
// bringToFront() has to succeed before keys are of use.
INPUT Key(WORD key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; // not those of the number pad
        break;
    }
    return input;
}

void Send(std::vector<INPUT> inputs)
{
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

POINT Middle(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    return { (place.left + place.right) / 2, (place.top + place.bottom) / 2 };
}

void User::deliver()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PM_REMOVE has taken it out of the queue, so a later loop will not meet it; the
            // messages behind it are still delivered.
            m_quit = int(message.wParam);
            continue;
        }
        // Looked up again for each message, since the one before may have ended the window.
        const toolkit::WindowData *data = toolkit::WindowDataOf(m_window);
        if (data && data->Accelerators
            && TranslateAcceleratorW(m_window, data->Accelerators, &message))
            continue;
        if (IsWindow(m_window) && IsDialogMessageW(m_window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool User::waitFor(const std::function<bool()> &condition, DWORD limitMs)
{
    const ULONGLONG end = GetTickCount64() + limitMs;
    for (;;) {
        // Delivery comes before the question, so even a limit of 0 delivers once and asks the
        // condition once.
        deliver();
        if (condition())
            return true;
        if (GetTickCount64() >= end)
            return false;
        // Wakes for new input, or after 20 ms for a condition that changes without a message.
        MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void User::send(WORD key, int modifiers)
{
    std::vector<INPUT> inputs;
    if (modifiers & Alt)
        inputs.push_back(Key(VK_MENU, false));
    if (modifiers & Shift)
        inputs.push_back(Key(VK_SHIFT, false));
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    if (modifiers & Shift)
        inputs.push_back(Key(VK_SHIFT, true));
    if (modifiers & Alt)
        inputs.push_back(Key(VK_MENU, true));
    Send(inputs);
}

void User::press(WORD key, int modifiers)
{
    send(key, modifiers);
    deliver();
}

void User::type(std::wstring_view text)
{
    for (const wchar_t character : text) {
        if (character == L'\b') {
            press(VK_BACK);
            continue;
        }
        std::vector<INPUT> inputs(2);
        for (INPUT &input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            // In this mode the character travels in wScan, and wVk stays 0 as the vector made it.
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        Send(inputs);
        deliver();
    }
}

void User::sendClick(POINT screen)
{
    // The button events carry no position; they act where the pointer is.
    SetCursorPos(screen.x, screen.y);
    std::vector<INPUT> inputs(2);
    for (INPUT &input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send(inputs);
}

void User::click(POINT screen)
{
    sendClick(screen);
    deliver();
}

void User::turnWheel(POINT screen, int notches)
{
    SetCursorPos(screen.x, screen.y);
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // Windows counts a turn away from the user as positive, so one notch down the list, 1, becomes
    // -120.
    input.mi.mouseData = DWORD(-WHEEL_DELTA * notches);
    Send({ input });
    deliver();
}

void User::click(HWND control)
{
    click(Middle(control));
}

bool User::bringToFront()
{
    SetForegroundWindow(m_window);
    return waitFor([this] { return GetForegroundWindow() == m_window; });
}
