// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace toolkit {

// The browser runs the page's events once main has returned, so the page keeps the window for
// them until EndProgram ends it.
void KeepUntilEnded(std::shared_ptr<void> window);

} // namespace toolkit
