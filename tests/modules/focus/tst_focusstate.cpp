// The focus timer's stored state: what loading makes of each entry, the settings setters, and the
// per-day totals.
#include "FocusTestRig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Puts JSON entries into a rig's store, lets the timer load them, and compares what the timer then
// reports and writes back. Each test builds its own rig, so no entry carries over to the next. The
// order matters: an entry must be stored before make() is called, because that is when the timer
// reads it. The later tests run the other way: they call the setters, the accounting and the
// start, pause and stop actions, then decode the stored entry to see what was saved. Signal spies
// count notifications and writes, so a call that changes nothing can be told from one that does.
class TestFocusState : public QObject {
    Q_OBJECT
private slots:
    // Day keys and the 09:00 and 07:00 times are local, so the time zone is fixed once, before the
    // first test builds a date.
    void initTestCase() { useParisTime(); }

    void settingsLoad_data();
    void settingsLoad();
    void sessionLoad_data();
    void sessionLoad();
    void damagedSessionStaysBounded();
    void endPassedWhileClosedIsFinishedOnItsDay();
    void daysLoadWholeAndTrimOnlyWhenAccounting();
    void oneBadDaySpoilsTheMap();
    void settersWriteOnlyChanges();
    void unaccountStopsAtZero();
    void savedEntriesReadBack();
};

// Two kinds of damage are kept apart. A number outside its range is clamped on its own and leaves
// its neighbours alone, while a member of the wrong type sends the whole object back to the
// defaults.
void TestFocusState::settingsLoad_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<qint64>>("numbers"); // focus, short, long, cycle
    QTest::addColumn<bool>("muted");

    const QList<qint64> defaults{25, 5, 15, 4};
    QTest::newRow("absent members take defaults") << QByteArray("{}") << defaults << false;
    // 200 comes down to 120 and 1 goes up to 2; the two absent breaks take 5 and 15.
    QTest::newRow("out of range is clamped") << QByteArray(R"({"focusMinutes":200,"sessionsPerCycle":1})")
                                             << QList<qint64>{120, 5, 15, 2} << false;
    // Focus goes from -4 up to 5 and the short break from 0 up to 1, while the long break comes
    // down from 99 to 60.
    QTest::newRow("low bounds") << QByteArray(R"({"focusMinutes":-4,"shortBreakMinutes":0,"longBreakMinutes":99})")
                                << QList<qint64>{5, 1, 60, 4} << false;
    QTest::newRow("integral doubles count") << QByteArray(R"({"focusMinutes":45.0,"isMuted":true})")
                                            << QList<qint64>{45, 5, 15, 4} << true;
    // isMuted is true in the entry yet false is expected: that shows the whole object was dropped,
    // not just the fractional member.
    QTest::newRow("a fraction spoils the object") << QByteArray(R"({"focusMinutes":25.5,"isMuted":true})") << defaults
                                                  << false;
    QTest::newRow("a text spoils the object") << QByteArray(R"({"focusMinutes":"50","isMuted":true})") << defaults
                                              << false;
    QTest::newRow("a number for a switch spoils it") << QByteArray(R"({"focusMinutes":50,"isMuted":1})") << defaults
                                                     << false;
    // 1e30 does not fit in 64 bits, so the conversion has to stop at the largest or smallest
    // integer first; only then does clamping give 120 and 2.
    QTest::newRow("huge numbers saturate, then clamp") << QByteArray(R"({"focusMinutes":1e30,"sessionsPerCycle":-1e30})")
                                                       << QList<qint64>{120, 5, 15, 2} << false;
    QTest::newRow("not JSON") << QByteArray("{focus") << defaults << false;
    // This is valid JSON but not an object, so it has no members to read and gives the same result
    // as unreadable text.
    QTest::newRow("an array") << QByteArray("[25]") << defaults << false;
}

