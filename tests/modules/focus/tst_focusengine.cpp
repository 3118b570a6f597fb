// The focus timer in fake time: cycles, skips, stops and their undo, late ends, extending, when it
// wakes, and the phase-end cue and messages.
#include "FocusTestRig.h"
#include "services/SignalLamp.h"
#include "support/RecordingLamp.h"
#include "support/RecordingSoundPlayer.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// A lamp light made on first use that records its changes in `light`.
SignalLamp::HardwareFactory recordingLight(const Clock& clock, RecordingLampHardware*& light, bool lightable = true)
{
    // The lambda holds references, so the clock and the caller's pointer must outlive the lamp.
    // `light` keeps its old value, null in these tests, until the factory is called.
    return [&clock, &light, lightable] {
        auto hardware = std::make_unique<RecordingLampHardware>(clock);
        hardware->lightable = lightable;
        light = hardware.get();
        // Ownership leaves with the returned pointer. `light` is a bare pointer that stays valid
        // only while that hardware lives.
        return std::unique_ptr<LampHardware>(std::move(hardware));
    };
}

// Lets a running phase reach its end on the ticker.
void runOut(FocusRig& rig)
{
    // The remainder is dereferenced unchecked, so the timer must have one: call this after
    // start(), not while idle. Advancing by exactly that much makes the end come on time rather
    // than late.
    rig.advance(*rig.timer->remainingTime());
}

} // namespace

// Each test builds its own clock with its own timer or lamp, so the slots can run in any order;
// what they share is the process time zone. Qt Test runs a slot once per row of the table filled
// by the slot of the same name ending in `_data`.
class TestFocusEngine : public QObject {
    Q_OBJECT
private slots:
    // This has to come before any test builds a local QDateTime, because the zone decides which
    // day a session falls on.
    void initTestCase() { useParisTime(); }

    void fourSessionsMakeACycle();
    void skipNeverBringsTheLongBreakNearer();
    void skipAndStopAccountElapsedFocus();
    void undoAfterTheEndFinishesThePhase();
    void stopOfALongBreakResetsTheCycleUntilUndone();
    void undoWindowLastsEightSeconds();
    void sessionCountsOnTheDayItEnded();
    void lateEndsChainOrMiss_data();
    void lateEndsChainOrMiss();
    void wakeAfterTheEndFinishesAsMissed();
    void extendStopsAtThreeHours_data();
    void extendStopsAtThreeHours();
    void pauseKeepsWhatIsLeft();
    void nothingArmedWhileIdleOrPaused();
    void clockText_data();
    void clockText();
    void nextTickDelay_data();
    void nextTickDelay();
    void progressSteps_data();
    void progressSteps();
    void watchersTickEverySecond();
    void secondTicksMayChangeThemselves();

    void messages_data();
    void messages();
    void cue_data();
    void cue();
    void lampSwitchedOffDuringPulses();
    void lampFlashRestartsItsOffTimer();
};

void TestFocusEngine::fourSessionsMakeACycle()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    QList<FocusPhase> breaks;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(timer.phase(), FocusPhase::Focus);
        // With three sessions done, the long break is already foreseen before the fourth one
        // starts.
        if (i == 3)
            QCOMPARE(timer.nextPhase(), FocusPhase::LongBreak);
        timer.start();
        runOut(rig);
        // Handling the end has already moved the timer on, so this reads the break that follows,
        // not the session that just ran.
        breaks << timer.phase();
        // The fourth break is left pending so that the count can be seen at 4 below; running it to
        // its end is what returns the count to 0.
        if (i < 3) {
            timer.start();
            runOut(rig);
        }
    }
    QCOMPARE(breaks, (QList<FocusPhase>{FocusPhase::ShortBreak, FocusPhase::ShortBreak, FocusPhase::ShortBreak,
                                        FocusPhase::LongBreak}));
    QCOMPARE(timer.completedInCycle(), qint64(4));
    timer.start();
    runOut(rig);
    QCOMPARE(timer.phase(), FocusPhase::Focus);
    QCOMPARE(timer.completedInCycle(), qint64(0));
    // Four sessions of 1500 s make 6000 s; the breaks that ran in between add nothing.
    QCOMPARE(timer.today(), (FocusDay{4, 4 * 1500}));
}

