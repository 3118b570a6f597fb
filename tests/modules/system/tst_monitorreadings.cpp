/*
 * Checks the arithmetic and wording behind the system monitor's figures, from fixed input to
 * literal results. Qt Test pairs a slot with the _data slot of the same name: the latter fills a
 * table, and the former runs once per row, fetching the columns by the names declared there. Raw
 * input such as tick counts, page counts or a battery description goes through one conversion
 * function, and the result is compared with the row's expected value. Functions that take a
 * QLocale get an explicit one, so those results do not hang on the machine's settings. The slots
 * share no state, so their order is free.
 */
#include "platform/ByteCountText.h"
#include "modules/system/MonitorReading.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace zarn;

using Ticks = QList<CPUTicks>;
using Doubles = QList<double>;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Builds a power source description of the shape BatteryReading::fromDescription reads. Capacities
// are QVariant rather than int so that rows can pass text, a double or a 64-bit count and check
// how the type is treated.
QVariantMap battery(QVariant current, QVariant maximum, QString source, QVariantMap extra = {})
{
    QVariantMap description{{"Type", QStringLiteral("InternalBattery")},
        {"Current Capacity", current}, {"Max Capacity", maximum}, {"Power Source State", source}};
    // The extras go in last because insert replaces the value of an existing key. That is how a
    // row turns "Type" into "UPS".
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        description.insert(it.key(), it.value());
    return description;
}

// Turns seconds into an instant counted from a fixed base, so points and cutoffs built here differ
// by exact amounts. Fractions finer than a millisecond are cut off by the cast.
QDateTime at(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(1'700'000'000'000) + qint64(seconds * 1000), Qt::UTC);
}

} // namespace

class TestMonitorReadings : public QObject {
    Q_OBJECT
private slots:
    void processorLoad_data()
    {
        QTest::addColumn<Ticks>("previous");
        QTest::addColumn<Ticks>("current");
        QTest::addColumn<std::optional<CPULoad>>("load");

        // The third counter is the idle one. The first processor moved 30 + 10 busy and 60 idle,
        // giving 0.4; the second moved 1 busy and 3 idle, giving 0.25. The total is 41 busy of 104
        // ticks, about 0.394, while the mean of the shares would be 0.325.
        QTest::newRow("weighted by ticks, not the mean of shares")
            << Ticks{{100, 100, 100, 0}, {0, 0, 0, 0}} << Ticks{{130, 110, 160, 0}, {1, 0, 3, 0}}
            << std::optional(CPULoad{41.0 / 104.0, {0.4, 0.25}});
        QTest::newRow("nice counts as busy")
            << Ticks{{0, 0, 0, 0}} << Ticks{{0, 0, 50, 50}} << std::optional(CPULoad{0.5, {0.5}});
        // The second processor's difference is zero ticks, so its share would be 0 / 0. It must
        // come out as 0 and add nothing to the total, which stays 10 of 20.
        QTest::newRow("a processor that did not move has share 0")
            << Ticks{{10, 10, 10, 0}, {5, 5, 5, 5}} << Ticks{{20, 10, 20, 0}, {5, 5, 5, 5}}
            << std::optional(CPULoad{0.5, {0.5, 0}});
        // Idle drops from 1000 to 990. Unsigned subtraction would wrap to a huge idle count and
        // push the load to almost 0; taken as no change, it leaves 20 busy ticks of 20, so 1.0.
        QTest::newRow("a counter gone backwards counts as unchanged, not as 2^64 ticks") << Ticks{
            {100, 100, 1000, 0}} << Ticks{{110, 110, 990, 0}} << std::optional(CPULoad{1.0, {1.0}});
        // Both counters advance by 0x20, or 32 ticks, across the 32-bit limit: 32 of 64 is 0.5.
        // Narrowing to 32 bits anywhere on the way would spoil the comparison of old and new.
        QTest::newRow("counters past 2^32 still give small differences")
            << Ticks{{0xFFFF'FFF0ull, 0, 0xFFFF'FFF0ull, 0}}
            << Ticks{{0x1'0000'0010ull, 0, 0x1'0000'0010ull, 0}}
            << std::optional(CPULoad{0.5, {0.5}});
        // Lists of different length cannot be paired processor by processor, so there is no load
        // at all, not a partial one.
        QTest::newRow("different counts (a processor went offline)")
            << Ticks{{0, 0, 0, 0}, {0, 0, 0, 0}} << Ticks{{1, 1, 1, 1}} << std::optional<CPULoad>();
        QTest::newRow("empty current list") << Ticks{} << Ticks{} << std::optional<CPULoad>();
        // With no ticks in the whole interval there is nothing to divide by, so the result is
        // empty. This differs from one idle processor among moving ones, which gets share 0.
        QTest::newRow("nothing moved")
            << Ticks{{5, 5, 5, 5}} << Ticks{{5, 5, 5, 5}} << std::optional<CPULoad>();
    }
    void processorLoad()
    {
        QFETCH(Ticks, previous);
        QFETCH(Ticks, current);
        QFETCH(std::optional<CPULoad>, load);
        const std::optional<CPULoad> actual = CPULoad::between(previous, current);
        // QCOMPARE leaves the function on a mismatch, so the dereferences below are reached only
        // when both optionals hold a value.
        QCOMPARE(actual.has_value(), load.has_value());
        if (load) {
            QCOMPARE(actual->total, load->total);
            QCOMPARE(actual->cores, load->cores);
        }
    }