void TestFocusState::settingsLoad()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<qint64>, numbers);
    QFETCH(bool, muted);
    FocusRig rig;
    rig.store(FocusTimer::kSettingsKey, json);
    const FocusSettings& s = rig.make().settings();
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QList<qint64>{s.focusMinutes, s.shortBreakMinutes, s.longBreakMinutes, s.sessionsPerCycle}), numbers);
    QCOMPARE(s.isMuted, muted);
    // A bad entry stays in place until the next write replaces it.
    QCOMPARE(rig.stored(FocusTimer::kSettingsKey), json);
}

// An entry gives one of three results. A phase or count that cannot be read, or a member of the
// wrong type, resets everything to an idle focus with count 0. Timing that is missing or
// contradictory only makes the timer idle, keeping the phase and count. Otherwise an end date
// means running and a remainder means paused.
void TestFocusState::sessionLoad_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<FocusPhase>("phase");
    QTest::addColumn<qint64>("completed");
    QTest::addColumn<QString>("state"); // idle, running or paused
    QTest::addColumn<double>("remaining"); // when not idle

    // Now is 09:00 local; the stored end dates are relative to that.
    const FocusDate now = focusDate(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    const auto session = [](const QString& body) { return body.toUtf8(); };
    // Fixed notation with three decimals keeps the whole seconds; the default of six significant
    // digits would round a large count and move the end.
    const QString end10 = QString::number(now + 600, 'f', 3);

    QTest::newRow("idle") << session(R"({"phase":"shortBreak","completedInCycle":2})") << FocusPhase::ShortBreak
                          << qint64(2) << "idle" << 0.0;
    QTest::newRow("negative count is 0") << session(R"({"phase":"focus","completedInCycle":-2})") << FocusPhase::Focus
                                         << qint64(0) << "idle" << 0.0;
    // The remaining time comes from the end date, not from the length: the end is 600 seconds
    // after now, although the phase is 1500 seconds long.
    QTest::newRow("running") << session(QStringLiteral(R"({"phase":"focus","completedInCycle":1,"activeLength":1500,"endDate":%1})")
                                            .arg(end10))
                             << FocusPhase::Focus << qint64(1) << "running" << 600.0;
    QTest::newRow("paused") << session(R"({"phase":"longBreak","completedInCycle":4,"activeLength":900,"pausedRemaining":321.5})")
                            << FocusPhase::LongBreak << qint64(4) << "paused" << 321.5;
    QTest::newRow("negative remainder is 0")
        << session(R"({"phase":"focus","completedInCycle":0,"activeLength":1500,"pausedRemaining":-7})")
        << FocusPhase::Focus << qint64(0) << "paused" << 0.0;
    // A phase cannot be running and paused at once, so neither value is used, but the short break
    // and its count of 1 survive.
    QTest::newRow("both end and remainder: idle in its phase")
        << session(QStringLiteral(R"({"phase":"shortBreak","completedInCycle":1,"activeLength":300,"endDate":%1,"pausedRemaining":5})")
                       .arg(end10))
        << FocusPhase::ShortBreak << qint64(1) << "idle" << 0.0;
    QTest::newRow("neither: idle") << session(R"({"phase":"longBreak","completedInCycle":3,"activeLength":300})")
                                   << FocusPhase::LongBreak << qint64(3) << "idle" << 0.0;
    // The remainder of 60 is dropped, since a paused phase needs a length to be measured against.
    QTest::newRow("no length: idle") << session(R"({"phase":"focus","completedInCycle":1,"pausedRemaining":60})")
                                     << FocusPhase::Focus << qint64(1) << "idle" << 0.0;
    QTest::newRow("zero length: idle") << session(R"({"phase":"focus","completedInCycle":1,"activeLength":0,"pausedRemaining":0})")
                                       << FocusPhase::Focus << qint64(1) << "idle" << 0.0;
    // The count of 3 is readable but is lost with the phase, hence the expected 0.
    QTest::newRow("unknown phase spoils it") << session(R"({"phase":"nap","completedInCycle":3})") << FocusPhase::Focus
                                             << qint64(0) << "idle" << 0.0;
    QTest::newRow("missing count spoils it") << session(R"({"phase":"shortBreak"})") << FocusPhase::Focus << qint64(0)
                                             << "idle" << 0.0;
    // Unlike an absent length, which keeps the phase, a length of the wrong type loses the short
    // break and its count too.
    QTest::newRow("a text length spoils it")
        << session(R"({"phase":"shortBreak","completedInCycle":1,"activeLength":"300","pausedRemaining":5})")
        << FocusPhase::Focus << qint64(0) << "idle" << 0.0;
    // Damaged numbers that used to be taken as stored.
    QTest::newRow("length above three hours: idle")
        << session(R"({"phase":"focus","completedInCycle":1,"activeLength":10801,"pausedRemaining":60})")
        << FocusPhase::Focus << qint64(1) << "idle" << 0.0;
    // The row above exceeds the limit of 10800 seconds by one; this one exceeds it by far, and
    // both end idle with the phase and count kept.
    QTest::newRow("enormous length: idle")
        << session(R"({"phase":"focus","completedInCycle":1,"activeLength":1e300,"pausedRemaining":60})")
        << FocusPhase::Focus << qint64(1) << "idle" << 0.0;
    // The remainder is limited to the range from 0 to the length, so 1e300 becomes 1500, just as
    // -7 became 0 above.
    QTest::newRow("remainder above the length is the length")
        << session(R"({"phase":"focus","completedInCycle":0,"activeLength":1500,"pausedRemaining":1e300})")
        << FocusPhase::Focus << qint64(0) << "paused" << 1500.0;
    QTest::newRow("huge count saturates") << session(R"({"phase":"focus","completedInCycle":1e30})")
                                          << FocusPhase::Focus << std::numeric_limits<qint64>::max() << "idle" << 0.0;
}