void TestFocusEngine::skipNeverBringsTheLongBreakNearer()
{
    FocusRig rig;
    // The snapshot goes into the file before make(), as the timer takes its state from there when
    // it is built. Three completed sessions make the pending focus the fourth of the cycle.
    rig.store(FocusTimer::kSessionKey, FocusJson::encodeSnapshot({FocusPhase::Focus, 3, {}, {}, {}}));
    FocusTimer& loaded = rig.make();
    QCOMPARE(loaded.nextPhase(), FocusPhase::LongBreak);
    loaded.start();
    loaded.skip();
    // nextPhase() had promised a long break, but that assumed the session would finish. A skipped
    // session is not counted, so the count stays at 3 and the break is short.
    QCOMPARE(loaded.phase(), FocusPhase::ShortBreak);
    QCOMPARE(loaded.completedInCycle(), qint64(3));
    QVERIFY(loaded.isIdle());
    // Skipping a pending break returns to focus; skipping a long break starts a new cycle.
    loaded.skip();
    QCOMPARE(loaded.phase(), FocusPhase::Focus);
    rig.store(FocusTimer::kSessionKey, FocusJson::encodeSnapshot({FocusPhase::LongBreak, 4, {}, {}, {}}));
    // make() destroys the previous timer first, so `loaded` dangles from here on and must not be
    // used again.
    FocusTimer& again = rig.make();
    again.skip();
    QCOMPARE(again.phase(), FocusPhase::Focus);
    QCOMPARE(again.completedInCycle(), qint64(0));
}

void TestFocusEngine::skipAndStopAccountElapsedFocus()
{
    // Both ways of leaving a session early account the same 600 s, but only stop() can be undone,
    // hence the early `continue` for skip().
    for (const bool stopping : {false, true}) {
        FocusRig rig;
        FocusTimer& timer = rig.make();
        timer.start();
        const FocusDate end = *timer.endDate();
        rig.advance(600);
        stopping ? timer.stop() : timer.skip();
        // The day gains the elapsed seconds but no session, since the phase did not reach its end.
        QCOMPARE(timer.today(), (FocusDay{0, 600}));
        if (!stopping) {
            QVERIFY(!timer.hasLastStop());
            continue;
        }
        QVERIFY(timer.hasLastStop());
        QCOMPARE(timer.lastStop()->accounted, 600.0);
        // Five seconds keep the undo inside its eight-second window.
        rig.advance(5);
        timer.undoStop();
        // The undo takes back the 600 s, otherwise they would be counted a second time when the
        // resumed session ends.
        QCOMPARE(timer.today(), (FocusDay{0, 0}));
        QVERIFY(timer.isRunning());
        // The old end date comes back unchanged, so the five seconds spent stopped count as time
        // elapsed in the session.
        QCOMPARE(*timer.endDate(), end);
        QVERIFY(!timer.hasLastStop());
    }
}

void TestFocusEngine::undoAfterTheEndFinishesThePhase()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    QList<FocusPhaseEnd> ends;
    timer.onPhaseEnd = [&](const FocusPhaseEnd& end) { ends << end; };
    // The end is due at 10 s. Stopping at 8 s and undoing at 12 s is 4 s into the undo window yet
    // 2 s past the end.
    timer.start(10);
    rig.advance(8);
    timer.stop();
    rig.advance(4); // the stopped phase's end has passed
    timer.undoStop();
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends[0].finished, FocusPhase::Focus);
    // Two seconds late is within the 30 s allowed before an end counts as missed.
    QVERIFY(!ends[0].wasMissed);
    QCOMPARE(timer.phase(), FocusPhase::ShortBreak);
    // The day shows the full 10 s: the 8 s accounted by the stop are withdrawn before the finished
    // session is added, or the total would be 18.
    QCOMPARE(timer.today(), (FocusDay{1, 10}));
}

