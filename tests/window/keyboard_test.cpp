// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "trycompare.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// A person with the keyboard alone can reach and work every control.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so a row
    // starts from a new window and can't inherit a selection, a caption or a focus from the row
    // before.
    void init();
    void cleanup();

    // Qt Test pairs a test with its table by the _data suffix. Rename one slot and the other must
    // follow, or the test runs without its columns and QFETCH fails.
    void tabWalksTheFocusOrder_data();
    void tabWalksTheFocusOrder();
    void shiftTabWalksItBackwards();
    void readMeWithTheFocusShowsOverTheDisplay();
    void listsAnswerArrowsHomeAndEnd_data();
    void listsAnswerArrowsHomeAndEnd();
    void keysFasterThanATickCountFromTheShownRow_data();
    void keysFasterThanATickCountFromTheShownRow();
    void typeAheadLooksPastTheLeadingSpaces_data();
    void typeAheadLooksPastTheLeadingSpaces();
    void droppedDownListAnswersKeys_data();
    void droppedDownListAnswersKeys();
    void spacePressesTheFocusedButton_data();
    void spacePressesTheFocusedButton();
    void readMeOpensAndClosesFromTheKeyboard();
    void exitFromTheKeyboard();
    void chordPressesItsButtonFromEitherList_data();
    void chordPressesItsButtonFromEitherList();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    // Looks through the whole widget tree by object name and by type, so a widget found under the
    // right name but with another type counts as absent. The window owns the result; don't keep it
    // past cleanup.
    template <typename T> T *control(const QString &name) const
    {
        T *found = window()->findChild<T *>(name);
        Q_ASSERT(found);
        return found;
    }
    // Gives an empty string when nothing has the focus, so a lost focus shows up as a failed
    // comparison and not as a null pointer.
    QString focusName() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // The focus is read anew at each call, so in a run of presses the next key goes wherever the
    // last one moved the focus. Some widget must have it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Presses nothing if the control already has the focus. The longest round is ten stops, with
    // the display shown, so twelve Tabs get past all of them; from ComWS to ExitCmd with the
    // display hidden takes seven. It gives up without failing, so the caller's own checks must
    // catch a control that was never reached.
    void tabTo(const QString &name) const
    {
        for (int i = 0; i < 12 && focusName() != name; ++i)
            press(Qt::Key_Tab);
    }

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void KeyboardTest::init()
{
    // From here until cleanup the helpers can be used; before it the pointer is null. The wait for
    // an active window matters because an inactive one has no focus widget for press to send to.
    m_ampacity = std::make_unique<ui::Ampacity>();
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
    // The first tick selects the matching ampacity.
    TRY_COMPARE(control<QComboBox>("ComAM")->currentIndex(), 0);
}

void KeyboardTest::cleanup()
{
    // The old window goes before the next init. Left to the assignment there, the new window would
    // be built while the old one still existed.
    m_ampacity.reset();
}

void KeyboardTest::tabWalksTheFocusOrder_data()
{
    QTest::addColumn<bool>("displayShown");
    QTest::addColumn<QStringList>("order");

    // The order starts and ends with ComWS, so the walk also proves that Tab wraps round: eleven
    // names here stand for ten presses.
    QTest::newRow("display shown")
        << true
        << QStringList { "ComWS", "ComAM", "MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd",
               "NoOfWCmd", "CorectAmpacity", "ExitCmd", "AboutCmd", "ComWS" };
    // The hidden display takes no focus; the Read Me button it covers shows instead.
    QTest::newRow("display hidden")
        << false
        << QStringList { "ComWS", "ComAM", "MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd",
               "NoOfWCmd", "ExitCmd", "AboutCmd", "ComWS" };
}

void KeyboardTest::tabWalksTheFocusOrder()
{
    QFETCH(bool, displayShown);
    QFETCH(QStringList, order);

    // One click takes the ambient from 30°C to 35°C, which brings up the corrected display and
    // adds its stop between NoOfWCmd and ExitCmd.
    if (displayShown)
        QTest::mouseClick(control<QPushButton>("AmbCmnd"), Qt::LeftButton);
    // The click must have left the focus on the size list, or the walk would start from the wrong
    // place.
    QCOMPARE(focusName(), order.first());
    QStringList walked { focusName() };
    // Starts at 1 because the first name is where the focus already is, not the result of a press.
    for (qsizetype i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        walked << focusName();
    }
    QCOMPARE(walked, order);
}

