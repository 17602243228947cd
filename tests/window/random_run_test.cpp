// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the whole window: the run of tests/randomrun, the same as the Windows
// window's random runs, given as Qt Test's mouse and key events on the real widgets and read from
// them.
//
// The window's timers do not tick by the clock here: a tick is one call of the running timer's
// timeout, so a seed replays the same run, and thousands of 50 ms ticks pass in a moment. A few
// real waits let the clock tick as well.
//
// RANDOM_RUN_SEED runs that seed alone; RANDOM_RUN_ACTIONS sets the actions per seed.

// Mouse events go through the window, so an open drop-down sees them as a user's clicks would.
#define QTEST_QPA_MOUSE_HANDLING

#include "ampacity.h"
#include "correction.h"
#include "quietdropdowns.h"
#include "run.h"
#include "seeds.h"
#include "tables.h"
#include "trycompare.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace randomrun;

namespace {

QString FromUtf8(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The table is indexed by the key's numeric value, so its order must follow that of Key.
// Qt::Key_Down stands in it twice: Alt+Down is the same Qt key with a modifier added, and Backtab
// likewise carries the Shift with which it is typed.
QKeyCombination ToQt(Key key)
{
    constexpr std::array<Qt::Key, 13> keys { Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown,
        Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space,
        Qt::Key_Return, Qt::Key_Escape, Qt::Key_F4, Qt::Key_Down };
    const Qt::KeyboardModifiers modifiers = key == Key::Backtab ? Qt::ShiftModifier
        : key == Key::AltDown                                   ? Qt::AltModifier
                                                                : Qt::NoModifier;
    return QKeyCombination(modifiers, keys[std::size_t(key)]);
}

// Keeps the window's timers from ticking by the clock, except while the run waits for real.
class ClockStop : public QObject {
public:
    bool stopped = true;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true swallows the timer event before QTimer can emit timeout. The timer itself
        // stays active, so isActive() still tells tick() which timers the window has running.
        return stopped && event->type() == QEvent::Timer;
    }
};

// Carries out the run's actions on a real window and reads the results back from its widgets,
// never from a copy kept here.
class QtRun final : public Run {
public:
    explicit QtRun(std::uint32_t seed);

private:
    void click(int target) override;
    void press(Key key) override;
    void wheel(int target, int detail) override;
    void pick(int row) override;
    void tick() override;
    void wait(int milliseconds) override;
    bool readMe(const Action &action, const std::function<void()> &activate) override;
    bool waitForFocus(Control control) override;
    std::optional<std::string> keyboardLost() const override;
    bool droppedDownListCovers(int target) const override;
    int highlighted(Control list) const override;

    int count(Control list) const override { return comboBox(list)->count(); }
    std::string entry(Control list, int row) const override;
    int selected(Control list) const override { return comboBox(list)->currentIndex(); }
    bool droppedDown(Control list) const override;
    std::string title() const override { return m_window->windowTitle().toStdString(); }
    std::string text(Control control) const override;
    // isHidden() asks about the control itself, whereas isVisible() would also be false while the
    // window around it is not shown.
    bool shown(Control control) const override { return !m_controls[control]->isHidden(); }
    std::vector<Colour> textColours(Control control) const override;
    std::optional<bool> timerRunning(Control driver) const override
    {
        return timer(driver)->isActive();
    }
    const calc::CalcState *state() const override { return &m_ampacity->State(); }
    Focus focus() const override;

    // Anything but ComWS gives the second list, and timer() below does the same, so callers must
    // pass only ComWS or ComAM.
    QComboBox *comboBox(Control list) const { return m_lists[list == ComWS ? 0 : 1]; }
    QTimer *timer(Control driver) const { return m_timers[driver == ComWS ? 0 : 1]; }
    QPoint placeOf(int target) const;