void TestFocusEngine::stopOfALongBreakResetsTheCycleUntilUndone()
{
    FocusRig rig;
    rig.store(FocusTimer::kSessionKey, FocusJson::encodeSnapshot({FocusPhase::LongBreak, 4, {}, {}, {}}));
    FocusTimer& timer = rig.make();
    timer.start();
    timer.stop();
    // Leaving a long break closes the cycle even when no time has passed in it.
    QCOMPARE(timer.completedInCycle(), qint64(0));
    QCOMPARE(timer.phase(), FocusPhase::Focus);
    QCOMPARE(timer.today(), FocusDay{}); // breaks account nothing
    timer.undoStop();
    // The undo must restore the count as well as the phase; with the phase alone, the cycle would
    // stay at 0.
    QCOMPARE(timer.completedInCycle(), qint64(4));
    QCOMPARE(timer.phase(), FocusPhase::LongBreak);
    QVERIFY(timer.isRunning());
}

void TestFocusEngine::undoWindowLastsEightSeconds()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    QSignalSpy lastStop(&timer, &FocusTimer::lastStopChanged);
    timer.start();
    timer.stop();
    rig.advance(7.9);
    QVERIFY(timer.hasLastStop());
    // This brings the total to 8.1 s, just past the window's end.
    rig.advance(0.2);
    QVERIFY(!timer.hasLastStop());
    // One signal for the stop appearing, one for its expiry.
    QCOMPARE(lastStop.count(), 2);
    timer.undoStop(); // too late: nothing
    QVERIFY(timer.isIdle());
    // Starting a new session also ends the window.
    timer.start();
    timer.stop();
    timer.start();
    QVERIFY(!timer.hasLastStop());
}

void TestFocusEngine::sessionCountsOnTheDayItEnded()
{
    FocusRig rig(QDateTime(QDate(2026, 3, 2), QTime(23, 34, 50), Qt::LocalTime));
    FocusTimer& timer = rig.make();
    timer.start(); // ends 23:59:50
    // The machine slept: the ticker's wait was not honoured, the wake notices it at 00:00:05.
    rig.clock.setWallTime(QDateTime(QDate(2026, 3, 3), QTime(0, 0, 5), Qt::LocalTime));
    // The signal is handed straight to the timer, 15 s after the end. That is still within the 30
    // s limit, so lateness plays no part in which day is credited.
    timer.handleWorkspaceSignal(FocusTimer::WorkspaceSignal::Wake);
    // The key comes from the planned end at 23:59:50, not from the moment the wake noticed it, so
    // 2 March gets the session and 3 March stays empty.
    QCOMPARE(timer.days().value("2026-03-02"), (FocusDay{1, 1500}));
    QCOMPARE(timer.today(), FocusDay{});
}

void TestFocusEngine::lateEndsChainOrMiss_data()
{
    QTest::addColumn<double>("late");
    QTest::addColumn<bool>("missed");
    QTest::newRow("on time") << 0.0 << false;
    QTest::newRow("10 s late") << 10.0 << false;
    // The limit is inclusive: exactly 30 s still chains, and the next row shows half a second more
    // being missed.
    QTest::newRow("30 s late") << 30.0 << false;
    QTest::newRow("30.5 s late") << 30.5 << true;
    QTest::newRow("40 s late") << 40.0 << true;
}

void TestFocusEngine::lateEndsChainOrMiss()
{
    QFETCH(double, late);
    QFETCH(bool, missed);
    FocusRig rig;
    FocusSettings chained;
    // Automatic start is on for all rows, so a timer left idle below can be put down to the missed
    // end and not to the setting.
    chained.autoStartsNext = true;
    rig.store(FocusTimer::kSettingsKey, FocusJson::encodeSettings(chained));
    FocusTimer& timer = rig.make();
    QList<FocusPhaseEnd> ends;
    timer.onPhaseEnd = [&](const FocusPhaseEnd& end) { ends << end; };
    timer.start();
    const FocusDate end = *timer.endDate();
    // The wait overran (a busy or sleeping machine): the tick comes `late` seconds after the end.
    rig.clock.setWallTime(rig.clock.wallNow().addMSecs(qint64((1500 + late) * 1000)));
    timer.tick();
    QCOMPARE(ends.size(), 1);
    QCOMPARE(ends[0], (FocusPhaseEnd{FocusPhase::Focus, FocusPhase::ShortBreak, !missed, missed, false}));
    QCOMPARE(timer.phase(), FocusPhase::ShortBreak);
    // A missed end still moves on to the break but leaves it waiting, as nobody may be there to
    // take it.
    QCOMPARE(timer.isRunning(), !missed);
    // At 10 s late, the break ends 300 s after the old end and so has 290 s left.
    if (!missed)
        QCOMPARE(*timer.endDate(), end + 300); // chained to the old end, not to now
}

