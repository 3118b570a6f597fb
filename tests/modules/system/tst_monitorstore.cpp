/*
 * Drives MonitorStore through its sampling cycle on fake time and checks when it samples, what it
 * keeps and when it lets go. A sampling run needs a viewer, an open panel, awake screens and an
 * active session; the first sample of a run only sets the baseline for the next. The fixture's
 * clock, energy events and source are fakes that the tests steer and read back, so times are
 * exact. The last test swaps in the real probe over a fixture tree and therefore has to wait on
 * the event loop.
 */
#include "support/FakeEnergyEvents.h"
#include "FixtureTree.h"
#include "modules/system/MonitorProbe.h"
#include "modules/system/MonitorStore.h"
#include "platform/EnergyEvents.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using zarn::test::FakeEnergyEvents;

namespace {

// Fake time that also records the tolerance every delay was armed with.
class RecordingClock final : public Clock {
public:
    // Must stay declared before m_handles: members are destroyed in reverse order, so the handles
    // go while the clock that issued them still exists.
    ManualClock inner;
    QList<std::pair<Duration, Duration>> armed; // delay, tolerance

    Instant now() const override { return inner.now(); }
    QDateTime wallNow() const override { return inner.wallNow(); }
    int pendingCount() const override { return int(m_handles.size()); }
    void advance(Duration d) { inner.advance(d); }

protected:
    // Passes the delay on to the inner clock and keeps the handle under the entry's id. The lambda
    // holds a shared pointer, so the entry lives until it fires. The handle must already be stored
    // when the lambda runs, since it looks itself up there.
    void arm(const std::shared_ptr<detail::ScheduledEntry>& entry, Duration delay,
        Duration tolerance) override
    {
        armed.append({delay, tolerance});
        const quint64 id = entry->id;
        m_handles[id] = inner.schedule(delay, [this, entry, id] {
            // The handle leaves the map before the entry runs, so pendingCount no longer includes
            // it, and a follow-up delay armed by the callback is counted on its own.
            m_handles.extract(id).mapped().detach();
            run(entry);
        });
    }
    void disarm(quint64 id) override { m_handles.erase(id); }

private:
    std::map<quint64, Scheduled> m_handles;
};

// A machine whose one processor is half busy between any two samples.
class FakeSource final : public MonitorSource {
public:
    explicit FakeSource(const Clock& clock)
        : m_clock(clock)
    {
    }

    QList<Instant> sampledAt;
    int suspends = 0;
    bool withTicks = true;

    // Both the first and the third counter equal the number of samples so far, so two successive
    // readings differ by 1 busy and 1 idle tick, a load of 0.5. Nothing here suspends, so a sample
    // completes within the call.
    QCoro::Task<MonitorReading> sample() override
    {
        sampledAt.append(m_clock.now());
        MonitorReading reading;
        reading.date = m_clock.wallNow();
        if (withTicks)
            reading.ticks = {{quint64(sampledAt.size()), 0, quint64(sampledAt.size()), 0}};
        co_return reading;
    }
    QCoro::Task<> suspend() override
    {
        ++suspends;
        co_return;
    }

private:
    const Clock& m_clock;
};

} // namespace

class TestMonitorStore : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingClock> clock;
    std::unique_ptr<FakeEnergyEvents> energy;
    // Borrowed from the store, which owns the source. It dangles once the store is reset.
    FakeSource* source = nullptr;
    std::unique_ptr<MonitorStore> store;
    Instant start;

    void open() { store->setPanelOpen(true); }
    void close() { store->setPanelOpen(false); }
    QList<Duration> sampleTimes() const
    {
        QList<Duration> times;
        for (Instant at : source->sampledAt)
            times.append(at - start);
        return times;
    }

