// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's objects behind the shared control classes: HTML elements, the browser's interval
// timers, and the colours a control sets over the page's style sheet.

#include "twips.h"

#include <optional>

namespace toolkit {

struct NativeElement; // element.h
struct NativeTimer; // nativetimer.h

using NativeWidget = NativeElement;

struct NativePalette {
    Colour Background; // as the page's style sheet gives it for the reader's colour scheme
    std::optional<Colour> Text; // none where the control keeps the page's own text colour
};

} // namespace toolkit