void TestFocusEngine::wakeAfterTheEndFinishesAsMissed()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    QList<FocusPhaseEnd> ends;
    timer.onPhaseEnd = [&](const FocusPhaseEnd& end) { ends << end; };
    timer.start();
    rig.advance(60);
    emit rig.energy.screensDidSleep();
    // Asleep for an hour: the system's timers did not run; the wake is what notices.
    rig.clock.setWallTime(rig.clock.wallNow().addSecs(3600));
    // The clock is now 3660 s after the start, 2160 s past the end and far over the 30 s limit.
    emit rig.energy.didWake();
    QCOMPARE(ends.size(), 1);
    QVERIFY(ends[0].wasMissed);
    QVERIFY(!ends[0].startedNext);
    QVERIFY(timer.isIdle());
    // A missed end still counts as a whole session, with its planned 1500 s and not the 3660 s
    // that went by.
    QCOMPARE(timer.today(), (FocusDay{1, 1500}));
    // Idle: the energy events no longer reach the timer.
    QVERIFY(!timer.isWatchingWorkspace());
}

void TestFocusEngine::extendStopsAtThreeHours_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<double>("added");
    QTest::newRow("25 min running") << 1500.0 << false << 300.0;
    // Adding the full 300 s would give 183 minutes; the 180-minute ceiling lets 120 s through.
    QTest::newRow("178 min running") << 178 * 60.0 << false << 120.0;
    QTest::newRow("178 min paused") << 178 * 60.0 << true << 120.0;
    QTest::newRow("180 min") << 180 * 60.0 << false << 0.0;
}

void TestFocusEngine::extendStopsAtThreeHours()
{
    QFETCH(double, length);
    QFETCH(bool, paused);
    QFETCH(double, added);
    FocusRig rig;
    FocusTimer& timer = rig.make();
    timer.start(length);
    if (paused)
        timer.pause();
    const double before = *timer.remainingTime();
    // canExtend() is false only when nothing at all can be added, so a partial extension still
    // counts as possible.
    QCOMPARE(timer.canExtend(), added > 0);
    timer.extend(300);
    QCOMPARE(timer.currentLength(), length + added);
    // Length and remainder must grow by the same amount, running or paused, or the progress would
    // no longer fit the time left.
    QCOMPARE(*timer.remainingTime(), before + added);
}

void TestFocusEngine::pauseKeepsWhatIsLeft()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    timer.start(10);
    rig.advance(9.6);
    timer.pause();
    // Dates are seconds held in doubles, so 10 - 9.6 is compared with a small margin.
    QVERIFY(qAbs(*timer.pausedRemaining() - 0.4) < 1e-6);
    const double kept = *timer.pausedRemaining();
    rig.advance(100);
    timer.resume();
    QVERIFY(qAbs(*timer.remainingTime() - kept) < 1e-6);
    // Paused after the end passed but before the tick: nothing left.
    timer.rescheduleTicker();
    // About 0.4 s was left, so the clock is now some 4.6 s past the end with no tick run.
    rig.clock.setWallTime(rig.clock.wallNow().addSecs(5));
    timer.pause();
    // The remainder stops at zero instead of going negative.
    QCOMPARE(*timer.pausedRemaining(), 0.0);
}

