// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "correction.h"
#include "cycles.h"
#include "tables.h"
#include "trycompare.h"
#include "wrappingbutton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QWindow>

#include <memory>
#include <span>

namespace {

const std::span<const calc::Step> AmbientCycles[] { calc::AmbientCycle60, calc::AmbientCycle75,
    calc::AmbientCycle90 };

} // namespace

// The window on a real X server, a 1920 by 1080 screen at 96 dpi, at the device scale the test
// is started with (QT_SCALE_FACTOR 1 or 2). Positions are in logical pixels, 15 twips each.
class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapsAtTheTopRightWithoutDecorations();
    void textDrawnAtTheDevicePixels();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void displayStandsInFrontOfReadMe();
    void pointerOverEachControl_data();
    void pointerOverEachControl();
    void textColoursOnTheScreen_data();
    void textColoursOnTheScreen();
    void fontIsLiberationSansAt8Point25();
    void iconIs32PixelsIn256Colours();
    void everyButtonCaptionFits_data();
    void everyButtonCaptionFits();
    void frameCaptionsFit();
    void widestCorrectedAmpacityFits();
    void everyListEntryFits();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    template <typename T = QWidget> T *control(const QString &name) const
    {
        T *found = window()->findChild<T *>(name);
        Q_ASSERT(found);
        return found;
    }
    QLineEdit *display() const { return control<QLineEdit>("CorectAmpacity"); }
    static QRect globalRect(const QWidget *widget)
    {
        return { widget->mapToGlobal(QPoint(0, 0)), widget->size() };
    }
    // What the X server shows in a rectangle of the screen, in device pixels.
    static QImage onScreen(const QRect &rect)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    static QImage drawn(QWidget *widget)
    {
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Whether the screen shows the widget as it draws itself now: its last change has reached the
    // X server.
    static bool shownAsDrawn(QWidget *widget)
    {
        return onScreen(globalRect(widget)) == drawn(widget);
    }
    // Whether the screen shows the control's face: all of it but the rounded corners, where
    // what lies behind shows through.
    static bool faceOnScreen(QWidget *widget)
    {
        const QRect face = globalRect(widget).adjusted(3, 3, -3, -3);
        const qreal scale = widget->devicePixelRatio();
        return onScreen(face)
            == drawn(widget).copy(QRect(QPoint(3, 3) * scale, face.size() * scale));
    }
    void showAndSettle() const;

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void RealWindowTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1920, 1080));
}

void RealWindowTest::init()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
    showAndSettle();
}

void RealWindowTest::cleanup()
{
    m_ampacity.reset();
}

void RealWindowTest::showAndSettle() const
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window(), WaitLimitMs));
    // The first tick selects the matching ampacity; then the window is drawn and on the screen.
    TRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    TRY_VERIFY(shownAsDrawn(window()));
}

void RealWindowTest::mapsAtTheTopRightWithoutDecorations()
{
    const qreal scale = window()->devicePixelRatio();
    // 645 twips, 43 pixels, below the top and left of the right edge: at scale 1 that is x 1508.
    const QRect expected(qRound(1920 / scale) - 43 - 369, 43, 369, 86);
    QCOMPARE(window()->geometry(), expected);
    QCOMPARE(window()->frameGeometry(), expected);
    QCOMPARE(window()->windowHandle()->frameMargins(), QMargins());

    const QImage screen = onScreen(expected);
    QCOMPARE(screen.size(), QSize(369, 86) * scale);
    QCOMPARE(screen, drawn(window()));
}

void RealWindowTest::textDrawnAtTheDevicePixels()
{
    const int scale = qRound(window()->devicePixelRatio());
    if (scale < 2)
        QSKIP("Only at a device scale of 2 or more");
    // A caption blown up from logical pixels would give each run of `scale` device pixels across
    // one colour; drawn at the device's own pixels, the edges of its letters fall inside the runs.
    // The button face changes colour only downwards, so only the letters make such edges.
    auto *button = control<toolkit::WrappingButton>("TempCmnd");
    const QRect area = button->captionArea();
    const QImage image = onScreen(QRect(button->mapToGlobal(area.topLeft()), area.size()));
    int edges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + scale <= image.width(); x += scale)
            for (int dx = 1; dx < scale; ++dx)
                if (image.pixel(x + dx, y) != image.pixel(x, y)) {
                    ++edges;
                    break;
                }
    QVERIFY2(edges > 100, qPrintable(QString::number(edges)));
}