private slots:
    void init()
    {
        clock = std::make_unique<RecordingClock>();
        energy = std::make_unique<FakeEnergyEvents>();
        auto fake = std::make_unique<FakeSource>(*clock);
        source = fake.get();
        store = std::make_unique<MonitorStore>(MonitorStore::Dependencies{
            .clock = *clock,
            .source = std::move(fake),
            .energy = energy.get(),
            .isConserving = [this] { return energy->isLowPowerModeEnabled(); },
        });
        // With a viewer already present, opening and closing the panel is all a test needs to
        // start and stop sampling.
        store->viewerAppeared(WidgetViewer::Card);
        start = clock->now();
    }
    void cleanup()
    {
        // The store goes first because the source it owns holds a reference to the clock, which is
        // still used on the next line.
        store.reset();
        clock->advance(0s);
    }

    void primingThenEveryTwoSeconds()
    {
        QSignalSpy history(store.get(), &MonitorStore::historyChanged);
        open();
        QCOMPARE(sampleTimes(), QList<Duration>{0s});
        QVERIFY(store->snapshot() && !store->snapshot()->cpu);
        QVERIFY(store->history().isEmpty());

        clock->advance(499ms);
        QCOMPARE(source->sampledAt.size(), 1);
        clock->advance(1ms);
        QCOMPARE(store->snapshot()->cpu->total, 0.5);
        QCOMPARE(store->history().size(), 1);
        clock->advance(6s);
        // The first pause lasts 500 ms so that a load appears soon; after that the pace is 2 s.
        // Five samples give four points because the first has nothing to compare with. The
        // tolerances checked below are a tenth of each delay.
        QCOMPARE(sampleTimes(), (QList<Duration>{0s, 500ms, 2500ms, 4500ms, 6500ms}));
        QCOMPARE(store->history().size(), 4);
        QCOMPARE(history.count(), 4); // trims that remove nothing notify no one
        QCOMPARE(clock->armed.first(), std::pair(Duration(500ms), Duration(50ms)));
        QCOMPARE(clock->armed.last(), std::pair(Duration(2s), Duration(200ms)));
    }

    void fourSecondsInLowPower()
    {
        energy->lowPower = true;
        open();
        clock->advance(9s);
        QCOMPARE(sampleTimes(), (QList<Duration>{0s, 500ms, 4500ms, 8500ms}));
        QCOMPARE(clock->armed.first(), std::pair(Duration(500ms), Duration(50ms)));
        QCOMPARE(clock->armed.last(), std::pair(Duration(4s), Duration(400ms)));
        // Leaving low power takes effect at the next pause.
        energy->lowPower = false;
        // The 4 s pause begun at 8.5 s runs to its end, so the next sample comes at 12.5 s. Only
        // the pause after it is 2 s long, which leads to 14.5 s.
        clock->advance(4s);
        QCOMPARE(sampleTimes().last(), Duration(12500ms));
        clock->advance(2s);
        QCOMPARE(sampleTimes().last(), Duration(14500ms));
    }

    void historyKeepsAMinute()
    {
        open();
        clock->advance(120s);
        const QList<MonitorPoint>& history = store->history();
        // The window ends at the last sample; one point older than it stays.
        const QDateTime cutoff = history.last().date.addSecs(-60);
        QVERIFY(history.first().date < cutoff);
        QVERIFY(history[1].date >= cutoff);
        // The last sample is at 118.5 s, so the cutoff is 58.5 s, itself a sample time. From there
        // to the end are 31 points, and the older one at 56.5 s makes 32.
        QCOMPARE(history.size(), 32);
    }

    void aShortCloseKeepsTheFigures()
    {
        open();
        clock->advance(2500ms);
        const std::optional<CPULoad> load = store->snapshot()->cpu;
        const QList<MonitorPoint> history = store->history();
        close();
        QCOMPARE(source->suspends, 1);
        QVERIFY(!store->isSampling());
        clock->advance(5s);
        open();
        // The first sample of a run carries the last load over and adds no point.
        QCOMPARE(store->snapshot()->cpu, load);
        QCOMPARE(store->snapshot()->date, clock->wallNow());
        QCOMPARE(store->history(), history);
        QVERIFY(!store->isForgetting());
    }

    void aLongCloseForgets()
    {
        open();
        clock->advance(2500ms);
        close();
        // Figures last 10 s past the last sample, here until 12.5 s, and the clock now stands at
        // 17.5 s. Reopening therefore starts without a load, unlike after a short close.
        clock->advance(15s);
        QVERIFY(!store->snapshot());
        QVERIFY(store->history().isEmpty());
        open();
        QVERIFY(!store->snapshot()->cpu);
        QVERIFY(store->history().isEmpty());
    }

    void forgettingCountsFromTheLastSample()
    {
        energy->lowPower = true;
        open();
        clock->advance(500ms); // the last sample; the next would come at 4.5 s
        clock->advance(3s);
        close();
        QVERIFY(store->isForgetting());
        // The last sample was at 0.5 s and the close at 3.5 s, so 3 of the 10 seconds have passed
        // and 7 remain. Counting from the close would keep old figures too long.
        QCOMPARE(clock->armed.last(), std::pair(Duration(7s), Duration(200ms)));
        clock->advance(7s - 1ms);
        QVERIFY(store->snapshot());
        clock->advance(1ms);
        QVERIFY(!store->snapshot());
        QVERIFY(store->history().isEmpty());
        // Idle: not a single timer armed.
        clock->advance(0s);
        QCOMPARE(clock->pendingCount(), 0);
    }

    void screensAndSession()
    {
        open();
        clock->advance(500ms);
        emit energy->screensDidSleep();
        QVERIFY(store->screensAsleep());
        QVERIFY(!store->isSampling());
        QVERIFY(store->isForgetting());
        QCOMPARE(source->suspends, 1);
        clock->advance(5s);
        QCOMPARE(source->sampledAt.size(), 2);

        emit energy->screensDidWake();
        QVERIFY(store->isSampling());
        QCOMPARE(sampleTimes().last(), Duration(5500ms));

        emit energy->sessionDidResignActive();
        QVERIFY(store->sessionInactive());
        QVERIFY(!store->isSampling());
        emit energy->screensDidSleep();
        emit energy->sessionDidBecomeActive();
        QVERIFY(!store->isSampling()); // the screens still sleep
        emit energy->screensDidWake();
        QVERIFY(store->isSampling());
        // One suspend for each time sampling stopped: the first sleep and the resigned session.
        // The second sleep came while sampling was already off and adds none.
        QCOMPARE(source->suspends, 2);
    }

    void theLastViewerLeaving()
    {
        open();
        emit energy->screensDidSleep();
        QVERIFY(store->isWatchingScreens());
        store->viewerDisappeared(WidgetViewer::Card);
        QVERIFY(!store->isWatchingScreens());
        // The sleep flag is cleared along with the watching. Nobody would hear the wake signal any
        // more, so a kept flag could block sampling for a later viewer.
        QVERIFY(!store->screensAsleep());
        // Unwatched: the signals reach nothing.
        emit energy->screensDidWake();
        QVERIFY(!store->isSampling());
        QCOMPARE(source->sampledAt.size(), 1);
    }

    void thePanelFlagWithoutViewers()
    {
        store->viewerDisappeared(WidgetViewer::Card);
        open();
        close();
        open();
        QVERIFY(!store->isWatchingScreens());
        QVERIFY(source->sampledAt.isEmpty());
        QCOMPARE(clock->pendingCount(), 0);
    }

    void neverTwoLoops()
    {
        // Repeated demand while a run is under way must not start another; a second loop would
        // show up as extra sample times.
        open();
        store->demandChanged();
        store->viewerAppeared(WidgetViewer::Page);
        store->demandChanged();
        clock->advance(2500ms);
        QCOMPARE(sampleTimes(), (QList<Duration>{0s, 500ms, 2500ms}));
    }

    void readingsWithoutTicks()
    {
        source->withTicks = false;
        open();
        clock->advance(5s);
        QVERIFY(store->snapshot() && !store->snapshot()->cpu);
        QVERIFY(store->history().isEmpty());
    }

    void theStoreGoingAwayWhileSampling()
    {
        open();
        clock->advance(500ms);
        // The 2 s pause is armed at this point. Destroying the store has to cancel it, or the
        // timer would fire into a store that is gone.
        store.reset();
        clock->advance(10s);
        QCOMPARE(clock->pendingCount(), 0);
    }

    // The real probe on its queue, over a fixture machine: readings arrive while a view is wanted
    // and stop when it is not.
    void samplesFromTheProbe()
    {
        // The tree and the clock are declared before the store so that they outlive it and its
        // probe.
        test::FixtureTree tree;
        tree.write("proc/stat", "cpu0 100 0 100 1000 0 0 0 0\n");
        ManualClock fake;
        MonitorStore live(
            {.clock = fake, .source = std::make_unique<MonitorProbe>(tree.root(), fake)});
        live.viewerAppeared(WidgetViewer::Page);
        live.setPanelOpen(true);
        // The probe answers from its queue, so the test spins the event loop until the reading
        // lands. Rewriting the file earlier could let the first sample read the second set of
        // counters and lose the baseline.
        QTRY_VERIFY(live.snapshot());
        QVERIFY(!live.snapshot()->cpu);

        // Busy time grows by 30 + 20 and idle by 50, so the load is 50 of 100. The file must
        // change before the clock moves, because the advance triggers the second sample.
        tree.write("proc/stat", "cpu0 130 0 120 1050 0 0 0 0\n");
        fake.advance(500ms);
        QTRY_VERIFY(live.snapshot()->cpu);
        QCOMPARE(live.snapshot()->cpu->total, 0.5);
        QCOMPARE(live.history().size(), 1);

        live.setPanelOpen(false);
        QVERIFY(!live.isSampling());
        fake.advance(10s);
        QVERIFY(!live.snapshot());
        QCOMPARE(fake.pendingCount(), 0);
    }
};

// No GUI is needed, but this main still creates the QCoreApplication whose event loop the probe
// test waits on.
QTEST_GUILESS_MAIN(TestMonitorStore)
#include "tst_monitorstore.moc"