void TestFocusEngine::nothingArmedWhileIdleOrPaused()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    timer.onProgress = [](std::optional<double>) {};
    timer.addWatcher(QUuid::createUuid());
    // A progress handler and a watcher are both present, yet neither may arm the clock until a
    // phase runs.
    QCOMPARE(rig.clock.pendingCount(), 0);
    timer.start();
    QVERIFY(timer.isTickerArmed());
    QVERIFY(timer.isWatchingWorkspace());
    timer.pause();
    QCOMPARE(rig.clock.pendingCount(), 0);
    QVERIFY(!timer.isWatchingWorkspace());
    timer.resume();
    timer.stop();
    QCOMPARE(rig.clock.pendingCount(), 1); // only the undo window's end
    rig.advance(8);
    QCOMPARE(rig.clock.pendingCount(), 0);
}

void TestFocusEngine::clockText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Seconds are rounded up before the split into minutes: 59.2 becomes 60 and shows as 01:00.
    // The display thus reaches 00:00 only at the very end.
    QTest::newRow("rounds up") << 59.2 << "01:00";
    QTest::newRow("zero") << 0.0 << "00:00";
    QTest::newRow("negative") << -3.0 << "00:00";
    QTest::newRow("25 min") << 1500.0 << "25:00";
    QTest::newRow("three hours, minutes not capped") << 10800.0 << "180:00";
    QTest::newRow("not a number") << qQNaN() << "00:00";
    // Huge values are held at 9e15 s, which is 150000000000000 whole minutes, so the conversion to
    // an integer cannot overflow.
    QTest::newRow("infinite saturates") << qInf() << "150000000000000:00";
    QTest::newRow("enormous saturates") << 1e300 << "150000000000000:00";
}

void TestFocusEngine::clockText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(FocusTimer::clockText(seconds), text);
}

void TestFocusEngine::nextTickDelay_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("listeners"); // watcher, second, progress, none
    QTest::addColumn<bool>("asleep");
    QTest::addColumn<bool>("lowPower");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("tolerance");

    // The wait is the fraction plus 5 ms. It lands at 124.995 s left, which rounds up to 125, so
    // the display has surely changed when the tick comes.
    QTest::newRow("watcher, just after the second") << 125.3 << "watcher" << false << false << 0.305 << 0.02;
    QTest::newRow("watcher, on a whole second") << 125.0 << "watcher" << false << false << 1.005 << 0.02;
    // Fraction plus margin would be 0.305 s, beyond the end, so the wait is cut to the 0.3 s left.
    QTest::newRow("watcher, last fraction") << 0.3 << "watcher" << false << false << 0.3 << 0.02;
    // With the screens asleep, listeners no longer shorten the wait and the tick is set for the
    // end.
    QTest::newRow("watcher, screens asleep") << 125.3 << "watcher" << true << false << 125.3 << 0.05;
    QTest::newRow("second handler") << 125.3 << "second" << false << false << 0.305 << 0.02;
    QTest::newRow("second handler, asleep: the end") << 125.3 << "second" << true << false << 125.3 << 0.05;
    // The step is 1500 / 600 = 2.5 s, with a quarter of it as tolerance. Power saving doubles both
    // in the next row.
    QTest::newRow("progress, 25 min") << 1000.0 << "progress" << false << false << 2.5 << 0.625;
    QTest::newRow("progress, power saver") << 1000.0 << "progress" << false << true << 5.0 << 1.25;
    // The 2.5 s step would overshoot the 2 s left, so this is the end itself, with its tighter
    // 0.05 s tolerance.
    QTest::newRow("progress, last step") << 2.0 << "progress" << false << false << 2.0 << 0.05;
    QTest::newRow("progress, asleep") << 1000.0 << "progress" << true << false << 1000.0 << 0.05;
    QTest::newRow("nobody") << 1000.0 << "none" << false << false << 1000.0 << 0.05;
    QTest::newRow("ended") << 0.0 << "watcher" << false << false << 0.0 << 0.0;
}

