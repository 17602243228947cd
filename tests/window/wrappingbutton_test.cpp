// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "wrappingbutton.h"

#include <QImage>
#include <QTest>

// Checks how WrappingButton breaks its caption into lines and where it paints them. Two tests
// compare captionLines() with the expected lines, one at fixed pixel sizes and one at a width
// measured from the font; the third paints the button into an image and finds the middle of the
// dark pixels. Each test sets ControlFont() before it relies on the layout, because the breaks
// depend on the widths of the letters.
class WrappingButtonTest : public QObject {
    Q_OBJECT

private slots:
    void captionLines_data();
    void captionLines();
    void breaksBetweenLetters_data();
    void breaksBetweenLetters();
    void linesAreCentredBothWays_data();
    void linesAreCentredBothWays();
};

void WrappingButtonTest::captionLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size"); // pixels
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("EXIT in its narrow button, a letter a line")
        << "EXIT" << QSize(13, 57) << QStringList { "E", "X", "I", "T" };
    QTest::newRow("breaks at the space, not at the no-break space")
        << "Raceway or\u00A0Cable" << QSize(57, 34) << QStringList { "Raceway", "or\u00A0Cable" };
    QTest::newRow("no-break space keeps the temperatures together")
        << "Insulation 60°C\u00A0(140°F)" << QSize(82, 35)
        << QStringList { "Insulation", "60°C\u00A0(140°F)" };
    QTest::newRow("a caption that fits stays on one line")
        << "Wires\u00A0# 1-3" << QSize(60, 35) << QStringList { "Wires\u00A0# 1-3" };
    QTest::newRow("second break at the last space that fits")
        << "Wires\u00A0# over 40" << QSize(60, 35) << QStringList { "Wires\u00A0#", "over 40" };
    QTest::newRow("double space kept inside the line")
        << "R e a d  M e" << QSize(138, 18) << QStringList { "R e a d  M e" };
}

// A button with room for exactly the given text on a line, and for any number of lines.
void WrappingButtonTest::breaksBetweenLetters_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("lines");

    // The space at the break belongs to neither line, and the four letters then split into pairs,
    // as the room is two wide.
    QTest::newRow("a word too wide starts its own line, then breaks")
        << "A WWWW"
        << "WW" << QStringList { "A", "WW", "WW" };
    // Unlike a plain space at a break, the no-break space is kept at the end of its line; a
    // further X would make that line too wide.
    QTest::newRow("a no-break space in a word too wide breaks like a letter")
        << "X\u00A0XXXX"
        << "XX" << QStringList { "X\u00A0", "XX", "XX" };
    // The limit itself: a text whose width equals the room still fits.
    QTest::newRow("exactly as wide as the room") << "WWW"
                                                 << "WWW" << QStringList { "WWW" };
}

void WrappingButtonTest::breaksBetweenLetters()
{
    QFETCH(QString, caption);
    QFETCH(QString, room);
    QFETCH(QStringList, lines);

    toolkit::WrappingButton button(caption);
    button.setFont(toolkit::ControlFont());
    button.resize(100, 200);
    // What the button takes from its width for its edges. If the caption area were 92 pixels of
    // the 100, the inset would be 8, and a room of 30 would need a button 38 wide.
    const int inset = button.width() - button.captionArea().width();
    // Measured with the button's own font, so setFont() has to come first. The height stays ample,
    // leaving the width alone to decide the breaks.
    button.resize(button.fontMetrics().horizontalAdvance(room) + inset, 200);
    QCOMPARE(button.captionLines(), lines);
}

void WrappingButtonTest::captionLines()
{
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, lines);

    toolkit::WrappingButton button(caption);
    button.setFont(toolkit::ControlFont());
    button.resize(size);
    QCOMPARE(button.captionLines(), lines);
}

void WrappingButtonTest::linesAreCentredBothWays_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");

    QTest::newRow("one letter a line") << "EXIT" << QSize(13, 57);
    QTest::newRow("two lines") << "Raceway or\u00A0Cable" << QSize(57, 34);
    QTest::newRow("one short line in a wide button") << "CU" << QSize(80, 34);
}

void WrappingButtonTest::linesAreCentredBothWays()
{
    QFETCH(QString, caption);
    QFETCH(QSize, size);

    toolkit::WrappingButton button(caption);
    button.setFont(toolkit::ControlFont());
    button.resize(size);
    // grab() paints the widget without showing it, so the test need not wait for a window.
    const QImage image = button.grab().toImage();
    const QRect area = button.captionArea();

    // The ink of the caption: the dark pixels inside the caption area, clear of the bevel.
    QRect ink;
    // Each dark pixel widens the rectangle, which ends up around all the lines together; the block
    // is checked as a whole, not line by line.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                ink |= QRect(x, y, 1, 1);
    // Without this a button that painted no caption would be judged by the centre of an empty
    // rectangle.
    QVERIFY(!ink.isEmpty());
    // Capitals stand a little higher in their line than its middle, by the font's descent.
    QVERIFY2(qAbs(ink.center().x() - area.center().x()) <= 1,
        qPrintable(QString::number(ink.center().x())));
    QVERIFY2(qAbs(ink.center().y() - area.center().y()) <= 2,
        qPrintable(QString::number(ink.center().y())));
}

// Widgets need a QApplication, which this macro creates, unlike the APPLESS one.
QTEST_MAIN(WrappingButtonTest)
#include "wrappingbutton_test.moc"
