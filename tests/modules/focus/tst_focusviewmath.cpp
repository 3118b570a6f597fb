// What the focus views compute: the dial's jog and knob, the arc and the cycle dots, the control
// row of each timer state, and which settings buttons may step.
#include "FocusTestRig.h"
#include "modules/focus/FocusDial.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Checks the arithmetic behind the focus views, mostly from tables of inputs and expected results.
// The jog turns pointer angles into whole minutes, keeping the leftover degrees for the next
// event; the drag test runs the same idea through pointer positions and a real timer, whose
// settings it changes. The remaining tests call functions that derive the arc, the dots, the
// buttons and the limits from plain values, without a timer. Events within a jog or drag build on
// one another, so their order is part of each case.
class TestFocusViewMath : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useParisTime(); }

    void jog_data();
    void jog();
    void dragOnTheDial();
    void arc_data();
    void arc();
    void dots_data();
    void dots();
    void controls_data();
    void controls();
    void stepping_data();
    void stepping();
};

// Six degrees make a minute. Each event adds its turn to the carry, takes out the whole minutes
// towards zero and keeps the rest with its sign. The carry column is the value after the last
// angle only.
void TestFocusViewMath::jog_data()
{
    // A jog started at angle A = 30° with the given minutes, then moved through `angles`.
    QTest::addColumn<FocusPhase>("phase");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QList<double>>("angles");
    QTest::addColumn<QList<qint64>>("reached"); // −1: nothing that event
    QTest::addColumn<double>("carry");
    QTest::addColumn<QList<bool>>("ticks");

    using P = FocusPhase;
    QTest::newRow("11° gives a minute, carrying 5") << P::Focus << qint64(25) << QList<double>{41} << QList<qint64>{26}
                                                   << 5.0 << QList<bool>{false};
    // From 41 to 35 is -6; with the carry of 5 that leaves -1, less than a minute, so the length
    // stays at 26.
    QTest::newRow("then 5° back: nothing (carry −1)") << P::Focus << qint64(25) << QList<double>{41, 35}
                                                      << QList<qint64>{26, -1} << -1.0 << QList<bool>{false, false};
    // Another -6 makes -7: one minute back to 25, with -1 still carried.
    QTest::newRow("then A − 1°: 25 with a tick") << P::Focus << qint64(25) << QList<double>{41, 35, 29}
                                                  << QList<qint64>{26, -1, 25} << -1.0
                                                  << QList<bool>{false, false, true};
    // From 30 to 170 is 140 degrees: 23 minutes and 2 left over. From 170 to -170 is taken the
    // short way as +20, not -340; with the 2 it makes 22, so 3 minutes more and 4 carried.
    QTest::newRow("across 6 o'clock counts +20°") << P::Focus << qint64(25) << QList<double>{170, -170}
                                                  << QList<qint64>{48, 51} << 4.0 << QList<bool>{false, false};
    // 18 degrees are 3 minutes, from 24 to 27. The tick depends on where the event lands, so
    // passing 25 on the way is silent.
    QTest::newRow("a fast move applies every step, no tick passing 25")
        << P::Focus << qint64(24) << QList<double>{48} << QList<qint64>{27} << 0.0 << QList<bool>{false};
    // 30 degrees would give 123, held at 120 with a tick. The next 30 degrees change nothing, so
    // no value is reported and no second tick comes.
    QTest::newRow("clamped at 120, carry dropped") << P::Focus << qint64(118) << QList<double>{60, 90}
                                                   << QList<qint64>{120, -1} << 0.0 << QList<bool>{true, false};
    // -12 degrees take 3 down to 1, the lower bound, which ticks; turning further down reports
    // nothing.
    QTest::newRow("short break bound 1 ticks") << P::ShortBreak << qint64(3) << QList<double>{18, 6}
                                               << QList<qint64>{1, -1} << 0.0 << QList<bool>{true, false};
    // -30 degrees would give 1 minute, but a long break stops at 5.
    QTest::newRow("long break within 5…60") << P::LongBreak << qint64(6) << QList<double>{0}
                                            << QList<qint64>{5} << 0.0 << QList<bool>{true};
}

void TestFocusViewMath::jog()
{
    QFETCH(FocusPhase, phase);
    QFETCH(qint64, minutes);
    QFETCH(QList<double>, angles);
    QFETCH(QList<qint64>, reached);
    QFETCH(double, carry);
    QFETCH(QList<bool>, ticks);
    const auto [lower, upper] = FocusSettings::bounds(phase);
    // The last two values are the starting angle of 30 degrees and an empty carry, which the
    // angles in the table rely on.
    FocusDialJog jog{lower, upper, minutes, 30, 0};
    for (qsizetype i = 0; i < angles.size(); ++i) {
        const auto got = jog.advance(angles[i]);
        // -1 can stand for no result because no length bound goes below 1.
        QCOMPARE(got.value_or(-1), reached[i]);
        // The check on got comes first, so an event without a result counts as no tick and is
        // never dereferenced.
        QCOMPARE(got && jog.ticksAt(*got), ticks[i]);
    }
    QCOMPARE(jog.carry, carry);
}