void TestFocusEngine::nextTickDelay()
{
    QFETCH(double, left);
    QFETCH(QString, listeners);
    QFETCH(bool, asleep);
    QFETCH(bool, lowPower);
    QFETCH(double, delay);
    QFETCH(double, tolerance);
    FocusRig rig;
    FocusTimer& timer = rig.make();
    rig.energy.lowPower = lowPower;
    if (listeners == "watcher")
        timer.addWatcher(QUuid::createUuid());
    else if (listeners == "second")
        timer.setSecondTick(QUuid::createUuid(), [] {});
    else if (listeners == "progress")
        timer.onProgress = [](std::optional<double>) {};
    timer.start(1500);
    // For 125.3 s left the clock moves 1374.7 s. No tick runs on the way, so the delay is computed
    // from exactly this remainder.
    rig.clock.setWallTime(rig.clock.wallNow().addMSecs(qint64((1500 - left) * 1000)));
    if (asleep)
        emit rig.energy.screensDidSleep();
    const auto next = timer.nextTickDelay();
    QVERIFY(next);
    QVERIFY2(qAbs(next->delay - delay) < 1e-6, qPrintable(QString::number(next->delay)));
    QVERIFY2(qAbs(next->tolerance - tolerance) < 1e-6, qPrintable(QString::number(next->tolerance)));
}

void TestFocusEngine::progressSteps_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("lowPower");
    QTest::addColumn<int>("reportsInAMinute");
    // One report per step: 60 / 2.5 = 24.
    QTest::newRow("25 min") << 1500.0 << false << 24;
    QTest::newRow("25 min, power saver") << 1500.0 << true << 12;
    // 300 / 600 would be 0.5 s; the step is held at a floor of 1 s, giving 60 reports.
    QTest::newRow("5 min") << 300.0 << false << 60;
    // 10800 / 600 would be 18 s; the ceiling of 15 s gives 4 reports.
    QTest::newRow("3 h: 15 s steps") << 10800.0 << false << 4;
}

void TestFocusEngine::progressSteps()
{
    QFETCH(double, length);
    QFETCH(bool, lowPower);
    QFETCH(int, reportsInAMinute);
    FocusRig rig;
    FocusTimer& timer = rig.make();
    rig.energy.lowPower = lowPower;
    QList<double> reports;
    // An empty progress means idle and is recorded as -1, a value no real progress takes.
    timer.onProgress = [&](std::optional<double> p) { reports << p.value_or(-1); };
    timer.start(length);
    // Anything reported by start() itself is dropped so that the minute's count is exact.
    reports.clear();
    rig.advance(60);
    QCOMPARE(reports.size(), reportsInAMinute);
    QVERIFY(reports.last() < 1 && reports.last() > 0);
    // The end reports idle.
    runOut(rig);
    QCOMPARE(reports.last(), -1.0);
}

void TestFocusEngine::watchersTickEverySecond()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    QList<double> reports;
    timer.onProgress = [&](std::optional<double> p) { reports << p.value_or(-1); };
    timer.start(125.3);
    const QUuid id = QUuid::createUuid();
    QSignalSpy beats(&timer, &FocusTimer::beatChanged);
    timer.addWatcher(id);
    QCOMPARE(beats.count(), 1);
    timer.addWatcher(id); // already there: nothing
    QCOMPARE(beats.count(), 1);
    reports.clear();
    rig.advance(10);
    // The ticks fall at 0.305, 1.305 and so on up to 9.305 s, which makes ten.
    QCOMPARE(beats.count(), 1 + 10); // at 0.305 s, then every second
    // Progress is still published at its own step (2.5 s is the floor of 125.3 / 600 → 1 s here).
    QVERIFY(!reports.isEmpty());
    QVERIFY(timer.removeWatcher(id));
    QVERIFY(!timer.removeWatcher(id));
    const int before = beats.count();
    rig.advance(10);
    // The phase is still running here; the beats stop because nobody watches, not because the
    // timer ended.
    QCOMPARE(beats.count(), before);
}