    void snapshotFromReading()
    {
        MonitorReading reading;
        reading.date = at(0);
        reading.ticks = {{10, 0, 10, 0}, {0, 0, 20, 0}};
        // One kind for two processors: the mismatch is deliberate and is what empties coreKinds
        // below.
        reading.coreKinds = {CoreKind::Performance};
        reading.thermal = ThermalLevel::Fair;
        reading.uptime = 12.5;
        // Without earlier ticks there is no load; kinds that do not match the ticks are dropped.
        MonitorSnapshot first = MonitorSnapshot::from(reading, std::nullopt);
        QVERIFY(!first.cpu);
        QVERIFY(first.coreKinds.isEmpty());
        QCOMPARE(first.thermal, ThermalLevel::Fair);
        QCOMPARE(first.uptime, std::optional(12.5));

        reading.coreKinds = {CoreKind::Performance, CoreKind::Efficiency};
        // Against zero ticks the differences are the readings themselves: 10 busy of 20 and 0 of
        // 20, so 10 of 40 is the 0.25 expected below.
        const MonitorSnapshot second
            = MonitorSnapshot::from(reading, Ticks{{0, 0, 0, 0}, {0, 0, 0, 0}});
        QCOMPARE(second.cpu->total, 0.25);
        QCOMPARE(second.coreKinds, reading.coreKinds);
    }

    // Column order matters in these rows. The counts are internal, purgeable, wired, compressed
    // and a fifth that goes into the last usage figure; the usage is total, app, wired, compressed
    // and that last figure. In the plain row, app is (50 - 10) * 10 = 400 and the last is (30 +
    // 10) * 10 = 400.
    void memoryFigures_data()
    {
        QTest::addColumn<MemoryPageCounts>("pages");
        QTest::addColumn<quint64>("physical");
        QTest::addColumn<MemoryUsage>("usage");

        // Page size 10 throughout.
        QTest::newRow("plain") << MemoryPageCounts{50, 10, 20, 5, 30} << quint64(1000)
                               << MemoryUsage{1000, 400, 200, 50, 400};
        // App, wired and compressed come to 900 + 200 + 100 = 1200 of 1000. The excess of 200 is
        // taken from app alone, leaving 700.
        QTest::newRow("app lowered by the excess over total") << MemoryPageCounts{
            90, 0, 20, 10, 0} << quint64(1000) << MemoryUsage{1000, 700, 200, 100, 0};
        // Wired and compressed already make 1700, so app stops at 0 instead of wrapping below it.
        // The other two are kept as they are, even though their sum exceeds the total.
        QTest::newRow("wired and compressed alone above total") << MemoryPageCounts{
            50, 0, 80, 90, 0} << quint64(1000) << MemoryUsage{1000, 0, 800, 900, 0};
        QTest::newRow("each product capped at total") << MemoryPageCounts{
            10, 0, 200, 300, 500} << quint64(1000) << MemoryUsage{1000, 0, 1000, 1000, 1000};
        // Internal minus purgeable would be -10 pages, which unsigned counts cannot hold. App must
        // be 0, while the 20 purgeable pages still show up as 200 in the last figure.
        QTest::newRow("purgeable above internal") << MemoryPageCounts{
            10, 20, 0, 0, 0} << quint64(1000) << MemoryUsage{1000, 0, 0, 0, 200};
        // The cap has to take effect even where pages times page size does not fit in 64 bits; a
        // wrapped product could land below the total and pass as a real figure.
        QTest::newRow("counts that overflow 64 bits") << MemoryPageCounts{~0ull, 0, ~0ull, 0,
            ~0ull} << quint64(1000) << MemoryUsage{1000, 0, 1000, 0, 1000};
    }
    void memoryFigures()
    {
        QFETCH(MemoryPageCounts, pages);
        QFETCH(quint64, physical);
        QFETCH(MemoryUsage, usage);
        QCOMPARE(MemoryUsage::fromPageCounts(pages, 10, physical), usage);
    }