// The dial's centre is at (75, 75), and angles run clockwise from 12 o'clock, so (135, 75) is 90
// degrees and (75, 135) is 180.
void TestFocusViewMath::dragOnTheDial()
{
    FocusRig rig;
    FocusTimer& timer = rig.make();
    FocusDialDrag drag;
    QSignalSpy ticks(&drag, &FocusDialDrag::levelTick);
    drag.setTimer(&timer);
    // Within 18 points of the centre nothing moves, not even the knob.
    drag.moved(75 + 10, 75 - 10);
    QVERIFY(!drag.isJogging());
    QCOMPARE(drag.knobAngle(), 0.0);
    // The first event past the centre starts the jog at 3 o'clock without changing the length.
    drag.moved(135, 75);
    QVERIFY(drag.isJogging());
    QCOMPARE(drag.knobAngle(), 90.0);
    QCOMPARE(timer.settings().focusMinutes, qint64(25));
    // A quarter turn on to 6 o'clock: 15 minutes more, a tick at 40.
    drag.moved(75, 135);
    QCOMPARE(timer.settings().focusMinutes, qint64(40));
    // 90 degrees are 15 minutes in a single event, so there is one tick for landing on 40 and none
    // for the lengths passed.
    QCOMPARE(ticks.count(), 1);
    // Past 6 o'clock the knob keeps unwrapping.
    drag.moved(60, 135);
    // (60, 135) lies about 14 degrees past 6 o'clock, so the knob reads about 194 and does not
    // jump to -166. Those 14 degrees also add 2 minutes, from 40 to 42.
    QVERIFY(drag.knobAngle() > 180);
    drag.ended();
    QVERIFY(!drag.isJogging());
    // Ending the drag stops the jog but leaves the knob where it was released.
    QVERIFY(drag.knobAngle() > 180);
    // While a session exists the drag does nothing.
    timer.start();
    drag.moved(135, 75);
    drag.moved(75, 135);
    QVERIFY(!drag.isJogging());
    // 42 is the length left by the first drag; the quarter turn made during the session added
    // nothing to it.
    QCOMPARE(timer.settings().focusMinutes, qint64(42));
}

// An invalid QVariant stands for no remaining time. Before the view appears the arc is empty even
// when idle; after that, idle means a full ring, and otherwise it is the remaining time over the
// length.
void TestFocusViewMath::arc_data()
{
    QTest::addColumn<bool>("appeared");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<QVariant>("remaining");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("fraction");
    QTest::newRow("before appearing") << false << true << QVariant() << 1500.0 << 0.0;
    QTest::newRow("idle: full ring") << true << true << QVariant() << 1500.0 << 1.0;
    QTest::newRow("half left") << true << false << QVariant(750.0) << 1500.0 << 0.5;
    // 2000 / 1500 would be about 1.33, so the fraction is held at 1.
    QTest::newRow("over the length is capped") << true << false << QVariant(2000.0) << 1500.0 << 1.0;
    // A zero length must give 0 instead of a division by zero.
    QTest::newRow("no length") << true << false << QVariant(10.0) << 0.0 << 0.0;
    QTest::newRow("no remaining") << true << false << QVariant() << 1500.0 << 0.0;
}

void TestFocusViewMath::arc()
{
    QFETCH(bool, appeared);
    QFETCH(bool, idle);
    QFETCH(QVariant, remaining);
    QFETCH(double, length);
    QFETCH(double, fraction);
    QCOMPARE(FocusViews::arcFraction(appeared, idle, remaining, length), fraction);
}