void KeyboardTest::shiftTabWalksItBackwards()
{
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        // Qt reports Shift+Tab as Key_Backtab with Shift held. The first press wraps from ComWS to
        // the end of the order, and as the display is hidden in a new window, ExitCmd is followed
        // directly by NoOfWCmd.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        walked << focusName();
    }
    QCOMPARE(walked, (QStringList { "AboutCmd", "ExitCmd", "NoOfWCmd", "AmbCmnd" }));
}

// The corrected display covers Read Me. Read Me with the focus is drawn over it, as it is drawn
// where nothing covers it, and takes the mouse at its place; once the focus moves on, the display
// covers it again.
void KeyboardTest::readMeWithTheFocusShowsOverTheDisplay()
{
    auto *ambient = control<QPushButton>("AmbCmnd");
    QWidget *readMe = control<QWidget>("AboutCmd");
    QWidget *display = control<QWidget>("CorectAmpacity");
    // The button's rectangle in window coordinates, taken once, so that all the pictures below
    // show the same patch and can be compared whole.
    const QRect place(readMe->mapTo(window(), QPoint(0, 0)), readMe->size());
    const auto drawn = [&] { return window()->grab(place).toImage(); };
    // childAt answers with the topmost visible child at the point, which is the one a mouse click
    // there would reach.
    const auto atCentre = [&] { return window()->childAt(place.center()); };

    QTest::mouseClick(ambient, Qt::LeftButton);
    QVERIFY(display->isVisible());
    // ExitCmd is the stop just before Read Me: the covered picture is taken while the focus is
    // elsewhere, and a single Tab then moves it onto the button.
    tabTo("ExitCmd");
    const QImage covered = drawn();
    QCOMPARE(atCentre(), display);

    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("AboutCmd"));
    QCOMPARE(atCentre(), readMe);
    const QImage focused = drawn();

    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("ComWS"));
    QCOMPARE(atCentre(), display);
    // Equal pictures mean that nothing of the raised button is left behind on the display.
    QCOMPARE(drawn(), covered);

    // Back at 30°C, the display hides.
    for (int i = 0; i < 12 && display->isVisible(); ++i)
        QTest::mouseClick(ambient, Qt::LeftButton);
    // The loop above is bounded, so a display that never hides fails here and doesn't hang the
    // test.
    QVERIFY(!display->isVisible());
    tabTo("AboutCmd");
    // The same button with the focus but with nothing over it must match the picture taken when it
    // was raised, so no edge of the display may have shown through.
    QCOMPARE(drawn(), focused);
}

void KeyboardTest::listsAnswerArrowsHomeAndEnd_data()
{
    // The expected texts are compared whole, with the leading spaces that pad the entries.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("selected");

    QTest::newRow("sizes: down twice")
        << "ComWS" << QList<int> { Qt::Key_Down, Qt::Key_Down } << "     10 AWG";
    QTest::newRow("sizes: end") << "ComWS" << QList<int> { Qt::Key_End } << " 2000 MCM";
    QTest::newRow("sizes: end, up")
        << "ComWS" << QList<int> { Qt::Key_End, Qt::Key_Up } << " 1750 MCM";
    QTest::newRow("sizes: end, home")
        << "ComWS" << QList<int> { Qt::Key_End, Qt::Key_Home } << "     14 AWG";
    QTest::newRow("sizes: up at the top stays")
        << "ComWS" << QList<int> { Qt::Key_Up } << "     14 AWG";
    QTest::newRow("ampacities: end") << "ComAM" << QList<int> { Qt::Key_End } << "  560 A";
    QTest::newRow("ampacities: down") << "ComAM" << QList<int> { Qt::Key_Down } << "   25 A (20A)";
}

