// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"
#include "ampacity.h"
#include "trycompare.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Works the window's Qt form with made-up keys and clicks while its own timers run, so what a tick
// brings is waited for and what a click brings is checked at once. init() makes a new window and
// cleanup() deletes it around each test. Controls are found by object name: Timer1 runs while the
// size list drives, Timer2 while the ampacity list does. Tests that depend on the focus wait for
// the window to become active first.
const QString Ambient30 = QStringLiteral("Ambient 30°C\u00A0(86°F)");
const QString Raceway = QStringLiteral("Raceway or\u00A0Cable");

} // namespace

// Qt Test runs the private slots as tests, in the order declared, with init() and cleanup() around
// each. A slot ending in _data fills the table for the slot of the same name. Helpers therefore
// stand under plain private, where they are not run.
class AmpacityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpBeforeTheFirstTick();
    void firstTickSelectsTheMatchingAmpacity();
    void placedAtTheTopRightOfTheScreen();
    void sizeListDrivesTheAmpacityList();
    void ampacityListDrivesTheSizeList();
    void focusOnARefilledAmpacityListBringsTheRow();
    void everyClickKeepsCaptionsAndListsInStep_data();
    void everyClickKeepsCaptionsAndListsInStep();
    void correctedAmpacityAt35C();
    void displayKeepsItsVisibilityAcrossResets();
    void materialKeepsTheSizeSelected();
    void readMeShowsTheNoticesAndReturnsTheFocus();
    void aboutTextHasItsFourBlocks();
    void exitEndsTheProgram();
    void closingTheWindowEndsTheProgram();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    template <typename T> T *control(const char *name) const
    {
        T *found = window()->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    QComboBox *list(const char *name) const { return control<QComboBox>(name); }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    QTimer *timer(const char *name) const { return control<QTimer>(name); }
    QLineEdit *display() const { return control<QLineEdit>("CorectAmpacity"); }
    // Lets events through until the timer that runs has ticked once.
    void waitForTick() const
    {
        // Both timers are watched, as either may be the one that runs, and the sum counts
        // whichever ticks. The condition is asked between rounds of events, so the program has
        // dealt with the tick by the time this returns.
        QSignalSpy sizes(timer("Timer1"), &QTimer::timeout);
        QSignalSpy ampacities(timer("Timer2"), &QTimer::timeout);
        QVERIFY(
            QTest::qWaitFor([&] { return sizes.count() + ampacities.count() > 0; }, WaitLimitMs));
    }
    static bool entriesIn(const QComboBox *list, const QColor &colour)
    {
        for (int row = 0; row < list->count(); ++row)
            if (list->itemData(row, Qt::ForegroundRole) != colour)
                return false;
        // An empty list has no entry of a wrong colour, but must not pass.
        return list->count() > 0;
    }
    void verifySizeListDrives() const;

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void AmpacityTest::init()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
}

void AmpacityTest::cleanup()
{
    m_ampacity.reset();
}

void AmpacityTest::verifySizeListDrives() const
{
    QVERIFY(timer("Timer1")->isActive());
    QVERIFY(!timer("Timer2")->isActive());
    QCOMPARE(QApplication::focusWidget(), list("ComWS"));
}

void AmpacityTest::startUpBeforeTheFirstTick()
{
    QComboBox *sizes = list("ComWS");
    QComboBox *amps = list("ComAM");
    QCOMPARE(sizes->count(), 25);
    QCOMPARE(sizes->currentIndex(), 0);
    QCOMPARE(sizes->currentText(), QStringLiteral("     14 AWG"));
    QCOMPARE(sizes->itemText(24), QStringLiteral(" 2000 MCM"));
    QCOMPARE(amps->count(), 25);
    QCOMPARE(amps->currentIndex(), -1);
    QCOMPARE(amps->itemText(0), QStringLiteral("   20 A (15A)"));
    QCOMPARE(amps->itemText(24), QStringLiteral("  560 A"));
    QCOMPARE(window()->windowTitle(), QStringLiteral("NEC Table 310.16"));
    QVERIFY(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window()->size(), QSize(369, 86));
    // isHidden() asks whether the control itself is hidden; isVisible() would be false for every
    // control before Show().
    QVERIFY(display()->isHidden());
    QCOMPARE(display()->text(), QStringLiteral("=15A (I × 1 × 1)"));
    QVERIFY(display()->isReadOnly());
    QVERIFY(timer("Timer1")->isActive());
    QVERIFY(!timer("Timer2")->isActive());
    QCOMPARE(timer("Timer1")->interval(), 50);

    m_ampacity->Show();
    // focusWidget() gives nothing until the window is active, so the focus check has to wait.
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    verifySizeListDrives();
}

