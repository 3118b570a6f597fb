#include "panel/FramePacing.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace zarn;
using namespace std::chrono_literals;

class FramePacingTest : public QObject {
    Q_OBJECT
private slots:
    // The paced driver moves animations to their end, no two steps closer than its interval (a busy
    // machine makes steps later, never sooner), and lets go of the timer once nothing runs.
    void animationsStepAtThePace()
    {
        PacedAnimationDriver driver(40ms);
        driver.install();
        QVariantAnimation animation;
        animation.setStartValue(0.0);
        animation.setEndValue(1.0);
        animation.setDuration(400);
        std::vector<qint64> steps;
        QElapsedTimer clock;
        clock.start();
        connect(&animation, &QVariantAnimation::valueChanged, this, [&] { steps.push_back(clock.elapsed()); });
        QSignalSpy finished(&animation, &QAbstractAnimation::finished);
        animation.start();
        QVERIFY(finished.wait(5000));
        QCOMPARE(animation.currentValue().toDouble(), 1.0);
        QVERIFY2(steps.size() >= 3, "the animation moved in too few steps");
        // At 16 ms, Qt's own pace, 400 ms take about 25 steps; at 40 ms, at most 11 steps.
        QVERIFY2(steps.size() <= 12, qPrintable(QStringLiteral("%1 steps").arg(steps.size())));
        QTRY_VERIFY(!driver.isRunning());
        driver.uninstall();
    }
};

QTEST_MAIN(FramePacingTest)
#include "tst_framepacing.moc"