void KeyboardTest::listsAnswerArrowsHomeAndEnd()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);

    tabTo(list);
    for (int key : keys)
        press(Qt::Key(key));
    QCOMPARE(control<QComboBox>(list)->currentText(), selected);
    // The other list follows on the next tick.
    const QString other = list == "ComWS" ? "ComAM" : "ComWS";
    // The two lists correspond row by row, so equal indexes mean a matching size and ampacity.
    // This one has to wait, while the list that took the keys must have changed at once.
    TRY_COMPARE(
        control<QComboBox>(other)->currentIndex(), control<QComboBox>(list)->currentIndex());
}

// The last row, traced: Down gives 12 AWG, two Tabs reach the material button and Space makes it
// aluminium, with the focus back on the sizes. Without 14 AWG, 12 AWG is now row 0; Tab goes to
// the ampacities, and two Downs lead to row 2, past 10 AWG to 8 AWG.
void KeyboardTest::keysFasterThanATickCountFromTheShownRow_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("size");

    const QKeyCombination down(Qt::Key_Down);
    const QKeyCombination tab(Qt::Key_Tab);
    // The first Down shows row 1 in the sizes. The second, in the ampacities, must count from that
    // row and reach row 2, 10 AWG; counted from the ampacity list's old row 0 it would end on 12
    // AWG.
    QTest::newRow("down in the sizes, tab, down") << QList { down, tab, down } << "     10 AWG";
    QTest::newRow("tab, down in the ampacities, shift+tab, down")
        << QList { tab, down, QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), down }
        << "     10 AWG";
    // A press starts from the row shown; aluminium has no 14 AWG, so the size list loses its first
    // row and keeps the size. (A chord would press its button only after a tick.)
    const QKeyCombination space(Qt::Key_Space);
    // Two Downs reach 10 AWG at row 2, then Space switches to aluminium. The size stays 10 AWG
    // though its index drops to 1, so a selection kept by index would show 8 AWG.
    QTest::newRow("down, tab, down, tab, space")
        << QList { down, tab, down, tab, space } << "     10 AWG";
    // A new material refills the ampacity list too, which has no row until a tick.
    QTest::newRow("down, tab, tab, space, tab, down, down")
        << QList { down, tab, tab, space, tab, down, down } << "       8 AWG";
}

// Keys typed with no tick between them, as a fast typist's may come: each counts from the row the
// window shows, whichever list has the focus, and both lists end on the same row.
void KeyboardTest::keysFasterThanATickCountFromTheShownRow()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, size);

    // Nothing in this loop may wait: a wait would let a tick bring the lists together between the
    // keys, and the case would no longer be tested.
    for (const QKeyCombination key : keys)
        press(key.key(), key.keyboardModifiers());
    TRY_COMPARE(control<QComboBox>("ComWS")->currentText(), size);
    TRY_COMPARE(
        control<QComboBox>("ComAM")->currentIndex(), control<QComboBox>("ComWS")->currentIndex());
}

void KeyboardTest::typeAheadLooksPastTheLeadingSpaces_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");

    QTest::newRow("sizes: 6") << "ComWS"
                              << "6"
                              << "       6 AWG";
    // The selected 14 AWG also begins with 1, so a search that began at the current row would stay
    // there. It has to begin at the next one.
    QTest::newRow("sizes: 1 moves on from 14 AWG") << "ComWS"
                                                   << "1"
                                                   << "     12 AWG";
    QTest::newRow("sizes: 25") << "ComWS"
                               << "25"
                               << "   250 MCM";
    QTest::newRow("sizes: 1/") << "ComWS"
                               << "1/"
                               << "   1/0 AWG";
    QTest::newRow("sizes: 2000") << "ComWS"
                                 << "2000"
                                 << " 2000 MCM";
    // Backspace types no character: the type-ahead goes on past it.
    QTest::newRow("sizes: Backspace, 6") << "ComWS"
                                         << "\b6"
                                         << "       6 AWG";
    QTest::newRow("sizes: 1, Backspace, 0") << "ComWS"
                                            << "1\b0"
                                            << "     10 AWG";
    QTest::newRow("sizes: no match stays") << "ComWS"
                                           << "x"
                                           << "     14 AWG";
    QTest::newRow("ampacities: 55") << "ComAM"
                                    << "55"
                                    << "   55 A";
    QTest::newRow("ampacities: 1") << "ComAM"
                                   << "1"
                                   << "  110 A";
}

