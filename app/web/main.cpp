// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "keep.h"

#include <memory>
#include <utility>

// Shows the window, then moves main's only reference to it into KeepUntilEnded.
int main()
{
    auto window = std::make_shared<ui::Ampacity>();
    window->Show();
    toolkit::KeepUntilEnded(std::move(window));
}
