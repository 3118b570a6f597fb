/*
 * Checks the equalizer from its wave formula up to live items in a window. Levels are sampled into
 * looping keyframe tables, a style selects one of the shared tables, and an item reads its heights
 * from that table at the clock's phase within the minute. Because the phase comes from the time
 * alone, items need no common state to move in step. The session object and the wall time setting
 * are process-wide, so tests must leave them as they found them.
 */
#include "notch/Equalizer.h"
#include "notch/NotchViews.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zarn;

class EqualizerTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row. The wall time is set through a
    // static call, so a value left there would reach the next test.
    void cleanup() { NotchEqualizer::setWallTime({}); }
    void levelsStayWithinTheirRange();
    void wavesRepeatOnWholeCyclesPerMinute();
    void keyframeSetsCloseTheirLoop_data();
    void keyframeSetsCloseTheirLoop();
    void onlyTheWingStyleExactlyGetsTheTwelvePointSet_data();
    void onlyTheWingStyleExactlyGetsTheTwelvePointSet();
    void phaseFollowsTheWallClock();
    void barsFallOnWholePixels();
    void twoEqualizersShowTheSameHeightsAtOneInstant();
    void unseenEqualizerRestsAndRepeatedSyncsKeepOneLoop_data();
    void unseenEqualizerRestsAndRepeatedSyncsKeepOneLoop();
    void stillFrameNeverDropsBelowTheFloor();
};

// Steps of 0.013 s do not line up with the 1/30 s samples, so the formula is also probed between
// them. The tiny margin allows for rounding at the bounds.
void EqualizerTest::levelsStayWithinTheirRange()
{
    for (int bar = 0; bar < equalizer::kBars; ++bar)
        for (double t = 0; t < 60; t += 0.013) {
            const double level = equalizer::level(bar, t);
            QVERIFY2(level >= 0.3 - 1e-12 && level <= 1.0 + 1e-12, qPrintable(QString::number(level)));
        }
}

// The counts are whole numbers per 60 s, so each wave is back at its start after a minute. That is
// what lets a one-minute table loop without a jump.
void EqualizerTest::wavesRepeatOnWholeCyclesPerMinute()
{
    const equalizer::Cycles& n = equalizer::cycles();
    QCOMPARE(n.a, (std::array<int, 7>{44, 32, 50, 37, 41, 30, 54}));
    QCOMPARE(n.b, (std::array<int, 7>{22, 30, 17, 26, 33, 19, 28}));
    QCOMPARE(n.c, (std::array<int, 7>{11, 7, 12, 9, 10, 13, 8}));
    for (int bar = 0; bar < equalizer::kBars; ++bar)
        for (const double t : {0.0, 7.3, 31.9})
            QVERIFY(std::abs(equalizer::level(bar, t) - equalizer::level(bar, t + 60)) < 1e-9);
}

// The lowest height is 0.3 of the maximum but not under 1.5: 6 gives 1.8 and 12 gives 3.6, while 2
// would give 0.6 and is raised to 1.5.
void EqualizerTest::keyframeSetsCloseTheirLoop_data()
{
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("lowest");
    QTest::newRow("indicator, 6 points") << 6.0 << 1.8;
    QTest::newRow("wing, 12 points") << 12.0 << 3.6;
    QTest::newRow("tiny, floor at 1.5") << 2.0 << 1.5;
}

void EqualizerTest::keyframeSetsCloseTheirLoop()
{
    QFETCH(double, maxHeight);
    QFETCH(double, lowest);
    const equalizer::Keyframes set = equalizer::makeKeyframes(maxHeight);
    for (const auto& heights : set.heights) {
        // 60 s at 30 samples a second make 1800, plus one closing sample that repeats the first.
        QCOMPARE(heights.size(), std::size_t(1801));
        QCOMPARE(heights.back(), heights.front());
        for (const double h : heights) {
            QVERIFY(h >= lowest - 1e-9);
            QVERIFY(h <= maxHeight + 1e-9);
        }
    }
    QCOMPARE(set.glow.size(), std::size_t(1801));
    QCOMPARE(set.glow.back(), set.glow.front());
    // Glow is 0.15 + 0.25 × the mean level. Levels from 0.3 to 1 thus give 0.225 to 0.4.
    for (const double g : set.glow)
        QVERIFY(g >= 0.225 - 1e-9 && g <= 0.4 + 1e-9);
    // Sample i is the formula at i / 30 s.
    QCOMPARE(set.heights[3][450], std::max(equalizer::level(3, 15.0) * maxHeight, 1.5));
}

