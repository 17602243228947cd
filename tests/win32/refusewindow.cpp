// SPDX-License-Identifier: GPL-3.0-or-later
// A hook of Windows' computer-based training (CBT) that refuses the creation of the program's
// window, as Windows would refuse it. program_test sets it for every process; Windows loads this
// DLL into the program to call it.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK
    RefuseAmpacityWindow(int code, WPARAM window, LPARAM creation)
{
    wchar_t name[16] {};
    if (code == HCBT_CREATEWND && GetClassNameW(HWND(window), name, 16)
        && std::wcscmp(name, L"Ampacity") == 0)
        return 1;
    return CallNextHookEx(nullptr, code, window, creation);
}
