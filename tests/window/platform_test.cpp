// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the three toolkit functions that turn the display environment into a decision or an error
// line. PlatformFor picks the platform to ask Qt for; DisplayFailure and ColourFailure word the
// message for a start that cannot go on. All three take plain strings and numbers, so the rows
// need no display and no application object, and whole lines are compared, quotes and punctuation
// included.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void platformFor_data();
    void platformFor();
    void displayFailure_data();
    void displayFailure();
    void colourFailure_data();
    void colourFailure();
};

void PlatformTest::platformFor_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    // The platform the program asks Qt for; empty leaves the choice to Qt.
    QTest::addColumn<QString>("platform");

    // The one row with a result of its own: nothing chosen and both displays set. Qt tries the
    // list in order, so xcb comes first and wayland is the fallback.
    QTest::newRow("Wayland with XWayland")
        << u""_s << u"wayland-0"_s << u":0"_s << u"xcb;wayland"_s;
    QTest::newRow("Wayland without X") << u""_s << u"wayland-0"_s << u""_s << u""_s;
    QTest::newRow("X without Wayland") << u""_s << u""_s << u":0"_s << u""_s;
    QTest::newRow("neither") << u""_s << u""_s << u""_s << u""_s;
    // A choice by the user wins: the same two displays as in the first row now give an empty
    // result.
    QTest::newRow("user chose wayland") << u"wayland"_s << u"wayland-0"_s << u":0"_s << u""_s;
    QTest::newRow("user chose offscreen") << u"offscreen"_s << u"wayland-0"_s << u":0"_s << u""_s;
}

void PlatformTest::platformFor()
{
    QFETCH(QString, chosen);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, platform);

    // The three temporary strings die at the end of this statement and the view is read after it,
    // so PlatformFor must not return a view into its arguments.
    const std::string_view result = toolkit::PlatformFor(
        chosen.toStdString(), waylandDisplay.toStdString(), xDisplay.toStdString());
    QCOMPARE(QString::fromUtf8(result), platform);
}

// The real program in each usual environment is tests/desktop/display_test.sh; these are the rarer
// platform lists.
void PlatformTest::displayFailure_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("line");

    // Options after a colon are dropped, the empty item between the semicolons is skipped, and an
    // unset Wayland display is reported as wayland-0.
    QTest::newRow("options and a list") << u"wayland-egl:foo;;xcb:nomitshm"_s << u""_s << u":1"_s
                                        << u"ampacity: cannot reach the Wayland compositor "
                                           "\"wayland-0\", and cannot open the X display \":1\""_s;
    QTest::newRow("a compositor by its path")
        << u"wayland"_s << u"/run/user/1000/wayland-1"_s << u""_s
        << u"ampacity: cannot reach the Wayland compositor \"/run/user/1000/wayland-1\""_s;
    // Both displays are set, yet neither is named, because eglfs uses neither.
    QTest::newRow("another platform") << u"eglfs"_s << u"wayland-0"_s << u":0"_s
                                      << u"ampacity: cannot start on the Qt platform \"eglfs\""_s;
}

void PlatformTest::displayFailure()
{
    QFETCH(QString, platform);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, line);

    QCOMPARE(QString::fromStdString(toolkit::DisplayFailure(
                 platform.toStdString(), waylandDisplay.toStdString(), xDisplay.toStdString())),
        line);
}

// The X display's line is tests/display_test.sh's too, from the real program on an 8-bit Xvfb.
void PlatformTest::colourFailure_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("line");

    QTest::newRow("8-bit X display over ssh")
        << u"xcb"_s << u"localhost:10.0"_s << 8
        << u"ampacity: the X display \"localhost:10.0\" has 8-bit colour; this program needs "
           "15-bit colour or more"_s;
    // DISPLAY is set here too, but the platform is not xcb, so the line names the platform instead
    // of the X display.
    QTest::newRow("another platform, DISPLAY beside it")
        << u"linuxfb"_s << u":0"_s << 8
        << u"ampacity: the screen of the Qt platform \"linuxfb\" has 8-bit colour; this program "
           "needs 15-bit colour or more"_s;
}

void PlatformTest::colourFailure()
{
    QFETCH(QString, platform);
    QFETCH(QString, xDisplay);
    QFETCH(int, depth);
    QFETCH(QString, line);

    QCOMPARE(QString::fromStdString(
                 toolkit::ColourFailure(platform.toStdString(), xDisplay.toStdString(), depth)),
        line);
}

QTEST_APPLESS_MAIN(PlatformTest)
#include "platform_test.moc"
