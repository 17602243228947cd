// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <memory>
#include <string_view>

class QWidget;

namespace toolkit {

class PaletteWatch;

// Something controls can be placed in: the window or a group frame. The window's palette watch
// serves the controls in either.
class Container {
public:
    QWidget *widget() const { return m_widget; }
    PaletteWatch *paletteWatch() const { return m_paletteWatch; }

protected:
    QWidget *m_widget = nullptr;
    PaletteWatch *m_paletteWatch = nullptr;
};

// A top-level window without border or title bar; its client area is the whole window.
class Window : public Container {
public:
    Window(std::string_view name, std::string_view title, Rect twips);
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    void setTitle(std::string_view title);
    void setIcon(const char *const xpm[]); // an XPM picture compiled into the program
    int outerWidth() const; // twips
    int outerHeight() const;
    void setLeft(int twips); // from the left edge of the primary screen
    void setTop(int twips);
    void show();

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<PaletteWatch> m_watch;
};

// Width of the primary screen, in twips.
int ScreenWidth();

} // namespace toolkit
