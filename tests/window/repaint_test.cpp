// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampacity.h"
#include "trycompare.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The tick rewrites the corrected ampacity twenty times a second; the display must be drawn
// again only when its text has changed.
class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tickRepaintsTheDisplayOnlyForANewText_data();
    void tickRepaintsTheDisplayOnlyForANewText();

private:
    template <typename T> T *control(const char *name) const
    {
        T *found = m_ampacity->Window().widget()->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    // Delivered as the event loop delivers it, so the test does not wait for the timer, and then
    // the loop's turn, in which a window draws what has changed.
    void tickAndDraw() const
    {
        QTimer *timer1 = control<QTimer>("Timer1");
        QTimerEvent tick(timer1->timerId());
        QCoreApplication::sendEvent(timer1, &tick);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void RepaintTest::init()
{
    m_ampacity = std::make_unique<ui::Ampacity>();
}

void RepaintTest::cleanup()
{
    m_ampacity.reset();
}

void RepaintTest::tickRepaintsTheDisplayOnlyForANewText_data()
{
    QTest::addColumn<int>("sizeRow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("repainted");

    QTest::newRow("same size") << 0 << QStringLiteral("=18.2 A  (I × 0.91 × 1)") << false;
    QTest::newRow("6 AWG") << 4 << QStringLiteral("=50.05 A  (I × 0.91 × 1)") << true;
    QTest::newRow("2000 MCM") << 24 << QStringLiteral("=509.6 A  (I × 0.91 × 1)") << true;
}

void RepaintTest::tickRepaintsTheDisplayOnlyForANewText()
{
    QFETCH(int, sizeRow);
    QFETCH(QString, text);
    QFETCH(bool, repainted);

    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ampacity->Window().widget(), WaitLimitMs));
    QTest::mouseClick(control<QPushButton>("AmbCmnd"), Qt::LeftButton);
    QLineEdit *display = control<QLineEdit>("CorectAmpacity");
    QVERIFY(display->isVisible());
    tickAndDraw();

    PaintCounter counter;
    display->installEventFilter(&counter);
    control<QComboBox>("ComWS")->setCurrentIndex(sizeRow);
    tickAndDraw();
    tickAndDraw();
    QCOMPARE(display->text(), text);
    QCOMPARE(counter.paints > 0, repainted);
}

QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"
