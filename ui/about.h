// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace ui {

inline constexpr std::string_view AboutTitle = "About Velmorin";

// The notices that Read Me shows: four blocks, one empty line between each two.
std::string AboutText();

} // namespace ui
