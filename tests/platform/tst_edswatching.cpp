#include "platform/EdsCalendars.h"
#include "platform/EdsTaskLists.h"
#include "support/MappedLibraries.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

using namespace zarn;
using zarn::testing::isMapped;
using namespace std::chrono_literals;

// Watching starts on the main thread, when a panel shows the agenda: the library that reaches
// Evolution Data Server (a few dozen libraries to load) is opened on a worker meanwhile, and the
// watch begins once it is open, unless it was stopped first. A process of its own: the library must
// not have been opened before.
class TestEdsWatching : public QObject {
    Q_OBJECT
private slots:
    void watchingWaitsForTheLibraryOnAWorker()
    {
        EdsCalendars watched(1500ms);
        // Quick to give up on EDS: made, it would have answered within this.
        EdsCalendars stopped(200ms);
        EdsTaskLists lists(1500ms);
        // The workers are held until the watches have been asked for: nothing can open the library
        // meanwhile but the thread that asks.
        QThreadPool* workers = QThreadPool::globalInstance();
        const int workerCount = workers->maxThreadCount();
        workers->setMaxThreadCount(1);
        QSemaphore held;
        workers->start([&held] { held.acquire(); });
        watched.startWatching();
        stopped.startWatching();
        lists.startWatching();
        QVERIFY(!isMapped("libzarn_eds.so"));
        stopped.stopWatching();
        lists.stopWatching();
        lists.startWatching();
        held.release();
        workers->setMaxThreadCount(workerCount);

        // Whatever this machine's EDS answers, the watches that stand have asked it.
        QTRY_VERIFY_WITH_TIMEOUT(watched.lastAccess() != AccessStatus::NotDetermined, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(lists.lastAccess() != AccessStatus::NotDetermined, 10000);
        QVERIFY(isMapped("libzarn_eds.so"));
        // The watch stopped before the library opened made nothing, and asks nothing.
        QTest::qWait(400);
        QCOMPARE(stopped.lastAccess(), AccessStatus::NotDetermined);

        // Once the library is open, the watch is made on the spot.
        stopped.startWatching();
        QTRY_VERIFY_WITH_TIMEOUT(stopped.lastAccess() != AccessStatus::NotDetermined, 10000);
        watched.stopWatching();
        stopped.stopWatching();
        lists.stopWatching();
    }
};

QTEST_GUILESS_MAIN(TestEdsWatching)
#include "tst_edswatching.moc"