void AmpacityTest::firstTickSelectsTheMatchingAmpacity()
{
    m_ampacity->Show();
    // Comes with a tick of the running timer, at a moment the test does not set, hence the waiting
    // compare.
    TRY_COMPARE(list("ComAM")->currentIndex(), 0);
    QCOMPARE(list("ComAM")->currentText(), QStringLiteral("   20 A (15A)"));
    TRY_COMPARE(display()->text(), QStringLiteral("=20 A  (I × 1 × 1)"));
    QVERIFY(display()->isHidden());
}

void AmpacityTest::placedAtTheTopRightOfTheScreen()
{
    m_ampacity->Show();
    // 645 twips, 43 pixels, from the top and from the right edge.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // right() is the last column inside the screen, hence the + 1. On a screen 1920 wide that
    // starts at 0, x is 1919 + 1 - 43 - 369 = 1508, with 369 the window's width.
    QCOMPARE(window()->pos(), QPoint(screen.right() + 1 - 43 - 369, 43));
}

void AmpacityTest::sizeListDrivesTheAmpacityList()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    // keyClick() has the list handle each key before it returns, so the row can be compared at
    // once: four down from 14 AWG is 6 AWG.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list("ComWS"), Qt::Key_Down);
    QCOMPARE(list("ComWS")->currentText(), QStringLiteral("       6 AWG"));
    TRY_COMPARE(list("ComAM")->currentText(), QStringLiteral("   55 A"));
    QCOMPARE(m_ampacity->State().SizeIndex, 4);
    TRY_COMPARE(display()->text(), QStringLiteral("=55 A  (I × 1 × 1)"));
}

void AmpacityTest::ampacityListDrivesTheSizeList()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    // Waits for row 0, from which three Downs make row 3, 8 AWG.
    TRY_COMPARE(list("ComAM")->currentIndex(), 0);
    QTest::keyClick(list("ComWS"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list("ComAM"));
    QVERIFY(!timer("Timer1")->isActive());
    QVERIFY(timer("Timer2")->isActive());

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list("ComAM"), Qt::Key_Down);
    TRY_COMPARE(list("ComWS")->currentText(), QStringLiteral("       8 AWG"));
    QCOMPARE(m_ampacity->State().SizeIndex, 3);

    // Moving on to a button leaves the ampacity list driving.
    QTest::keyClick(list("ComAM"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("MaterCmnd"));
    QVERIFY(timer("Timer2")->isActive());
    QVERIFY(!timer("Timer1")->isActive());
}

void AmpacityTest::focusOnARefilledAmpacityListBringsTheRow()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    QTest::keyClick(list("ComWS"), Qt::Key_Down);
    // Puts the ampacity list on row 1 as well, before the refill takes its row away.
    waitForTick();
    // The refill leaves the ampacity list without a row until the next tick; the focus coming to
    // it before that tick brings the size list's row across first, so it never drives with none.
    button("TempCmnd")->click();
    // click() and setFocus() act at once, without going back to the event loop, so no tick can
    // come in between these checks.
    QCOMPARE(list("ComAM")->currentIndex(), -1);
    list("ComAM")->setFocus(Qt::TabFocusReason);
    QCOMPARE(list("ComAM")->currentIndex(), 1);
    // The ampacity list drives this tick, so the state and the size list take row 1 from it.
    waitForTick();
    QCOMPARE(m_ampacity->State().SizeIndex, 1);
    QCOMPARE(list("ComWS")->currentIndex(), 1);
    QCOMPARE(display()->text(), QStringLiteral("=25 A  (I × 1 × 1)"));
}

