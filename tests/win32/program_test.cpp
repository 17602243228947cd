// SPDX-License-Identifier: GPL-3.0-or-later
// ampacity.exe started as a user starts it, a process of its own: its window shows at the
// top-right of the screen, and a click on EXIT ends it with status 0; where Windows refuses the
// window, a message box says so and the program ends with status 1.
#include "ampacitywindow.h"
#include "user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A file of the build, from the environment variable. Under Wine that is the build's own path,
// which Wine turns into its name of the file.
std::wstring PathFrom(const char *variable)
{
    const char *path = std::getenv(variable);
    if (!path)
        return {};
    using DosName = wchar_t *(__cdecl *)(const char *);
    const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (path[0] != '/' || !dosName)
        return Utf16Of(path);
    wchar_t *name = dosName(path);
    std::wstring converted = name ? name : L"";
    HeapFree(GetProcessHeap(), 0, name);
    return converted;
}

// Waits for the condition, up to the limit, without a window of the test's own.
template <typename Condition> bool WaitFor(Condition condition, DWORD limitMs = 60000)
{
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!condition()) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(20);
    }
    return true;
}

struct Found {
    DWORD Process;
    const wchar_t *WindowClass;
    HWND Window = nullptr;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM found)
{
    auto &wanted = *reinterpret_cast<Found *>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[16] {};
    GetClassNameW(window, name, 16);
    if (process != wanted.Process || std::wstring(name) != wanted.WindowClass
        || !IsWindowVisible(window))
        return TRUE;
    wanted.Window = window;
    return FALSE;
}

// The visible top-level window of the class that the process shows, once it shows one.
HWND WindowOf(DWORD process, const wchar_t *windowClass)
{
    Found found { process, windowClass };
    WaitFor([&] { return !EnumWindows(FindWindowOf, LPARAM(&found)) && found.Window; });
    return found.Window;
}

// The program, ended at the test's end if it has not ended itself.
class Started {
public:
    explicit Started(const std::wstring &path)
    {
        STARTUPINFOW start {};
        start.cb = sizeof start;
        std::wstring commandLine = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                nullptr, &start, &m_process))
            m_process = {};
    }
    ~Started()
    {
        if (!m_process.hProcess)
            return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 2);
            WaitForSingleObject(m_process.hProcess, INFINITE);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    Started(const Started &) = delete;
    Started &operator=(const Started &) = delete;

    bool started() const { return m_process.hProcess != nullptr; }
    DWORD id() const { return m_process.dwProcessId; }
    HANDLE process() const { return m_process.hProcess; }

private:
    PROCESS_INFORMATION m_process {};
};

// Windows refuses to create the program's window in every process, as long as it is set: a hook
// of the DLL that AMPACITY_REFUSING_HOOK names, which Windows loads into the program.
class RefusingHook {
public:
    RefusingHook()
    {
        m_module = LoadLibraryW(PathFrom("AMPACITY_REFUSING_HOOK").c_str());
        const auto hook = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void (*)()>(GetProcAddress(m_module, "RefuseAmpacityWindow")));
        if (hook)
            m_hook = SetWindowsHookExW(WH_CBT, hook, m_module, 0);
    }
    ~RefusingHook()
    {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
        if (m_module)
            FreeLibrary(m_module);
    }
    RefusingHook(const RefusingHook &) = delete;
    RefusingHook &operator=(const RefusingHook &) = delete;

    bool set() const { return m_hook != nullptr; }

private:
    HMODULE m_module = nullptr;
    HHOOK m_hook = nullptr;
};

} // namespace

TEST(ProgramTest, OpensAtTheTopRightAndEndsAtExit)
{
    const std::wstring path = PathFrom("AMPACITY_PROGRAM");
    ASSERT_FALSE(path.empty()) << "AMPACITY_PROGRAM names no program";
    const Started program(path);
    ASSERT_TRUE(program.started()) << "the program did not start: error " << GetLastError();

    const HWND shown = WindowOf(program.id(), L"Ampacity");
    ASSERT_TRUE(shown) << "the program showed no window";
    const AmpacityWindow window(shown);
    ASSERT_TRUE(window.complete()) << "a control of the window was not found";
    EXPECT_EQ(window.title(), "NEC Table 310.16");
    RECT place;
    GetWindowRect(shown, &place);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(place.left, screen - 43 - 369);
    EXPECT_EQ(place.top, 43);
    // The first tick has come once the ampacity list shows the row of the size list.
    EXPECT_TRUE(WaitFor([&] { return window.selected(randomrun::ComAM) == 0; }));

    User::sendClick(Middle(window.control(randomrun::ExitCmd)));
    ASSERT_EQ(WaitForSingleObject(program.process(), 60000), WAIT_OBJECT_0)
        << "the program did not end at a click on EXIT";
    DWORD status = 1;
    GetExitCodeProcess(program.process(), &status);
    EXPECT_EQ(status, 0u);
}

// The user learns in one sentence why nothing else shows, and whoever started the program learns
// it failed.
TEST(ProgramTest, RefusedWindowIsToldAndEndsWithStatus1)
{
    const RefusingHook refusing;
    ASSERT_TRUE(refusing.set()) << "the hook was not set: error " << GetLastError();
    const Started program(PathFrom("AMPACITY_PROGRAM"));
    ASSERT_TRUE(program.started()) << "the program did not start: error " << GetLastError();

    const HWND box = WindowOf(program.id(), L"#32770");
    ASSERT_TRUE(box) << "the program showed no message box";
    EXPECT_EQ(WindowText(box), "Ampacity");
    EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)),
        "Ampacity cannot open its window: Windows refused to create it.");
    const HWND ok = GetDlgItem(box, IDOK);
    ASSERT_TRUE(ok) << "the box has no OK button";
    User::sendClick(Middle(ok));
    ASSERT_EQ(WaitForSingleObject(program.process(), 60000), WAIT_OBJECT_0)
        << "the program did not end once the box was closed";
    DWORD status = 0;
    GetExitCodeProcess(program.process(), &status);
    EXPECT_EQ(status, 1u);
}
