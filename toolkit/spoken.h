// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// How a screen reader should say a caption: the no-break spaces that keep words together on the
// screen are plain spaces to the ear, and a word spelt out with a space between its letters, as in
// "R e a d  M e", is said as the word ("Read Me"). Two spaces part such words. Text is UTF-8.
std::string Spoken(std::string_view caption);

} // namespace toolkit
