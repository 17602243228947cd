// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Where the Qt releases we build on differ, Qt 6.4 (Debian 12, Ubuntu 24.04) and Qt 6.8 (Debian
// 13), each told by Qt's version here alone.

// Qt after 6.4.2 takes the highlighted entry when F4 or Alt+Down closes a dropped-down list, and
// drops a list down with the highlight where the last drop-down left it.
#define TOOLKIT_QT_DROPDOWN_TAKES_HIGHLIGHT (QT_VERSION > QT_VERSION_CHECK(6, 4, 2))

// Qt 6.8 has a screen reader say a line at once, tells it of a window's new title itself, and
// gives it a list's selection as the value of its combo box.
#define TOOLKIT_QT_ANNOUNCES (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
