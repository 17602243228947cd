// SPDX-License-Identifier: GPL-3.0-or-later
// Qt keeps what its style draws in a shared pixmap cache, keyed by size, state and palette. A
// window used all day must keep drawing from the entries it already has: each new key is memory
// that stays until the cache is full, ten megabytes later.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include "ampacity.h"
#include "quietdropdowns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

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
    QVERIFY(QTest::qWaitForWindowActive(window()));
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
    const int settled = QPixmapCache::totalUsed();
    // The cache tells its size only in whole megabytes, so 120 more uses show any growth of 9 kB
    // a use or more; a material click used to add some 34 kB.
    for (int i = 0; i < 120; ++i)
        use(control);
    QCOMPARE(QPixmapCache::totalUsed(), settled);
}

QTEST_MAIN(MemoryTest)
#include "memory_test.moc"