void RealWindowTest::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // pixels, in the window or, for AboutCmd, in Frame2

    // Twips to pixels by hand, each edge to the nearest pixel.
    QTest::newRow("ExitCmd") << "ExitCmd" << QRect(344, 17, 13, 57);
    QTest::newRow("CorectAmpacity") << "CorectAmpacity" << QRect(200, 54, 138, 21);
    QTest::newRow("NoOfWCmd") << "NoOfWCmd" << QRect(279, 16, 60, 35);
    QTest::newRow("AmbCmnd") << "AmbCmnd" << QRect(201, 16, 74, 35);
    QTest::newRow("TempCmnd") << "TempCmnd" << QRect(100, 16, 82, 35);
    QTest::newRow("CondCmnd") << "CondCmnd" << QRect(39, 16, 57, 35);
    QTest::newRow("MaterCmnd") << "MaterCmnd" << QRect(11, 16, 23, 35);
    QTest::newRow("ComAM") << "ComAM" << QRect(100, 55, 82, 21);
    QTest::newRow("ComWS") << "ComWS" << QRect(11, 55, 85, 21);
    QTest::newRow("Frame1") << "Frame1" << QRect(5, 0, 185, 79);
    QTest::newRow("Frame2") << "Frame2" << QRect(195, 0, 166, 79);
    QTest::newRow("AboutCmd") << "AboutCmd" << QRect(6, 56, 138, 18);
}

void RealWindowTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);

    QWidget *widget = control(name);
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(widget->parentWidget(), name == "AboutCmd" ? control("Frame2") : window());
}

void RealWindowTest::displayStandsInFrontOfReadMe()
{
    QWidget *readMe = control("AboutCmd");
    const QPoint overlap = globalRect(readMe).center();
    QCOMPARE(QApplication::widgetAt(overlap), readMe);
    QVERIFY(faceOnScreen(readMe));

    QTest::mouseClick(control("AmbCmnd"), Qt::LeftButton);
    QVERIFY(display()->isVisible());
    QCOMPARE(QApplication::widgetAt(overlap), display());
    TRY_VERIFY(faceOnScreen(display()));
}

void RealWindowTest::pointerOverEachControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Qt::CursorShape>("shape");

    QTest::newRow("display") << "CorectAmpacity" << Qt::ForbiddenCursor;
    QTest::newRow("button") << "AmbCmnd" << Qt::ArrowCursor;
    QTest::newRow("list") << "ComWS" << Qt::ArrowCursor;
}

void RealWindowTest::pointerOverEachControl()
{
    QFETCH(QString, name);
    QFETCH(Qt::CursorShape, shape);

    display()->show();
    TRY_VERIFY(shownAsDrawn(window()));
    // The X pointer really moves; the window then asks the X server for the control's pointer.
    QCursor::setPos(globalRect(control(name)).center());
    TRY_COMPARE(QApplication::widgetAt(QCursor::pos()), control(name));
    TRY_COMPARE(window()->windowHandle()->cursor().shape(), shape);
}

void RealWindowTest::textColoursOnTheScreen_data()
{
    QTest::addColumn<bool>("aluminium");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("otherColour");

    QTest::newRow("copper, dark red") << false << QColor(128, 0, 0) << QColor(0, 0, 192);
    QTest::newRow("aluminium, dark blue") << true << QColor(0, 0, 192) << QColor(128, 0, 0);
}

void RealWindowTest::textColoursOnTheScreen()
{
    QFETCH(bool, aluminium);
    QFETCH(QColor, colour);
    QFETCH(QColor, otherColour);

    if (aluminium)
        QTest::mouseClick(control("MaterCmnd"), Qt::LeftButton);
    QTest::mouseClick(control("AmbCmnd"), Qt::LeftButton);
    // The refilled ampacity list shows its entry again from the next tick.
    TRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
    TRY_VERIFY(shownAsDrawn(window()));

    // Smoothing blends the edges of the letters into the background; their stems come near the
    // full text colour.
    const auto inkOf = [](const QImage &image, const QColor &ink) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - ink.red()) + qAbs(pixel.green() - ink.green())
                        + qAbs(pixel.blue() - ink.blue())
                    < 60)
                    return true;
            }
        return false;
    };
    for (const char *name : { "ComWS", "ComAM", "CorectAmpacity" }) {
        const QImage image = onScreen(globalRect(control(name)));
        QVERIFY2(inkOf(image, colour), name);
        QVERIFY2(!inkOf(image, otherColour), name);
    }
    // The dropped-down entries too, all but the highlighted one in the material's colour.
    auto *sizes = control<QComboBox>("ComWS");
    sizes->showPopup();
    QWidget *popup = sizes->view()->window();
    TRY_VERIFY(popup->isVisible());
    TRY_VERIFY(shownAsDrawn(popup));
    const QImage dropped = onScreen(globalRect(popup));
    sizes->hidePopup();
    QVERIFY(inkOf(dropped, colour));
    QVERIFY(!inkOf(dropped, otherColour));
    // The display's background is the scroll-bar colour throughout, and the lists' too.
    const QColor scrollBar = QApplication::palette().color(QPalette::Midlight);
    QCOMPARE(display()->palette().color(QPalette::Base), scrollBar);
    for (const char *name : { "ComWS", "ComAM" })
        QCOMPARE(control(name)->palette().color(QPalette::Button), scrollBar);
    const QImage image = onScreen(globalRect(display()));
    QCOMPARE(image.pixelColor(image.width() - 4, image.height() / 2).rgb(), scrollBar.rgb());
}

