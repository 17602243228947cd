// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "native.h"
#include "twips.h"

#include <memory>
#include <string_view>

namespace toolkit {

class PaletteWatch;

// Something controls can be placed in: the window or a group frame. The window's palette watch
// serves the controls in either.
class Container {
public:
    NativeWidget *widget() const { return m_widget; }
    PaletteWatch *paletteWatch() const { return m_paletteWatch; }

protected:
    NativeWidget *m_widget = nullptr;
    PaletteWatch *m_paletteWatch = nullptr;
};

// A top-level window without border or title bar; its client area is the whole window. It bears
// the program's icon.
class Window : public Container {
public:
    Window(std::string_view name, std::string_view title, Rect twips);
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    void setTitle(std::string_view title);
    int outerWidth() const; // twips
    int outerHeight() const;
    void setLeft(int twips); // from the left edge of the primary screen
    void setTop(int twips);
    void show();

private:
    std::unique_ptr<PaletteWatch> m_watch;
};

// Width of the primary screen, in twips.
int ScreenWidth();

} // namespace toolkit
