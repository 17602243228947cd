// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace toolkit {

struct NativeElement;

// Has a screen reader say the text now, through the window's live regions, after what the same
// event announced before it; the next event's first announcement starts anew.
void Announce(const NativeElement &control, std::string_view text);

} // namespace toolkit