void TestFocusState::sessionLoad()
{
    QFETCH(QByteArray, json);
    QFETCH(FocusPhase, phase);
    QFETCH(qint64, completed);
    QFETCH(QString, state);
    QFETCH(double, remaining);
    FocusRig rig;
    rig.store(FocusTimer::kSessionKey, json);
    FocusTimer& timer = rig.make();
    QCOMPARE(timer.phase(), phase);
    QCOMPARE(timer.completedInCycle(), completed);
    // The three states exclude each other, so exactly one of these readings may be true for a row.
    QCOMPARE(timer.isIdle(), state == "idle");
    QCOMPARE(timer.isRunning(), state == "running");
    QCOMPARE(timer.isPaused(), state == "paused");
    QCOMPARE(timer.activeLength().has_value(), state != "idle");
    // An idle timer has no active length, and the 0.0 in the idle rows is only a filler, so the
    // remaining time is dereferenced and compared for the other states alone.
    if (state != "idle")
        QCOMPARE(*timer.remainingTime(), remaining);
    // The ticker runs exactly while a phase runs.
    QCOMPARE(timer.isTickerArmed(), state == "running");
    // Counting on from a saturated count stays defined.
    QVERIFY(timer.nextPhase() == FocusPhase::ShortBreak || timer.nextPhase() == FocusPhase::LongBreak
            || phase != FocusPhase::Focus);
}

void TestFocusState::damagedSessionStaysBounded()
{
    // An end date far in the future (a damaged entry or a clock set back) restores a running
    // phase; its readings and its sleeps stay bounded.
    FocusRig rig;
    rig.store(FocusTimer::kSessionKey,
              QByteArray(R"({"phase":"focus","completedInCycle":0,"activeLength":1500,"endDate":1e300})"));
    QStringList progress;
    FocusTimer& timer = rig.make();
    QVERIFY(timer.isRunning());
    timer.addWatcher(QUuid::createUuid());
    // With a watcher present only the upper limit is checked; once the watcher is removed, the
    // delay must be exactly the longest sleep, because the end lies far beyond it.
    const auto delay = timer.nextTickDelay();
    QVERIFY(delay);
    QVERIFY(delay->delay <= FocusTimer::kLongestSleep);
    timer.removeWatcher(*timer.watchers().begin());
    QCOMPARE(timer.nextTickDelay()->delay, FocusTimer::kLongestSleep);
    // Both values are beyond what the clock text shows in full, so 1e300 and 9.0e15 must give the
    // same text instead of an undefined conversion.
    QCOMPARE(FocusTimer::clockText(*timer.remainingTime()), FocusTimer::clockText(9.0e15));
    QVERIFY(FocusTimer::clockText(*timer.remainingTime()).endsWith(":00"));
    // A day later the ticker wakes, finds the phase still running and sleeps again.
    rig.advance(FocusTimer::kLongestSleep);
    QVERIFY(timer.isRunning());
    QVERIFY(timer.isTickerArmed());
}

