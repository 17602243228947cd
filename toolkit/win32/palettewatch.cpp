// SPDX-License-Identifier: GPL-3.0-or-later
#include "palettewatch.h"

namespace toolkit {

void PaletteWatch::follow(std::function<void()> recolour)
{
    m_followers.push_back(std::move(recolour));
}

void PaletteWatch::changed() const
{
    // In the order they followed; a handler must not call follow, which may move the vector.
    for (const auto &recolour : m_followers)
        recolour();
}

} // namespace toolkit
