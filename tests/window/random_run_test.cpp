// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the whole window: a stream of user actions on the real widgets, checked
// after every action and every tick against the model in tests/randomrun, which the Windows
// window's random run shares.
//
// The window's timers do not tick by the clock here: a tick is one call of the running timer's
// timeout, so a seed replays the same run, and thousands of 50 ms ticks pass in a moment. A few
// real waits let the clock tick as well.
//
// RANDOM_RUN_SEED runs that seed alone; RANDOM_RUN_ACTIONS sets the actions per seed.

// Mouse events go through the window, so an open drop-down sees them as a user's clicks would.
#define QTEST_QPA_MOUSE_HANDLING

#include "actions.h"
#include "ampacity.h"
#include "correction.h"
#include "model.h"
#include "quietdropdowns.h"
#include "tables.h"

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
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <type_traits>
#include <vector>

using namespace randomrun;

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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
        return stopped && event->type() == QEvent::Timer;
    }
};

template <typename T> QString Shown(const T &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("yes") : QStringLiteral("no");
    } else {
        const std::unique_ptr<char[]> text(QTest::toString(value));
        return QString::fromUtf8(text.get());
    }
}

class Run {
public:
    explicit Run(std::uint32_t seed = 0);

    // Generated actions until the count or the first failure.
    void runRandomly(int count);
    void replay(const std::vector<Action> &actions);

    const std::optional<QString> &failure() const { return m_failure; }
    const std::vector<Action> &performed() const { return m_performed; }
    QString summary() const;

private:
    bool perform(const Action &action);
    bool click(const Action &action);
    bool key(const Action &action);
    bool wheel(const Action &action);
    bool pick(const Action &action);
    void readMe(const Action &action, const std::function<void()> &activate);
    void tickRunningTimers();
    void ticked(Control driver);
    void check();
    void fail(const QString &message);

    QPoint placeOf(int target) const;
    bool droppedDownListCovers(QPoint place) const;

    ActionStream m_stream;
    std::unique_ptr<ui::Ampacity> m_ampacity;
    QWidget *m_window = nullptr;
    std::array<QWidget *, 10> m_controls {};
    std::array<QComboBox *, 2> m_lists {};
    std::array<QTimer *, 2> m_timers {};
    ClockStop m_clockStop;
    QTimer m_aboutCloser;
    int m_ticksInBox = 0;
    int m_closeBy = 0;
    bool m_inBox = false;
    bool m_boxShown = false;

    Model m_model;
    std::vector<Action> m_performed;
    std::optional<QString> m_failure;
    int m_ticks = 0;
    int m_boxes = 0;
    std::set<long> m_corrections; // column, row and factors of every corrected value checked
};

Run::Run(std::uint32_t seed)
    : m_stream(seed)
    , m_ampacity(std::make_unique<ui::Ampacity>())
    , m_window(m_ampacity->Window().widget())
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i] = m_window->findChild<QWidget *>(QLatin1String(ControlNames[i]));
    m_lists = { qobject_cast<QComboBox *>(m_controls[ComWS]),
        qobject_cast<QComboBox *>(m_controls[ComAM]) };
    m_timers = { m_window->findChild<QTimer *>(QStringLiteral("Timer1")),
        m_window->findChild<QTimer *>(QStringLiteral("Timer2")) };
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        m_timers[i]->installEventFilter(&m_clockStop);
        QObject::connect(m_timers[i], &QTimer::timeout, m_timers[i],
            [this, i] { ticked(i == 0 ? ComWS : ComAM); });
    }
    m_aboutCloser.setInterval(0);
    QObject::connect(&m_aboutCloser, &QTimer::timeout, &m_aboutCloser, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_aboutCloser.stop();
        m_boxShown = true;
        for (int i = 0; i < m_ticksInBox; ++i)
            tickRunningTimers();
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
    if (!QTest::qWaitForWindowActive(m_window))
        fail(QStringLiteral("the window never became active"));
    else
        check();
}

QString Run::summary() const
{
    return QStringLiteral("%1 actions, %2 ticks, %3 About boxes, %4 of the corrected values")
        .arg(m_performed.size())
        .arg(m_ticks)
        .arg(m_boxes)
        .arg(m_corrections.size());
}