// The ringed dot is an index from 0, with -1 for none. In focus the label names the session under
// way, one more than the completed count; in a break it names the one just completed.
void TestFocusViewMath::dots_data()
{
    QTest::addColumn<bool>("inFocus");
    QTest::addColumn<qint64>("completed");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("ringed");
    QTest::addColumn<QString>("label");
    // Two dots are done, the third, index 2, is ringed, and the label says 3.
    QTest::newRow("focus, 2 of 4") << true << qint64(2) << 4 << 2 << 2 << "Session 3 sur 4";
    QTest::newRow("short break, 3 of 4") << false << qint64(3) << 4 << 3 << -1 << "Session 3 sur 4";
    // A count of 6 can outlast a cycle of 4, for instance once the cycle is shortened: the done
    // dots stop at 4, the ring at index 3 and the label at 4.
    QTest::newRow("focus past the cycle") << true << qint64(6) << 4 << 4 << 3 << "Session 4 sur 4";
    // With nothing completed the label still starts at 1, not 0.
    QTest::newRow("break before any") << false << qint64(0) << 4 << 0 << -1 << "Session 1 sur 4";
    // Adding one to the largest 64-bit value would overflow, so the count has to be limited before
    // the next session is worked out.
    QTest::newRow("saturated count") << true << std::numeric_limits<qint64>::max() << 8 << 8 << 7 << "Session 8 sur 8";
}

void TestFocusViewMath::dots()
{
    QFETCH(bool, inFocus);
    QFETCH(qint64, completed);
    QFETCH(int, cycle);
    QFETCH(int, done);
    QFETCH(int, ringed);
    QFETCH(QString, label);
    QCOMPARE(FocusViews::doneDots(completed, cycle), done);
    QCOMPARE(FocusViews::activeDot(inFocus, completed, cycle), ringed);
    QCOMPARE(FocusViews::dotsLabel(inFocus, completed, cycle), label);
}

// Undo is offered in the idle focus row only when there is a last stop, and an idle break can be
// skipped. Running and paused share the same three secondary buttons and differ in the main one.
void TestFocusViewMath::controls_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<FocusPhase>("phase");
    QTest::addColumn<bool>("lastStop");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("secondary");
    using P = FocusPhase;
    QTest::newRow("idle focus") << "idle" << P::Focus << false << "Démarrer" << "play.fill" << QStringList{};
    QTest::newRow("just stopped") << "idle" << P::Focus << true << "Démarrer" << "play.fill" << QStringList{"undo"};
    QTest::newRow("pending break") << "idle" << P::ShortBreak << false << "Démarrer la pause" << "play.fill"
                                   << QStringList{"skipBreak"};
    QTest::newRow("running") << "running" << P::Focus << false << "Pause" << "pause.fill"
                             << QStringList{"extend", "skip", "stop"};
    QTest::newRow("paused break") << "paused" << P::LongBreak << false << "Reprendre" << "play.fill"
                                  << QStringList{"extend", "skip", "stop"};
}

void TestFocusViewMath::controls()
{
    QFETCH(QString, state);
    QFETCH(FocusPhase, phase);
    QFETCH(bool, lastStop);
    QFETCH(QString, title);
    QFETCH(QString, symbol);
    QFETCH(QStringList, secondary);
    // Idle has no flag of its own: it is what remains when running and paused are both false.
    const auto c = FocusViews::controls(state == "running", state == "paused", phase, lastStop);
    QCOMPARE(c.title, title);
    QCOMPARE(c.symbol, symbol);
    QCOMPARE(c.secondary, secondary);
}

// Each setting is tried at both ends of its range, where only the step back inside is allowed:
// focus 5 to 120, short break 1 to 30, long break 5 to 60, cycle 2 to 8.
void TestFocusViewMath::stepping_data()
{
    QTest::addColumn<FocusViews::Setting>("setting");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("up");
    using S = FocusViews::Setting;
    QTest::newRow("focus 5") << S::Focus << qint64(5) << false << true;
    QTest::newRow("focus 120") << S::Focus << qint64(120) << true << false;
    QTest::newRow("short 1") << S::ShortBreak << qint64(1) << false << true;
    QTest::newRow("short 30") << S::ShortBreak << qint64(30) << true << false;
    QTest::newRow("long 60") << S::LongBreak << qint64(60) << true << false;
    QTest::newRow("long 5") << S::LongBreak << qint64(5) << false << true;
    QTest::newRow("cycle 2") << S::SessionsPerCycle << qint64(2) << false << true;
    QTest::newRow("cycle 8") << S::SessionsPerCycle << qint64(8) << true << false;
    // A value inside the range allows both steps, which shows that the buttons are not simply
    // opposites of each other.
    QTest::newRow("cycle 4") << S::SessionsPerCycle << qint64(4) << true << true;
}

void TestFocusViewMath::stepping()
{
    QFETCH(FocusViews::Setting, setting);
    QFETCH(qint64, value);
    QFETCH(bool, down);
    QFETCH(bool, up);
    QCOMPARE(FocusViews::canDecrease(setting, value), down);
    QCOMPARE(FocusViews::canIncrease(setting, value), up);
}

QTEST_GUILESS_MAIN(TestFocusViewMath)
#include "tst_focusviewmath.moc"
