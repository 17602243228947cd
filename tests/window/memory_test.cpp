// SPDX-License-Identifier: GPL-3.0-or-later
// Qt keeps what its style draws in a shared pixmap cache, keyed by size, state and palette. A
// window used all day must keep drawing from the entries it already has: each new key is memory
// that stays until the cache is full, ten megabytes later. So a control used again and again
// must leave the heap as it found it.
#include "ampacity.h"
#include "quietdropdowns.h"
#include "trycompare.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <memory>

#ifdef __SANITIZE_ADDRESS__
// The sanitizers' runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the program holds on the heap. AddressSanitizer keeps a heap of its own.
std::size_t HeapInUse()
{
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

} // namespace

class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void repeatedUseDrawsFromTheCacheItHas_data();
    void repeatedUseDrawsFromTheCacheItHas();

private:
    QWidget *window() const { return m_ampacity->Window().widget(); }
    QPushButton *button(const QString &name) const
    {
        return window()->findChild<QPushButton *>(name);
    }
    void use(const QString &what) const;

    std::unique_ptr<ui::Ampacity> m_ampacity;
};

void MemoryTest::initTestCase()
{
    SilenceOffscreenDropDownWarnings();
}

void MemoryTest::init()
{
    QPixmapCache::clear();
    m_ampacity = std::make_unique<ui::Ampacity>();
    m_ampacity->Show();
    QVERIFY(QTest::qWaitForWindowActive(window(), WaitLimitMs));
}

void MemoryTest::cleanup()
{
    m_ampacity.reset();
}

// One use of a control, drawn to the end: a button clicked (the About box closed again once it
// has been drawn), or a list dropped down and closed.
void MemoryTest::use(const QString &what) const
{
    if (auto *list = window()->findChild<QComboBox *>(what)) {
        list->showPopup();
        list->view()->window()->repaint();
        list->hidePopup();
    } else {
        // The box is modal: draw it and close it from inside its own event loop.
        if (what == QLatin1String("AboutCmd"))
            QTimer::singleShot(0, window(), [] {
                QWidget *box = QApplication::activeModalWidget();
                QVERIFY(box);
                box->repaint();
                static_cast<QMessageBox *>(box)->buttons().first()->click();
            });
        QTest::mouseClick(button(what), Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    window()->repaint();
}

void MemoryTest::repeatedUseDrawsFromTheCacheItHas_data()
{
    QTest::addColumn<QString>("control");

    for (const char *name : { "MaterCmnd", "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd",
             "AboutCmd", "ComWS", "ComAM" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MemoryTest::repeatedUseDrawsFromTheCacheItHas()
{
    QFETCH(QString, control);

    // Long enough to pass every state a button steps through, twice over.
    for (int i = 0; i < 24; ++i)
        use(control);
    const std::size_t settled = HeapInUse();
    // A material click that drew under a new palette each time used to keep some 34 kB more.
    for (int i = 0; i < 120; ++i)
        use(control);
    const std::size_t now = HeapInUse();
    const std::size_t grown = now > settled ? now - settled : 0;
    QVERIFY2(grown < 120 * 1024, qPrintable(QStringLiteral("%1 bytes more").arg(grown)));
}

QTEST_MAIN(MemoryTest)
#include "memory_test.moc"
