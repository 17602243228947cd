// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "trycompare.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// A desktop of two monitors whose primary one stands to the right of the other and lower down
// (tests/window/twoscreens.json): the window goes to the top-right corner of the primary one. The
// offscreen platform takes the screen whose name sorts first as the primary one.
class MultiScreenTest : public QObject {
    Q_OBJECT

private slots:
    void placedAtTheTopRightOfThePrimaryScreen();
};

void MultiScreenTest::placedAtTheTopRightOfThePrimaryScreen()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(1280, 200, 1920, 1080));

    ui::Ampacity ampacity;
    ampacity.Show();
    QWidget *window = ampacity.Window().widget();
    QVERIFY(QTest::qWaitForWindowExposed(window, WaitLimitMs));
    // 43 pixels, 645 twips, below the primary screen's top and left of its right edge.
    QCOMPARE(window->geometry(), QRect(1280 + 1920 - 43 - 369, 200 + 43, 369, 86));
    QCOMPARE(window->screen(), QGuiApplication::primaryScreen());
}

QTEST_MAIN(MultiScreenTest)
#include "multiscreen_test.moc"
