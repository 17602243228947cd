// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "contrast.h"
#include "wrappingbutton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

namespace {

// White text on black, as a high-contrast desktop gives it.
QPalette WhiteOnBlack()
{
    QPalette palette(Qt::white, Qt::black, Qt::white, Qt::gray, Qt::darkGray, Qt::white, Qt::white,
        Qt::black, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::cyan);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// Grows with the relative luminance, in step with it.
double Luminance(const QColor &colour)
{
    return toolkit::ContrastRatio(colour, Qt::black);
}

// Text against its background as the screen shows it: the background is the commonest colour of
// the area, the text the pixel farthest from it in luminance. Smoothing blends the edges of the
// letters into the background, but their stems are drawn in the full text colour.
struct Reading {
    QColor Background;
    QColor Text;
    double Contrast() const { return toolkit::ContrastRatio(Background, Text); }
};

Reading Read(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    Reading reading;
    int most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > most) {
            most = count.value();
            reading.Background = QColor(count.key());
        }
    reading.Text = reading.Background;
    const double background = Luminance(reading.Background);
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (qAbs(Luminance(QColor(count.key())) - background)
            > qAbs(Luminance(reading.Text) - background))
            reading.Text = QColor(count.key());
    return reading;
}

} // namespace

// The real window on an X server at 96 dpi, on the palette AMPACITY_PALETTE names: "light",
// Qt's own; "dark", GNOME's dark style through QT_QPA_PLATFORMTHEME=gtk3 and
// GTK_THEME=Adwaita:dark; or "white-on-black", which the test sets. Every text the window shows
// must reach WCAG's 4.5 : 1 against its own background on the screen.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatioOfKnownPairs();
    void initTestCase();
    void init();
    void cleanup();

    void textReadsOnTheScreen_data();
    void textReadsOnTheScreen();
    void followsAPaletteChangeWhileRunning();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    template <typename T = QWidget> T *control(const QString &name) const
    {
        T *found = window()->findChild<T *>(name);
        Q_ASSERT(found);
        return found;
    }
    // What the X server shows of a widget's area, given in the widget's own pixels.
    static QImage onScreen(const QWidget *widget, const QRect &area)
    {
        const QPoint topLeft = widget->mapToGlobal(area.topLeft());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, topLeft.x(), topLeft.y(), area.width(), area.height())
            .toImage();
    }
    QList<std::pair<QString, Reading>> readEveryText() const;

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void ContrastTest::contrastRatioOfKnownPairs()
{
    QCOMPARE(toolkit::ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(toolkit::ContrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(toolkit::ContrastRatio(QColor(128, 0, 0), QColor(128, 0, 0)), 1.0);
    // Dark red on white, and the lightest grey that reads on white at 4.5 : 1.
    QCOMPARE(qRound(toolkit::ContrastRatio(QColor(128, 0, 0), Qt::white) * 100), 1095);
    QCOMPARE(qRound(toolkit::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
}

void ContrastTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QByteArray palette = qgetenv("AMPACITY_PALETTE");
    if (palette == "white-on-black")
        QApplication::setPalette(WhiteOnBlack());
    qInfo("palette: text %s on %s, midlight %s",
        qPrintable(QApplication::palette().color(QPalette::Text).name()),
        qPrintable(QApplication::palette().color(QPalette::Base).name()),
        qPrintable(QApplication::palette().color(QPalette::Midlight).name()));
    // A platform theme that failed to load would leave Qt's light palette in place of the dark.
    const bool dark = Luminance(QApplication::palette().color(QPalette::Base))
        < Luminance(QApplication::palette().color(QPalette::Text));
    QCOMPARE(dark, palette != "light");
}

void ContrastTest::init()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The first tick selects the matching ampacity; then the window is drawn and on the screen.
    QTRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    QTest::qWait(100);
}

void ContrastTest::cleanup()
{
    m_ampacity.reset();
}

// Each text's own area: the closed lists' fields, the display's field inside its frame, the
// buttons' caption areas, the frames' captions and three dropped-down entries of each list, the
// selected one among them.
QList<std::pair<QString, Reading>> ContrastTest::readEveryText() const
{
    QList<std::pair<QString, Reading>> readings;
    for (const char *name : { "ComWS", "ComAM" }) {
        auto *list = control<QComboBox>(name);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.subControls = QStyle::SC_All;
        const QRect field = list->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        readings.append({ name, Read(onScreen(list, field)) });
    }
    QLineEdit *display = control<QLineEdit>("CorectAmpacity");
    if (display->isVisible())
        readings.append(
            { "CorectAmpacity", Read(onScreen(display, display->rect() - QMargins(3, 3, 3, 3))) });
    for (auto *button : window()->findChildren<toolkit::WrappingButton *>())
        if (button->isVisible() && !(display->isVisible() && button->objectName() == "AboutCmd"))
            readings.append(
                { button->objectName(), Read(onScreen(button, button->captionArea())) });
    for (const char *name : { "Frame1", "Frame2" }) {
        auto *frame = control<QGroupBox>(name);
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        readings.append({ name, Read(onScreen(frame, label)) });
    }
    for (const char *name : { "ComWS", "ComAM" }) {
        auto *list = control<QComboBox>(name);
        list->showPopup();
        QAbstractItemView *view = list->view();
        if (!QTest::qWaitFor([view] { return view->window()->isVisible(); }))
            return {};
        QTest::qWait(100);
        const int selected = list->currentIndex();
        for (int row = selected; row < selected + 3 && row < list->count(); ++row) {
            const QRect entry = view->visualRect(view->model()->index(row, 0));
            readings.append({ QStringLiteral("%1 dropped, entry %2").arg(name).arg(row),
                Read(onScreen(view->viewport(), entry)) });
        }
        list->hidePopup();
        QTest::qWait(50);
    }
    return readings;
}

void ContrastTest::textReadsOnTheScreen_data()
{
    QTest::addColumn<bool>("aluminium");
    QTest::addColumn<bool>("corrected");

    QTest::newRow("copper") << false << false;
    QTest::newRow("copper, corrected") << false << true;
    QTest::newRow("aluminium") << true << false;
    QTest::newRow("aluminium, corrected") << true << true;
}

void ContrastTest::textReadsOnTheScreen()
{
    QFETCH(bool, aluminium);
    QFETCH(bool, corrected);

    if (aluminium)
        QTest::mouseClick(control("MaterCmnd"), Qt::LeftButton);
    if (corrected)
        QTest::mouseClick(control("AmbCmnd"), Qt::LeftButton);
    QTRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    QTest::qWait(100);

    const auto readings = readEveryText();
    QCOMPARE(readings.size(), 11 + 6); // the texts of the closed window, six dropped-down entries
    // The lists and the display stand in the scroll-bar grey where the desktop's own text reads
    // on it, and otherwise in the desktop's background for text, as a dark or high-contrast
    // desktop's own lists do.
    const QColor desktopText = QApplication::palette().color(QPalette::Text);
    bool legible = true;
    for (const auto &[name, reading] : readings) {
        qInfo("%-26s %s on %s  %5.2f : 1", qPrintable(name), qPrintable(reading.Text.name()),
            qPrintable(reading.Background.name()), reading.Contrast());
        legible = legible && reading.Contrast() >= toolkit::LegibleContrast;
        if (name == "ComWS" || name == "ComAM" || name == "CorectAmpacity")
            QVERIFY2(
                toolkit::ContrastRatio(desktopText, reading.Background) >= toolkit::LegibleContrast,
                qPrintable(name));
    }
    QVERIFY(legible);
}

void ContrastTest::followsAPaletteChangeWhileRunning()
{
    // As when the user switches the desktop to its high-contrast style, or back from it.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(before.color(QPalette::Base) == QColor(Qt::black)
            ? QApplication::style()->standardPalette()
            : WhiteOnBlack());
    QTest::qWait(100);
    const auto readings = readEveryText();
    QApplication::setPalette(before);
    QVERIFY(!readings.isEmpty());
    for (const auto &[name, reading] : readings)
        QVERIFY2(reading.Contrast() >= toolkit::LegibleContrast,
            qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                           .arg(name, reading.Text.name(), reading.Background.name())
                           .arg(reading.Contrast())));
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