void Run::runRandomly(int count)
{
    while (m_performed.size() < std::size_t(count) && !m_failure) {
        const Action action = m_stream.next(m_model);
        if (perform(action))
            m_performed.push_back(action);
    }
}

void Run::replay(const std::vector<Action> &actions)
{
    for (const Action &action : actions) {
        if (m_failure)
            return;
        perform(action);
    }
}

// Whether the action could be performed in the window's present state.
bool Run::perform(const Action &action)
{
    bool performed = true;
    switch (action.kind) {
    case Kind::Tick:
        tickRunningTimers();
        break;
    case Kind::Wait:
        m_clockStop.stopped = false;
        QTest::qWait(action.target);
        m_clockStop.stopped = true;
        break;
    case Kind::Click:
        performed = click(action);
        break;
    case Kind::Key:
        performed = key(action);
        break;
    case Kind::Wheel:
        performed = wheel(action);
        break;
    case Kind::Pick:
        performed = pick(action);
        break;
    }
    if (performed)
        check();
    return performed;
}

QPoint Run::placeOf(int target) const
{
    if (target == EmptyFrame) {
        const QRect material = m_controls[MaterCmnd]->geometry();
        const QRect installation = m_controls[CondCmnd]->geometry();
        return { (material.right() + installation.left()) / 2, material.center().y() };
    }
    const QWidget *control = m_controls[static_cast<std::size_t>(target)];
    return control->mapTo(m_window, control->rect().center());
}

bool Run::droppedDownListCovers(QPoint place) const
{
    const QWidget *popup = QApplication::activePopupWidget();
    return popup && popup->geometry().contains(m_window->mapToGlobal(place));
}

bool Run::click(const Action &action)
{
    const QPoint place = placeOf(action.target);
    const auto send
        = [&] { QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, place); };
    // A click on an open drop-down would pick a row.
    if (m_model.popup && droppedDownListCovers(place))
        return false;
    switch (m_model.clickAt(action.target)) {
    case Outcome::ReadMe:
        readMe(action, send);
        break;
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    default:
        send();
        break;
    }
    return true;
}

bool Run::key(const Action &action)
{
    QWindow *focusWindow = QGuiApplication::focusWindow();
    if (!focusWindow) {
        fail(QStringLiteral("no window has the keyboard focus"));
        return true;
    }
    const QKeyCombination chord = ToQt(action.key);
    const auto send = [&] { QTest::keyClick(focusWindow, chord.key(), chord.keyboardModifiers()); };
    // Return picks the highlighted row, wherever the pointer or the arrows left it.
    const int highlighted = m_model.popup
        ? m_lists[*m_model.popup == ComWS ? 0 : 1]->view()->currentIndex().row()
        : -1;
    switch (m_model.press(action.key, highlighted)) {
    case Outcome::Exit:
        return false; // ends the program; the run goes on without it
    case Outcome::ReadMe:
        readMe(action, send);
        return true;
    case Outcome::DroppedDown: {
        send();
        // Dropped down from the keyboard, a list highlights its selected row, wherever an earlier
        // drop-down left the highlight. (With none selected, Qt may highlight the first.)
        const Control list = *m_model.popup;
        const int shown = m_lists[list == ComWS ? 0 : 1]->view()->currentIndex().row();
        if (m_model.row(list) >= 0 && shown != m_model.row(list))
            fail(QStringLiteral("%1 dropped down with row %2 highlighted, not row %3")
                     .arg(ControlNames[list])
                     .arg(shown)
                     .arg(m_model.row(list)));
        return true;
    }
    case Outcome::Done:
        send();
        return true;
    }
    return true;
}

bool Run::wheel(const Action &action)
{
    if (m_model.popup)
        return false;
    const QPoint place = placeOf(action.target);
    QWheelEvent event(place, m_window->mapToGlobal(place), {}, { 0, -120 * action.detail },
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only a wheel turned by the user moves the focus; sendEvent() would mark it the program's.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(m_window->windowHandle(), &event);
    m_model.wheel(action.target, action.detail);
    return true;
}

bool Run::pick(const Action &action)
{
    if (!m_model.popup)
        return false;
    const int row = action.target % m_model.rows();
    QAbstractItemView *view = m_lists[*m_model.popup == ComWS ? 0 : 1]->view();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint place = view->viewport()->mapTo(view->window(), view->visualRect(index).center());
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, {}, place);
    m_model.pick(row);
    return true;
}