void TestFocusState::endPassedWhileClosedIsFinishedOnItsDay()
{
    // Ended at 07:00 while the application was closed; loaded at 09:00.
    FocusRig rig;
    const FocusDate end = focusDate(QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::LocalTime));
    FocusSettings settings;
    // Automatic start is switched on so that the idle check below means something: with it off,
    // the next phase would be idle anyway.
    settings.autoStartsNext = true;
    rig.store(FocusTimer::kSettingsKey, FocusJson::encodeSettings(settings));
    rig.store(FocusTimer::kSessionKey,
              FocusJson::encodeSnapshot({FocusPhase::Focus, 1, 1500.0, end, std::nullopt}));
    FocusTimer& timer = rig.make();
    QCOMPARE(timer.phase(), FocusPhase::ShortBreak);
    QVERIFY(timer.isIdle()); // missed: not chained
    // The count goes from 1 to 2, and the day receives one session with the full 1500 seconds.
    QCOMPARE(timer.completedInCycle(), qint64(2));
    QCOMPARE(timer.days().value("2026-03-02"), (FocusDay{1, 1500}));
    QCOMPARE(timer.today(), (FocusDay{1, 1500}));
    // Finishing the missed phase also rewrites the stored session; otherwise the next load would
    // find the same end again and count it twice.
    QCOMPARE(FocusJson::decodeSnapshot(rig.stored(FocusTimer::kSessionKey))->phase, FocusPhase::ShortBreak);
    QVERIFY(!timer.isTickerArmed());
}

// Forty days from 1 January run to 9 February. Loading keeps all of them; accounting on 2 March
// adds a 41st and trims to the latest 35, so the six oldest, 1 to 6 January, go and 7 January is
// the first one kept.
void TestFocusState::daysLoadWholeAndTrimOnlyWhenAccounting()
{
    FocusRig rig;
    FocusDays days;
    for (int i = 0; i < 40; ++i)
        days.insert(QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate), FocusDay{i, 60.0 * i});
    rig.store(FocusTimer::kDaysKey, FocusJson::encodeDays(days));
    FocusTimer& timer = rig.make();
    QCOMPARE(timer.days().size(), 40);
    // The false flag adds seconds without counting a session, hence {0, 30} for the day.
    timer.account(false, rig.now(), 30);
    QCOMPARE(timer.days().size(), 35);
    QVERIFY(!timer.days().contains("2026-01-06"));
    QVERIFY(timer.days().contains("2026-01-07"));
    QCOMPARE(timer.days().value("2026-03-02"), (FocusDay{0, 30}));
    QCOMPARE(FocusJson::decodeDays(rig.stored(FocusTimer::kDaysKey))->size(), 35);
    // Negative seconds count as none.
    timer.account(true, rig.now(), -100);
    QCOMPARE(timer.today(), (FocusDay{1, 30}));
}

// The second day lacks focusSeconds. Unlike a settings member, it has no default here, and the
// complete entry for 2 March is dropped along with it.
void TestFocusState::oneBadDaySpoilsTheMap()
{
    FocusRig rig;
    rig.store(FocusTimer::kDaysKey,
              QByteArray(R"({"2026-03-02":{"sessions":2,"focusSeconds":3000},"2026-03-01":{"sessions":1}})"));
    QVERIFY(rig.make().days().isEmpty());
    QCOMPARE(rig.timer->today(), FocusDay{});
}