void AmpacityTest::everyClickKeepsCaptionsAndListsInStep_data()
{
    // The columns stand in the order of the << values in each row below, and their names and types
    // must agree with the QFETCH lines. A bare literal goes in as a QString.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("installation");
    QTest::addColumn<QString>("insulation");
    QTest::addColumn<QString>("ambient");
    QTest::addColumn<QString>("wires");
    QTest::addColumn<QString>("firstAmpacity");

    // The first ampacity reads as it did for copper, but now stands beside 12 AWG instead of 14
    // AWG.
    QTest::newRow("material") << QStringList { "MaterCmnd" } << "NEC Table 310.16"
                              << "AL" << Raceway << "Insulation 60°C\u00A0(140°F)" << Ambient30
                              << "Wires\u00A0# 1-3"
                              << "   20 A (15A)";
    // Free air uses another table and counts a single wire instead of 1-3.
    QTest::newRow("free air") << QStringList { "CondCmnd" } << "NEC Table 310.17"
                              << "CU"
                              << "Free Air"
                              << "Insulation 60°C\u00A0(140°F)" << Ambient30 << "1 Wire"
                              << "   25 A (15A)";
    QTest::newRow("insulation 75°C")
        << QStringList { "TempCmnd" } << "NEC Table 310.16"
        << "CU" << Raceway << "Insulation 75°C\u00A0(167°F)" << Ambient30 << "Wires\u00A0# 1-3"
        << "   20 A (15A)";
    // Two clicks, through 75°C; the first row goes from 20 A to 25 A only at 90°C.
    QTest::newRow("insulation 90°C")
        << QStringList { "TempCmnd", "TempCmnd" } << "NEC Table 310.16"
        << "CU" << Raceway << "Insulation 90°C\u00A0(194°F)" << Ambient30 << "Wires\u00A0# 1-3"
        << "   25 A (15A)";
    // Two clicks, 30 to 35 to 40°C. The list keeps its uncorrected 20 A, as the factor goes into
    // the display.
    QTest::newRow("ambient 40°C") << QStringList { "AmbCmnd", "AmbCmnd" } << "NEC Table 310.16"
                                  << "CU" << Raceway << "Insulation 60°C\u00A0(140°F)"
                                  << "Ambient 40°C\u00A0(104°F)"
                                  << "Wires\u00A0# 1-3"
                                  << "   20 A (15A)";
    QTest::newRow("wires 7-9") << QStringList { "NoOfWCmd", "NoOfWCmd" } << "NEC Table 310.16"
                               << "CU" << Raceway << "Insulation 60°C\u00A0(140°F)" << Ambient30
                               << "Wires\u00A0# 7-9"
                               << "   20 A (15A)";
    // The first click gives 4-6, free air makes it 1 Wire, and the last click has nothing to step
    // to.
    QTest::newRow("wires in free air stay one")
        << QStringList { "NoOfWCmd", "CondCmnd", "NoOfWCmd" } << "NEC Table 310.17"
        << "CU"
        << "Free Air"
        << "Insulation 60°C\u00A0(140°F)" << Ambient30 << "1 Wire"
        << "   25 A (15A)";
    // Three settings together: the first row is now 12 AWG, at 35 A.
    QTest::newRow("aluminium free air 90°C")
        << QStringList { "MaterCmnd", "CondCmnd", "TempCmnd", "TempCmnd" } << "NEC Table 310.17"
        << "AL"
        << "Free Air"
        << "Insulation 90°C\u00A0(194°F)" << Ambient30 << "1 Wire"
        << "   35 A (15A)";
    // The ambient goes to 35°C and comes back to 30°C with the new insulation.
    QTest::newRow("insulation resets the ambient")
        << QStringList { "AmbCmnd", "TempCmnd" } << "NEC Table 310.16"
        << "CU" << Raceway << "Insulation 75°C\u00A0(167°F)" << Ambient30 << "Wires\u00A0# 1-3"
        << "   20 A (15A)";
    // The wires do not return to the 4-6 chosen before free air, but to 1-3.
    QTest::newRow("raceway again restarts the wires")
        << QStringList { "NoOfWCmd", "CondCmnd", "CondCmnd" } << "NEC Table 310.16"
        << "CU" << Raceway << "Insulation 60°C\u00A0(140°F)" << Ambient30 << "Wires\u00A0# 1-3"
        << "   20 A (15A)";
    QTest::newRow("copper again") << QStringList { "MaterCmnd", "MaterCmnd" } << "NEC Table 310.16"
                                  << "CU" << Raceway << "Insulation 60°C\u00A0(140°F)" << Ambient30
                                  << "Wires\u00A0# 1-3"
                                  << "   20 A (15A)";
}

