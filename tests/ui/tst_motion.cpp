/*
 * Checks the formulas for springs, the profiles that name the curves, and the value that moves
 * along them. The closed form is first held against a numerical integration, then serves as the
 * reference for the animated value. Tests of the value switch frame driving off and pass time by
 * hand through advance(), so no display sets the pace. A value takes its first target at once,
 * which is why those tests set one target to fix the start and a second to begin the move.
 * MotionEnvironment is a shared instance, so the test that gives it a source also takes it away.
 */
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/ReduceMotion.h"
#include "ui/Spring.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zarn;

class TestMotion : public QObject {
    Q_OBJECT

private:
    // Integrates x'' = -k(x - to) - c x' with small steps: the reference the closed form must match.
    static double integrate(SpringParameters p, double from, double to, double v, double seconds)
    {
        // For a unit mass, the response is the period of the undamped spring. A response of 0.22 s
        // gives w = 28.56 and k = 815.7, and a damping fraction of 0.68 gives c = 38.8.
        const double w = 2 * M_PI / p.response;
        const double k = w * w;
        const double c = 2 * p.dampingFraction * w;
        double x = from;
        const double h = 1e-5;
        // Stopping half a step early keeps the rounding in t from adding or losing a step: 0.02 s
        // takes 2000 steps.
        for (double t = 0; t < seconds - h / 2; t += h) {
            // Semi-implicit Euler, accurate enough at this step for 4 decimals.
            v += (-k * (x - to) - c * v) * h;
            // The position uses the speed just updated above; that order is what makes the method
            // semi-implicit.
            x += v * h;
        }
        return x;
    }

private slots:
    // The rows cover damping below, at and above 1, where the solution of the equation takes three
    // different forms. The target lies at 100, so a velocity of -80 starts away from it.
    void springMatchesIntegration_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("velocity");
        QTest::newRow("toggle, underdamped") << 0.22 << 0.68 << 0.0;
        QTest::newRow("pop, underdamped, moving") << 0.30 << 0.60 << 150.0;
        QTest::newRow("content, critical") << 0.24 << 1.0 << 0.0;
        QTest::newRow("critical, moving away") << 0.32 << 1.0 << -80.0;
        QTest::newRow("overdamped") << 0.3 << 1.4 << 40.0;
    }
    void springMatchesIntegration()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        QFETCH(double, velocity);
        const SpringParameters p{response, damping};
        const SpringSolution spring(p, 0, 100, velocity);
        // QCOMPARE compares doubles relative to their size, so against 0 only an exact 0 passes.
        // The velocity, which is 0 in some rows, gets an absolute tolerance instead.
        QCOMPARE(spring.position(0), 0.0);
        QVERIFY(std::abs(spring.velocity(0) - velocity) < 1e-9);
        for (double t : {0.02, 0.08, 0.15, 0.3, 0.6}) {
            const double expected = integrate(p, 0, 100, velocity, t);
            QVERIFY2(std::abs(spring.position(t) - expected) < 0.05,
                     qPrintable(QStringLiteral("t=%1: %2 vs %3").arg(t).arg(spring.position(t)).arg(expected)));
        }
        QVERIFY(spring.isSettled(5.0));
    }

    void overshootOnlyBelowCriticalDamping()
    {
        // Returns the highest point of a move from 0 to 1, sampled each millisecond for two
        // seconds. With a damping of 0.6 theory gives an overshoot of exp(-0.75π), about 0.095, so
        // the peak is near 1.095.
        auto peak = [](double damping) {
            const SpringSolution spring({0.3, damping}, 0, 1);
            double highest = 0;
            for (double t = 0; t < 2; t += 0.001)
                highest = std::max(highest, spring.position(t));
            return highest;
        };
        QVERIFY(peak(0.6) > 1.05);
        // A critically damped spring starting at rest never passes its target; the margin is for
        // rounding only.
        QVERIFY(peak(1.0) <= 1.0 + 1e-9);
    }

    void profilesHoldTheirTimings()
    {
        const MotionProfile& standard = MotionProfile::standard();
        const MotionProfile& reduced = MotionProfile::reduced();
        QCOMPARE(standard.toggle, MotionCurve::spring(0.22, 0.68));
        QCOMPARE(standard.reveal, MotionCurve::spring(0.48, 0.86));
        QCOMPARE(reduced.toggle, MotionCurve::easeOut(0.12));
        QCOMPARE(reduced.dismiss, MotionCurve::easeIn(0.16));
        // The tick is one second of linear motion in both profiles, so reducing motion leaves it
        // alone.
        QCOMPARE(standard.tick, reduced.tick);
        QCOMPARE(standard.tick, MotionCurve::linear(1.0));
        QVERIFY(standard.usesTranslation);
        QVERIFY(!reduced.usesTranslation);
        QVERIFY(standard != reduced);
        MotionProfile copy = standard;
        QCOMPARE(copy, standard);
    }

    void environmentFollowsTheSettingLive()
    {
        FixedReduceMotion setting(false);
        auto& motion = MotionEnvironment::instance();
        motion.setSource(&setting);
        QCOMPARE(motion.profile(), MotionProfile::standard());
        QSignalSpy spy(&motion, &MotionEnvironment::profileChanged);
        setting.setOn(true);
        // One change of the setting gives one signal, and the new curves can be read as soon as
        // setOn() returns.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(motion.toggle(), MotionCurve::easeOut(0.12));
        QVERIFY(!motion.usesTranslation());
        setting.setOn(false);
        QCOMPARE(motion.toggle(), MotionCurve::spring(0.22, 0.68));
        // The instance outlives the local setting, so it must let go of it before the test
        // returns.
        motion.setSource(nullptr);
    }

    void firstTargetIsTakenAtOnce()
    {
        MotionValue value;
        value.setFrameDriven(false);
        value.setTarget(42);
        QCOMPARE(value.value(), 42.0);
        QVERIFY(!value.running());
    }

    void springSamplesFollowTheClosedForm()
    {
        MotionValue value;
        value.setFrameDriven(false);
        value.setCurve(MotionCurve::spring(0.22, 0.68));
        value.setTarget(0);
        value.setTarget(100);
        const SpringSolution reference({0.22, 0.68}, 0, 100);
        // Ten steps of 16 ms must land where the closed form is after the same total time, so
        // steps may not pile up errors.
        for (int ms = 16; ms <= 160; ms += 16) {
            value.advance(std::chrono::milliseconds(16));
            QVERIFY(std::abs(value.value() - reference.position(ms / 1000.0)) < 1e-6);
        }
        // One long step past the end lands on the target itself, not on a sample near it.
        value.advance(std::chrono::seconds(3));
        QCOMPARE(value.value(), 100.0);
        QVERIFY(!value.running());
    }

    // A spring stops once what is left of its move is invisible, not when its speed has dwindled
    // to that step per second: the panel's reveal spring rests by 0.8 s instead of 0.9 s, on its
    // target, and it draws no frame after the one that left less than the step to go at a speed
    // that moves a quarter of it a frame.
    void springRestsOnceTheRestIsInvisible_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("restsByMs");
        QTest::newRow("reveal, a width") << 0.48 << 0.86 << 400.0 << 800;
        QTest::newRow("reveal, a fraction") << 0.48 << 0.86 << 1.0 << 800;
        QTest::newRow("content, critically damped") << 0.24 << 1.0 << 1.0 << 450;
        QTest::newRow("pop, bouncy") << 0.30 << 0.60 << 1.0 << 725;
    }
    void springRestsOnceTheRestIsInvisible()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        QFETCH(double, target);
        QFETCH(int, restsByMs);
        MotionValue value;
        value.setFrameDriven(false);
        value.setCurve(MotionCurve::spring(response, damping));
        value.setTarget(0);
        value.setTarget(target);
        const SpringSolution reference({response, damping}, 0, target);
        // The smallest visible step grows with the target but not below a target of 1: 0.2 for
        // 400, and 0.0005 for 1.
        const double step = 0.0005 * std::max(1.0, target);
        int ms = 0;
        // The limit of 3000 ms ends the loop if the spring never rests; the check after it then
        // fails.
        while (value.running() && ms < 3000) {
            value.advance(std::chrono::milliseconds(25));
            ms += 25;
            // Still running is right only while a step or more is left, or while a frame of 25 ms
            // moves at least a quarter step. For the target 400 that is a distance of 0.2 or a
            // speed of 2 per second.
            if (value.running())
                QVERIFY(std::abs(reference.position(ms / 1000.0) - target) >= step
                        || std::abs(reference.velocity(ms / 1000.0)) * 0.025 >= step / 4);
        }
        QVERIFY2(ms <= restsByMs, qPrintable(QString::number(ms)));
        QCOMPARE(value.value(), target);
    }

    // Retargeting mid-flight keeps place and speed: no jump and no sudden stop.
    void retargetPicksUpPositionAndVelocity()
    {
        MotionValue value;
        value.setFrameDriven(false);
        value.setCurve(MotionCurve::spring(0.3, 0.8));
        value.setTarget(0);
        value.setTarget(100);
        value.advance(std::chrono::milliseconds(60));
        const double position = value.value();
        const double velocity = value.velocity();
        // Makes sure the new target arrives in mid-flight; at rest, keeping the velocity would
        // prove nothing.
        QVERIFY(velocity > 0);
        value.setTarget(-50);
        QCOMPARE(value.value(), position);
        QVERIFY(std::abs(value.velocity() - velocity) < 1e-6);
        // The new spring counts its time from the change of target, starting with the place and
        // speed taken over, so 30 ms later it is read at 0.03 s.
        const SpringSolution reference({0.3, 0.8}, position, -50, velocity);
        value.advance(std::chrono::milliseconds(30));
        QVERIFY(std::abs(value.value() - reference.position(0.03)) < 1e-6);
    }

    void easedCurveEndsOnTime()
    {
        MotionValue value;
        value.setFrameDriven(false);
        value.setCurve(MotionCurve::easeOut(0.12));
        value.setTarget(0);
        value.setTarget(10);
        value.advance(std::chrono::milliseconds(60));
        // Ease-out has covered more than half the way at half the time.
        QVERIFY(value.value() > 5 && value.value() < 10);
        value.advance(std::chrono::milliseconds(60));
        QCOMPARE(value.value(), 10.0);
        QVERIFY(!value.running());
    }

    void disabledOrZeroLengthJumps()
    {
        MotionValue value;
        value.setFrameDriven(false);
        value.setTarget(0);
        value.setEnabled(false);
        value.setTarget(5);
        QCOMPARE(value.value(), 5.0);
        // Enabled again first, so that the next jump comes from the curve's zero length.
        value.setEnabled(true);
        value.setCurve(MotionCurve::easeOut(0));
        value.setTarget(9);
        QCOMPARE(value.value(), 9.0);
    }
};

QTEST_GUILESS_MAIN(TestMotion)
#include "tst_motion.moc"