void KeyboardTest::typeAheadLooksPastTheLeadingSpaces()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, selected);

    tabTo(list);
    // The characters go out in one run, so that they add up to one search text, as "2000" needs.
    // The check that follows doesn't wait: the selection must change while the keys are handled.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(control<QComboBox>(list)->currentText(), selected);
}

void KeyboardTest::droppedDownListAnswersKeys_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("keys");
    // The index the combo box itself holds, not the highlighted row. 24 is the last row, reached
    // with End while the list is still closed.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("droppedDown");

    // The highlight in the dropped-down list is a choice only once Return takes it.
    QTest::newRow("F4 closes, the choice stays")
        << "ComWS" << QStringList { "Space", "Down", "F4" } << 0 << false;
    QTest::newRow("Alt+Down closes, the choice stays")
        << "ComWS" << QStringList { "F4", "Down", "Down", "Alt+Down" } << 0 << false;
    QTest::newRow("Alt+Down after Home, the choice stays")
        << "ComWS" << QStringList { "End", "Alt+Down", "Home", "Alt+Down" } << 24 << false;
    QTest::newRow("F4 after Up in the ampacities, the choice stays")
        << "ComAM" << QStringList { "End", "Space", "Up", "F4" } << 24 << false;
    QTest::newRow("Escape closes, the choice stays")
        << "ComWS" << QStringList { "Space", "Down", "Esc" } << 0 << false;
    QTest::newRow("Return takes the highlighted entry")
        << "ComWS" << QStringList { "Space", "Down", "Down", "Return" } << 2 << false;
    QTest::newRow("dropped down again after Escape, the choice is highlighted")
        << "ComWS" << QStringList { "Space", "Down", "Esc", "Space", "Return" } << 0 << false;
    // End moves the highlight to the last row, and F4 closes without taking it. Opened again, the
    // list must highlight row 0, since Return takes what is highlighted: a leftover highlight
    // would give 24.
    QTest::newRow("dropped down again after F4, the choice is highlighted")
        << "ComWS" << QStringList { "F4", "End", "F4", "F4", "Return" } << 0 << false;
    QTest::newRow("F4 opens the list") << "ComWS" << QStringList { "F4" } << 0 << true;
}

void KeyboardTest::droppedDownListAnswersKeys()
{
    QFETCH(QString, list);
    QFETCH(QStringList, keys);
    QFETCH(int, selected);
    QFETCH(bool, droppedDown);

    tabTo(list);
    for (const QString &key : keys) {
        // Turns a name such as "Alt+Down" into a key and its modifiers. Just the first chord of
        // the sequence is used, so an entry in the table must name a single chord.
        const QKeyCombination chord = QKeySequence(key)[0];
        press(chord.key(), chord.keyboardModifiers());
    }
    auto *dropDown = control<QComboBox>(list);
    QCOMPARE(dropDown->currentIndex(), selected);
    QCOMPARE(dropDown->view()->isVisible(), droppedDown);
    // With the list open the highlight must start on the current choice. With it closed the
    // highlight means nothing and isn't checked.
    if (droppedDown)
        QCOMPARE(dropDown->view()->currentIndex().row(), selected);
}

void KeyboardTest::spacePressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    // The caption after one step from the starting setting. The no-break spaces are part of the
    // text, and an ordinary space in their place would fail the comparison.
    QTest::addColumn<QString>("caption");

    QTest::newRow("material") << "MaterCmnd"
                              << "AL";
    QTest::newRow("installation") << "CondCmnd"
                                  << "Free Air";
    QTest::newRow("insulation") << "TempCmnd"
                                << "Insulation 75°C\u00A0(167°F)";
    QTest::newRow("ambient") << "AmbCmnd"
                             << "Ambient 35°C\u00A0(95°F)";
    QTest::newRow("wires") << "NoOfWCmd"
                           << "Wires\u00A0# 4-6";
}

