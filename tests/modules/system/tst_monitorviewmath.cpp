/*
 * Checks the functions that turn monitor samples and readings into curve points, bar sizes and
 * display texts, with no window, clock or probe involved. Most tests are a pair of slots: the one
 * ending in _data fills a table of named rows, and Qt Test runs its partner once for each row,
 * which fetches the columns by name. Expected texts mix French words with English number
 * formatting, since the functions that format numbers are handed a fixed locale. Missing, NaN and
 * out-of-range inputs have rows of their own beside the ordinary cases.
 */
#include "modules/system/MonitorViewMath.h"

#include <QTest>

#include <limits>

using namespace zarn;
using namespace zarn::monitorview;

using Points = QList<QPointF>;
using Doubles = QList<double>;
using Samples = QList<SparkSample>;
using Kinds = QList<CoreKind>;
using Groups = QList<QList<int>>;

namespace {

// NaN stands for a reading that gave no number. It fails every ordered comparison, so a plain
// clamp does not catch it and the functions need a rule for it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr CoreKind P = CoreKind::Performance;
constexpr CoreKind E = CoreKind::Efficiency;
// The grouping commas and decimal points in the expected texts, such as 1,230 and 7.1, come from
// this locale, so the results do not depend on the machine's settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Reduces the bars to their core numbers, so that a row can state a grouping as nested literals.
// The kind is lost on the way, which is why groups() looks at it separately.
Groups indices(const QList<QList<CoreBar>>& groups)
{
    Groups result;
    for (const QList<CoreBar>& group : groups) {
        QList<int> list;
        for (const CoreBar& bar : group)
            list.append(bar.index);
        result.append(list);
    }
    return result;
}

// Only the date is set, and it is fixed. Tests add the figures they are about; whatever stays
// unset must produce no extra.
MonitorSnapshot bare()
{
    return MonitorSnapshot{.date = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC)};
}

} // namespace

class TestMonitorViewMath : public QObject {
    Q_OBJECT
private slots:
    void tangents_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<Doubles>("tangents");