    void temperatureSummary_data()
    {
        QTest::addColumn<Doubles>("temperatures");
        QTest::addColumn<std::optional<SensorSummary>>("summary");

        // Exactly 5 and exactly 130 are both rejected. The summary holds mean, maximum and count:
        // (5.1 + 129.9) / 2 = 67.5, 129.9 and 2.
        QTest::newRow("bounds are open")
            << Doubles{5.0, 5.1, 129.9, 130.0} << std::optional(SensorSummary{67.5, 129.9, 2});
        // Rejected values do not count towards the summary, and when none are left it is empty
        // rather than a mean over zero sensors.
        QTest::newRow("only non-finite or out of range")
            << Doubles{kNaN, kInf, -kInf, 4.0, 131.0, 5.0} << std::optional<SensorSummary>();
        QTest::newRow("one value")
            << Doubles{kNaN, 42.0} << std::optional(SensorSummary{42.0, 42.0, 1});
        QTest::newRow("none") << Doubles{} << std::optional<SensorSummary>();
    }
    void temperatureSummary()
    {
        QFETCH(Doubles, temperatures);
        QFETCH(std::optional<SensorSummary>, summary);
        QCOMPARE(SensorSummary::fromTemperatures(temperatures), summary);
    }

    void batteryReading_data()
    {
        using State = BatteryReading::State;
        QTest::addColumn<QVariantMap>("description");
        QTest::addColumn<std::optional<BatteryReading>>("reading");

        const QString ac = QStringLiteral("AC Power");
        const QString onBattery = QStringLiteral("Battery Power");
        // On AC, a full percentage is enough for Charged without the flag; the next row shows that
        // 99 is not.
        QTest::newRow("full on AC, not charging, no Is Charged")
            << battery(100, 100, ac) << std::optional(BatteryReading{100, State::Charged});
        QTest::newRow("99 on AC") << battery(99, 100, ac)
                                  << std::optional(BatteryReading{99, State::PluggedIn});
        QTest::newRow("charged flag on AC") << battery(80, 100, ac, {{"Is Charged", true}})
                                            << std::optional(BatteryReading{80, State::Charged});
        // The charging flag wins over the power source: without it, the same capacities on battery
        // power give OnBattery, as in the next row.
        QTest::newRow("charging on battery power") << battery(40, 100, onBattery,
            {{"Is Charging", true}}) << std::optional(BatteryReading{40, State::Charging});
        QTest::newRow("on battery")
            << battery(40, 100, onBattery) << std::optional(BatteryReading{40, State::OnBattery});
        QTest::newRow("above the maximum: 100, and raw stays above 100 for the state")
            << battery(120, 100, ac) << std::optional(BatteryReading{100, State::Charged});
        // 1 of 200 is 0.5 percent, which goes up to 1. Truncating, or rounding halves to even,
        // would give 0.
        QTest::newRow("rounded half away from zero")
            << battery(1, 200, onBattery) << std::optional(BatteryReading{1, State::OnBattery});
        // Only the ratio matters, so capacities need not be percentages: 45,123,000 / 50,000,000
        // is 90.246 percent, shown as 90. They must be read as 64-bit integers.
        QTest::newRow("energy counters") << battery(qint64(45'123'000), qint64(50'000'000),
            onBattery) << std::optional(BatteryReading{90, State::OnBattery});
        // An integer 1 does not count as charging, and the text "no" does not count as absent. A
        // flag of the wrong type behaves like a missing one.
        QTest::newRow("non-Boolean flags are ignored")
            << battery(50, 100, ac, {{"Is Charging", 1}, {"Is Present", QStringLiteral("no")}})
            << std::optional(BatteryReading{50, State::PluggedIn});
        QTest::newRow("max capacity 0") << battery(50, 0, ac) << std::optional<BatteryReading>();
        QTest::newRow("capacity as text")
            << battery(QStringLiteral("50"), 100, ac) << std::optional<BatteryReading>();
        // Capacities are strict about type: a double is refused even when its value is whole, just
        // like text, and the entire reading is dropped.
        QTest::newRow("capacity as a double")
            << battery(50.0, 100, ac) << std::optional<BatteryReading>();
        QTest::newRow("not present")
            << battery(50, 100, ac, {{"Is Present", false}}) << std::optional<BatteryReading>();
        QTest::newRow("another type") << battery(50, 100, ac, {{"Type", QStringLiteral("UPS")}})
                                      << std::optional<BatteryReading>();
        QTest::newRow("empty") << QVariantMap() << std::optional<BatteryReading>();
    }
    void batteryReading()
    {
        QFETCH(QVariantMap, description);
        QFETCH(std::optional<BatteryReading>, reading);
        QCOMPARE(BatteryReading::fromDescription(description), reading);
    }

