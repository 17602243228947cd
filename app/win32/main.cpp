// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "eventloop.h"
#include "refusal.h"
#include "utf16.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The manifest asks for this too; where it was read, the call changes nothing.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // For the screen reader's annotations and announcements.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 1;
    try {
        ui::Ampacity window;
        window.Show();
        status = toolkit::RunEventLoop(window.Window());
    } catch (const toolkit::Refusal &refusal) {
        MessageBoxW(
            nullptr, toolkit::Utf16(refusal.what()).c_str(), L"Ampacity", MB_ICONERROR | MB_OK);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}