// The About box is modal: it is closed from inside its own event loop, after a few ticks.
void Run::readMe(const Action &action, const std::function<void()> &activate)
{
    m_ticksInBox = action.ticksInBox();
    m_closeBy = action.closeBy();
    m_boxShown = false;
    m_inBox = true;
    m_aboutCloser.start();
    activate();
    m_aboutCloser.stop();
    m_inBox = false;
    if (!m_boxShown) {
        fail(QStringLiteral("Read Me showed no About box"));
        return;
    }
    ++m_boxes;
    m_model.click(AboutCmd);
    // The window gets its focus back once it is active again.
    if (!QTest::qWaitFor([this] { return QApplication::focusWidget() == m_controls[ComWS]; }))
        fail(QStringLiteral("the size list never got the focus back after the About box"));
}

void Run::tickRunningTimers()
{
    for (QTimer *timer : m_timers) {
        if (timer->isActive())
            QMetaObject::invokeMethod(timer, "timeout");
    }
}

void Run::ticked(Control driver)
{
    ++m_ticks;
    if (m_failure)
        return;
    if (m_model.driving != driver) {
        fail(QStringLiteral("the timer of %1 ticked while %2 drives")
                 .arg(ControlNames[driver], ControlNames[m_model.driving]));
        return;
    }
    m_model.tick();
    const int sizeRow = m_lists[0]->currentIndex();
    const int ampacityRow = m_lists[1]->currentIndex();
    if (m_lists[driver == ComWS ? 0 : 1]->currentIndex() >= 0 && sizeRow != ampacityRow) {
        fail(QStringLiteral("after a tick the lists show rows %1 and %2")
                 .arg(sizeRow)
                 .arg(ampacityRow));
        return;
    }
    if (m_model.correctionKey() >= 0)
        m_corrections.insert(m_model.correctionKey());
    check();
}

void Run::fail(const QString &message)
{
    if (!m_failure)
        m_failure
            = message + QStringLiteral("\n  the checker's model: ") + FromUtf8(m_model.describe());
}

// Everything that must hold between handlers.
void Run::check()
{
    if (m_failure)
        return;
    const Model &model = m_model;
    std::optional<QString> mismatch;
    const auto compare = [&mismatch](const char *what, const auto &expected, const auto &found) {
        if (!mismatch && !(expected == found))
            mismatch = QStringLiteral("%1: expected %2, found %3")
                           .arg(QLatin1String(what), Shown(expected), Shown(found));
    };

    const std::array<std::span<const std::string_view>, 2> texts { model.sizes(),
        model.ampacities() };
    for (std::size_t list = 0; list < 2; ++list) {
        compare(list == 0 ? "size list rows" : "ampacity list rows", int(texts[list].size()),
            m_lists[list]->count());
        for (std::size_t row = 0; !mismatch && row < texts[list].size(); ++row) {
            compare("list entry", FromUtf8(texts[list][row]), m_lists[list]->itemText(int(row)));
        }
    }
    compare("title", FromUtf8(model.title()), m_window->windowTitle());

    const auto caption
        = [this](Control button) { return static_cast<QPushButton *>(m_controls[button])->text(); };
    compare("material", FromUtf8(model.materialCaption()), caption(MaterCmnd));
    compare("installation", FromUtf8(model.installationCaption()), caption(CondCmnd));
    compare("insulation", FromUtf8(model.insulationCaption()), caption(TempCmnd));
    compare("ambient", FromUtf8(model.ambientCaption()), caption(AmbCmnd));
    compare("wires", FromUtf8(model.wiresCaption()), caption(NoOfWCmd));
    const QColor colour(model.colour().Red, model.colour().Green, model.colour().Blue);
    for (const QComboBox *list : m_lists)
        for (int row = 0; !mismatch && row < list->count(); ++row)
            compare("entry colour", QVariant(colour), list->itemData(row, Qt::ForegroundRole));
    compare("display colour", colour, m_controls[CorectAmpacity]->palette().color(QPalette::Text));

    compare("Timer1 running", model.driving == ComWS, m_timers[0]->isActive());
    compare("Timer2 running", model.driving == ComAM, m_timers[1]->isActive());

    const calc::CalcState &state = m_ampacity->State();
    compare("SizeIndex", model.sizeIndex, int(state.SizeIndex));
    compare("SizeIndex -1 or a row of both lists", true,
        state.SizeIndex >= -1
            && state.SizeIndex < std::min(m_lists[0]->count(), m_lists[1]->count()));
    compare("InsulCode", int(Ratings[model.rating].InsulCode), int(state.InsulCode));
    compare("MaterCode", model.aluminium ? 1 : 0, int(state.MaterCode));
    compare("CondCode", model.freeAir ? 1 : 0, int(state.CondCode));
    compare("AmbFactor", model.ambient() / 100.0, state.AmbFactor);
    compare("WiresFactor", model.wires() / 100.0, state.WiresFactor);
    compare("size list row", model.selected[0], m_lists[0]->currentIndex());
    compare("ampacity list row", model.selected[1], m_lists[1]->currentIndex());

    const auto *display = static_cast<QLineEdit *>(m_controls[CorectAmpacity]);
    compare("corrected ampacity shown", model.displayShown, !display->isHidden());
    compare("corrected ampacity", FromUtf8(model.displayText), display->text());

    for (std::size_t list = 0; list < 2; ++list)
        compare(list == 0 ? "size list dropped down" : "ampacity list dropped down",
            model.popup == (list == 0 ? ComWS : ComAM), m_lists[list]->view()->isVisible());
    if (!m_inBox) {
        const QWidget *expected = model.popup ? m_lists[*model.popup == ComWS ? 0 : 1]->view()
                                              : m_controls[model.focus];
        const auto name = [](const QWidget *widget) {
            return widget ? widget->objectName() + u' ' + widget->metaObject()->className()
                          : QStringLiteral("nothing");
        };
        compare("focus", name(expected), name(QApplication::focusWidget()));
    }
    if (mismatch)
        fail(*mismatch);
}

