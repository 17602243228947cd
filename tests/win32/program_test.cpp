// SPDX-License-Identifier: GPL-3.0-or-later
// ampacity.exe started as a user starts it, a process of its own: its window shows at the
// top-right of the screen, and a click on EXIT ends it with status 0.
#include "ampacitywindow.h"
#include "user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The program to start, from AMPACITY_PROGRAM. Under Wine that is the build's own path, which
// Wine turns into its name of the file.
std::wstring ProgramPath()
{
    const char *path = std::getenv("AMPACITY_PROGRAM");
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

struct Found {
    DWORD Process;
    HWND Window = nullptr;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM found)
{
    auto &wanted = *reinterpret_cast<Found *>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[16] {};
    GetClassNameW(window, name, 16);
    if (process != wanted.Process || std::wstring(name) != L"Ampacity" || !IsWindowVisible(window))
        return TRUE;
    wanted.Window = window;
    return FALSE;
}

// Waits for the condition, up to the limit, without a window of the test's own.
template <typename Condition> bool WaitFor(Condition condition, DWORD limitMs = 20000)
{
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!condition()) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(20);
    }
    return true;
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

} // namespace

TEST(ProgramTest, OpensAtTheTopRightAndEndsAtExit)
{
    const std::wstring path = ProgramPath();
    ASSERT_FALSE(path.empty()) << "AMPACITY_PROGRAM names no program";
    const Started program(path);
    ASSERT_TRUE(program.started()) << "the program did not start: error " << GetLastError();

    Found found { program.id() };
    ASSERT_TRUE(WaitFor([&] { return !EnumWindows(FindWindowOf, LPARAM(&found)) && found.Window; }))
        << "the program showed no window";
    const AmpacityWindow window(found.Window);
    ASSERT_TRUE(window.complete()) << "a control of the window was not found";
    EXPECT_EQ(window.title(), "NEC Table 310.16");
    RECT place;
    GetWindowRect(found.Window, &place);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(place.left, screen - 43 - 369);
    EXPECT_EQ(place.top, 43);
    // The first tick has come once the ampacity list shows the row of the size list.
    EXPECT_TRUE(WaitFor([&] { return window.selected(randomrun::ComAM) == 0; }));

    User::sendClick(Middle(window.control(randomrun::ExitCmd)));
    ASSERT_EQ(WaitForSingleObject(program.process(), 20000), WAIT_OBJECT_0)
        << "the program did not end at a click on EXIT";
    DWORD status = 1;
    GetExitCodeProcess(program.process(), &status);
    EXPECT_EQ(status, 0u);
}