        // The secants are 1, 0 and 1. Each inner mean would be 0.5, but a flat neighbour forces
        // the tangent to 0; otherwise the curve would bulge past the two equal points.
        QTest::newRow("rising with a flat step") << Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}} << Doubles{1, 0, 0, 1};
        // The secants 2 and −2 differ in sign, so the peak gets tangent 0 and the curve does not
        // overshoot it. The ends take the secant beside them.
        QTest::newRow("extremum") << Points{{0, 0}, {1, 2}, {2, 0}} << Doubles{2, 0, -2};
        QTest::newRow("straight line") << Points{{0, 0}, {2, 1}, {4, 2}} << Doubles{0.5, 0.5, 0.5};
        // The middle mean is 50 times the first secant: the pair is pulled back onto the circle of
        // radius 3, and the second pair then sees the shortened tangent.
        const double t = 3 / std::sqrt(1.0 + 2500.0);
        // The secants are 0.1 and 9.9, their mean 5. With t ≈ 0.06 the first pair becomes 0.006
        // and 0.3. The second pair then has the ratios 0.3 ÷ 9.9 ≈ 0.03 and 1, inside the circle,
        // so 9.9 stays as it is.
        QTest::newRow("limited") << Points{{0, 0}, {1, 0.1}, {2, 10}} << Doubles{t * 0.1, t * 50 * 0.1, 9.9};
        QTest::newRow("two points") << Points{{0, 4}, {2, 0}} << Doubles{-2, -2};
    }
    void tangents()
    {
        QFETCH(Points, points);
        QFETCH(Doubles, tangents);
        const Doubles result = monotoneTangents(points);
        // A failed QCOMPARE leaves the slot, so the loop below cannot index past the shorter list.
        QCOMPARE(result.size(), tangents.size());
        // The tolerance is absolute because some expected tangents are 0, where the relative
        // comparison of QCOMPARE would reject the smallest rounding error.
        for (qsizetype k = 0; k < result.size(); ++k)
            QVERIFY2(qAbs(result[k] - tangents[k]) < 1e-9, qPrintable(QString::number(result[k])));
    }

    void pathPoints_data()
    {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<double>("window");
        QTest::addColumn<Points>("points");

        // In a 100 × 20 rectangle inset 1 at top and bottom: y runs from 19 (empty) up to 1 (full).
        QTest::newRow("values outside 0…1 on the edges")
            << Samples{{0, 0.5}, {30, 1.5}, {60, -0.2}} << 60.0 << Points{{0, 10}, {50, 1}, {100, 19}};
        // Of two samples with the same time the first one stays: 0.5 is drawn and 0.9 is gone. Two
        // points at one x would make a secant with a zero divisor.
        QTest::newRow("equal times dropped")
            << Samples{{30, 0.5}, {30, 0.9}, {60, 0}} << 60.0 << Points{{50, 10}, {100, 19}};
        // Times must rise strictly. The sample at 20 comes after the one at 40 and is skipped, not
        // sorted into place.
        QTest::newRow("an earlier time dropped")
            << Samples{{40, 0.5}, {20, 0.9}, {60, 0}} << 60.0 << Points{{100.0 * 40 / 60, 10}, {100, 19}};
        // The old sample keeps its true place, 100 × (−30 − 0) ÷ 60 = −50, so the curve enters the
        // rectangle at the right slope instead of starting inside it.
        QTest::newRow("older than the window, left of the edge")
            << Samples{{-30, 0}, {60, 1}} << 60.0 << Points{{-50, 19}, {100, 1}};
        QTest::newRow("a missing value on the floor") << Samples{{60, kNaN}} << 60.0 << Points{{100, 19}};
        QTest::newRow("one point") << Samples{{60, 0.5}} << 60.0 << Points{{100, 10}};
        // The window is the divisor of x, so a window of 0 gives no points at all.
        QTest::newRow("window 0") << Samples{{0, 0.5}, {60, 0.5}} << 0.0 << Points{};
        QTest::newRow("no samples") << Samples{} << 60.0 << Points{};
    }
    void pathPoints()
    {
        QFETCH(Samples, samples);
        QFETCH(double, window);
        QFETCH(Points, points);
        // The argument 60 is the time at the right edge, so x = 100 × (time − (60 − window)) ÷
        // window. The inset of 1 leaves a height of 18, so y = 19 − 18 × value, and 0.5 lands on
        // 10.
        QCOMPARE(sparklinePoints(samples, 60, window, 1, QRectF(0, 0, 100, 20)), points);
    }

    void path()
    {
        const QRectF rect(0, 0, 100, 20);
        QVERIFY(sparklinePath({{60, 0.5}}, 60, 60, 1, false, rect).isEmpty());
        // Two samples are not enough when their times are equal: one is dropped, and a single
        // point makes no line.
        QVERIFY(sparklinePath({{60, 0.5}, {60, 0.7}}, 60, 60, 1, false, rect).isEmpty());
        QVERIFY(sparklinePath({{0, 0.5}, {60, 0.5}}, 60, 60, 1, false, QRectF(0, 0, 0, 20)).isEmpty());

        // A rising series with a flat step never leaves the band of its points.
        const Samples steps{{0, 0}, {20, 0.5}, {40, 0.5}, {60, 1}};
        // The inset is 0 here, so the band is the whole height and the points are at y = 20, 10,
        // 10 and 0.
        const QPainterPath line = sparklinePath(steps, 60, 60, 0, false, rect);
        for (int i = 0; i <= 100; ++i) {
            const QPointF at = line.pointAtPercent(i / 100.0);
            QVERIFY(at.y() >= -1e-9 && at.y() <= 20 + 1e-9);
            // The samples at 20 and 40 seconds share the value 0.5, so between x = 33.3 and 66.7
            // the curve must lie on y = 10 without a ripple.
            if (at.x() >= 100.0 / 3 && at.x() <= 200.0 / 3)
                QVERIFY2(qAbs(at.y() - 10) < 1e-6, qPrintable(QString::number(at.y())));
        }
        // One move to the start, then three cubic curves, each stored by QPainterPath as three
        // elements.
        QCOMPARE(line.elementCount(), 1 + 3 * 3);

        // The closed area runs down to the inset bottom and back to the first point.
        const QPainterPath area = sparklinePath(steps, 60, 60, 1, true, rect);
        QCOMPARE(area.currentPosition(), QPointF(0, 19));
        QCOMPARE(area.boundingRect().bottom(), 19.0);
    }

    void segmentWidths_data()
    {
        QTest::addColumn<std::optional<MemoryUsage>>("memory");
        QTest::addColumn<double>("width");
        QTest::addColumn<Doubles>("widths");

        QTest::newRow("no memory") << std::optional<MemoryUsage>() << 100.0 << Doubles{};
        // Each width is the share of 100 points less a gap of 1: 50 − 1, 10 − 1 and 1.5 − 1.
        // Cached memory gets no segment, so the list has three entries and not four.
        QTest::newRow("shares less the gap")
            << std::optional(MemoryUsage{.total = 1000, .app = 500, .wired = 100, .compressed = 15, .cached = 300})
            << 100.0 << Doubles{49, 9, 0.5};
        // Shares of 1, 0.5 and 0 points would be 0 or negative after the gap. They become 0 but
        // keep their places, so a position in the list still names the same kind of memory.
        QTest::newRow("one point or less is nothing")
            << std::optional(MemoryUsage{.total = 1000, .app = 10, .wired = 5, .compressed = 0}) << 100.0
            << Doubles{0, 0, 0};
        // A total of 0 must not be divided by. Unlike missing memory, it still yields three
        // entries.
        QTest::newRow("zero total") << std::optional(MemoryUsage{.total = 0}) << 100.0 << Doubles{0, 0, 0};
    }
    void segmentWidths()
    {
        QFETCH(std::optional<MemoryUsage>, memory);
        QFETCH(double, width);
        QFETCH(Doubles, widths);
        QCOMPARE(memorySegmentWidths(memory, width), widths);
    }

    void groups_data()
    {
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<int>("count");
        QTest::addColumn<Groups>("groups");
        QTest::addColumn<bool>("allUnknown");

        // The performance group comes first even though the efficiency cores have the lower
        // numbers. Each bar keeps its original core number.
        QTest::newRow("efficiency first, reordered")
            << Kinds{E, E, E, E, P, P, P, P} << 8 << Groups{{4, 5, 6, 7}, {0, 1, 2, 3}} << false;
        QTest::newRow("interleaved") << Kinds{P, E, P, CoreKind::Unknown} << 4 << Groups{{0, 2}, {1}, {3}} << false;
        QTest::newRow("performance only") << Kinds{P, P} << 2 << Groups{{0, 1}} << false;
        // Three kinds cannot be matched to four loads, so the whole list of kinds is ignored and
        // the cores form one group of unknown kind.
        QTest::newRow("kinds of the wrong length") << Kinds{P, E, P} << 4 << Groups{{0, 1, 2, 3}} << true;
        QTest::newRow("no kinds") << Kinds{} << 3 << Groups{{0, 1, 2}} << true;
        QTest::newRow("nothing") << Kinds{} << 0 << Groups{} << true;
        QTest::newRow("kinds without loads") << Kinds{P} << 0 << Groups{} << true;
    }
    void groups()
    {
        QFETCH(Kinds, kinds);
        QFETCH(int, count);
        QFETCH(Groups, groups);
        QFETCH(bool, allUnknown);
        const QList<QList<CoreBar>> result = coreGroups(kinds, count);
        QCOMPARE(indices(result), groups);
        // With no groups at all, the loops have nothing to check and the row passes on the
        // comparison above.
        if (allUnknown) {
            for (const QList<CoreBar>& group : result)
                for (const CoreBar& bar : group)
                    QCOMPARE(bar.kind, CoreKind::Unknown);
        }
    }

    void barWidths_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("groups");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("barWidth");

        QTest::newRow("4 cores") << 4 << 1 << 60.0 << 3.0 << 12.0;          // (60 − 9) ÷ 4
        QTest::newRow("4 cores, wide") << 4 << 1 << 400.0 << 3.0 << 16.0;   // never wider than 16
        // Nine points separate the two kinds and 14 gaps of 3 lie within them. The remaining 149 ÷
        // 16 = 9.3 is rounded down, so the row cannot outgrow its width. Above 16 cores the
        // spacing drops from 3 to 2.
        QTest::newRow("16 cores, 2 kinds") << 16 << 2 << 200.0 << 3.0 << 9.0; // (200 − 9 − 42) ÷ 16
        QTest::newRow("17 cores") << 17 << 1 << 200.0 << 2.0 << 9.0;        // (200 − 32) ÷ 17
        // The minimum wins over the available width: 64 × 2 + 63 × 2 = 254, more than the 200
        // given.
        QTest::newRow("64 cores") << 64 << 1 << 200.0 << 2.0 << 2.0;        // never narrower than 2
        QTest::newRow("one core") << 1 << 1 << 10.0 << 3.0 << 10.0;
        QTest::newRow("no cores") << 0 << 0 << 10.0 << 3.0 << 7.0;           // one gap counted without a group
    }
    void barWidths()
    {
        QFETCH(int, count);
        QFETCH(int, groups);
        QFETCH(double, width);
        QFETCH(double, spacing);
        QFETCH(double, barWidth);
        QCOMPARE(coreBarSpacing(count), spacing);
        QCOMPARE(coreBarWidth(count, groups, width), barWidth);
    }

    void fills()
    {
        QCOMPARE(coreFillHeight(1.3, 30), 30.0);
        // A bar keeps at least 2 points of fill, so an idle, negative or NaN load still shows a
        // foot; loads above 1 stop at the full height.
        QCOMPARE(coreFillHeight(-0.1, 30), 2.0);
        QCOMPARE(coreFillHeight(0, 30), 2.0);
        QCOMPARE(coreFillHeight(kNaN, 30), 2.0);
        QCOMPARE(coreFillHeight(0.5, 30), 15.0);
    }

    void percent_data()
    {
        QTest::addColumn<std::optional<double>>("fraction");
        QTest::addColumn<std::optional<qint64>>("digits");

        QTest::newRow("0.996") << std::optional(0.996) << std::optional<qint64>(100);
        QTest::newRow("0.004") << std::optional(0.004) << std::optional<qint64>(0);
        // Halves round up, so 0.005 already shows as 1. Clamping to 0…100 takes care of the rows
        // below 0 and above 1.
        QTest::newRow("0.005") << std::optional(0.005) << std::optional<qint64>(1);
        QTest::newRow("-0.2") << std::optional(-0.2) << std::optional<qint64>(0);
        QTest::newRow("1.5") << std::optional(1.5) << std::optional<qint64>(100);
        QTest::newRow("none") << std::optional<double>() << std::optional<qint64>();
        // NaN gives no digits at all, as a missing value does. It must not turn into 0, which
        // would read as a real idle figure.
        QTest::newRow("NaN") << std::optional(kNaN) << std::optional<qint64>();
    }
    void percent()
    {
        QFETCH(std::optional<double>, fraction);
        QFETCH(std::optional<qint64>, digits);
        QCOMPARE(percentDigits(fraction), digits);
    }

    void extras_data()
    {
        QTest::addColumn<MonitorSnapshot>("snapshot");
        QTest::addColumn<QStringList>("symbols");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("compact");

        const auto battery = [](int percent, BatteryReading::State state) {
            MonitorSnapshot snapshot = bare();
            snapshot.battery = BatteryReading{percent, state};
            return snapshot;
        };
        using S = BatteryReading::State;
        const QString onBattery = label(S::OnBattery);
        // The rows sit on both sides of the symbol's limits: 9 and 10, 34 and 35, 84 and 85. The
        // compact text drops the state and keeps the percentage.
        QTest::newRow("9 %") << battery(9, S::OnBattery) << QStringList{"battery.0percent"}
                             << QStringList{"9% · " + onBattery} << QStringList{"9%"};
        QTest::newRow("10 %") << battery(10, S::OnBattery) << QStringList{"battery.25percent"}
                              << QStringList{"10% · " + onBattery} << QStringList{"10%"};
        QTest::newRow("34 %") << battery(34, S::Charged) << QStringList{"battery.25percent"}
                              << QStringList{"34% · " + label(S::Charged)} << QStringList{"34%"};
        QTest::newRow("35 %") << battery(35, S::PluggedIn) << QStringList{"battery.50percent"}
                              << QStringList{"35% · " + label(S::PluggedIn)} << QStringList{"35%"};
        QTest::newRow("84 %") << battery(84, S::OnBattery) << QStringList{"battery.75percent"}
                              << QStringList{"84% · " + onBattery} << QStringList{"84%"};
        QTest::newRow("85 %") << battery(85, S::OnBattery) << QStringList{"battery.100percent"}
                              << QStringList{"85% · " + onBattery} << QStringList{"85%"};
        // Charging overrides the level: even 3 % gets the full battery with the bolt. Charged and
        // plugged in, above, still follow the level.
        QTest::newRow("charging") << battery(3, S::Charging) << QStringList{"battery.100percent.bolt"}
                                  << QStringList{"3% · " + label(S::Charging)} << QStringList{"3%"};

        MonitorSnapshot fans = bare();
        fans.fans = {1234, 1235};
        // Speeds are rounded to tens, halves up: 1234 gives 1,230 and 1235 gives 1,240. All fans
        // share one extra.
        QTest::newRow("two fans") << fans << QStringList{"fan"} << QStringList{"1,230 · 1,240 tr/min"}
                                  << QStringList{"1,230 · 1,240 tr/min"};
        MonitorSnapshot brokenFan = bare();
        brokenFan.fans = {kNaN, 804.9};
        QTest::newRow("unreadable fan left out")
            << brokenFan << QStringList{"fan"} << QStringList{"800 tr/min"} << QStringList{"800 tr/min"};

        MonitorSnapshot all = bare();
        all.disk = DiskUsage{245'107'000'000, 500'000'000'000};
        all.uptime = 2 * 86400 + 5 * 3600 + 59;
        all.fans = {2000};
        all.battery = BatteryReading{60, S::OnBattery};
        // The order is disk, battery, uptime, fans, whatever the order of assignment above. The 59
        // seconds vanish from the uptime, and disk sizes count in decimal gigabytes.
        QTest::newRow("every extra in order")
            << all << QStringList{"internaldrive", "battery.75percent", "power", "fan"}
            << QStringList{"245 GB libres", "60% · " + onBattery, "Allumé depuis 2 j 5 h", "2,000 tr/min"}
            << QStringList{"245 GB", "60%", "2 j 5 h", "2,000 tr/min"};
        QTest::newRow("every extra missing") << bare() << QStringList{} << QStringList{} << QStringList{};
    }
    void extras()
    {
        QFETCH(MonitorSnapshot, snapshot);
        QFETCH(QStringList, symbols);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, compact);
        QStringList gotSymbols, gotTexts, gotCompact;
        for (const MonitorExtra& extra : monitorExtras(snapshot, english)) {
            gotSymbols.append(extra.symbol);
            gotTexts.append(extra.text);
            gotCompact.append(extra.compact);
        }
        QCOMPARE(gotSymbols, symbols);
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotCompact, compact);
    }

    void readingWithoutSnapshot()
    {
        // No snapshot at all gives one placeholder, whereas a snapshot without figures gives an
        // empty list. The two cases must stay apart.
        const QList<MonitorExtra> extras = monitorExtras(std::nullopt, english);
        QCOMPARE(extras, (QList<MonitorExtra>{{"ellipsis", "Lecture…", "Lecture…"}}));
    }

    void memoryTexts_data()
    {
        QTest::addColumn<std::optional<MemoryUsage>>("memory");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<std::optional<quint64>>("value");

        constexpr quint64 gib16 = 17'179'869'184;
        // App, wired and compressed add up to 7,623,566,950 bytes, 7.1 × 2^30, so memory counts in
        // binary units under the label GB. The expected values fit whole steps of 100 MiB: 7,270
        // MiB gives 72, 7,168 gives 71 and 900 gives 9.
        QTest::newRow("7.1 GiB of 16 GiB")
            << std::optional(MemoryUsage{.total = gib16, .app = 5'000'000'000, .wired = 2'000'000'000,
                                         .compressed = 623'566'950, .cached = 1'000})
            << "7.1 GB / 16 GB" << "7.1 GB sur 16 GB" << std::optional<quint64>(72);
        QTest::newRow("7 GiB of 16 GiB")
            << std::optional(MemoryUsage{.total = gib16, .app = 7'516'192'768}) << "7 GB / 16 GB"
            << "7 GB sur 16 GB" << std::optional<quint64>(71);
        QTest::newRow("900 MiB")
            << std::optional(MemoryUsage{.total = gib16, .app = 943'718'400}) << "900 MB / 16 GB"
            << "900 MB sur 16 GB" << std::optional<quint64>(9);
        QTest::newRow("no memory") << std::optional<MemoryUsage>() << "—" << "—" << std::optional<quint64>();
    }
    void memoryTexts()
    {
        QFETCH(std::optional<MemoryUsage>, memory);
        QFETCH(QString, pair);
        QFETCH(QString, usage);
        QFETCH(std::optional<quint64>, value);
        QCOMPARE(memoryPairText(memory, english), pair);
        QCOMPARE(memoryUsageText(memory, english), usage);
        QCOMPARE(memoryValue(memory), value);
    }

    void uptime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << 0.0 << "0 min";
        QTest::newRow("just under an hour") << 3599.9 << "59 min";
        QTest::newRow("an hour") << 3600.0 << "1 h 0 min";
        QTest::newRow("hours and minutes") << 23.0 * 3600 + 59 * 60 + 59 << "23 h 59 min";
        QTest::newRow("a day") << 86400.0 << "1 j 0 h";
        // From one day on the minutes are left out, and nothing rounds up: 7 h 59 min 59 s stays 7
        // h.
        QTest::newRow("days and hours") << 40.0 * 86400 + 7 * 3600 + 3599 << "40 j 7 h";
        QTest::newRow("negative") << -5.0 << "0 min";
        QTest::newRow("NaN") << kNaN << "0 min";
    }
    void uptime()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatUptime(seconds), text);
    }

    void referenceDate()
    {
        // Seconds count from the start of 2001 in UTC, so one minute past midnight is 60.
        QCOMPARE(referenceSeconds(QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC)), 60.0);
        QCOMPARE(celsiusValue(49.5), std::optional<qint64>(50));
        QCOMPARE(celsiusValue(kNaN), std::optional<qint64>());
    }
};

// No item here needs a screen, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestMonitorViewMath)
#include "tst_monitorviewmath.moc"
