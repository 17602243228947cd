// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up, memory and idle cost: the least a Qt Widgets program can do to
// put a window of our size on the screen.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(369, 86);
    window.show();
    return QApplication::exec();
}