void KeyboardTest::spacePressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);

    tabTo(button);
    // tabTo can stop short without a word. Checked here, a miss is reported as a wrong focus and
    // Space isn't sent to some other control.
    QCOMPARE(focusName(), button);
    press(Qt::Key_Space);
    QCOMPARE(control<QPushButton>(button)->text(), caption);
    QCOMPARE(focusName(), QStringLiteral("ComWS"));
}

void KeyboardTest::readMeOpensAndClosesFromTheKeyboard()
{
    tabTo("AboutCmd");
    QString title;
    // The timer has to be set before Space is pressed, because that press doesn't return until the
    // modal box closes. It fires in the box's own event loop, while title, captured by reference,
    // is still alive.
    QTimer::singleShot(0, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        // A failure here leaves just the lambda, not the test; title then stays empty and the
        // comparison below fails too.
        QVERIFY(box);
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    press(Qt::Key_Space);
    QCOMPARE(title, QStringLiteral("About Velmorin"));
    TRY_COMPARE(focusName(), QStringLiteral("ComWS"));
}

void KeyboardTest::exitFromTheKeyboard()
{
    tabTo("ExitCmd");
    // Leaving an event loop takes effect only while one runs, so the press is put off until exec
    // has started.
    QTimer::singleShot(0, this, [this] { press(Qt::Key_Space); });
    // If Space doesn't end the loop, this ends it with code 1, and the test fails where it would
    // otherwise hang.
    QTimer::singleShot(WaitLimitMs, this, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void KeyboardTest::chordPressesItsButtonFromEitherList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("captions");

    // Two captions for each button, so that the chord is tried again after the first press has
    // changed the text. For the material the second press leads back to CU.
    const struct {
        const char *Setting;
        Qt::Key Letter;
        const char *Button;
        QStringList Captions; // after the first press and after the second
    } chords[] = {
        { "material", Qt::Key_M, "MaterCmnd", { "AL", "CU" } },
        { "installation", Qt::Key_I, "CondCmnd", { "Free Air", "Raceway or\u00A0Cable" } },
        { "insulation", Qt::Key_T, "TempCmnd",
            { "Insulation 75°C\u00A0(167°F)", "Insulation 90°C\u00A0(194°F)" } },
        { "ambient", Qt::Key_A, "AmbCmnd",
            { "Ambient 35°C\u00A0(95°F)", "Ambient 40°C\u00A0(104°F)" } },
        { "wires", Qt::Key_W, "NoOfWCmd", { "Wires\u00A0# 4-6", "Wires\u00A0# 7-9" } },
    };
    // Five settings from two lists make ten rows, with names such as "material from ComWS".
    for (const char *list : { "ComWS", "ComAM" })
        for (const auto &chord : chords)
            QTest::addRow("%s from %s", chord.Setting, list)
                << list << int(chord.Letter) << chord.Button << chord.Captions;
}

// Alt with a letter presses a button as a click does, wherever the focus is in the window, and
// again after its caption has changed; the focus goes back to the size list.
void KeyboardTest::chordPressesItsButtonFromEitherList()
{
    QFETCH(QString, list);
    QFETCH(int, letter);
    QFETCH(QString, button);
    QFETCH(QStringList, captions);

    tabTo(list);
    // Moves off 14 AWG, which aluminium doesn't have, so that the size can survive the material
    // chord. From either list one Down leads to row 1.
    press(Qt::Key_Down);
    // This wait also lets a tick pass, which a chord needs before it can press its button.
    TRY_COMPARE(control<QComboBox>("ComWS")->currentText(), QStringLiteral("     12 AWG"));
    for (const QString &caption : captions) {
        // The first press comes from the list under test. It sends the focus to ComWS, so the
        // second one starts there in all rows.
        press(Qt::Key(letter), Qt::AltModifier);
        TRY_COMPARE(control<QPushButton>(button)->text(), caption);
        QCOMPARE(focusName(), QStringLiteral("ComWS"));
    }
    // The letter went to the button, not to the list's type-ahead: the size stays.
    QCOMPARE(control<QComboBox>("ComWS")->currentText(), QStringLiteral("     12 AWG"));
}

// Supplies main with the application object the widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
