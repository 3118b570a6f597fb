/*
 * Checks the arithmetic behind the home view and the small stateful objects that time or announce
 * its changes. The HomeViews functions are pure, so they are compared with values worked out by
 * hand, mostly from tables filled by a matching _data slot. HomeEnvironment takes its texts and
 * its language setter as callbacks, which the tests supply before using them. DelayedSwitch and
 * ArrangeHint get a ManualClock, so their delays pass only when a test advances it and each
 * advance builds on the ones before.
 */
#include "home/ArrangeHint.h"
#include "home/DelayedSwitch.h"
#include "home/HomeEnvironment.h"
#include "home/HomeViewMath.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace std::chrono_literals;

// Makes the optional usable as a column type in the table of galleryPanelFrame. Qt needs this at
// namespace scope, ahead of its use.
Q_DECLARE_METATYPE(std::optional<double>)

class TestHomeMath : public QObject {
    Q_OBJECT
private slots:
    void staggerDelays()
    {
        // Delays are in seconds: 0.02 for the first item and 0.022 more for each one after it.
        QCOMPARE(HomeViews::revealDelay(0), 0.02);
        QVERIFY(qFuzzyCompare(HomeViews::revealDelay(3), 0.02 + 3 * 0.022));
        QCOMPARE(HomeViews::glyphPopDelay(0), 0.1);
        // Glyphs start at 0.1 and are 0.04 apart, so index 2 gives 0.18.
        QVERIFY(qFuzzyCompare(HomeViews::glyphPopDelay(2), 0.18));
        // Rows past the sixth share the sixth's delay.
        QVERIFY(qFuzzyCompare(HomeViews::galleryRowDelay(5), 0.165));
        // Rows start at 0.04 and are 0.025 apart, so row 5 gives 0.165. Row 9 would reach 0.265
        // without the cap.
        QVERIFY(qFuzzyCompare(HomeViews::galleryRowDelay(9), 0.165));
        QCOMPARE(HomeViews::galleryRowDelay(0), 0.04);
    }

