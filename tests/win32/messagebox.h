// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// What a message box showed.
struct SeenBox {
    std::string Title;
    std::string Text;
    bool InformationIcon = false;
    int Buttons = 0;
};

// Answers the next message box the test's thread shows, from inside the box's own modal loop, as a
// user would: once the box is in the foreground, reads it, runs whileOpen, then closes it with the
// Escape key, the Enter key or a click on its button.
class BoxAnswer {
public:
    enum class Close { Escape, Enter, Click };

    explicit BoxAnswer(Close close, std::function<void()> whileOpen = {});
    ~BoxAnswer();
    BoxAnswer(const BoxAnswer &) = delete;
    BoxAnswer &operator=(const BoxAnswer &) = delete;

    const std::optional<SeenBox> &seen() const { return m_seen; }

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD);

    Close m_close;
    std::function<void()> m_whileOpen;
    UINT_PTR m_timer;
    std::optional<SeenBox> m_seen;
};
