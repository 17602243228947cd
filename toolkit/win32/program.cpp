// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "utf16.h"

#include <windows.h>

namespace toolkit {

// Windows shows the text as it stands; a line feed begins a new line.
void ShowInformation(const Window &owner, std::string_view text, std::string_view title)
{
    MessageBoxW(
        owner.widget(), Utf16(text).c_str(), Utf16(title).c_str(), MB_ICONINFORMATION | MB_OK);
}

// The event loop ends at the quit message, before it delivers another (RunEventLoop).
void EndProgram()
{
    PostQuitMessage(0);
}

} // namespace toolkit
