// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "contrast.h"
#include "cycles.h"
#include "trycompare.h"
#include "wrappingbutton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <optional>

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

// Whether the X server shows the window: Qt takes it for hidden as soon as it has asked for that.
bool Mapped(WId window)
{
    xcb_connection_t *connection
        = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
        xcb_get_window_attributes_reply(connection,
            xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)), nullptr),
        free);
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

QColor ToQColor(calc::Rgb rgb)
{
    return { rgb.Red, rgb.Green, rgb.Blue };
}

// Grows with the relative luminance, in step with it.
double Luminance(const QColor &colour)
{
    return toolkit::ContrastRatio(colour, Qt::black);
}

// Text against its background as the screen shows it: the background is the commonest colour of
// the area, the text the colour that at least three of its pixels reach, counted from the farthest
// from the background in luminance. Smoothing blends the letters into the background, so their
// stems seldom reach the full text colour; the one or two pixels where strokes meet or a stem falls
// squarely on a pixel would make the text read better than it does.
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
    reading.Background = QColor(std::max_element(counts.cbegin(), counts.cend()).key());
    const double background = Luminance(reading.Background);
    const auto distance
        = [background](QRgb pixel) { return qAbs(Luminance(QColor(pixel)) - background); };
    QList<QRgb> colours = counts.keys();
    std::sort(colours.begin(), colours.end(),
        [&distance](QRgb one, QRgb other) { return distance(one) > distance(other); });
    int pixels = 0;
    for (QRgb colour : colours) {
        reading.Text = QColor(colour);
        pixels += counts.value(colour);
        if (pixels >= 3)
            break;
    }
    return reading;
}

// A text the window shows, as read from the screen, and whether the program chose its colours
// rather than keeping the designed or the desktop's ones. A text in the material's colour has it
// as its designed colour.
struct ShownText {
    QString Name;
    Reading Shown;
    bool ProgramChose = false;
    std::optional<QColor> Designed;
};

// The colour still tells the material at a glance: the designed colour's hue give or take a few
// degrees, and well away from grey.
bool OfDesignedHue(const QColor &colour, const QColor &designed)
{
    const int turn = qAbs(colour.hslHue() - designed.hslHue());
    const int chroma = std::max({ colour.red(), colour.green(), colour.blue() })
        - std::min({ colour.red(), colour.green(), colour.blue() });
    return colour.hslHue() >= 0 && std::min(turn, 360 - turn) <= 10 && chroma >= 32;
}

// What is wrong with the texts, none when every one reads: WCAG's enhanced contrast where the
// program chose the colours, its least contrast everywhere else.
QStringList Unreadable(const QList<ShownText> &texts)
{
    QStringList faults;
    for (const ShownText &text : texts) {
        const double least
            = text.ProgramChose ? toolkit::EnhancedContrast : toolkit::LegibleContrast;
        const QString shown
            = QStringLiteral("%1: %2 on %3, %4 : 1")
                  .arg(text.Name, text.Shown.Text.name(), text.Shown.Background.name())
                  .arg(text.Shown.Contrast(), 0, 'f', 2);
        qInfo("%s%s", qPrintable(shown), text.ProgramChose ? ", colours chosen" : "");
        if (text.Shown.Contrast() < least)
            faults.append(QStringLiteral("%1, below %2 : 1").arg(shown).arg(least));
        if (text.Designed && !OfDesignedHue(text.Shown.Text, *text.Designed))
            faults.append(QStringLiteral("%1, not of %2's hue").arg(shown, text.Designed->name()));
    }
    return faults;
}

} // namespace

// The real window on an X server at 96 dpi, on the palette AMPACITY_PALETTE names: "light",
// Qt's own; "dark", GNOME's dark style through QT_QPA_PLATFORMTHEME=gtk3 and
// GTK_THEME=Adwaita:dark; or "white-on-black", which the test sets. Every text the window shows
// must reach WCAG's 4.5 : 1 against its own background on the screen, and 7 : 1 where the program
// chose the colours.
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
    // Whether the screen shows the window as it draws itself now: its last change has reached the
    // X server.
    bool shownAsDrawn() const
    {
        return onScreen(window(), window()->rect()).convertToFormat(QImage::Format_RGB32)
            == window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QList<ShownText> readEveryText(const QColor &designed) const;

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
    QVERIFY(QTest::qWaitForWindowExposed(window(), WaitLimitMs));
    // The first tick selects the matching ampacity; then the window is drawn and on the screen.
    TRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    TRY_VERIFY(shownAsDrawn());
}

void ContrastTest::cleanup()
{
    m_ampacity.reset();
}

