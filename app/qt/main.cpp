// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "platform.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (!toolkit::DisplayAvailable()) {
        std::fputs("ampacity: no display to open the window on; start it from a desktop session\n",
            stderr);
        return 1;
    }
    toolkit::ChoosePlatform();
    toolkit::WatchDisplayOpening();
    QApplication application(argc, argv);
    if (const std::string failure = toolkit::ChooseColours(); !failure.empty()) {
        std::fputs((failure + '\n').c_str(), stderr);
        return 1;
    }
    toolkit::DisplayOpened();
    // Lets a Wayland desktop match the window to its menu entry, and so to its icon.
    QApplication::setDesktopFileName(QStringLiteral("invalid.ampacity.Ampacity"));
    ui::Ampacity window;
    window.Show();
    return QApplication::exec();
}
