// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A caption broken into lines as a classic push button breaks it, for a width in the units of
// measure, which gives the width of a piece of text: lines break at ordinary spaces only, so a
// no-break space holds its words together, and a word wider than the width breaks between
// letters. A line holds one letter at least, however narrow the width.
std::vector<std::wstring> CaptionLines(
    std::wstring_view caption, int width, const std::function<int(std::wstring_view)> &measure);

} // namespace toolkit
