// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownwindow.h"

#include "eventloop.h"

// Sets up and ends the window of one test. The handle from Window() goes to the clock, the input
// and the reading helpers, so the window has to exist before them.
void ShownWindow::SetUp()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
    const HWND handle = m_ampacity->Window().widget();
    m_clock.emplace(handle);
    m_user.emplace(handle);
    m_window.emplace(handle);
    ASSERT_TRUE(m_window->complete()) << "a control of the window was not found";
}

void ShownWindow::show()
{
    m_ampacity->Show();
    ASSERT_TRUE(m_user->bringToFront()) << "the window never came to the foreground";
    ASSERT_TRUE(m_user->waitFor([this] { return m_window->focus() == randomrun::ComWS; }))
        << "the size list never got the focus";
}

void ShownWindow::TearDown()
{
    // Goes first, so that the delivery below meets the quit message.
    m_ampacity.reset();
    // The window's end posts a quit message, as it ends the program; it is no test's.
    m_user->deliver();
    m_clock.reset();
}

void ShownWindow::expectFocusAndDriver(Control focus, Control driving)
{
    EXPECT_EQ(m_window->focus(), focus);
    // Checks both timers, so that two running at once fail too.
    EXPECT_EQ(m_window->timerRunning(0), driving == randomrun::ComWS);
    EXPECT_EQ(m_window->timerRunning(1), driving == randomrun::ComAM);
}

int ShownWindow::runEventLoop()
{
    // Belongs to no window: the message loop itself calls the function, even where the loop hangs
    // on.
    const UINT_PTR limit
        = SetTimer(nullptr, 0, 60000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); });
    const int status = toolkit::RunEventLoop(m_ampacity->Window());
    KillTimer(nullptr, limit);
    return status;
}