// The table is chosen by comparing the whole style with the wing style, not by its height. One
// changed field is enough to fall back to the 6 point set.
void EqualizerTest::onlyTheWingStyleExactlyGetsTheTwelvePointSet_data()
{
    QTest::addColumn<EqualizerStyle>("style");
    QTest::addColumn<double>("setHeight");
    EqualizerStyle almostWing = EqualizerStyle::wing();
    almostWing.haloIntensity = 0.6;
    EqualizerStyle tall = EqualizerStyle::indicator();
    // Has the height of the wing style but differs elsewhere, so it still gets the 6 point set.
    tall.maxHeight = 12;
    QTest::newRow("wing") << EqualizerStyle::wing() << 12.0;
    QTest::newRow("indicator") << EqualizerStyle::indicator() << 6.0;
    QTest::newRow("wing with another glow") << almostWing << 6.0;
    QTest::newRow("indicator 12 points tall") << tall << 6.0;
}

void EqualizerTest::onlyTheWingStyleExactlyGetsTheTwelvePointSet()
{
    QFETCH(EqualizerStyle, style);
    QFETCH(double, setHeight);
    const equalizer::Keyframes& set = equalizer::keyframesFor(style);
    QCOMPARE(set.maxHeight, setHeight);
    // Made once and shared.
    QCOMPARE(&equalizer::keyframesFor(style), &set);
}

void EqualizerTest::phaseFollowsTheWallClock()
{
    QCOMPARE(equalizer::phaseOf(0), 0.0);
    QCOMPARE(equalizer::phaseOf(125.5), 5.5);
    // The phase stays within the minute for times before zero too; a plain remainder would give -1
    // here. For 125.5, two full minutes are taken off.
    QCOMPARE(equalizer::phaseOf(-1), 59.0);
    // Today is some 800 million seconds after 2001.
    QVERIFY(equalizer::wallSecondsNow() > 7e8);
    const auto& set = equalizer::keyframesFor(EqualizerStyle::indicator());
    // Between samples the height lies between its neighbours.
    const double a = set.heights[0][10], b = set.heights[0][11];
    // 10.5 / 30 s lies halfway between samples 10 and 11.
    const double mid = equalizer::heightAt(set, 0, 10.5 / 30);
    QVERIFY(mid >= std::min(a, b) - 1e-9 && mid <= std::max(a, b) + 1e-9);
    // 60 × 30 is index 1800, the closing sample, which equals the first.
    QCOMPARE(equalizer::heightAt(set, 0, 60), set.heights[0][0]);
}

// Left edges are in points, so multiplying by the scale gives device pixels, which must come out
// whole even at 1.5. At scale 1 the centred edge would be (30 − 22.5) / 2 = 3.75 and is rounded to
// 4.
void EqualizerTest::barsFallOnWholePixels()
{
    const EqualizerStyle style = EqualizerStyle::indicator();
    for (const double scale : {1.0, 2.0, 1.5})
        for (int bar = 0; bar < equalizer::kBars; ++bar) {
            const double left = equalizer::barLeft(style, 30, scale, bar);
            QCOMPARE(left * scale, std::round(left * scale));
        }
    // The seven bars span 7 × 3.5 − 2 = 22.5 points, centred.
    QCOMPARE(equalizer::barLeft(style, 30, 1, 0), 4.0);
}

