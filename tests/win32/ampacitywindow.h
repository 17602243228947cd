// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>

// The window as a user finds it on the screen, and what it shows: its buttons by the captions
// they start with, its two lists by their place (the sizes left, the ampacities right) and the
// one text field, the corrected ampacity. Texts are UTF-8.
class AmpacityWindow {
public:
    explicit AmpacityWindow(HWND window);

    HWND window() const { return m_window; }
    HWND control(randomrun::Control control) const { return m_controls[std::size_t(control)]; }
    bool complete() const; // every control found

    std::string title() const;
    std::string text(randomrun::Control control) const; // a caption or the display's text
    bool shown(randomrun::Control control) const; // as set, whether or not the window is
    RECT place(randomrun::Control control) const; // on the screen

    int count(randomrun::Control list) const;
    std::string entry(randomrun::Control list, int row) const;
    int selected(randomrun::Control list) const;
    bool droppedDown(randomrun::Control list) const;

    std::optional<randomrun::Control> focus() const; // of the test's own thread
    // Whether the toolkit's timer runs: 0 for Timer1, which ComWS drives, 1 for Timer2.
    bool timerRunning(int timer) const;

private:
    HWND m_window;
    std::array<HWND, 10> m_controls {};
    // The entries of each list, which drop down, and hold the texts.
    std::array<HWND, 2> m_entries {};
};

// Windows' UTF-16 and the tests' UTF-8.
std::string Utf8Of(const std::wstring &text);
std::wstring Utf16Of(std::string_view text);
std::string WindowText(HWND window);