    void wobble_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("period");
        // The character codes of "clocks" add up to 639. The last two digits, 39, give the phase
        // as hundredths, 0.39, and the period as thousandths on top of 0.36, 0.399.
        QTest::newRow("clocks") << "clocks" << 0.39 << 0.399;
        // The sum is 782, so 82 gives a phase of 0.82 and a period of 0.36 + 0.082.
        QTest::newRow("spotify") << "spotify" << 0.82 << 0.442;
        QTest::newRow("empty") << "" << 0.0 << 0.36;
        // Scalars beyond the basic plane count once each, not as two halves.
        QTest::newRow("emoji") << QStringLiteral("🇫") << double(0x1F1EB % 100) / 100 << 0.36 + double(0x1F1EB % 100) / 1000;
    }
    void wobble()
    {
        QFETCH(QString, seed);
        QFETCH(double, phase);
        QFETCH(double, period);
        // qFuzzyCompare is relative and fails near zero, and one row expects a phase of 0, so 1 is
        // added to both sides.
        QVERIFY(qFuzzyCompare(1 + HomeViews::wobblePhase(seed), 1 + phase));
        QVERIFY(qFuzzyCompare(HomeViews::wobblePeriod(seed), period));
        // At the reference date the angle is the phase's; a period later it is the same.
        const double at0 = HomeViews::wobbleAngle(seed, 0);
        // The angle swings between -0.7 and 0.7, and the phase is a fraction of a full turn.
        QVERIFY(qAbs(at0 - std::sin(2 * M_PI * phase) * 0.7) < 1e-9);
        QVERIFY(qAbs(HomeViews::wobbleAngle(seed, period) - at0) < 1e-9);
    }
    void identifiersWhoseSumsDifferByAHundredWobbleInStep()
    {
        // Sums 195 and 295.
        const QString a = QStringLiteral("ab");
        // The codes 97 and 198 add up to 295, against 195 for "ab". Both leave 95, so phase and
        // period are the same.
        const QString b = QString(QChar(97)) + QChar(198);
        // Time 0 compares the phases alone. The later times would also show a difference in
        // period.
        for (double t : {0.0, 0.1, 1.234})
            QVERIFY(qAbs(HomeViews::wobbleAngle(a, t) - HomeViews::wobbleAngle(b, t)) < 1e-12);
    }

    void evenRow_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<double>("ideal");
        // Even an empty row asks for its two insets of 9.
        QTest::newRow("none") << QList<double>{} << 100.0 << QList<double>{} << 18.0;
        QTest::newRow("one sits at the inset") << QList<double>{26} << 200.0 << QList<double>{9} << 44.0;
        // 200 less the insets and 92 of items leaves 90, so each of the two gaps is 45. The ideal
        // width counts gaps at their minimum of 2 instead: 18 + 92 + 4 = 114.
        QTest::newRow("spread to both insets") << QList<double>{26, 26, 40} << 200.0
                                               << QList<double>{9, 9 + 26 + 45.0, 200 - 9 - 40.0} << 18 + 92 + 4.0;
        // An even spread would need gaps of (80 - 18 - 92) / 2 = -15, so the minimum of 2 applies.
        // The last item then ends at 105, beyond the row's width.
        QTest::newRow("narrow: gaps of 2, past the right inset") << QList<double>{26, 26, 40} << 80.0
                                                                 << QList<double>{9, 37, 65} << 114.0;
    }
    void evenRow()
    {
        QFETCH(QList<double>, widths);
        QFETCH(double, width);
        QFETCH(QList<double>, positions);
        QFETCH(double, ideal);
        QCOMPARE(HomeViews::evenRowPositions(widths, width, 9, 2), positions);
        QCOMPARE(HomeViews::evenRowIdealWidth(widths, 9, 2), ideal);
    }

    void languageDropdownX_data()
    {
        QTest::addColumn<double>("pillX");
        QTest::addColumn<double>("homeWidth");
        QTest::addColumn<double>("x");
        QTest::newRow("room to spare: under the pill") << 80.0 << 436.0 << 80.0;
        // The drop-down is 164 wide. Under the pill it would end at 544, so it is moved left to
        // 436 - 164 = 272.
        QTest::newRow("near the right edge: ends at the edge") << 380.0 << 436.0 << 436.0 - 164;
        // 120 - 164 is negative, and the left edge wins over the right one.
        QTest::newRow("narrower than the drop-down: at 0") << 60.0 << 120.0 << 0.0;
    }
    void languageDropdownX()
    {
        QFETCH(double, pillX);
        QFETCH(double, homeWidth);
        QFETCH(double, x);
        QCOMPARE(HomeViews::languageDropdownX(pillX, homeWidth), x);
    }

    void galleryPanelFrame_data()
    {
        QTest::addColumn<QSizeF>("home");
        QTest::addColumn<QRectF>("slot");
        QTest::addColumn<std::optional<double>>("gridBottom");
        QTest::addColumn<QRectF>("frame");
        const QSizeF wide(436, 300);
        // The panel takes half the width less a gap of 4: (436 - 4) / 2 = 216. On the right it
        // therefore starts at 220, clear of the slot.
        QTest::newRow("slot on the left: panel on the right")
            << wide << QRectF(10, 40, 100, 90) << std::optional(250.0) << QRectF(220, 0, 216, 250);
        QTest::newRow("slot on the right: panel on the left")
            << wide << QRectF(300, 40, 100, 90) << std::optional(250.0) << QRectF(0, 0, 216, 250);
        // Half of this home would be (380 - 4) / 2 = 188, below the minimum of 200, so the panel
        // covers the slot's side as well.
        QTest::newRow("under 200 wide: the whole width")
            << QSizeF(380, 300) << QRectF(300, 40, 60, 47) << std::optional(250.0) << QRectF(0, 0, 380, 250);
        QTest::newRow("no grid: down to the home's bottom")
            << wide << QRectF(10, 40, 100, 90) << std::optional<double>() << QRectF(220, 0, 216, 300);
        // The grid's bottom at 400 is cut to the home's height of 300.
        QTest::newRow("grid taller than the home") << wide << QRectF(10, 40, 100, 90) << std::optional(400.0)
                                                   << QRectF(220, 0, 216, 300);
    }
    void galleryPanelFrame()
    {
        QFETCH(QSizeF, home);
        QFETCH(QRectF, slot);
        QFETCH(std::optional<double>, gridBottom);
        QFETCH(QRectF, frame);
        QCOMPARE(HomeViews::galleryPanelFrame(home, slot, gridBottom), frame);
    }

    void ringSurroundsTheSlot()
    {
        // The ring lies 2 outside the slot on every side, so the origin moves by 2 and each
        // dimension grows by 4.
        QCOMPARE(HomeViews::galleryRingFrame(QRectF(10, 40, 100, 90)), QRectF(8, 38, 104, 94));
    }

    void firstFreeSlot()
    {
        const HomeArrangement arrangement{{"a", "b", "c"}, {TileSize::Large, TileSize::Small, TileSize::Small}, {"d"}, {}};
        QCOMPARE(HomeViews::firstFreeSlot(arrangement, {}), std::nullopt);
        // Both "b" and "c" are hidden. The answer is the lower slot, 1, whatever order the hidden
        // set has.
        QCOMPARE(HomeViews::firstFreeSlot(arrangement, {"c", "b"}), std::optional(1));
        // A hidden dock glyph frees no card slot.
        QCOMPARE(HomeViews::firstFreeSlot(arrangement, {"d"}), std::nullopt);
    }

    void updateSymbol_data()
    {
        using Stage = UpdateWatch::Stage;
        // The stage travels as an int, which needs no meta-type registration, and is cast back in
        // updateSymbol.
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("downloading") << int(Stage::Downloading) << 0 << "arrow.down.circle";
        QTest::newRow("ready") << int(Stage::Ready) << 0 << "arrow.down.circle.fill";
        QTest::newRow("installing") << int(Stage::Installing) << 0 << "arrow.triangle.2.circlepath";
        QTest::newRow("needs the user") << int(Stage::NeedsUser) << 0 << "arrow.down.circle.fill";
        // The stage is the same in this row and the next, so the number of failures alone picks
        // between retrying and the web site.
        QTest::newRow("failed once: retry") << int(Stage::Failed) << 1 << "arrow.clockwise.circle";
        QTest::newRow("failed twice: web site") << int(Stage::Failed) << 2 << "safari";
    }
    void updateSymbol()
    {
        QFETCH(int, stage);
        QFETCH(int, failures);
        QFETCH(QString, symbol);
        QCOMPARE(HomeEnvironment::updateSymbol({QStringLiteral("2.4"), UpdateWatch::Stage(stage), failures}), symbol);
    }

    void updateHelpJoinsTheStatusMenuTexts()
    {
        HomeEnvironment environment;
        QSignalSpy changed(&environment, &HomeEnvironment::updateChanged);
        environment.updateTexts = [](const UpdateWatch::Pending& p) {
            return std::pair(QStringLiteral("Installer %1").arg(p.version), QStringLiteral("Prête"));
        };
        QVERIFY(!environment.hasUpdate());
        environment.setPendingUpdate(UpdateWatch::Pending{QStringLiteral("2.4"), UpdateWatch::Stage::Ready, 0});
        // Setting an equal update again must be silent, so the count below stays at 1.
        environment.setPendingUpdate(UpdateWatch::Pending{QStringLiteral("2.4"), UpdateWatch::Stage::Ready, 0});
        QCOMPARE(changed.count(), 1);
        // The callback's two texts are joined by a spaced middle dot.
        QCOMPARE(environment.updateHelp(), QStringLiteral("Installer 2.4 · Prête"));
    }

    void pickingALanguage()
    {
        HomeEnvironment environment;
        QStringList set;
        environment.onSetLanguage = [&](const QString& code) { set.append(code); };
        environment.setLanguageCode(QStringLiteral("de"));
        // Picking the current language is refused, as is the unknown code on the next line.
        // Neither may reach the callback, which the list checked below confirms.
        QVERIFY(!environment.pickLanguage(QStringLiteral("de")));
        QVERIFY(!environment.pickLanguage(QStringLiteral("xx")));
        QVERIFY(environment.pickLanguage(QStringLiteral("ja")));
        QCOMPARE(set, QStringList{QStringLiteral("ja")});
        // Picking "ja" only asks for the change. The language code stays "de" until
        // setLanguageCode is called, so the flag is still the German one.
        QCOMPARE(environment.languageFlag(), QStringLiteral("🇩🇪"));
    }

    void delayedSwitchWaitsOnlyToTurnOn()
    {
        ManualClock clock;
        DelayedSwitch row(clock);
        // 0.02 + 2 × 0.022 is 64 ms, so the switch must still be off at 63 ms and on at 65.
        row.setDelay(HomeViews::revealDelay(2));
        QSignalSpy changed(&row, &DelayedSwitch::valueChanged);
        row.setWanted(true);
        clock.advance(63ms);
        QVERIFY(!row.value());
        clock.advance(2ms);
        QVERIFY(row.value());
        row.setWanted(false);
        QVERIFY(!row.value());
        // Turned on and off again before its turn: it never shows.
        row.setWanted(true);
        clock.advance(30ms);
        // This comes 30 ms into the 64, so the wait has to be dropped. The 100 ms that follow
        // would otherwise turn the switch on.
        row.setWanted(false);
        clock.advance(100ms);
        QVERIFY(!row.value());
        // One change on and one off from the first round. The cancelled round must add none.
        QCOMPARE(changed.count(), 2);
    }

    void needsRoomHintLastsFromTheLastPress()
    {
        ManualClock clock;
        ArrangeHint hint(clock);
        hint.showNeedsRoom();
        QVERIFY(hint.needsRoom());
        clock.advance(2s);
        hint.showNeedsRoom();
        // Four seconds after the first press but two after the second, the hint still shows, so a
        // new press restarts its time. The 600 ms below take it past its end, 2.6 s after the last
        // press.
        clock.advance(2s);
        QVERIFY(hint.needsRoom());
        clock.advance(600ms);
        QVERIFY(!hint.needsRoom());
        hint.showNeedsRoom();
        hint.reset();
        QVERIFY(!hint.needsRoom());
        // Long enough for any timer left from before the reset to fire, which must not bring the
        // hint back.
        clock.advance(3s);
        QVERIFY(!hint.needsRoom());
    }
};

QTEST_GUILESS_MAIN(TestHomeMath)
#include "tst_homemath.moc"