void EqualizerTest::twoEqualizersShowTheSameHeightsAtOneInstant()
{
    QQuickWindow window;
    window.resize(60, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window owns its items.
    NotchEqualizer& first = *new NotchEqualizer(window.contentItem());
    // The pause makes the second item start later. Heights counted from an item's own start would
    // then differ.
    QTest::qWait(20);
    NotchEqualizer& second = *new NotchEqualizer(window.contentItem());
    QTRY_VERIFY(first.isMoving() && second.isMoving());
    // The instants are passed in, so the result does not depend on when the lines run.
    for (const double t : {812345678.25, 812345690.0})
        QCOMPARE(first.barHeights(t), second.barHeights(t));
    // A wing equalizer is its own loop.
    second.setStyleName(QStringLiteral("wing"));
    // At the same instant the wing style reads the 12 point table.
    QVERIFY(first.barHeights(812345678.25) != second.barHeights(812345678.25));
}

// Resting bars stand at 0.6 of the maximum: 0.6 × 6 = 3.6 and 0.6 × 12 = 7.2.
void EqualizerTest::unseenEqualizerRestsAndRepeatedSyncsKeepOneLoop_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("resting");
    QTest::newRow("indicator") << QStringLiteral("indicator") << 3.6;
    QTest::newRow("wing") << QStringLiteral("wing") << 7.2;
}

void EqualizerTest::unseenEqualizerRestsAndRepeatedSyncsKeepOneLoop()
{
    QFETCH(QString, style);
    QFETCH(double, resting);
    QQuickWindow window;
    window.resize(60, 20);
    NotchEqualizer& item = *new NotchEqualizer(window.contentItem());
    item.setStyleName(style);
    QSignalSpy moving(&item, &NotchEqualizer::isMovingChanged);

    // Not in a shown window: frozen at rest.
    QVERIFY(!item.isMoving());
    for (const double h : item.barHeights(100))
        QCOMPARE(h, resting);
    // Matches the glow formula at the resting level: 0.15 + 0.25 × 0.6 = 0.3.
    QCOMPARE(item.glowOpacity(100), 0.3);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(item.isMoving());
    // The baseline is taken once the item moves, so the five further syncs must add no change of
    // motion.
    const int starts = moving.count();
    for (int i = 0; i < 5; ++i)
        item.syncAnimation();
    QCOMPARE(moving.count(), starts);

    // Switched away, reduced motion, hidden: each freezes; back, it moves at the clock's phase.
    NotchSession::instance().setSessionActive(false);
    QVERIFY(!item.isMoving());
    QCOMPARE(item.barHeights(100).first(), resting);
    // The session is one object for the whole process; restoring it here also keeps later items
    // from staying frozen.
    NotchSession::instance().setSessionActive(true);
    QVERIFY(item.isMoving());
    QCOMPARE(item.barHeights(100).first(),
             equalizer::heightAt(equalizer::keyframesFor(item.style()), 0, equalizer::phaseOf(100)));
    item.setReduceMotion(true);
    QVERIFY(!item.isMoving());
    item.setReduceMotion(false);
    QVERIFY(item.isMoving());
    window.hide();
    QTRY_VERIFY(!item.isMoving());

    // Frozen, it draws no more frames.
    const qint64 frames = item.frames();
    // Long enough for several frames, so a loop still running would raise the count.
    QTest::qWait(150);
    QCOMPARE(item.frames(), frames);
}

void EqualizerTest::stillFrameNeverDropsBelowTheFloor()
{
    NotchEqualizer item;
    // A still item takes its frame from the still time; the 0 passed to barHeights and glowOpacity
    // has no effect.
    item.setStill(true);
    for (const double t : {0.0, 1.3, 17.7, 44.4}) {
        item.setStillTime(t);
        for (const double h : item.barHeights(0)) {
            QVERIFY(h >= 1.8 - 1e-9);
            QVERIFY(h <= 6 + 1e-9);
        }
    }
    EqualizerStyle tiny;
    // A default style equals the indicator style, whose bounds of 0.3 × 6 = 1.8 and 6 are used
    // above.
    QVERIFY(tiny == EqualizerStyle::indicator());
    item.setStillTime(1.3);
    double sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += equalizer::level(i, 1.3);
    QCOMPARE(item.glowOpacity(0), 0.15 + 0.25 * sum / 7);
}

// Needs a full GUI application, since these tests open Quick windows.
QTEST_MAIN(EqualizerTest)
#include "tst_equalizer.moc"
