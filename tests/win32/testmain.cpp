// SPDX-License-Identifier: GPL-3.0-or-later
// The start of every Windows test program: as the program starts, aware of each monitor's dots
// per inch and with COM for the screen reader's requests.
#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char **argv)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}