void RealWindowTest::fontIsLiberationSansAt8Point25()
{
    for (QWidget *widget : window()->findChildren<QWidget *>()) {
        const QFontInfo font(widget->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pointSizeF(), 8.25);
        QCOMPARE(font.pixelSize(), 11); // logical pixels at 96 dpi
        QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());
    }
    const QFontInfo windowFont(window()->font());
    QCOMPARE(windowFont.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(windowFont.bold());
}

void RealWindowTest::iconIs32PixelsIn256Colours()
{
    const QIcon icon = window()->windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(32, 32) });
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 2 && colours.size() <= 256);
    // Drawn to the middle, transparent in the corners.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
}

void RealWindowTest::everyButtonCaptionFits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    const auto add = [](const char *button, std::string_view caption) {
        const QString text = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
        QTest::addRow("%s %s", button, qPrintable(text)) << QString(button) << text;
    };
    add("MaterCmnd", calc::CopperCaption);
    add("MaterCmnd", calc::AluminiumCaption);
    add("CondCmnd", calc::RacewayCaption);
    add("CondCmnd", calc::FreeAirCaption);
    for (std::string_view caption : calc::InsulationCaptions)
        add("TempCmnd", caption);
    // The three ambient cycles share their first steps; each caption once.
    QSet<QString> ambients;
    for (const auto cycle : AmbientCycles)
        for (const calc::Step &step : cycle)
            if (!ambients.contains(QString::fromUtf8(step.Caption))) {
                ambients.insert(QString::fromUtf8(step.Caption));
                add("AmbCmnd", step.Caption);
            }
    QCOMPARE(ambients.size(), 10);
    for (const calc::Step &step : calc::WiresCycle)
        add("NoOfWCmd", step.Caption);
    add("NoOfWCmd", calc::FreeAirWiresCaption);
    add("ExitCmd", "EXIT");
    add("AboutCmd", "R e a d  M e");
}

void RealWindowTest::everyButtonCaptionFits()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);

    auto *widget = control<toolkit::WrappingButton>(button);
    widget->setText(caption);
    const QRect area = widget->captionArea();
    const QFontMetrics metrics = widget->fontMetrics();
    const QStringList lines = widget->captionLines();
    QCOMPARE(lines.join(' ').remove(' '), QString(caption).remove(' '));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= area.width(), qPrintable(line));
    QVERIFY2(lines.size() * metrics.height() <= area.height(), qPrintable(lines.join('|')));
}

void RealWindowTest::frameCaptionsFit()
{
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
        QVERIFY2(label.width() >= frame->fontMetrics().horizontalAdvance(frame->title()), name);
        QVERIFY2(frame->rect().contains(label), name);
    }
}

void RealWindowTest::widestCorrectedAmpacityFits()
{
    // Every text the tables can give, with every ambient factor and every wires factor.
    const QFontMetrics metrics = display()->fontMetrics();
    QString widest;
    for (const calc::AmpacityColumn &column : calc::AmpacityTable)
        for (std::string_view entry : column.Entries)
            for (const auto cycle : AmbientCycles)
                for (const calc::Step &ambient : cycle)
                    for (const calc::Step &wires : calc::WiresCycle) {
                        calc::CalcState state;
                        state.AmbFactor = ambient.Factor;
                        state.WiresFactor = wires.Factor;
                        const QString text
                            = QString::fromStdString(calc::UpdateCorrection(state, entry));
                        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
                            widest = text;
                    }
    qInfo("widest corrected ampacity: %s", qPrintable(widest));

    display()->setText(widest);
    display()->show();
    const QImage shown = drawn(display());
    // Text that does not fit scrolls to keep its end in view, and its beginning moves out of
    // sight. Fitting text looks, from its left, the same as in a display with room to spare.
    const QSize size = display()->size();
    display()->resize(size.width() + 200, size.height());
    const QImage roomy = drawn(display());
    display()->resize(size);
    const QRect left(0, 0, shown.width() / 2, shown.height());
    QCOMPARE(shown.copy(left), roomy.copy(left));
}

void RealWindowTest::everyListEntryFits()
{
    // A closed list shows its selected entry whole, notes such as "(15A)" included.
    const auto fieldWidth = [](QComboBox *list) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.subControls = QStyle::SC_All;
        // The label is drawn one pixel in from each side of the field.
        return list->style()
                   ->subControlRect(
                       QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                   .width()
            - 2;
    };
    auto *sizes = control<QComboBox>("ComWS");
    for (std::string_view size : calc::SizeList) {
        const QString text = QString::fromUtf8(size.data(), qsizetype(size.size()));
        QVERIFY2(
            sizes->fontMetrics().horizontalAdvance(text) <= fieldWidth(sizes), qPrintable(text));
    }
    auto *amps = control<QComboBox>("ComAM");
    for (const calc::AmpacityColumn &column : calc::AmpacityTable)
        for (std::string_view entry : column.Entries) {
            const QString text = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
            QVERIFY2(
                amps->fontMetrics().horizontalAdvance(text) <= fieldWidth(amps), qPrintable(text));
        }
}

QTEST_MAIN(RealWindowTest)
#include "realwindow_test.moc"