    // Declared before m_window, whose initializer asks it for the widget. The raw pointers below
    // belong to the window's widget tree and last no longer than it does.
    std::unique_ptr<ui::Ampacity> m_ampacity;
    QWidget *m_window = nullptr;
    std::array<QWidget *, 10> m_controls {};
    std::array<QComboBox *, 2> m_lists {};
    std::array<QTimer *, 2> m_timers {};
    ClockStop m_clockStop;
    QTimer m_aboutCloser;
    int m_ticksInBox = 0;
    int m_closeBy = 0;
    bool m_boxShown = false;
};

QtRun::QtRun(std::uint32_t seed)
    : Run(seed, Conventions {})
    , m_ampacity(std::make_unique<ui::Ampacity>())
    , m_window(m_ampacity->Window().widget())
{
    // A control's place in the array is its Control value, so ControlNames must keep the same
    // order; the lookups just below already rely on it.
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i] = m_window->findChild<QWidget *>(QLatin1String(ControlNames[i]));
    m_lists = { qobject_cast<QComboBox *>(m_controls[ComWS]),
        qobject_cast<QComboBox *>(m_controls[ComAM]) };
    m_timers = { m_window->findChild<QTimer *>(QStringLiteral("Timer1")),
        m_window->findChild<QTimer *>(QStringLiteral("Timer2")) };
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        m_timers[i]->installEventFilter(&m_clockStop);
        // Qt calls slots in the order they were connected, so whatever the window connected while
        // it was built has run by the time ticked() is told. This holds for timeouts from the
        // clock and from tick() alike.
        QObject::connect(m_timers[i], &QTimer::timeout, m_timers[i],
            [this, i] { ticked(i == 0 ? ComWS : ComAM); });
    }
    // With an interval of 0 the closer fires at each turn of the event loop, that of a modal box
    // included. ClockStop does not filter it, so it works while the window's timers stand still.
    m_aboutCloser.setInterval(0);
    QObject::connect(&m_aboutCloser, &QTimer::timeout, &m_aboutCloser, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first, so that events processed while the box ticks and closes cannot bring the
        // closer in a second time.
        m_aboutCloser.stop();
        m_boxShown = true;
        // The window's timers must be able to tick behind the open box too, so these ticks come
        // before it is closed.
        for (int i = 0; i < m_ticksInBox; ++i)
            tick();
        switch (m_closeBy) {
        case 0:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        default:
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
            break;
        }
    });

    m_ampacity->Show();
    // A hook called from here reaches QtRun's override; called from Run's constructor, it would
    // not, as QtRun would not exist yet.
    if (!QTest::qWaitForWindowActive(m_window, WaitLimitMs))
        fail("the window never became active");
    else
        check();
}

QPoint QtRun::placeOf(int target) const
{
    // The spot lies halfway between two buttons: with a right edge at 99 and a left edge at 121, x
    // is 110. geometry() is relative to the parent and is used here as a place in the window, so
    // both buttons must sit directly in it.
    if (target == EmptyFrame) {
        const QRect material = m_controls[MaterCmnd]->geometry();
        const QRect installation = m_controls[CondCmnd]->geometry();
        return { (material.right() + installation.left()) / 2, material.center().y() };
    }
    const QWidget *control = m_controls[static_cast<std::size_t>(target)];
    return control->mapTo(m_window, control->rect().center());
}

bool QtRun::droppedDownListCovers(int target) const
{
    const QWidget *popup = QApplication::activePopupWidget();
    // A popup is a window of its own with its geometry in screen coordinates, so the target's
    // place is mapped to the screen before the two are compared.
    return popup && popup->geometry().contains(m_window->mapToGlobal(placeOf(target)));
}

void QtRun::click(int target)
{
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, placeOf(target));
}

// press() sends its key to the focus window, which must therefore exist; nullopt means that it
// does.
std::optional<std::string> QtRun::keyboardLost() const
{
    if (!QGuiApplication::focusWindow())
        return "no window has the keyboard focus";
    return std::nullopt;
}

void QtRun::press(Key key)
{
    const QKeyCombination chord = ToQt(key);
    // The focus window is looked up anew for each key, since the main window need not be the one
    // that has the focus.
    QTest::keyClick(QGuiApplication::focusWindow(), chord.key(), chord.keyboardModifiers());
}

// The row marked in the list's view, which can move while the list is dropped down without the
// selection changing; -1 when no row is marked.
int QtRun::highlighted(Control list) const
{
    return comboBox(list)->view()->currentIndex().row();
}

void QtRun::wheel(int target, int detail)
{
    const QPoint place = placeOf(target);
    // Qt counts 120 for one notch, negative when the wheel turns toward the user: a detail of 2
    // gives -240, two notches down.
    QWheelEvent event(place, m_window->mapToGlobal(place), {}, { 0, -120 * detail }, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only a wheel turned by the user moves the focus; sendEvent() would mark it the program's.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(m_window->windowHandle(), &event);
}

void QtRun::pick(int row)
{
    // The model must have a list dropped down, as its popup is read without a test.
    QAbstractItemView *view = comboBox(*model().popup)->view();
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling comes first: visualRect() depends on the scroll position, and a row out of view
    // would put the click outside the viewport.
    view->scrollTo(index);
    const QPoint place = view->viewport()->mapTo(view->window(), view->visualRect(index).center());
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, {}, place);
}

void QtRun::tick()
{
    for (QTimer *timer : m_timers) {
        // Invoking the signal by name emits it at once and sends no timer event, so ClockStop does
        // not hold it back. The second timer is tested after the first one's handlers have run, so
        // a handler that stops or starts it decides whether it ticks in this same call.
        if (timer->isActive())
            QMetaObject::invokeMethod(timer, "timeout");
    }
}

void QtRun::wait(int milliseconds)
{
    m_clockStop.stopped = false;
    QTest::qWait(milliseconds);
    // Set again at once, or later ticks would depend on the clock and the seed would no longer
    // replay the same run.
    m_clockStop.stopped = true;
}

