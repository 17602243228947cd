// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusorder.h"

#include "control.h"

#include <QWidget>

namespace toolkit {

// Links each control to the one before it, so the tab key follows the list; a list of none or one
// links nothing.
void SetFocusOrder(std::initializer_list<const Control *> controls)
{
    const Control *previous = nullptr;
    for (const Control *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->widget(), control->widget());
        previous = control;
    }
}

} // namespace toolkit
