// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusorder.h"

#include "control.h"
#include "element.h"

#include <string>

using emscripten::val;

namespace toolkit {

// The tab key follows the page's order, which is also the order a screen reader reads in; the
// style sheet's stacking keeps each control in front of those made before it. A control in a
// frame moves with its frame.
void SetFocusOrder(std::initializer_list<const Control *> controls)
{
    for (const Control *control : controls) {
        // The control itself, or the frame it is in, among the window's children.
        val element = control->widget()->Node.call<val>("closest", std::string("main > div > *"));
        element["parentElement"].call<void>("append", element);
    }
}

} // namespace toolkit
