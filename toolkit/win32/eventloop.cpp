// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventloop.h"

#include "windowdata.h"

namespace toolkit {

int RunEventLoop(const Window &window)
{
    const HWND hwnd = window.widget();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Messages already queued as the program ends would run handlers after it. A timer's
        // tick comes only once nothing else waits, a quit message included; it needs no look,
        // which would cost a call to the Wine server 20 times a second.
        MSG quit;
        if (message.message != WM_TIMER
            && PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            return static_cast<int>(quit.wParam);
        const WindowData *data = WindowDataOf(hwnd);
        if (data && data->Accelerators && TranslateAcceleratorW(hwnd, data->Accelerators, &message))
            continue;
        if (IsDialogMessageW(hwnd, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace toolkit
