// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace toolkit {

// Has a screen reader say the line at once, wherever the focus is.
void Announce(QWidget &widget, const QString &line);

// Tells a screen reader the new value of a control that shows it as text, so that it is said
// while the control has the focus.
void TellValue(QWidget &control, const QString &value);

} // namespace toolkit
