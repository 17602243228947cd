// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

namespace toolkit {

// Tells the window's coloured controls when the desktop's colours change, as when the user turns
// high contrast on; Windows tells the window.
class PaletteWatch {
public:
    void follow(std::function<void()> recolour);
    void changed() const;

private:
    std::vector<std::function<void()>> m_followers;
};

} // namespace toolkit