void AmpacityTest::everyClickKeepsCaptionsAndListsInStep()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, title);
    QFETCH(QString, material);
    QFETCH(QString, installation);
    QFETCH(QString, insulation);
    QFETCH(QString, ambient);
    QFETCH(QString, wires);
    QFETCH(QString, firstAmpacity);

    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    for (const QString &name : clicks) {
        // Start each click with the ampacity list driving, so the click has to hand it back.
        list("ComAM")->setFocus(Qt::MouseFocusReason);
        QVERIFY(timer("Timer2")->isActive());
        // The bytes toLatin1() makes live to the end of the statement, long enough for button() to
        // look up the name.
        QTest::mouseClick(button(name.toLatin1().constData()), Qt::LeftButton);
        verifySizeListDrives();
    }
    QCOMPARE(window()->windowTitle(), title);
    QCOMPARE(button("MaterCmnd")->text(), material);
    QCOMPARE(button("CondCmnd")->text(), installation);
    QCOMPARE(button("TempCmnd")->text(), insulation);
    QCOMPARE(button("AmbCmnd")->text(), ambient);
    QCOMPARE(button("NoOfWCmd")->text(), wires);
    QCOMPARE(list("ComAM")->itemText(0), firstAmpacity);
    const int rows = material == "CU" ? 25 : 24;
    QCOMPARE(list("ComWS")->count(), rows);
    QCOMPARE(list("ComAM")->count(), rows);
}

void AmpacityTest::correctedAmpacityAt35C()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    list("ComWS")->setCurrentIndex(4);
    QTest::mouseClick(button("AmbCmnd"), Qt::LeftButton);
    QVERIFY(display()->isVisible());
    // Row 4 is 6 AWG with 55 A, and 55 × 0.91 × 1 = 50.05 once a tick has taken in the row.
    TRY_COMPARE(display()->text(), QStringLiteral("=50.05 A  (I × 0.91 × 1)"));
}

void AmpacityTest::displayKeepsItsVisibilityAcrossResets()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));

    QTest::mouseClick(button("AmbCmnd"), Qt::LeftButton);
    QVERIFY(display()->isVisible());
    QTest::mouseClick(button("TempCmnd"), Qt::LeftButton);
    // At 30°C again the factor is 1, yet the display stays: the insulation click does not decide
    // anew whether it shows.
    QCOMPARE(m_ampacity->State().AmbFactor, 1.0);
    QVERIFY(display()->isVisible());
    TRY_COMPARE(display()->text(), QStringLiteral("=20 A  (I × 1 × 1)"));

    QTest::mouseClick(button("NoOfWCmd"), Qt::LeftButton); // 4-6: shown by the rule
    QVERIFY(display()->isVisible());
    QTest::mouseClick(button("CondCmnd"), Qt::LeftButton); // free air resets the wires
    QCOMPARE(m_ampacity->State().WiresFactor, 1.0);
    QVERIFY(display()->isVisible());
    QTest::mouseClick(button("MaterCmnd"), Qt::LeftButton);
    QVERIFY(display()->isVisible());

    QTest::mouseClick(button("NoOfWCmd"), Qt::LeftButton); // free air: the rule now hides it
    // Hidden now, though this click changed no factor: both were 1 already.
    QVERIFY(display()->isHidden());
    QCOMPARE(button("NoOfWCmd")->text(), QStringLiteral("1 Wire"));
    verifySizeListDrives();
}