void TestFocusEngine::secondTicksMayChangeThemselves()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    int calls = 0;
    // The handler removes itself and registers another while the timer is calling its handlers, so
    // that pass must cope with the set changing under it.
    timer.setSecondTick(first, [&] {
        ++calls;
        timer.removeSecondTick(first);
        timer.setSecondTick(second, [&] { ++calls; });
    });
    timer.start();
    // Ticks at 1.005 s and 2.005 s: the first handler once, then its replacement.
    rig.advance(3);
    // A replacement called within the same tick would make three calls; it has to wait for the
    // next one.
    QCOMPARE(calls, 2);
    QVERIFY(timer.isTickerArmed());
}

void TestFocusEngine::messages_data()
{
    QTest::addColumn<FocusPhase>("finished");
    QTest::addColumn<FocusPhase>("next");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("text");
    using P = FocusPhase;
    QTest::newRow("cycle, chained") << P::Focus << P::LongBreak << true << "Cycle terminé, la pause longue commence.";
    QTest::newRow("cycle") << P::Focus << P::LongBreak << false << "Cycle terminé, place à la pause longue.";
    QTest::newRow("session, chained") << P::Focus << P::ShortBreak << true << "Session terminée, la pause commence.";
    QTest::newRow("session") << P::Focus << P::ShortBreak << false << "Session terminée, bien joué.";
    QTest::newRow("short break, chained") << P::ShortBreak << P::Focus << true << "Pause terminée, la session reprend.";
    QTest::newRow("long break") << P::LongBreak << P::Focus << false << "Pause terminée, à vous de reprendre.";
    QTest::newRow("a break, whatever next") << P::ShortBreak << P::LongBreak << false
                                            << "Pause terminée, à vous de reprendre.";
}

void TestFocusEngine::messages()
{
    QFETCH(FocusPhase, finished);
    QFETCH(FocusPhase, next);
    QFETCH(bool, started);
    QFETCH(QString, text);
    QCOMPARE(FocusTimer::phaseEndMessage(finished, next, started), text);
}

void TestFocusEngine::cue_data()
{
    QTest::addColumn<FocusPhase>("finished");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("lampOn");
    QTest::addColumn<bool>("lightable");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<bool>("task");
    // Lightings of the LED per pulse: the pulse's flashes keep a lit lamp lit, so the LED is lit once.
    QTest::addColumn<QList<int>>("pulses");
    using P = FocusPhase;
    const QList<int> three{1, 1, 1};
    QTest::newRow("focus") << P::Focus << false << false << true << true << QStringList{"Glass"} << true << three;
    // Muting silences the sound and leaves the lamp's pulses alone.
    QTest::newRow("focus, muted") << P::Focus << false << true << true << true << QStringList{} << true << three;
    QTest::newRow("short break, lamp off") << P::ShortBreak << false << false << false << true << QStringList{"Purr"}
                                           << false << QList<int>{};
    QTest::newRow("long break") << P::LongBreak << false << false << true << true << QStringList{"Purr"} << true
                                << QList<int>{1, 1};
    QTest::newRow("missed") << P::Focus << true << false << true << true << QStringList{} << false << QList<int>{};
    // The task exists whenever the lamp is enabled for an end that was not missed; a LED that
    // cannot light merely leaves nothing recorded.
    QTest::newRow("no usable LED") << P::Focus << false << false << true << false << QStringList{"Glass"} << true
                                   << QList<int>{};
}

