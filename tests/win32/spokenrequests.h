// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessibility.h"

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// What the window asked Windows to tell a screen reader. The test program defines the toolkit's
// requests itself (spokenrequests.cpp), so that they come here and not to Windows: Wine 8 keeps
// no annotation that a screen reader could read back, and says no announcement.
struct SpokenRequests {
    // The last text of each property of each control.
    std::map<std::pair<HWND, toolkit::AccessibleProperty>, std::string> Annotations;
    std::vector<HWND> ValueChanges; // in the order told
    std::vector<std::pair<HWND, std::string>> Announcements;

    std::string annotation(HWND control, toolkit::AccessibleProperty property) const;
};

// Those of the window in hand; a new window starts them afresh.
SpokenRequests &Requests();