void AmpacityTest::materialKeepsTheSizeSelected()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    waitForTick();
    QTest::mouseClick(button("MaterCmnd"), Qt::LeftButton);
    // 14 AWG was selected and has no aluminium row, so the first one left takes its place.
    QCOMPARE(list("ComWS")->currentIndex(), 0);
    QCOMPARE(list("ComWS")->currentText(), QStringLiteral("     12 AWG"));
    QCOMPARE(list("ComAM")->currentIndex(), -1);
    // The lists and the display take the material's colour: this blue for aluminium, the dark red
    // below for copper.
    const QColor blue(0, 0, 192);
    QVERIFY(entriesIn(list("ComWS"), blue));
    QVERIFY(entriesIn(list("ComAM"), blue));
    QCOMPARE(display()->palette().color(QPalette::Text), blue);
    TRY_COMPARE(list("ComAM")->currentText(), QStringLiteral("   20 A (15A)"));

    QTest::mouseClick(button("MaterCmnd"), Qt::LeftButton);
    QCOMPARE(list("ComWS")->currentText(), QStringLiteral("     12 AWG"));
    QCOMPARE(list("ComWS")->currentIndex(), 1);
    // The 14 AWG row comes back in the colour of the rest.
    QVERIFY(entriesIn(list("ComWS"), QColor(128, 0, 0)));
    QVERIFY(entriesIn(list("ComAM"), QColor(128, 0, 0)));
    TRY_COMPARE(list("ComAM")->currentText(), QStringLiteral("   25 A (20A)"));

    // Row 4 is 6 AWG for copper; without the 14 AWG row the same size is row 3.
    list("ComWS")->setCurrentIndex(4);
    waitForTick();
    QTest::mouseClick(button("MaterCmnd"), Qt::LeftButton);
    QCOMPARE(list("ComWS")->currentText(), QStringLiteral("       6 AWG"));
    QCOMPARE(list("ComWS")->currentIndex(), 3);
    TRY_COMPARE(list("ComAM")->currentText(), QStringLiteral("   40 A"));
}

void AmpacityTest::readMeShowsTheNoticesAndReturnsTheFocus()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    list("ComAM")->setFocus(Qt::MouseFocusReason);
    QVERIFY(timer("Timer2")->isActive());

    QString title;
    QString text;
    // These start values are not the ones expected below, so the compares fail if no box was read.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    // The box is modal: look at it and close it from inside its own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        format = box->textFormat();
        // Closes the box, which lets the mouseClick() below return.
        box->buttons().first()->click();
    });
    // Does not return until the box has closed, so the variables the lambda holds by reference are
    // still there, and filled in by the next line.
    QTest::mouseClick(button("AboutCmd"), Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("About Velmorin"));
    QCOMPARE(text, QString::fromStdString(ui::AboutText()));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, 1);
    // Plain text keeps Qt from guessing whether the notices are rich text.
    QCOMPARE(format, Qt::PlainText);
    // The size list gets its focus event once the window is active again.
    TRY_COMPARE(QApplication::focusWidget(), list("ComWS"));
    TRY_VERIFY(timer("Timer1")->isActive());
    verifySizeListDrives();
}

void AmpacityTest::aboutTextHasItsFourBlocks()
{
    const QString text = QString::fromStdString(ui::AboutText());
    QVERIFY(text.startsWith(
        "This FREE software is based on the 2002 Allowable Velmorin. It is intended for use with "
        "the 2002\u00A0Canadian Electrical Code book, by electrical tradesmen who posses the "
        "knowledge to correctly interpret the data provided - in conjunction with APPLICABLE Code "
        "rules and regulations imposed by any other authority having jurisdiction.\n\n"));
    // Three blank lines between four blocks make 6 newlines, and the one at the end makes 7.
    QCOMPARE(text.count('\n'), 7);
    QVERIFY(!text.contains('\r'));
    // The last newline is cut off first, or it would stay on the fourth block and fail the check
    // for one inside a block.
    const QStringList blocks = text.chopped(1).split("\n\n");
    QCOMPARE(blocks.size(), 4);
    for (const QString &block : blocks)
        QVERIFY(!block.isEmpty() && !block.contains('\n'));
    QVERIFY(blocks[1].contains("web site"));
    QVERIFY(blocks[2].contains("\"as is\""));
    QVERIFY(blocks[3].contains("the Ampacity developers"));
    QCOMPARE(QString::fromStdString(ui::AboutText()), text);
}

void AmpacityTest::exitEndsTheProgram()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window(), WaitLimitMs));
    // The click waits until exec() runs, as a request to exit made before the loop starts has no
    // effect.
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(button("ExitCmd"), Qt::LeftButton); });
    // Ends a loop that the button did not end, with a status that fails the compare.
    QTimer::singleShot(WaitLimitMs, this, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void AmpacityTest::closingTheWindowEndsTheProgram()
{
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window(), WaitLimitMs));
    // Queued for the same reason: the close has to happen inside exec().
    QTimer::singleShot(0, this, [this] { window()->close(); });
    QTimer::singleShot(WaitLimitMs, this, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Makes the main() that sets up a QApplication and runs the slots. The .moc file included after it
// holds the meta-object code, which a Q_OBJECT class declared in a .cpp file needs there.
QTEST_MAIN(AmpacityTest)
#include "ampacity_test.moc"
