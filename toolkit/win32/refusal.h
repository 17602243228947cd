// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace toolkit {

// Windows refused the window or one of its controls, so there is nothing to show: what() is the
// one sentence that tells the user so.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace toolkit
