// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt objects behind the shared control classes.

class QPalette;
class QTimer;
class QWidget;

namespace toolkit {

using NativeWidget = QWidget;
using NativeTimer = QTimer;
using NativePalette = QPalette;

} // namespace toolkit