// The failing run shortened, replayed on new windows while a minute allows.
std::vector<Action> Shortened(const std::vector<Action> &actions)
{
    const auto fails = [](const std::vector<Action> &candidate) {
        Run run;
        run.replay(candidate);
        return run.failure().has_value();
    };
    return randomrun::Shortened(actions, fails, std::chrono::seconds(60));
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
    SilenceOffscreenDropDownWarnings();
}

// The random runs meet only some of the corrected values; this meets each one once.
void RandomRunTest::correctionOfEveryReachableCombination()
{
    for (const calc::AmpacityColumn &column : calc::AmpacityTable) {
        const Rating &rating = *std::ranges::find(Ratings, column.InsulCode, &Rating::InsulCode);
        for (const std::string_view entry : column.Entries) {
            for (const AmbientStep ambient : rating.Ambient) {
                for (const WiresStep wires : Wires) {
                    if (column.CondCode == 1 && wires.Hundredths != 100)
                        continue; // free air has one wire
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
    QTest::addColumn<quint32>("seed");
    bool given = false;
    const quint32 seed = qEnvironmentVariable("RANDOM_RUN_SEED").toUInt(&given);
    if (given) {
        QTest::addRow("seed %u", seed) << seed;
        return;
    }
    for (const quint32 each : { 1u, 2u, 3u, 4u, 5u })
        QTest::addRow("seed %u", each) << each;
}

void RandomRunTest::run()
{
    QFETCH(quint32, seed);
    bool given = false;
    const int actions = qEnvironmentVariable("RANDOM_RUN_ACTIONS").toInt(&given);

    Run run(seed);
    run.runRandomly(given ? actions : 4000);
    qInfo().noquote() << QStringLiteral("seed %1: %2").arg(seed).arg(run.summary());
    if (!run.failure())
        return;
    const std::vector<Action> shortened = Shortened(run.performed());
    QFAIL(qPrintable(QStringLiteral("seed %1 failed at action %2: %3\nRepeat it with "
                                    "RANDOM_RUN_SEED=%1 RANDOM_RUN_ACTIONS=%2. On a new window "
                                    "these %4 of its actions are enough:%5")
                         .arg(seed)
                         .arg(run.performed().size())
                         .arg(*run.failure())
                         .arg(shortened.size())
                         .arg(FromUtf8(Listed(shortened)))));
}

QTEST_MAIN(RandomRunTest)
#include "random_run_test.moc"
