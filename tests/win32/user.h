// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

// Input as a user gives it: keys and clicks put into Windows' input queue (SendInput), as the
// keyboard and the mouse put them, for the window in the foreground; Wine delivers them whether or
// not the X server gives the window the focus. And the delivery of the queued messages, which does
// for the window what the program's event loop does.
class User {
public:
    explicit User(HWND window)
        : m_window(window)
    {
    }

    // Delivers every message queued now, as the program's event loop does: the window's key
    // chords first, then the dialog manager's keys. A quit message is kept aside (quitStatus).
    void deliver();
    // Delivers messages until the condition holds, for at most the limit; whether it held.
    bool waitFor(const std::function<bool()> &condition, DWORD limitMs = 60000);
    // The status of the last quit message the delivery met, or -1.
    int quitStatus() const { return m_quit; }

    enum Modifier { None = 0, Shift = 1, Alt = 2 };
    // A key pressed and released (a virtual-key code), with Shift or Alt held; then delivered.
    void press(WORD key, int modifiers = None);
    // The same, not delivered: for a modal box, whose own loop delivers it.
    static void send(WORD key, int modifiers = None);
    // Characters typed, each as its own key stroke (VK_PACKET; \b the backspace key), then
    // delivered.
    void type(std::wstring_view text);
    // A left click at a point of the screen, or in the middle of a control; then delivered.
    void click(POINT screen);
    void click(HWND control);
    static void sendClick(POINT screen);
    // The mouse wheel turned with the pointer at a point of the screen, by notches towards the
    // user (down a list), or away where negative; then delivered.
    void turnWheel(POINT screen, int notches);
    // Makes the window the foreground window, which the keyboard's input goes to.
    bool bringToFront();

private:
    HWND m_window;
    int m_quit = -1;
};

POINT Middle(HWND control);