// The About box is modal: it is closed from inside its own event loop.
bool QtRun::readMe(const Action &action, const std::function<void()> &activate)
{
    // These are set before activate(), which does not return while the box is open; by then the
    // closer has already used them.
    m_ticksInBox = action.ticksInBox();
    m_closeBy = action.closeBy();
    m_boxShown = false;
    m_aboutCloser.start();
    activate();
    // If no box appeared the closer is still running, and would close one that opened later. The
    // result is then false.
    m_aboutCloser.stop();
    return m_boxShown;
}

bool QtRun::waitForFocus(Control control)
{
    return QTest::qWaitFor(
        [this, control] { return QApplication::focusWidget() == m_controls[control]; },
        WaitLimitMs);
}

std::string QtRun::entry(Control list, int row) const
{
    return comboBox(list)->itemText(row).toStdString();
}

bool QtRun::droppedDown(Control list) const
{
    return comboBox(list)->view()->isVisible();
}

std::string QtRun::text(Control control) const
{
    // The casts are unchecked: a control must be the display or a push button, never one of the
    // lists.
    if (control == CorectAmpacity)
        return static_cast<QLineEdit *>(m_controls[control])->text().toStdString();
    return static_cast<QPushButton *>(m_controls[control])->text().toStdString();
}

// Each entry of a list keeps its colour; the display has the colour of its palette.
std::vector<Colour> QtRun::textColours(Control control) const
{
    // A colour not opaque is none the model knows.
    const auto colourOf = [](const QColor &colour) {
        return colour.alpha() == 255 ? Colour { colour.red(), colour.green(), colour.blue() }
                                     : Colour { -1, -1, -1 };
    };
    if (control == CorectAmpacity)
        return { colourOf(m_controls[control]->palette().color(QPalette::Text)) };
    std::vector<Colour> colours;
    for (int row = 0; row < comboBox(control)->count(); ++row) {
        const QVariant colour = comboBox(control)->itemData(row, Qt::ForegroundRole);
        // A default QColor reads as opaque black, so without the type test an entry with no colour
        // at all would pass for a black one.
        colours.push_back(colour.metaType() == QMetaType::fromType<QColor>()
                ? colourOf(colour.value<QColor>())
                : Colour { -1, -1, -1 });
    }
    return colours;
}

// A dropped-down list takes the focus into its popup.
Run::Focus QtRun::focus() const
{
    // There may be no focus widget, or one that is not the window's, such as a button of the About
    // box; both give the empty Focus at the end.
    const QWidget *widget = QApplication::focusWidget();
    for (const Control each : { ComWS, ComAM })
        if (widget && widget == comboBox(each)->view())
            return { each, true };
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (widget && widget == m_controls[i])
            return { Control(i), false };
    return {};
}

} // namespace

class RandomRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void correctionOfEveryReachableCombination();
    void run_data();
    void run();
};

void RandomRunTest::initTestCase()
{
    // The filter hands other messages to the handler it finds installed, so it is set up here,
    // when Qt Test's own is already in place.
    SilenceOffscreenDropDownWarnings();
}

// The random runs meet only some of the corrected values; this meets each one once.
void RandomRunTest::correctionOfEveryReachableCombination()
{
    for (const calc::AmpacityColumn &column : calc::AmpacityTable) {
        // The result of the search is used without a test, so each InsulCode of the table must
        // have its rating.
        const Rating &rating = *std::ranges::find(Ratings, column.InsulCode, &Rating::InsulCode);
        for (const std::string_view entry : column.Entries) {
            for (const AmbientStep ambient : rating.Ambient) {
                for (const WiresStep wires : Wires) {
                    if (column.CondCode == 1 && wires.Hundredths != 100)
                        continue; // free air has one wire
                    // A fresh state for each combination keeps anything from carrying over.
                    // Hundredths of 91 and 100 become the factors 0.91 and 1.0, while the expected
                    // text is worked out from the whole numbers.
                    calc::CalcState state;
                    state.AmbFactor = ambient.Hundredths / 100.0;
                    state.WiresFactor = wires.Hundredths / 100.0;
                    QCOMPARE(QString::fromStdString(calc::UpdateCorrection(state, entry)),
                        QString::fromStdString(CorrectedText(
                            LeadingAmperes(entry), ambient.Hundredths, wires.Hundredths)));
                }
            }
        }
    }
}

void RandomRunTest::run_data()
{
    // The name and the type must match those of QFETCH in run().
    QTest::addColumn<quint32>("seed");
    for (const std::uint32_t seed : Seeds())
        QTest::addRow("seed %u", seed) << quint32(seed);
}

void RandomRunTest::run()
{
    QFETCH(quint32, seed);
    const SeedResult result = RunSeed<QtRun>(seed, ActionsPerSeed(4000));
    // Logged before the failure is raised, because QFAIL leaves the function; a failing seed thus
    // shows its summary too.
    qInfo().noquote() << QStringLiteral("seed %1: %2").arg(seed).arg(FromUtf8(result.summary));
    if (result.failure)
        QFAIL(result.failure->c_str());
}

// The moc output is included below because the Q_OBJECT class is declared in this source and not
// in a header.
QTEST_MAIN(RandomRunTest)
#include "random_run_test.moc"
