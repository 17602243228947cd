// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QTest>

// Checks ui::PlaceWindow by arithmetic alone, with no application object or window. The data
// method gives window sizes and screen widths with the position expected for each, and the test
// method compares both coordinates. In these rows the margin is half the window's height, and a
// screen too narrow for window plus margin gives 0, 0.
class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placeWindow_data();
    void placeWindow();
};

void PlacementTest::placeWindow_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    QTest::newRow("1920 pixels") << 5535 << 1290 << 28800 << 22620 << 645;
    QTest::newRow("1024 pixels") << 5535 << 1290 << 15360 << 9180 << 645;
    QTest::newRow("exactly window plus margin") << 5535 << 1290 << 6180 << 0 << 645;
    // 6179 - 5535 - 645 is -1, so left stops at 0 and the top margin goes too.
    QTest::newRow("one twip narrower") << 5535 << 1290 << 6179 << 0 << 0;
    QTest::newRow("narrower than the window") << 5535 << 1290 << 4800 << 0 << 0;
    // Wider than a 16-bit left position can hold: 4K, and three 4K monitors side by side.
    QTest::newRow("3840 pixels") << 5535 << 1290 << 57600 << 51420 << 645;
    QTest::newRow("11520 pixels") << 5535 << 1290 << 172800 << 166620 << 645;
    // 645.5 goes up here and 646.5 goes down in the next row, which neither truncation nor
    // rounding halves up would give.
    QTest::newRow("half of 1291 rounds to even 646") << 5535 << 1291 << 28800 << 22619 << 646;
    QTest::newRow("half of 1293 rounds to even 646") << 5535 << 1293 << 28800 << 22619 << 646;
}

void PlacementTest::placeWindow()
{
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(int, screenWidth);
    QFETCH(int, left);
    QFETCH(int, top);

    const ui::Placement place = ui::PlaceWindow(outerWidth, outerHeight, screenWidth);
    QCOMPARE(place.Left, left);
    QCOMPARE(place.Top, top);
}

QTEST_APPLESS_MAIN(PlacementTest)
#include "placement_test.moc"
