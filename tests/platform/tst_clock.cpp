#include "platform/Clock.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace zarn;

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void advanceRunsDueCallsInOrderAtTheirTimes()
    {
        ManualClock clock;
        const Instant start = clock.now();
        QList<std::pair<QString, Duration>> ran;
        auto record = [&](const char* name) {
            return [&ran, &clock, start, name] { ran.append({name, clock.now() - start}); };
        };
        Scheduled late = clock.schedule(300ms, record("late"));
        Scheduled early = clock.schedule(100ms, record("early"));
        Scheduled sameA = clock.schedule(200ms, record("same a"));
        Scheduled sameB = clock.schedule(200ms, record("same b"));

        clock.advance(250ms);
        QCOMPARE(ran, (QList<std::pair<QString, Duration>>{{"early", 100ms}, {"same a", 200ms}, {"same b", 200ms}}));
        QCOMPARE(clock.now() - start, Duration(250ms));
        QVERIFY(late.isPending());
        QVERIFY(!early.isPending());

        clock.advance(50ms);
        QCOMPARE(ran.last(), std::pair(QString("late"), Duration(300ms)));
        QCOMPARE(clock.pendingCount(), 0);
    }

    void cancelledCallsNeverRun()
    {
        ManualClock clock;
        QStringList ran;
        Scheduled cancelled = clock.schedule(100ms, [&] { ran << "cancelled"; });
        Scheduled second;
        // Both fall due in the same turn; the first cancels the second before its turn.
        Scheduled first = clock.schedule(200ms, [&] {
            ran << "first";
            second.cancel();
        });
        second = clock.schedule(200ms, [&] { ran << "second"; });
        {
            Scheduled dropped = clock.schedule(50ms, [&] { ran << "dropped"; });
        }
        Scheduled kept = clock.schedule(50ms, [&] { ran << "detached"; });
        kept.detach();

        cancelled.cancel();
        clock.advance(1s);
        QCOMPARE(ran, QStringList({"detached", "first"}));
        QCOMPARE(clock.pendingCount(), 0);
    }

    void replacingAHandleCancelsTheOldCall()
    {
        ManualClock clock;
        QStringList ran;
        Scheduled handle = clock.schedule(100ms, [&] { ran << "old"; });
        handle = clock.schedule(100ms, [&] { ran << "new"; });
        clock.advance(100ms);
        QCOMPARE(ran, QStringList({"new"}));
    }

    void callsScheduledWhileAdvancingRunWhenDueInTheWindow()
    {
        ManualClock clock;
        QStringList ran;
        Scheduled inner, beyond;
        Scheduled outer = clock.schedule(100ms, [&] {
            ran << "outer";
            inner = clock.schedule(100ms, [&] { ran << "inner"; });
            beyond = clock.schedule(900ms, [&] { ran << "beyond"; });
        });
        clock.advance(500ms);
        QCOMPARE(ran, QStringList({"outer", "inner"}));
        QVERIFY(beyond.isPending());
    }

    void sleepResumesWhenTheTimeHasPassed()
    {
        ManualClock clock;
        std::optional<bool> result;
        // The coroutine's lambda must outlive it: its captures live in the lambda object.
        auto body = [&]() -> QCoro::Task<> { result = co_await clock.sleep(1s); };
        auto task = body();
        clock.advance(999ms);
        QVERIFY(!result);
        clock.advance(1ms);
        QCOMPARE(result, std::optional(true));
    }

    void cancelledSleepResumesAsCancelled()
    {
        ManualClock clock;
        CancelSource source;
        std::optional<bool> result;
        auto body = [&]() -> QCoro::Task<> { result = co_await clock.sleep(10s, source.token()); };
        auto task = body();
        clock.advance(1s);
        source.cancel();
        // Not inside cancel(): on the next turn.
        QVERIFY(!result);
        clock.runDue();
        QCOMPARE(result, std::optional(false));
        QCOMPARE(clock.pendingCount(), 0);

        std::optional<bool> again;
        auto secondBody = [&]() -> QCoro::Task<> { again = co_await clock.sleep(1s, source.token()); };
        auto second = secondBody();
        QCOMPARE(again, std::optional(false));
    }

    void destroyingTheSourceCancelsItsSleeps()
    {
        ManualClock clock;
        std::optional<bool> result;
        auto body = [&](CancelToken token) -> QCoro::Task<> { result = co_await clock.sleep(1s, token); };
        {
            CancelSource source;
            auto task = body(source.token());
        }
        clock.runDue();
        QCOMPARE(result, std::optional(false));
    }

    // A cancelled sleep resumes on the next turn; when the clock went before that turn (an owner
    // torn down at the end of a test or at quit), its task stayed paused for ever and its frames,
    // which refer to each other, were lost. It ends as the clock goes now, whatever awaited it.
    void aCancelledSleepEndsWhenItsClockGoesFirst_data()
    {
        QTest::addColumn<bool>("sourceFirst"); // the source goes first, as its owner would
        QTest::newRow("cancelled") << false;
        QTest::newRow("its source destroyed") << true;
    }
    void aCancelledSleepEndsWhenItsClockGoesFirst()
    {
        QFETCH(bool, sourceFirst);
        struct Frames {
            int alive = 0;
            std::optional<bool> slept;
        } frames;
        // Counts itself in the frame that holds it.
        struct Held {
            explicit Held(Frames& f) : frames(&f) { ++f.alive; }
            Held(Held&& other) noexcept : frames(std::exchange(other.frames, nullptr)) {}
            ~Held() { if (frames) --frames->alive; }
            Frames* frames;
        };
        // Coroutines of no lambda object: what they use comes in as arguments, kept in their frames.
        const auto inner = [](Clock& clock, CancelToken token, Held) -> QCoro::Task<bool> {
            co_return co_await clock.sleep(1h, token);
        };
        const auto outer = [](Clock& clock, CancelToken token, Frames& f, Held held,
                              decltype(inner) sleeper) -> QCoro::Task<> {
            auto sleeping = sleeper(clock, token, Held(*held.frames));
            f.slept = co_await sleeping;
        };
        {
            auto clock = std::make_unique<ManualClock>();
            auto source = std::make_unique<CancelSource>();
            outer(*clock, source->token(), frames, Held(frames), inner); // its task let go at once
            QCOMPARE(frames.alive, 2);
            if (sourceFirst)
                source.reset();
            else
                source->cancel();
            QCOMPARE(frames.alive, 2); // not inside the cancellation
            clock.reset();
        }
        QCOMPARE(frames.slept, std::optional(false));
        QCOMPARE(frames.alive, 0);
    }

    void wallTimeFollowsTheContinuousClock()
    {
        ManualClock clock;
        const QDateTime noon(QDate(2026, 12, 12), QTime(12, 0), Qt::LocalTime);
        clock.setWallTime(noon);
        clock.advance(90s);
        QCOMPARE(clock.wallNow(), noon.addSecs(90));
    }

    void systemClockRunsZeroDelayCallsOnTheNextTurn()
    {
        SystemClock clock;
        const Instant before = clock.now();
        bool ran = false;
        Scheduled call = clock.schedule(0ms, [&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
        QVERIFY(clock.now() >= before);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void systemClockWakeRunsWhatFellDue()
    {
        SystemClock clock;
        bool ran = false;
        Scheduled call = clock.schedule(0ms, [&] { ran = true; });
        // As after a suspend: the continuous clock has passed the due time before Qt's timer fired.
        clock.systemDidWake();
        QVERIFY(ran);
        QCOMPARE(clock.pendingCount(), 0);
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
