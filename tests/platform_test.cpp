/*
 * Checks which platform name toolkit::PlatformFor returns for a user's choice and two display
 * names. Qt Test calls platformFor_data first, then platformFor once for each row added there,
 * which reads its columns by name. Of these rows only the one with both displays and no choice
 * expects xcb.
 */
#include "program.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void platformFor_data();
    void platformFor();
};

void PlatformTest::platformFor_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    // The platform the program asks Qt for; empty leaves the choice to Qt.
    QTest::addColumn<QString>("platform");

    QTest::newRow("Wayland with XWayland") << u""_s << u"wayland-0"_s << u":0"_s << u"xcb"_s;
    QTest::newRow("Wayland without X") << u""_s << u"wayland-0"_s << u""_s << u""_s;
    QTest::newRow("X without Wayland") << u""_s << u""_s << u":0"_s << u""_s;
    QTest::newRow("neither") << u""_s << u""_s << u""_s << u""_s;
    QTest::newRow("user chose wayland") << u"wayland"_s << u"wayland-0"_s << u":0"_s << u""_s;
    QTest::newRow("user chose offscreen") << u"offscreen"_s << u"wayland-0"_s << u":0"_s << u""_s;
}

void PlatformTest::platformFor()
{
    QFETCH(QString, chosen);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, platform);

    // The strings passed here die with this statement, so the returned view must point to storage
    // that outlives them.
    const std::string_view result = toolkit::PlatformFor(
        chosen.toStdString(), waylandDisplay.toStdString(), xDisplay.toStdString());
    QCOMPARE(QString::fromUtf8(result), platform);
}

QTEST_APPLESS_MAIN(PlatformTest)
#include "platform_test.moc"