    void trimming_data()
    {
        QTest::addColumn<Doubles>("ages");
        QTest::addColumn<Doubles>("kept");

        // The cutoff is 60 seconds back. The point aged 65 is the newest one beyond it and stays;
        // the one aged 70 goes.
        QTest::newRow("keeps one point older than the window")
            << Doubles{70, 65, 30, 0} << Doubles{65, 30, 0};
        QTest::newRow("none recent keeps the last") << Doubles{90, 80} << Doubles{80};
        QTest::newRow("all recent") << Doubles{50, 10} << Doubles{50, 10};
        // A point exactly at the cutoff counts as inside the window, so the one aged 61 is still
        // kept as the single older point.
        QTest::newRow("exactly at the cutoff") << Doubles{61, 60, 0} << Doubles{61, 60, 0};
        QTest::newRow("empty") << Doubles{} << Doubles{};
    }
    void trimming()
    {
        QFETCH(Doubles, ages);
        QFETCH(Doubles, kept);
        // Makes points from ages, counted back from at(100), the "now" passed to trimmed. The ages
        // must fall from first to last so that the points run from oldest to newest.
        const auto points = [](const Doubles& ages) {
            QList<MonitorPoint> points;
            for (double age : ages)
                points.append({at(100 - age), age / 100});
            return points;
        };
        QCOMPARE(MonitorPoint::trimmed(points(ages), at(100), 60), points(kept));
    }

    void percentText_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");

