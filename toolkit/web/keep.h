// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace toolkit {

// The browser runs the page's events once main has left, so the page keeps the window for them
// until EndProgram ends it. main leaves here, with the program still running: a return would end
// it, with every timer.
[[noreturn]] void KeepUntilEnded(std::shared_ptr<void> window);

} // namespace toolkit
