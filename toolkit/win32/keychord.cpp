// SPDX-License-Identifier: GPL-3.0-or-later
#include "keychord.h"

#include <cctype>

namespace toolkit {

ACCEL KeyChord(std::string_view keys, WORD command)
{
    ACCEL chord { FVIRTKEY, 0, command };
    for (std::size_t plus; (plus = keys.find('+')) != std::string_view::npos;) {
        const std::string_view modifier = keys.substr(0, plus);
        if (modifier == "Alt")
            chord.fVirt |= FALT;
        else if (modifier == "Ctrl")
            chord.fVirt |= FCONTROL;
        else if (modifier == "Shift")
            chord.fVirt |= FSHIFT;
        keys.remove_prefix(plus + 1);
    }
    // The virtual-key codes of letters and digits are their upper-case ASCII codes.
    if (!keys.empty())
        chord.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(keys.front())));
    return chord;
}

} // namespace toolkit
