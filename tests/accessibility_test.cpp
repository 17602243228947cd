/*
 * Checks the role, name and description that each named control of the main window reports through
 * Qt's accessibility interface. A new window is built and shown before each test and destroyed
 * after it, so clicks in one test cannot change the captions another one expects. Controls are
 * looked up by object name, which ties the tests to those names. The name says what a control is
 * for and stays the same, while a button's description follows its caption. The last test walks
 * the focus chain, so that a control added without a name is noticed.
 */
#include "ampacity.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

// What a screen reader is told about each control, through Qt's accessibility interface.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void cleanup();

    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row.
    void namesSayWhatEachControlIsFor_data();
    void namesSayWhatEachControlIsFor();
    void descriptionFollowsTheCaption();
    void everyControlInTheFocusOrderHasAName();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    // Finds a control at any depth below the window by its object name. Qt owns the returned
    // interface, so callers must not delete it.
    QAccessibleInterface *accessible(const QString &name) const
    {
        QWidget *widget = window()->findChild<QWidget *>(name);
        Q_ASSERT(widget);
        return QAccessible::queryAccessibleInterface(widget);
    }

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void AccessibilityTest::init()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
    m_ampacity->Show();
    // Showing a window is asynchronous, so the tests wait until it is on the screen before they
    // query or click.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void AccessibilityTest::cleanup()
{
    m_ampacity.reset();
}

void AccessibilityTest::namesSayWhatEachControlIsFor_data()
{
    // QFETCH looks the columns up by these names and types, so both places must change together.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The descriptions are the captions as heard: their no-break spaces are plain spaces.
    QTest::newRow("size list") << "ComWS" << QAccessible::ComboBox << "Conductor size"
                               << "";
    QTest::newRow("ampacity list") << "ComAM" << QAccessible::ComboBox << "Ampacity"
                                   << "";
    QTest::newRow("display") << "CorectAmpacity" << QAccessible::EditableText
                             << "Corrected ampacity"
                             << "";
    // The button descriptions are the captions at start-up: copper, raceway, 60°C insulation, 30°C
    // ambient and 1 to 3 wires.
    QTest::newRow("material") << "MaterCmnd" << QAccessible::Button << "Conductor material"
                              << "CU";
    QTest::newRow("installation") << "CondCmnd" << QAccessible::Button << "Installation"
                                  << "Raceway or Cable";
    QTest::newRow("insulation") << "TempCmnd" << QAccessible::Button << "Insulation rating"
                                << "Insulation 60°C (140°F)";
    QTest::newRow("ambient") << "AmbCmnd" << QAccessible::Button << "Ambient temperature"
                             << "Ambient 30°C (86°F)";
    QTest::newRow("wires") << "NoOfWCmd" << QAccessible::Button << "Current-carrying wires"
                           << "Wires # 1-3";
    QTest::newRow("exit") << "ExitCmd" << QAccessible::Button << "Exit"
                          << "EXIT";
    QTest::newRow("read me") << "AboutCmd" << QAccessible::Button << "About this program"
                             << "R e a d  M e";
    QTest::newRow("table frame") << "Frame1" << QAccessible::Grouping
                                 << "For 30°C (86°F) Ambient Temp."
                                 << "";
    QTest::newRow("correction frame") << "Frame2" << QAccessible::Grouping << "Correction factors"
                                      << "";
}

void AccessibilityTest::namesSayWhatEachControlIsFor()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface *interface = accessible(control);
    // Stops the row here when there is no interface, as the next lines would dereference null.
    QVERIFY(interface);
    QCOMPARE(interface->role(), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->text(QAccessible::Description), description);
}

void AccessibilityTest::descriptionFollowsTheCaption()
{
    auto *conditions = window()->findChild<QPushButton *>("CondCmnd");
    auto *wires = window()->findChild<QPushButton *>("NoOfWCmd");
    // One click moves the wire count from its first step, 1-3, to its second, 4-6.
    QTest::mouseClick(wires, Qt::LeftButton);
    QCOMPARE(accessible("NoOfWCmd")->text(QAccessible::Description), QStringLiteral("Wires # 4-6"));
    // The drawn caption keeps its no-break space.
    QCOMPARE(wires->text(), QStringLiteral("Wires\u00A0# 4-6"));

    // Going to free air also resets the wire count, so this one click must renew the descriptions
    // of two buttons.
    QTest::mouseClick(conditions, Qt::LeftButton);
    QCOMPARE(accessible("CondCmnd")->text(QAccessible::Description), QStringLiteral("Free Air"));
    QCOMPARE(accessible("NoOfWCmd")->text(QAccessible::Description), QStringLiteral("1 Wire"));
    QCOMPARE(accessible("CondCmnd")->text(QAccessible::Name), QStringLiteral("Installation"));
}

void AccessibilityTest::everyControlInTheFocusOrderHasAName()
{
    QWidget *widget = window()->findChild<QWidget *>("ComWS");
    int controls = 0;
    do {
        // The focus policy is a set of flags. Testing the one bit also accepts policies such as
        // StrongFocus that contain TabFocus.
        if (widget->focusPolicy() & Qt::TabFocus) {
            ++controls;
            QVERIFY2(
                !QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty(),
                qPrintable(widget->objectName()));
        }
        // The focus chain is a ring, so the walk comes back to ComWS. The condition stands at the
        // end because it would already be false at the start.
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != "ComWS");
    // As many as the data rows above without the two frames. A control that joins or leaves the
    // tab order changes this count.
    QCOMPARE(controls, 10);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
