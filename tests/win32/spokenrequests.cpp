// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokenrequests.h"

#include <algorithm>

// Records in one object, shared by the whole process, what the toolkit's functions are asked to
// tell, for tests to read back.
std::string SpokenRequests::annotation(HWND control, toolkit::AccessibleProperty property) const
{
    const auto found = Annotations.find({ control, property });
    return found == Annotations.end() ? std::string() : found->second;
}

SpokenRequests &Requests()
{
    static SpokenRequests requests;
    return requests;
}

namespace toolkit {

void Annotate(HWND control, AccessibleProperty property, std::string_view text)
{
    Requests().Annotations[{ control, property }] = std::string(text);
}

void ForgetAnnotations(HWND control)
{
    // The map's key is a control and a property, so first.first is the control.
    std::erase_if(Requests().Annotations,
        [control](const auto &each) { return each.first.first == control; });
}

void TellValueChanged(HWND control)
{
    Requests().ValueChanges.push_back(control);
}

void Announce(HWND control, std::string_view line)
{
    // Copied, as the view may not outlive the call.
    Requests().Announcements.emplace_back(control, std::string(line));
}

} // namespace toolkit
