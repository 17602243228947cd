// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace toolkit {

// "MS Sans Serif" 8.25 pt as designed; Liberation Sans, of nearly the same metrics, stands in
// where it is missing (always, on Linux).
QFont ControlFont();
QFont WindowFont(); // the same, bold

} // namespace toolkit