// Each text's own area: the closed lists' fields, the display's field inside its frame, the
// buttons' caption areas, the frames' captions and three dropped-down entries of each list, the
// selected one among them. The lists and the display show their text in the material's designed
// colour unless the program chose another; the selected entry shows the desktop's highlight
// unless the program chose another.
QList<ShownText> ContrastTest::readEveryText(const QColor &designed) const
{
    const auto inMaterialColour
        = [&designed](const QString &name, const QImage &image, const QColor &declared) {
              return ShownText { name, Read(image), declared != designed, designed };
          };
    QList<ShownText> texts;
    for (const char *name : { "ComWS", "ComAM" }) {
        auto *list = control<QComboBox>(name);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.subControls = QStyle::SC_All;
        const QRect field = list->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        texts.append(inMaterialColour(
            name, onScreen(list, field), list->currentData(Qt::ForegroundRole).value<QColor>()));
    }
    QLineEdit *display = control<QLineEdit>("CorectAmpacity");
    if (display->isVisible())
        texts.append(inMaterialColour("CorectAmpacity",
            onScreen(display, display->rect() - QMargins(3, 3, 3, 3)),
            display->palette().color(QPalette::Text)));
    for (auto *button : window()->findChildren<toolkit::WrappingButton *>())
        if (button->isVisible() && !(display->isVisible() && button->objectName() == "AboutCmd"))
            texts.append({ button->objectName(), Read(onScreen(button, button->captionArea())),
                false, std::nullopt });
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
        texts.append({ name, Read(onScreen(frame, label)), false, std::nullopt });
    }
    const QColor desktopHighlight = QApplication::palette().color(QPalette::Highlight);
    for (const char *name : { "ComWS", "ComAM" }) {
        auto *list = control<QComboBox>(name);
        list->showPopup();
        QAbstractItemView *view = list->view();
        // The X server shows the dropped-down list a moment after Qt does, later still on a busy
        // machine, and blank until then: its entries are read once the selected one's highlight
        // is on the screen.
        const auto selectedBackground = [list, view] {
            return Read(onScreen(view->viewport(),
                            view->visualRect(view->model()->index(list->currentIndex(), 0))))
                .Background;
        };
        const auto drawn = [&] {
            return view->window()->isVisible()
                && selectedBackground().rgb() == view->palette().color(QPalette::Highlight).rgb();
        };
        if (!QTest::qWaitFor(drawn, WaitLimitMs)) {
            // Whether the list never dropped down or its entry stands in another colour.
            qWarning("%s dropped down: %s; its selected entry shows %s, not %s", name,
                view->window()->isVisible() ? "shown" : "not shown",
                qPrintable(selectedBackground().name()),
                qPrintable(view->palette().color(QPalette::Highlight).name()));
            return {};
        }
        const int selected = list->currentIndex();
        for (int row = selected; row < selected + 3 && row < list->count(); ++row) {
            const QString entry = QStringLiteral("%1 dropped, entry %2").arg(name).arg(row);
            const QImage image
                = onScreen(view->viewport(), view->visualRect(view->model()->index(row, 0)));
            if (row == selected) {
                const Reading reading = Read(image);
                texts.append(
                    { entry, reading, reading.Background != desktopHighlight, std::nullopt });
            } else {
                texts.append(inMaterialColour(
                    entry, image, list->itemData(row, Qt::ForegroundRole).value<QColor>()));
            }
        }
        list->hidePopup();
        // Dropped down while the X server still shows the last one, a list closes at once; on a
        // busy machine the server takes its time.
        if (!QTest::qWaitFor([view] { return !Mapped(view->window()->winId()); }, WaitLimitMs)) {
            qWarning("%s dropped down: still on the screen", name);
            return {};
        }
    }
    return texts;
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
    TRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    TRY_VERIFY(shownAsDrawn());

    const auto texts
        = readEveryText(ToQColor(aluminium ? calc::AluminiumColour : calc::CopperColour));
    QCOMPARE(texts.size(), 11 + 6); // the texts of the closed window, six dropped-down entries
    // The designed dark red and dark blue read on Qt's light palette and stay; on a dark or
    // high-contrast one the program chooses lighter shades. The lists and the display stand in the
    // scroll-bar grey of a light desktop and in a dark or high-contrast desktop's background for
    // text, as its own lists do; either way the desktop's own text reads on them.
    const bool light = qgetenv("AMPACITY_PALETTE") == "light";
    const QColor desktopText = QApplication::palette().color(QPalette::Text);
    for (const ShownText &text : texts)
        if (text.Designed) {
            QVERIFY2(text.ProgramChose != light, qPrintable(text.Name));
            QVERIFY2(toolkit::ContrastRatio(desktopText, text.Shown.Background)
                    >= toolkit::LegibleContrast,
                qPrintable(text.Name));
        }
    const QStringList faults = Unreadable(texts);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void ContrastTest::followsAPaletteChangeWhileRunning()
{
    // As when the user switches the desktop to its high-contrast style, or back from it.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(before.color(QPalette::Base) == QColor(Qt::black)
            ? QApplication::style()->standardPalette()
            : WhiteOnBlack());
    TRY_VERIFY(shownAsDrawn());
    const auto texts = readEveryText(ToQColor(calc::CopperColour));
    QApplication::setPalette(before);
    QVERIFY(!texts.isEmpty());
    const QStringList faults = Unreadable(texts);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