        // The share is scaled to percent before rounding: 0.4 goes down to 0, and 0.5 in the next
        // row goes up to 1. French puts a narrow no-break space, U+202F, before the sign.
        QTest::newRow("0.004") << 0.004 << "0%" << u"0\u202F%"_qs;
        QTest::newRow("0.005") << 0.005 << "1%" << u"1\u202F%"_qs;
        QTest::newRow("1.7") << 1.7 << "100%" << u"100\u202F%"_qs;
        // Shares are held between 0 and 1, and NaN, which ordinary comparisons would let through,
        // must also read as 0.
        QTest::newRow("negative") << -0.3 << "0%" << u"0\u202F%"_qs;
        QTest::newRow("NaN") << kNaN << "0%" << u"0\u202F%"_qs;
        QTest::newRow("0.425") << 0.425 << "43%" << u"43\u202F%"_qs;
    }
    void percentText()
    {
        QFETCH(double, share);
        QFETCH(QString, english);
        QFETCH(QString, french);
        QCOMPARE(monitorPercentText(share, QLocale(QLocale::English)), english);
        QCOMPARE(monitorPercentText(share, QLocale(QLocale::French)), french);
    }

    void temperatureText_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("text");

        QTest::newRow("51.5 °C") << 51.5 << false << u"52°"_qs;
        QTest::newRow("20 °C in Fahrenheit") << 20.0 << true << u"68°"_qs;
        // Rounding -0.4 can yield a negative zero; the text must not show its minus sign.
        QTest::newRow("-0.4 °C") << -0.4 << false << u"0°"_qs;
        QTest::newRow("-2.5 °C") << -2.5 << false << u"-3°"_qs;
        QTest::newRow("thousands are not grouped") << 1234.0 << false << u"1234°"_qs;
        QTest::newRow("NaN is no figure") << kNaN << false << u"—"_qs;
    }
    void temperatureText()
    {
        QFETCH(double, celsius);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, text);
        QCOMPARE(monitorTemperatureText(celsius, fahrenheit), text);
    }

    void memoryRounding_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<quint64>("rounded");
        QTest::addColumn<QString>("english");

        // 500.5 steps of 1,048,576 bytes round to 501, which is 525,336,576 bytes. From a gibibyte
        // up, the next row uses tenths: 1.583 becomes 1.6 GiB, cut to 1,717,986,918 whole bytes.
        QTest::newRow("500.5 MiB") << quint64(524'812'288) << quint64(525'336'576) << "501 MB";
        QTest::newRow("about 1.58 GiB")
            << quint64(1'700'000'000) << quint64(1'717'986'918) << "1.6 GB";
        QTest::newRow("16 GiB") << quint64(17'179'869'184) << quint64(17'179'869'184) << "16 GB";
        QTest::newRow("zero") << quint64(0) << quint64(0) << "Zero KB";
        QTest::newRow("below half a mebibyte") << quint64(400'000) << quint64(0) << "Zero KB";
    }
    void memoryRounding()
    {
        QFETCH(quint64, bytes);
        QFETCH(quint64, rounded);
        QFETCH(QString, english);
        QCOMPARE(monitorMemoryRounded(bytes), rounded);
        QCOMPARE(monitorMemoryText(bytes, QLocale(QLocale::English)), english);
    }

    void diskRounding_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<QString>("english");

        // Rounding to whole gigabytes gives 1000 of them, which must read as 1 TB and not as 1000
        // GB. Disk sizes use powers of ten, unlike the memory figures.
        QTest::newRow("gigabyte step up to a terabyte")
            << qint64(999'999'999'999) << qint64(1'000'000'000'000) << "1 TB";
        QTest::newRow("tenth of a terabyte")
            << qint64(1'234'567'890'123) << qint64(1'200'000'000'000) << "1.2 TB";
        QTest::newRow("megabyte step") << qint64(123'456'789) << qint64(123'000'000) << "123 MB";
        QTest::newRow("gigabytes")
            << qint64(245'107'000'000) << qint64(245'000'000'000) << "245 GB";
        QTest::newRow("zero") << qint64(0) << qint64(0) << "Zero KB";
        QTest::newRow("negative") << qint64(-5) << qint64(0) << "Zero KB";
    }
    void diskRounding()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, rounded);
        QFETCH(QString, english);
        QCOMPARE(monitorDiskRounded(bytes), rounded);
        QCOMPARE(monitorDiskText(bytes, QLocale(QLocale::English)), english);
    }

    void byteCountsInFrench()
    {
        const QLocale french(QLocale::French);
        // The style picks the unit size: 1,717,986,918 bytes are 1.6 units of 1024^3 under Memory,
        // while File divides by powers of 1000.
        QCOMPARE(byteCountText(1'717'986'918, ByteCountStyle::Memory, french), u"1,6 Go"_qs);
        QCOMPARE(byteCountText(1'200'000'000'000, ByteCountStyle::File, french), u"1,2 To"_qs);
        QCOMPARE(byteCountText(0, ByteCountStyle::File, french), u"Zéro Ko"_qs);
        QCOMPARE(byteCountText(512, ByteCountStyle::File, french), u"512 octets"_qs);
    }

    // The label functions take no locale and return French text, so a change of wording must be
    // made here too. An unknown raw core kind gives an empty optional instead of a default.
    void labels()
    {
        QCOMPARE(label(ThermalLevel::Fair), u"Un peu élevée"_qs);
        QCOMPARE(label(MemoryPressure::Critical), u"Pression critique"_qs);
        QCOMPARE(label(BatteryReading::State::PluggedIn), u"Sur secteur"_qs);
        QCOMPARE(monitorSensorCountText(1), u"Un seul capteur"_qs);
        QCOMPARE(monitorSensorCountText(4), u"4 capteurs"_qs);
        QCOMPARE(coreKindFromRaw(u"efficiency"_qs), std::optional(CoreKind::Efficiency));
        QCOMPARE(coreKindFromRaw(u"little"_qs), std::optional<CoreKind>());
    }
};

QTEST_GUILESS_MAIN(TestMonitorReadings)
#include "tst_monitorreadings.moc"