void TestFocusEngine::cue()
{
    QFETCH(FocusPhase, finished);
    QFETCH(bool, missed);
    QFETCH(bool, muted);
    QFETCH(bool, lampOn);
    QFETCH(bool, lightable);
    QFETCH(QStringList, sounds);
    QFETCH(bool, task);
    QFETCH(QList<int>, pulses);
    ManualClock clock;
    RecordingSoundPlayer player;
    // Stays null if the lamp never asks for its hardware, which is why the grouping below checks
    // it.
    RecordingLampHardware* light = nullptr;
    SignalLamp lamp(nullptr, clock, recordingLight(clock, light, lightable));
    lamp.setEnabled(lampOn);
    const FocusPhaseEnd end{finished, FocusPhase::Focus, false, missed, muted};
    const auto handle = FocusTimer::playPhaseEndCue(end, &lamp, player, clock);
    QCOMPARE(player.played, sounds);
    QCOMPARE(bool(handle), task);
    // Two seconds outlast the pulses of every row, so the handle must be finished by then.
    clock.advance(2s);
    if (handle)
        QVERIFY(handle->isFinished());
    // Group the light's changes into pulses: a gap in the light longer than a flash step ends one.
    QList<int> seen;
    if (light) {
        std::optional<Instant> lastOn;
        for (const auto& change : light->changes) {
            if (!change.on)
                continue;
            // Pulses start 320 ms apart, so a gap over 100 ms opens a new group, while flashes
            // within one pulse would fall into the same group.
            if (!lastOn || change.at - *lastOn > 100ms)
                seen << 0;
            ++seen.last();
            lastOn = change.at;
        }
        QVERIFY(light->changes.isEmpty() || !light->changes.last().on); // dark at the end
    }
    // QCOMPARE leaves the test on a mismatch, so past this line a row expecting pulses has a
    // non-null `light`.
    QCOMPARE(seen, pulses);
    // Pulses 140 ms long and 170 ms apart: the second starts 150 + 170 ms after the first.
    if (pulses.size() > 1) {
        QList<Instant> starts;
        std::optional<Instant> lastOn;
        for (const auto& change : light->changes) {
            if (change.on && (!lastOn || change.at - *lastOn > 100ms))
                starts << change.at;
            if (change.on)
                lastOn = change.at;
        }
        QCOMPARE(starts[1] - starts[0], Duration(320ms));
    }
}

void TestFocusEngine::lampSwitchedOffDuringPulses()
{
    ManualClock clock;
    RecordingSoundPlayer player;
    RecordingLampHardware* light = nullptr;
    SignalLamp lamp(nullptr, clock, recordingLight(clock, light));
    lamp.setEnabled(true);
    // A focus end asks for three pulses, so there is both a pulse to cut short and a later one
    // that must not appear.
    auto handle = FocusTimer::playPhaseEndCue({FocusPhase::Focus, FocusPhase::ShortBreak, false, false, false}, &lamp,
                                              player, clock);
    handle.reset(); // the caller drops it; the pulses go on
    // The second pulse starts at 320 ms, so this is 10 ms into it.
    clock.advance(330ms); // inside the second pulse
    const int flashes = light->flashes();
    lamp.setEnabled(false);
    clock.advance(15ms);
    QCOMPARE(light->flashes(), flashes);
    clock.advance(1s);
    QCOMPARE(light->flashes(), flashes);
    // Switching the lamp off must also end the pulse sequence, leaving no timer behind on the
    // clock.
    QCOMPARE(clock.pendingCount(), 0);
    QVERIFY(!lamp.isGlowing());
}

void TestFocusEngine::lampFlashRestartsItsOffTimer()
{
    ManualClock clock;
    RecordingLampHardware* light = nullptr;
    SignalLamp lamp(nullptr, clock, recordingLight(clock, light));
    QVERIFY(!lamp.flash()); // off by default
    lamp.setEnabled(true);
    QVERIFY(lamp.flash());
    clock.advance(30ms);
    QVERIFY(lamp.flash());
    clock.advance(30ms);
    // At 60 ms the lamp still glows, though at 65 ms it is dark: the off delay runs from the
    // second flash at 30 ms. Counted from the first flash, it would have ended by 35 ms.
    QVERIFY(lamp.isGlowing());
    clock.advance(5ms);
    QVERIFY(!lamp.isGlowing());
    // Lit at the first flash, kept lit by the second, dark once.
    QCOMPARE(light->changes.size(), 2);
    // Without a light of its own the lamp answers that it cannot light, and says why.
    SignalLamp bare(nullptr, clock);
    // Enabling it rules out the off switch as the reason flash() fails below.
    bare.setEnabled(true);
    QVERIFY(!bare.canLight());
    QVERIFY(!bare.hardwareReason().isEmpty());
    QVERIFY(!bare.flash());
}

// This main creates no GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestFocusEngine)
#include "tst_focusengine.moc"