void TestFocusState::settersWriteOnlyChanges()
{
    FocusRig rig;
    FocusSettings start;
    // Starting at 3 makes the first step of -5 a real change: 3 - 5 is -2, which clamps to 1.
    start.shortBreakMinutes = 3;
    rig.store(FocusTimer::kSettingsKey, FocusJson::encodeSettings(start));
    FocusTimer& timer = rig.make();
    // The spies are attached after the timer is made, so they count only what the setters cause.
    QSignalSpy notified(&timer, &FocusTimer::settingsChanged);
    QSignalSpy written(rig.defaults.get(), &Defaults::changed);

    timer.adjustLength(FocusPhase::ShortBreak, -5);
    QCOMPARE(timer.settings().shortBreakMinutes, qint64(1));
    QCOMPARE(notified.count(), 1);
    QCOMPARE(written.count(), 1);
    // Already at 1, the short break stays there, and 25 is the focus length it already has, so
    // neither call may notify or write.
    timer.adjustLength(FocusPhase::ShortBreak, -5);
    timer.setLength(FocusPhase::Focus, 25);
    timer.setLength(FocusPhase::Focus, 999); // clamps to 120: a change
    QCOMPARE(timer.settings().focusMinutes, qint64(120));
    // 200 clamps to the 120 already set: the comparison is made after clamping, so the counts stay
    // at 2.
    timer.setLength(FocusPhase::Focus, 200);
    QCOMPARE(notified.count(), 2);
    QCOMPARE(written.count(), 2);
    // 4 + 10 clamps to 8, the third change; one more step clamps to 8 again and adds nothing.
    timer.adjustSessionsPerCycle(+10);
    QCOMPARE(timer.settings().sessionsPerCycle, qint64(8));
    timer.adjustSessionsPerCycle(+1);
    QCOMPARE(notified.count(), 3);
    QCOMPARE(FocusJson::decodeSettings(rig.stored(FocusTimer::kSettingsKey)), timer.settings());
}

void TestFocusState::unaccountStopsAtZero()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    const QString day = timer.account(true, rig.now(), 100);
    // Taking 250 from 100 seconds stops at 0, and the session itself stays counted.
    timer.unaccount(day, 250);
    QCOMPARE(timer.today(), (FocusDay{1, 0}));
    QSignalSpy written(rig.defaults.get(), &Defaults::changed);
    // A day with no entry is left alone: nothing is created and nothing is written.
    timer.unaccount("2020-01-01", 10);
    QCOMPARE(written.count(), 0);
}

void TestFocusState::savedEntriesReadBack()
{
    // What a running timer writes, the next launch reads as it was.
    FocusRig rig;
    FocusTimer& timer = rig.make();
    timer.start();
    rig.advance(100);
    timer.pause();
    // Nothing was stored, so the focus lasts the default 25 minutes, 1500 seconds; after 100 of
    // them, pausing saves 1400 as the remainder and no end date.
    const FocusSnapshot saved = *FocusJson::decodeSnapshot(rig.stored(FocusTimer::kSessionKey));
    QCOMPARE(saved, (FocusSnapshot{FocusPhase::Focus, 0, 1500.0, std::nullopt, 1400.0}));
    // Compact: the idle form holds only the phase and the count.
    timer.stop();
    // QJsonObject returns its keys in alphabetical order, so the expected list must be sorted as
    // well.
    QCOMPARE(QJsonDocument::fromJson(rig.stored(FocusTimer::kSessionKey)).object().keys(),
             (QStringList{"completedInCycle", "phase"}));
    QVERIFY(!rig.stored(FocusTimer::kSessionKey).contains(' '));
}

// The main function creates no GUI application. The moc output is included after it because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFocusState)
#include "tst_focusstate.moc"
