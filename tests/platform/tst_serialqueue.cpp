#include "platform/SerialQueue.h"
#include "support/LiveThreads.h"

#include <QEventLoop>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace zarn;

class SerialQueueTest : public QObject {
    Q_OBJECT
private slots:
    // First: the shared workers are the process's, and a later case would leave one behind.
    void sharedWorkersEndWhenIdle();
    void runsInOrderOneAtATime_data();
    void runsInOrderOneAtATime();
    void ownThreadStartsWithTheFirstPiece();
    void sharedWorkersNeverWaitForABusyPool();
    void destructorRunsWhatIsQueued_data();
    void destructorRunsWhatIsQueued();
};

void SerialQueueTest::runsInOrderOneAtATime_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("own thread") << false;
    QTest::newRow("shared workers") << true;
}

// Pieces posted from several threads at once run in the order each thread posted them, never two
// together; a piece that spins a local event loop or syncs on its own queue does not let the next
// one start early.
void SerialQueueTest::runsInOrderOneAtATime()
{
    QFETCH(bool, shared);
    const auto workers = shared ? SerialQueue::Workers::Shared : SerialQueue::Workers::Own;
    SerialQueue queue(QStringLiteral("test.queue"), workers);
    std::mutex mutex;
    std::vector<std::pair<int, int>> ran;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false}, notCurrent{false};
    auto piece = [&](int poster, int index) {
        return [&, poster, index] {
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            if (!queue.isCurrent())
                notCurrent = true;
            if (index % 10 == 0) {
                QEventLoop loop;
                QTimer::singleShot(1, &loop, &QEventLoop::quit);
                loop.exec();
                queue.sync([] {}); // on its own queue: runs at once instead of waiting for itself
            }
            {
                std::lock_guard lock(mutex);
                ran.emplace_back(poster, index);
            }
            inside.fetch_sub(1);
        };
    };
    QThreadPool posters;
    for (int poster = 0; poster < 4; ++poster)
        posters.start([&, poster] {
            for (int index = 0; index < 50; ++index)
                queue.post(piece(poster, index));
        });
    posters.waitForDone();
    queue.drain();

    QVERIFY(!queue.isCurrent());
    QVERIFY(!overlapped);
    QVERIFY(!notCurrent);
    QCOMPARE(ran.size(), size_t(200));
    std::vector<int> next(4, 0);
    for (const auto& [poster, index] : ran)
        QCOMPARE(index, next[poster]++);
}

void SerialQueueTest::ownThreadStartsWithTheFirstPiece()
{
    SerialQueue queue(QStringLiteral("test.lazy"));
    QVERIFY(!queue.isRunning());
    QThread* ranOn = nullptr;
    queue.sync([&] { ranOn = QThread::currentThread(); });
    QCOMPARE(ranOn, &queue);
}

// Every worker of Qt's pool is taken by work that waits on the queue: the queue's piece still runs
// (a piece queued on that pool would wait for a free worker that never comes).
void SerialQueueTest::sharedWorkersNeverWaitForABusyPool()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int workers = pool->maxThreadCount();
    SerialQueue queue(QStringLiteral("test.shared"), SerialQueue::Workers::Shared);
    std::atomic<int> done{0};
    for (int i = 0; i < workers; ++i)
        pool->start([&] {
            queue.sync([] {});
            ++done;
        });
    QVERIFY(pool->waitForDone(10000));
    QCOMPARE(done.load(), workers);
}

// A queue on the shared workers holds no thread between its bursts of work.
void SerialQueueTest::sharedWorkersEndWhenIdle()
{
    const qsizetype before = test::liveThreads();
    SerialQueue queue(QStringLiteral("test.idle"), SerialQueue::Workers::Shared);
    for (int burst = 0; burst < 3; ++burst) {
        bool ranElsewhere = false;
        queue.sync([&] { ranElsewhere = QThread::currentThread() != QCoreApplication::instance()->thread(); });
        QVERIFY(ranElsewhere);
        QTRY_VERIFY(test::liveThreads() <= before);
    }
}

void SerialQueueTest::destructorRunsWhatIsQueued_data() { runsInOrderOneAtATime_data(); }

void SerialQueueTest::destructorRunsWhatIsQueued()
{
    QFETCH(bool, shared);
    const auto workers = shared ? SerialQueue::Workers::Shared : SerialQueue::Workers::Own;
    auto count = std::make_shared<std::atomic<int>>(0);
    // The first piece holds the queue until everything is posted, so the queue still has work when
    // it goes.
    auto posted = std::make_shared<std::promise<void>>();
    {
        SerialQueue queue(QStringLiteral("test.ending"), workers);
        queue.post([gate = posted->get_future().share()] { gate.wait(); });
        for (int i = 0; i < 20; ++i)
            queue.post([count] { ++*count; });
        posted->set_value();
    }
    QCOMPARE(count->load(), 20);
}

QTEST_GUILESS_MAIN(SerialQueueTest)
#include "tst_serialqueue.moc"
