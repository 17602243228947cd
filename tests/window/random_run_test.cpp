// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random runs of the whole window: a stream of user actions on the real widgets, checked
// after every action and every tick against a model the checker keeps of its own. The checker
// states the rules itself; only the list texts come from the calculator's tables, as data.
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
#include "tables.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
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
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <type_traits>
#include <vector>

namespace {

struct AmbientStep {
    int Celsius;
    int Hundredths; // the correction factor
};

// Each rating's ambient steps, in the order the ambient button visits them.
constexpr std::array<AmbientStep, 7> Ambient60 { { { 30, 100 }, { 35, 91 }, { 40, 82 }, { 45, 71 },
    { 50, 58 }, { 55, 41 }, { 25, 108 } } };
constexpr std::array<AmbientStep, 9> Ambient75 { { { 30, 100 }, { 35, 94 }, { 40, 88 }, { 45, 82 },
    { 50, 75 }, { 55, 67 }, { 60, 58 }, { 70, 33 }, { 25, 105 } } };
constexpr std::array<AmbientStep, 10> Ambient90 { { { 30, 100 }, { 35, 96 }, { 40, 91 }, { 45, 87 },
    { 50, 82 }, { 55, 76 }, { 60, 71 }, { 70, 58 }, { 80, 41 }, { 25, 104 } } };

struct Rating {
    int Celsius;
    std::int16_t InsulCode;
    std::span<const AmbientStep> Ambient;
};

// In the order the insulation button steps through them.
constexpr std::array<Rating, 3> Ratings { { { 60, 2, Ambient60 }, { 75, 0, Ambient75 },
    { 90, 1, Ambient90 } } };

struct WiresStep {
    const char *Count;
    int Hundredths;
};

constexpr std::array<WiresStep, 7> Wires { { { "1-3", 100 }, { "4-6", 80 }, { "7-9", 70 },
    { "10-20", 50 }, { "21-30", 45 }, { "31-40", 40 }, { "over 40", 35 } } };

QString Degrees(int celsius)
{
    return QStringLiteral("%1°C\u00A0(%2°F)").arg(celsius).arg(celsius * 9 / 5 + 32);
}

// value / 10^decimals (1 or 2) in its shortest form: 1, 0.8, 0.91, 159.2.
QString DecimalText(long long value, int decimals)
{
    const long long scale = decimals == 1 ? 10 : 100;
    QString fraction = QString::number(value % scale).rightJustified(decimals, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString whole = QString::number(value / scale);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

long long RoundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below; // exact: the values stay far below 2^52
    auto whole = static_cast<long long>(below);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

// In double precision, as the program is to compute it. Exact decimals would differ: 65 A at
// 0.94 and 0.45 is 27.495 in decimal but just below it in binary, so the program shows 27.49.
QString CorrectedText(int amperes, int ambient, int wires)
{
    const double product = amperes * (ambient / 100.0) * (wires / 100.0);
    const int decimals = product >= 100 ? 1 : 2;
    const long long scaled = RoundHalfToEven(product * (decimals == 1 ? 10 : 100));
    return u'=' + DecimalText(scaled, decimals) + QStringLiteral(" A  (I × ")
        + DecimalText(ambient, 2) + QStringLiteral(" × ") + DecimalText(wires, 2) + u')';
}

// The amperes an entry begins with after its spaces; the note after them never counts.
int LeadingAmperes(std::string_view entry)
{
    int amperes = 0;
    std::size_t at = entry.find_first_not_of(' ');
    for (; at < entry.size() && entry[at] >= '0' && entry[at] <= '9'; ++at)
        amperes = amperes * 10 + (entry[at] - '0');
    return amperes;
}

enum Control {
    ComWS,
    ComAM,
    MaterCmnd,
    CondCmnd,
    TempCmnd,
    AmbCmnd,
    NoOfWCmd,
    CorectAmpacity,
    ExitCmd,
    AboutCmd,
};

constexpr std::array<const char *, 10> ControlNames { "ComWS", "ComAM", "MaterCmnd", "CondCmnd",
    "TempCmnd", "AmbCmnd", "NoOfWCmd", "CorectAmpacity", "ExitCmd", "AboutCmd" };

// A click on the window between the material and installation buttons, where nothing takes it.
constexpr int EmptyFrame = 10;

enum class Move { Next, Previous, First, Last };

// What the window must be, kept from the actions performed and the rules alone.
struct Model {
    std::size_t rating = 0;
    bool aluminium = false;
    bool freeAir = false;
    std::size_t ambientStep = 0;
    std::size_t wiresStep = 0;
    int sizeIndex = 0;
    std::array<int, 2> selected { 0, -1 }; // rows of ComWS and ComAM
    Control driving = ComWS;
    Control focus = ComWS;
    std::optional<Control> popup; // the list whose drop-down is open
    bool displayShown = false;
    QString displayText = QStringLiteral("=15A (I × 1 × 1)");

    int rows() const { return aluminium ? 24 : 25; }
    int &row(Control list) { return selected[list == ComWS ? 0 : 1]; }
    int ambient() const { return Ratings[rating].Ambient[ambientStep].Hundredths; }
    int wires() const { return freeAir ? 100 : Wires[wiresStep].Hundredths; }

    std::size_t column() const
    {
        const auto found = std::ranges::find_if(calc::AmpacityTable, [this](const auto &column) {
            return column.InsulCode == Ratings[rating].InsulCode
                && column.CondCode == (freeAir ? 1 : 0) && column.MaterCode == (aluminium ? 1 : 0);
        });
        return static_cast<std::size_t>(found - calc::AmpacityTable.begin());
    }
    std::span<const std::string_view> ampacities() const
    {
        return calc::AmpacityTable[column()].Entries;
    }
    std::span<const std::string_view> sizes() const
    {
        return std::span(calc::SizeList).subspan(aluminium ? 1 : 0);
    }

    void giveFocus(Control control)
    {
        focus = control;
        if (control == ComWS || control == ComAM)
            driving = control;
    }

    Control nextInFocusOrder(bool forward) const
    {
        constexpr std::array order { ComWS, ComAM, MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd,
            CorectAmpacity, ExitCmd, AboutCmd };
        auto at = static_cast<std::size_t>(std::ranges::find(order, focus) - order.begin());
        do
            at = (at + (forward ? 1 : order.size() - 1)) % order.size();
        while (order[at] == CorectAmpacity && !displayShown);
        return order[at];
    }

    void move(Control list, Move move)
    {
        int &current = row(list);
        switch (move) {
        case Move::Next:
            current = std::min(current + 1, rows() - 1);
            break;
        case Move::Previous:
            if (current > 0)
                --current;
            break;
        case Move::First:
            current = 0;
            break;
        case Move::Last:
            current = rows() - 1;
            break;
        }
    }

    // A button's click handler, up to the focus it hands back to the size list.
    void click(Control button)
    {
        switch (button) {
        case MaterCmnd:
            aluminium = !aluminium;
            if (!aluminium)
                ++sizeIndex;
            else if (sizeIndex > 0)
                --sizeIndex;
            selected = { sizeIndex, -1 };
            break;
        case CondCmnd:
            freeAir = !freeAir;
            wiresStep = 0;
            selected[1] = -1;
            break;
        case TempCmnd:
            rating = (rating + 1) % Ratings.size();
            ambientStep = 0;
            selected[1] = -1;
            break;
        case AmbCmnd:
            ambientStep = (ambientStep + 1) % Ratings[rating].Ambient.size();
            displayShown = ambient() * wires() != 100 * 100;
            break;
        case NoOfWCmd:
            if (!freeAir)
                wiresStep = (wiresStep + 1) % Wires.size();
            displayShown = ambient() * wires() != 100 * 100;
            break;
        default:
            break;
        }
        giveFocus(ComWS);
    }

    void tick()
    {
        const int from = driving == ComWS ? 0 : 1;
        sizeIndex = selected[static_cast<std::size_t>(from)];
        if (sizeIndex >= 0)
            selected[static_cast<std::size_t>(1 - from)] = sizeIndex;
        const int amperes = selected[1] >= 0
            ? LeadingAmperes(ampacities()[static_cast<std::size_t>(selected[1])])
            : 0;
        displayText = CorrectedText(amperes, ambient(), wires());
    }

    QString describe() const
    {
        return QStringLiteral("%1, %2, %3°C, ambient %4°C, wires ×%5, rows %6/%7, SizeIndex %8, "
                              "%9 drives, focus %10%11, display %12")
            .arg(aluminium ? "AL" : "CU", freeAir ? "free air" : "raceway")
            .arg(Ratings[rating].Celsius)
            .arg(Ratings[rating].Ambient[ambientStep].Celsius)
            .arg(DecimalText(wires(), 2))
            .arg(selected[0])
            .arg(selected[1])
            .arg(sizeIndex)
            .arg(ControlNames[driving], ControlNames[focus],
                popup ? QStringLiteral(", %1 dropped down").arg(ControlNames[*popup]) : QString(),
                displayShown ? "shown" : "hidden");
    }
};

enum class Kind { Tick, Wait, Click, Key, Wheel, Pick };

struct Action {
    Kind kind = Kind::Tick;
    int target = 0; // Click, Wheel: a Control or EmptyFrame; Pick: a row; Wait: milliseconds
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    int detail = 0; // Wheel: 1 down, -1 up; Read Me: ticks while the box is open, and how it closes

    QString describe() const
    {
        const QString where = target == EmptyFrame ? QStringLiteral("the empty frame")
                                                   : ControlNames[static_cast<std::size_t>(target)];
        switch (kind) {
        case Kind::Tick:
            return QStringLiteral("tick");
        case Kind::Wait:
            return QStringLiteral("wait %1 ms").arg(target);
        case Kind::Click:
            return QStringLiteral("click %1").arg(where);
        case Kind::Key:
            return QStringLiteral("key %1").arg(
                QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString());
        case Kind::Wheel:
            return QStringLiteral("wheel %1 over %2").arg(detail > 0 ? "down" : "up", where);
        case Kind::Pick:
            return QStringLiteral("click row %1 of the dropped-down list").arg(target);
        }
        return {};
    }
};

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
    Action nextAction();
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

    int roll(int below) { return std::uniform_int_distribution(0, below - 1)(m_random); }
    QPoint placeOf(int target) const;
    bool droppedDownListCovers(QPoint place) const;

    std::mt19937 m_random;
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
    : m_random(seed)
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
        const Action action = nextAction();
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

// Mostly what a hurried user does, and now and then what nobody should.
Action Run::nextAction()
{
    constexpr std::array buttons { MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd };
    constexpr std::array moves { Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp,
        Qt::Key_Home, Qt::Key_End };
    const auto any = [this](const auto &choices) {
        return choices[static_cast<std::size_t>(roll(static_cast<int>(choices.size())))];
    };
    Action action;
    const int dice = roll(1000);
    if (dice < 300)
        return action;
    if (dice < 302) {
        action.kind = Kind::Wait;
        action.target = 40 + roll(100);
        return action;
    }
    if (m_model.popup) {
        if (dice < 500) {
            action.kind = Kind::Pick;
            action.target = roll(m_model.rows());
        } else if (dice < 700) {
            action.kind = Kind::Key;
            action.key = any(moves);
        } else if (dice < 800) {
            action.kind = Kind::Key;
            action.key = Qt::Key_Return;
        } else if (dice < 880) {
            action.kind = Kind::Key;
            action.key = any(std::array { Qt::Key_Escape, Qt::Key_F4, Qt::Key_Down });
            action.modifiers = action.key == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier;
        } else if (dice < 960) {
            action.kind = Kind::Click;
            action.target = any(std::array { ComWS, ComAM, AmbCmnd, NoOfWCmd, AboutCmd });
        } else {
            action.kind = Kind::Key;
            action.key = any(std::array { Qt::Key_Tab, Qt::Key_Space });
        }
        return action;
    }
    if (dice < 500) {
        action.kind = Kind::Click;
        action.target = any(buttons);
    } else if (dice < 520) {
        action.kind = Kind::Click;
        action.target = AboutCmd;
        action.detail = roll(9);
    } else if (dice < 580) {
        action.kind = Kind::Click;
        action.target = any(std::array { ComWS, ComAM });
    } else if (dice < 600) {
        action.kind = Kind::Click;
        action.target = EmptyFrame;
    } else if (dice < 720) {
        action.kind = Kind::Key;
        action.key = any(moves);
    } else if (dice < 800) {
        action.kind = Kind::Key;
        action.key = roll(2) ? Qt::Key_Tab : Qt::Key_Backtab;
        action.modifiers = action.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    } else if (dice < 850) {
        action.kind = Kind::Key;
        action.key = m_model.focus == ExitCmd ? Qt::Key_Tab : Qt::Key_Space;
        action.detail = roll(9);
    } else if (dice < 900) {
        action.kind = Kind::Key;
        action.key = any(std::array { Qt::Key_F4, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape });
        action.modifiers = action.key == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier;
    } else {
        action.kind = Kind::Wheel;
        action.target = any(std::array { ComWS, ComAM, AmbCmnd });
        action.detail = roll(2) ? 1 : -1;
    }
    return action;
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
    if (m_model.popup) {
        // A click beside an open drop-down only closes it; one on it would pick a row.
        if (droppedDownListCovers(place))
            return false;
        send();
        m_model.popup.reset();
        return true;
    }
    switch (action.target) {
    case ComWS:
    case ComAM:
        send();
        m_model.giveFocus(Control(action.target));
        m_model.popup = Control(action.target);
        break;
    case AboutCmd:
        // The display, while shown, covers the Read Me button and takes the click.
        if (m_model.displayShown) {
            send();
            m_model.giveFocus(CorectAmpacity);
        } else {
            readMe(action, send);
        }
        break;
    case EmptyFrame:
        send();
        break;
    default:
        send();
        m_model.click(Control(action.target));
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
    const auto send = [&] { QTest::keyClick(focusWindow, Qt::Key(action.key), action.modifiers); };
    const bool altDown = action.key == Qt::Key_Down && action.modifiers == Qt::AltModifier;
    if (m_model.popup) {
        QComboBox *list = m_lists[*m_model.popup == ComWS ? 0 : 1];
        // Return picks the highlighted row, wherever the pointer or the arrows left it.
        const int highlighted = list->view()->currentIndex().row();
        send();
        if (action.key == Qt::Key_Return && highlighted >= 0) {
            m_model.row(*m_model.popup) = highlighted;
            m_model.popup.reset();
        } else if (action.key == Qt::Key_Escape || action.key == Qt::Key_F4 || altDown) {
            m_model.popup.reset();
        }
        return true;
    }
    if (action.key == Qt::Key_Tab || action.key == Qt::Key_Backtab) {
        send();
        m_model.giveFocus(m_model.nextInFocusOrder(action.key == Qt::Key_Tab));
        return true;
    }
    const Control focus = m_model.focus;
    if (focus == ComWS || focus == ComAM) {
        send();
        if (action.key == Qt::Key_Space || action.key == Qt::Key_F4 || altDown) {
            m_model.popup = focus;
            // Dropped down from the keyboard, a list highlights its selected row, wherever an
            // earlier drop-down left the highlight. (With none selected, Qt may highlight the
            // first.)
            const QComboBox *list = m_lists[focus == ComWS ? 0 : 1];
            if (m_model.row(focus) >= 0 && list->view()->currentIndex().row() != m_model.row(focus))
                fail(QStringLiteral("%1 dropped down with row %2 highlighted, not row %3")
                         .arg(ControlNames[focus])
                         .arg(list->view()->currentIndex().row())
                         .arg(m_model.row(focus)));
        } else if (action.key == Qt::Key_Down || action.key == Qt::Key_PageDown)
            m_model.move(focus, Move::Next);
        else if (action.key == Qt::Key_Up || action.key == Qt::Key_PageUp)
            m_model.move(focus, Move::Previous);
        else if (action.key == Qt::Key_Home)
            m_model.move(focus, Move::First);
        else if (action.key == Qt::Key_End)
            m_model.move(focus, Move::Last);
        return true;
    }
    if (focus == CorectAmpacity) {
        send();
        return true;
    }
    // On a push button the arrows walk the focus order, as Tab and Shift+Tab do.
    if (action.key == Qt::Key_Down || action.key == Qt::Key_Up) {
        send();
        m_model.giveFocus(m_model.nextInFocusOrder(action.key == Qt::Key_Down));
        return true;
    }
    if (action.key != Qt::Key_Space) {
        send();
        return true;
    }
    if (focus == ExitCmd)
        return false; // ends the program; the run goes on without it
    if (focus == AboutCmd)
        readMe(action, send);
    else {
        send();
        m_model.click(focus);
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
    if (action.target == ComWS || action.target == ComAM) {
        m_model.giveFocus(Control(action.target));
        m_model.move(Control(action.target), action.detail > 0 ? Move::Next : Move::Previous);
    }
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
    m_model.row(*m_model.popup) = row;
    m_model.popup.reset();
    return true;
}

// The About box is modal: it is closed from inside its own event loop, after a few ticks.
void Run::readMe(const Action &action, const std::function<void()> &activate)
{
    m_ticksInBox = action.detail / 3;
    m_closeBy = action.detail % 3;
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
    if (m_model.selected[1] >= 0)
        m_corrections.insert(
            ((long(m_model.column()) * 25 + m_model.selected[1]) * 200 + m_model.ambient()) * 200
            + m_model.wires());
    check();
}

void Run::fail(const QString &message)
{
    if (!m_failure)
        m_failure = message + QStringLiteral("\n  the checker's model: ") + m_model.describe();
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
            const std::string_view text = texts[list][row];
            compare("list entry", QString::fromUtf8(text.data(), qsizetype(text.size())),
                m_lists[list]->itemText(int(row)));
        }
    }
    compare("title", QString(model.freeAir ? "NEC Table 310.17" : "NEC Table 310.16"),
        m_window->windowTitle());

    const auto caption
        = [this](Control button) { return static_cast<QPushButton *>(m_controls[button])->text(); };
    compare("material", QString(model.aluminium ? "AL" : "CU"), caption(MaterCmnd));
    compare("installation",
        model.freeAir ? QStringLiteral("Free Air") : QStringLiteral("Raceway or\u00A0Cable"),
        caption(CondCmnd));
    compare(
        "insulation", "Insulation " + Degrees(Ratings[model.rating].Celsius), caption(TempCmnd));
    compare("ambient",
        "Ambient " + Degrees(Ratings[model.rating].Ambient[model.ambientStep].Celsius),
        caption(AmbCmnd));
    compare("wires",
        model.freeAir ? QStringLiteral("1 Wire")
                      : QStringLiteral("Wires\u00A0# ") + Wires[model.wiresStep].Count,
        caption(NoOfWCmd));
    const QColor colour = model.aluminium ? QColor(0, 0, 192) : QColor(128, 0, 0);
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
    compare("corrected ampacity", model.displayText, display->text());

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

QString Listed(const std::vector<Action> &actions)
{
    QString text;
    for (std::size_t i = 0; i < actions.size(); ++i)
        text += QStringLiteral("\n  %1. %2").arg(i + 1).arg(actions[i].describe());
    return text;
}

// Leaves out what the failure does not need, while time allows: first whole stretches from the
// start, then ever smaller pieces anywhere.
std::vector<Action> Shortened(std::vector<Action> actions)
{
    const auto fails = [](const std::vector<Action> &candidate) {
        Run run;
        run.replay(candidate);
        return run.failure().has_value();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t pieces = 2;
    while (actions.size() > 1 && std::chrono::steady_clock::now() < deadline) {
        const std::size_t size = (actions.size() + pieces - 1) / pieces;
        bool shortened = false;
        for (std::size_t start = 0; start < actions.size(); start += size) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(),
                actions.begin() + std::ptrdiff_t(std::min(start + size, actions.size())),
                actions.end());
            if (fails(candidate)) {
                actions = std::move(candidate);
                pieces = std::max<std::size_t>(pieces - 1, 2);
                shortened = true;
                break;
            }
        }
        if (!shortened) {
            if (pieces >= actions.size())
                break;
            pieces = std::min(pieces * 2, actions.size());
        }
    }
    return actions;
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
                        CorrectedText(LeadingAmperes(entry), ambient.Hundredths, wires.Hundredths));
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
                         .arg(Listed(shortened))));
}

QTEST_MAIN(RandomRunTest)
#include "random_run_test.moc"
