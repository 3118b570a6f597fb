/*
 * Checks the monitor's readings in three layers: the pure parsers on literal text, the sampler on
 * a temporary tree of /proc and /sys files, and the probe that runs the sampler on a queue. The
 * tree tests first write a small laptop and then change single files, so each one shows which file
 * decides a figure. A manual clock, set again before each test, drives the uptime and the age of
 * held figures. The last test reads the real machine and can therefore check only bounds.
 */
#include "FixtureTree.h"
#include "modules/system/MonitorProbe.h"
#include "modules/system/ProcParsers.h"
#include "platform/Clock.h"

#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

using Kinds = QList<CoreKind>;
using Entries = QList<CoreTopology::Entry>;

namespace {

// The same second as the btime line of kStat below. The two must change together, or the expected
// uptimes no longer hold.
constexpr qint64 kBootTime = 1'700'000'000;

// The first line is the sum over the processors and must not be read as one of them. Its figures
// differ from those of both processors, so a mix-up would show in the ticks.
const QByteArray kStat = "cpu  100 0 100 1000 0 0 0 0 0 0\n"
                         "cpu0 10 1 20 300 5 2 3 4 0 0\n"
                         "cpu1 30 0 40 500 0 0 0 0 0 0\n"
                         "intr 1 2 3\n"
                         "btime 1700000000\n";

// Each figure has its own size, so a wrong field in a sum changes the result that memoryMapping
// expects.
const QByteArray kMeminfo = "MemTotal:       16000000 kB\n"
                            "MemFree:         4000000 kB\n"
                            "Buffers:          100000 kB\n"
                            "Cached:          3000000 kB\n"
                            "SwapCached:            0 kB\n"
                            "AnonPages:       5000000 kB\n"
                            "Shmem:            500000 kB\n"
                            "SUnreclaim:       200000 kB\n"
                            "KernelStack:       20000 kB\n"
                            "PageTables:        80000 kB\n"
                            "SwapTotal:       2000000 kB\n"
                            "SwapFree:        1500000 kB\n"
                            "Zswap:             10000 kB\n"
                            "HugePages_Total:       0\n";

// A laptop: two processors, on AC with a charging battery, a mouse, sensors and a thermal zone.
void writeMachine(const FixtureTree& tree)
{
    tree.write("proc/stat", kStat);
    tree.write("proc/meminfo", kMeminfo);
    tree.write("proc/pressure/memory",
        "some avg10=0.50 avg60=0.20 avg300=0.10 total=1234\n"
        "full avg10=0.00 avg60=0.00 avg300=0.00 total=10\n");
    tree.write("sys/class/power_supply/AC/type", "Mains\n");
    tree.write("sys/class/power_supply/AC/online", "1\n");
    tree.write("sys/class/power_supply/BAT0/type", "Battery\n");
    tree.write("sys/class/power_supply/BAT0/present", "1\n");
    tree.write("sys/class/power_supply/BAT0/status", "Charging\n");
    tree.write("sys/class/power_supply/BAT0/capacity", "64\n");
    // The mouse reports a battery too, but its scope is Device, so its 5 percent must never pass
    // for the machine's charge.
    tree.write("sys/class/power_supply/hidpp_battery_0/type", "Battery\n");
    tree.write("sys/class/power_supply/hidpp_battery_0/scope", "Device\n");
    tree.write("sys/class/power_supply/hidpp_battery_0/capacity", "5\n");
    // Temperatures are in thousandths of a degree: 48000 is 48 degrees.
    tree.write("sys/class/hwmon/hwmon2/name", "coretemp\n");
    tree.write("sys/class/hwmon/hwmon2/temp1_input", "48000\n");
    tree.write("sys/class/thermal/thermal_zone0/temp", "50000\n");
    tree.write("sys/class/thermal/thermal_zone0/trip_point_0_type", "critical\n");
    tree.write("sys/class/thermal/thermal_zone0/trip_point_0_temp", "105000\n");
}

} // namespace

class TestMonitorProbe : public QObject {
    Q_OBJECT

    ManualClock clock;

private slots:
    // Runs before each test function and table row, so time advanced by one does not reach the
    // next. The clock stands one hour after the boot.
    void init() { clock.setWallTime(QDateTime::fromSecsSinceEpoch(kBootTime + 3600, Qt::UTC)); }

    // The pure readers.

    void processorTicks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<CPUTicks>>("ticks");
        QTest::addColumn<std::optional<qint64>>("boot");

        // The ticks are in the order user, system, idle, nice. For cpu0, system is 20 + 2 + 3 + 4
        // = 29 and idle is 300 + 5 = 305.
        QTest::newRow("irq, softirq and steal are system; iowait is idle")
            << kStat << QList<CPUTicks>{{10, 29, 305, 1}, {30, 40, 500, 0}}
            << std::optional(kBootTime);
        // Four counters are enough; the later ones count as zero. Nice comes second in the text
        // but last in the ticks.
        QTest::newRow("an old kernel's short lines")
            << QByteArray("cpu0 1 2 3 4\n") << QList<CPUTicks>{{1, 3, 4, 2}}
            << std::optional<qint64>();
        QTest::newRow("counters above 2^32")
            << QByteArray("cpu0 5000000000 0 0 7 0 0 0 0\n")
            << QList<CPUTicks>{{5'000'000'000ull, 0, 7, 0}} << std::optional<qint64>();
        // cpu0 is complete here and is dropped all the same. A processor is known only by its
        // place in the list, so a partial list could pass one off as another.
        QTest::newRow("a truncated line drops every processor")
            << QByteArray("cpu0 1 2 3 4 5 6 7 8\ncpu1 1 2\n") << QList<CPUTicks>{}
            << std::optional<qint64>();
        // A bad processor line costs the ticks only; the boot time is still read.
        QTest::newRow("garbage in a counter") << QByteArray("cpu0 1 x 3 4 5\nbtime 12\n")
                                              << QList<CPUTicks>{} << std::optional<qint64>(12);
        QTest::newRow("negative counter")
            << QByteArray("cpu0 1 -2 3 4 5\n") << QList<CPUTicks>{} << std::optional<qint64>();
        QTest::newRow("empty") << QByteArray() << QList<CPUTicks>{} << std::optional<qint64>();
    }
    void processorTicks()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<CPUTicks>, ticks);
        QFETCH(std::optional<qint64>, boot);
        const ProcStat stat = parseProcStat(text);
        QCOMPARE(stat.ticks, ticks);
        QCOMPARE(stat.bootTime, boot);
    }

    void memoryMapping()
    {
        const auto fields = parseMeminfo(kMeminfo);
        QVERIFY(fields);
        // The default of 99 comes back, which shows that a line without the kB unit is left out of
        // the fields.
        QCOMPARE(fields->value("HugePages_Total", 99), 99u); // a count, not a size
        const quint64 k = 1024;
        // In thousands of kB: 5500 is AnonPages 5000 plus Shmem 500; 300 is SUnreclaim 200,
        // KernelStack 20 and PageTables 80; 10 is Zswap; 2600 is Cached 3000 plus Buffers 100 less
        // Shmem 500. Shared memory is counted inside Cached, so it is taken out there to avoid
        // counting it twice.
        QCOMPARE(memoryFromMeminfo(*fields),
            std::optional(MemoryUsage{
                16'000'000 * k, 5'500'000 * k, 300'000 * k, 10'000 * k, 2'600'000 * k}));
        // Used swap is the total less the free part: 2000000 - 1500000 = 500000 kB.
        QCOMPARE(swapFromMeminfo(*fields), std::optional(SwapUsage{500'000 * k, 2'000'000 * k}));

        // A line without a colon, a blank line and a line without a name give no field, and no
        // field at all means no result instead of an empty table.
        QVERIFY(!parseMeminfo("garbage\n\n: 12 kB\n"));
        const auto partial = parseMeminfo("MemTotal: 100 kB\nCached: 10 kB\n");
        QVERIFY(!memoryFromMeminfo(*partial)); // no AnonPages
        QVERIFY(!swapFromMeminfo(*partial));
        // A total of zero is refused even with the other fields present.
        QVERIFY(
            !memoryFromMeminfo(*parseMeminfo("MemTotal: 0 kB\nAnonPages: 1 kB\nCached: 1 kB\n")));
        // Free swap above the total reads as nothing used.
        QCOMPARE(swapFromMeminfo(*parseMeminfo("SwapTotal: 10 kB\nSwapFree: 20 kB\n")),
            std::optional(SwapUsage{0, 10 * k}));
    }

    void memoryPressure_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<MemoryPressure>>("pressure");

        // Only the two ten-second averages vary, as the level is decided from them; the rest of
        // the text is filler in the kernel's format.
        const auto psi = [](double some, double full) {
            return QStringLiteral("some avg10=%1 avg60=0.00 avg300=0.00 total=1\nfull avg10=%2 "
                                  "avg60=0.00 avg300=0.00 total=1\n")
                .arg(some, 0, 'f', 2)
                .arg(full, 0, 'f', 2)
                .toLatin1();
        };
        // Both averages lie just below their limits of 10 for "some" and 2 for "full". The next
        // two rows reach one limit each, and a value equal to the limit already counts.
        QTest::newRow("calm") << psi(9.99, 1.99) << std::optional(MemoryPressure::Normal);
        QTest::newRow("some tasks stalled") << psi(10, 0) << std::optional(MemoryPressure::Warning);
        QTest::newRow("all tasks stalled a little")
            << psi(3, 2) << std::optional(MemoryPressure::Warning);
        // A "full" average of 10 is what makes the level critical.
        QTest::newRow("all tasks stalled")
            << psi(40, 10) << std::optional(MemoryPressure::Critical);
        // A missing "full" line counts as no full stall and does not spoil the reading.
        QTest::newRow("no full line") << QByteArray("some avg10=0.10 avg60=0 avg300=0 total=0\n")
                                      << std::optional(MemoryPressure::Normal);
        // Unreadable text gives no level, so it cannot be mistaken for a calm machine.
        QTest::newRow("garbage") << QByteArray("some avg10=lots\n")
                                 << std::optional<MemoryPressure>();
        QTest::newRow("empty") << QByteArray() << std::optional<MemoryPressure>();
    }
    void memoryPressure()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<MemoryPressure>, pressure);
        QCOMPARE(parseMemoryPressure(text), pressure);
    }

    void coreKinds_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<qint32>>("p");
        QTest::addColumn<std::optional<qint32>>("e");
        QTest::addColumn<Kinds>("kinds");

        const auto P = CoreKind::Performance;
        const auto E = CoreKind::Efficiency;
        // Processor 2 is listed before processor 1 on purpose: the result must follow the
        // processor numbers, not the order of the entries.
        const Entries mixed{{0, "P"}, {2, "E"}, {1, "P"}};
        QTest::newRow("in processor order")
            << mixed << 3 << std::optional<qint32>(2) << std::optional<qint32>(1) << Kinds{P, P, E};
        // Both counts agree with the entries here, so only the check for a repeated number can
        // catch that processor 1 has no entry.
        QTest::newRow("a processor twice")
            << Entries{{0, "P"}, {0, "E"}} << 2 << std::optional<qint32>(1)
            << std::optional<qint32>(1) << Kinds{};
        // The entries name two performance cores where the system counts one. A disagreement gives
        // no kinds at all instead of a guess.
        QTest::newRow("performance count disagrees")
            << mixed << 3 << std::optional<qint32>(1) << std::optional<qint32>(1) << Kinds{};
        // Without both counts the entries cannot be confirmed, so they are not used.
        QTest::newRow("no counts")
            << mixed << 3 << std::optional<qint32>() << std::optional<qint32>(1) << Kinds{};
        QTest::newRow("out of range")
            << Entries{{0, "P"}, {5, "E"}} << 2 << std::optional<qint32>(1)
            << std::optional<qint32>(1) << Kinds{};
        QTest::newRow("another cluster")
            << Entries{{0, "P"}, {1, "X"}} << 2 << std::optional<qint32>(1)
            << std::optional<qint32>(1) << Kinds{};
        // Three entries cannot cover four processors, even though the counts per kind agree with
        // them.
        QTest::newRow("fewer entries than processors")
            << mixed << 4 << std::optional<qint32>(2) << std::optional<qint32>(1) << Kinds{};
        QTest::newRow("no processors")
            << Entries{} << 0 << std::optional<qint32>(0) << std::optional<qint32>(0) << Kinds{};
    }
    void coreKinds()
    {
        QFETCH(Entries, entries);
        QFETCH(int, count);
        QFETCH(std::optional<qint32>, p);
        QFETCH(std::optional<qint32>, e);
        QFETCH(Kinds, kinds);
        QCOMPARE(CoreTopology::kinds(entries, count, p, e), kinds);
    }

    void processorLists()
    {
        // Ranges include both ends, so 0-3 gives four processors, and the line end is ignored.
        QCOMPARE(parseCpuList("0-3,8,10-11\n"), std::optional(QList<int>{0, 1, 2, 3, 8, 10, 11}));
        // An empty list is a valid answer and differs from text that cannot be read, which gives
        // no value.
        QCOMPARE(parseCpuList("\n"), std::optional(QList<int>{}));
        // A range that runs backwards makes the text unreadable; it is not taken as an empty
        // range.
        QCOMPARE(parseCpuList("3-1"), std::optional<QList<int>>());
        QCOMPARE(parseCpuList("a-b"), std::optional<QList<int>>());
        QCOMPARE(parseCpuList("0-2-4"), std::optional<QList<int>>());
    }

    void thermalLevels_data()
    {
        QTest::addColumn<QList<ThermalZone>>("zones");
        QTest::addColumn<ThermalLevel>("level");

        // In thousandths of a degree, from the mildest trip to the gravest.
        const QList<std::pair<QByteArray, qint64>> trips{
            {"active", 50'000}, {"passive", 85'000}, {"hot", 95'000}, {"critical", 105'000}};
        QTest::newRow("no zone") << QList<ThermalZone>{} << ThermalLevel::Nominal;
        // At 60 degrees the active trip of 50 is passed, yet the level stays nominal.
        QTest::newRow("an active trip is only a fan stage")
            << QList<ThermalZone>{{60'000, trips}} << ThermalLevel::Nominal;
        // Exactly 85 degrees: reaching a trip is enough.
        QTest::newRow("passive") << QList<ThermalZone>{{85'000, trips}} << ThermalLevel::Fair;
        QTest::newRow("hot") << QList<ThermalZone>{{96'000, trips}} << ThermalLevel::Serious;
        QTest::newRow("critical") << QList<ThermalZone>{{105'000, trips}} << ThermalLevel::Critical;
        // The second zone, at 90 degrees, is past passive at 85 but short of hot at 95. The cool
        // first zone does not lower the result.
        QTest::newRow("the hottest zone counts")
            << QList<ThermalZone>{{40'000, trips}, {90'000, trips}} << ThermalLevel::Fair;
        // A zone at 40 degrees is above both of these trips, so taking them at their word would
        // report a critical state. Trips at or below zero are passed over.
        QTest::newRow("unset trips say nothing")
            << QList<ThermalZone>{{40'000, {{"critical", 0}, {"hot", -273'200}}}}
            << ThermalLevel::Nominal;
    }
    void thermalLevels()
    {
        QFETCH(QList<ThermalZone>, zones);
        QFETCH(ThermalLevel, level);
        QCOMPARE(thermalLevel(zones), level);
    }

    // The sampler on fixture trees.

    void aFullSample()
    {
        FixtureTree tree;
        writeMachine(tree);
        // The numbers are crossed: processor 1 is the performance core and processor 0 the
        // efficiency core. The kinds must therefore come out in processor order, not with one
        // group first.
        tree.write("sys/devices/cpu_core/cpus", "1\n");
        tree.write("sys/devices/cpu_atom/cpus", "0\n");
        // With this transport there is no controller to ask, so the fan list stays empty.
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        const MonitorReading reading = sampler.sample();
        QCOMPARE(reading.date, clock.wallNow());
        QCOMPARE(reading.ticks.size(), 2);
        QCOMPARE(reading.coreKinds, (Kinds{CoreKind::Efficiency, CoreKind::Performance}));
        QCOMPARE(reading.memory->total, 16'000'000ull * 1024);
        QCOMPARE(reading.swap->used, 500'000ull * 1024);
        // The averages in the tree, 0.50 and 0.00, are far below the limits.
        QCOMPARE(reading.pressure, std::optional(MemoryPressure::Normal));
        // One sensor at 48 degrees gives 48 for both temperatures and a count of one. The thermal
        // zone at 50 is not among the sensors.
        QCOMPARE(reading.sensors, std::optional(SensorSummary{48, 48, 1}));
        QCOMPARE(reading.thermal, ThermalLevel::Nominal);
        QCOMPARE(reading.fans, QList<double>());
        QCOMPARE(
            reading.battery, std::optional(BatteryReading{64, BatteryReading::State::Charging}));
        // The tree holds no figures for the disk, so only their bounds can be checked.
        QVERIFY(
            reading.disk && reading.disk->total > 0 && reading.disk->free <= reading.disk->total);
        // The clock stands 3600 seconds after the btime in the tree.
        QCOMPARE(reading.uptime, std::optional(3600.0));
    }

    void plainProcessorsAndAbsentFigures()
    {
        FixtureTree tree;
        // The boot lies 9999 seconds after kBootTime and the clock only 3600, so the plain
        // difference would be -6399. The uptime is held at zero.
        tree.write("proc/stat", "cpu0 1 2 3 4\nbtime 1700009999\n"); // a boot in the future
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        const MonitorReading reading = sampler.sample();
        QCOMPARE(reading.ticks.size(), 1);
        QVERIFY(reading.coreKinds.isEmpty());
        // A file that is absent leaves its own figure empty and does not fail the sample.
        QVERIFY(!reading.memory && !reading.swap && !reading.pressure && !reading.sensors
            && !reading.battery);
        QCOMPARE(reading.thermal, ThermalLevel::Nominal);
        QCOMPARE(reading.uptime, std::optional(0.0));

        // The kinds are read once: a layout appearing later changes nothing.
        tree.write("sys/devices/cpu_core/cpus", "0\n");
        tree.write("sys/devices/cpu_atom/cpus", "1\n");
        QVERIFY(sampler.sample().coreKinds.isEmpty());
    }

    // The other side of reading the kinds once: a sample without ticks has no processor count to
    // check the layout against, so it must not settle the question. The first sample with ticks
    // does.
    void kindsWaitForTicks()
    {
        FixtureTree tree;
        tree.write("sys/devices/cpu_core/cpus", "0\n");
        tree.write("sys/devices/cpu_atom/cpus", "1\n");
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        const MonitorReading blind = sampler.sample();
        // With no btime line the uptime is absent, which differs from the zero given for a boot in
        // the future.
        QVERIFY(blind.ticks.isEmpty() && blind.coreKinds.isEmpty() && !blind.uptime);
        tree.write("proc/stat", "cpu0 1 2 3 4\ncpu1 1 2 3 4\n");
        QCOMPARE(sampler.sample().coreKinds, (Kinds{CoreKind::Performance, CoreKind::Efficiency}));
    }

    void batteries_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("online");
        QTest::addColumn<bool>("withCapacity");
        QTest::addColumn<std::optional<BatteryReading>>("reading");

        using State = BatteryReading::State;
        QTest::newRow("charging") << QByteArray("Charging") << QByteArray("1") << true
                                  << std::optional(BatteryReading{64, State::Charging});
        QTest::newRow("full on AC") << QByteArray("Full") << QByteArray("1") << true
                                    << std::optional(BatteryReading{64, State::Charged});
        // On AC at 64 percent without charging is reported as plugged in; only the status "Full"
        // gives charged.
        QTest::newRow("held below full on AC")
            << QByteArray("Not charging") << QByteArray("1") << true
            << std::optional(BatteryReading{64, State::PluggedIn});
        QTest::newRow("on battery") << QByteArray("Discharging") << QByteArray("0") << true
                                    << std::optional(BatteryReading{64, State::OnBattery});
        // The percent comes from the energy files: 30000000 of 40000000 is 75.
        QTest::newRow("energy counters without a percent")
            << QByteArray("Discharging") << QByteArray("0") << false
            << std::optional(BatteryReading{75, State::OnBattery});
    }
    void batteries()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, online);
        QFETCH(bool, withCapacity);
        QFETCH(std::optional<BatteryReading>, reading);
        FixtureTree tree;
        writeMachine(tree);
        // These values have no line end, unlike those of writeMachine, so both forms are read.
        tree.write("sys/class/power_supply/BAT0/status", status);
        tree.write("sys/class/power_supply/AC/online", online);
        if (!withCapacity) {
            // The capacity file has to go, or its 64 would still be there to read.
            tree.remove("sys/class/power_supply/BAT0/capacity");
            tree.write("sys/class/power_supply/BAT0/energy_now", "30000000\n");
            tree.write("sys/class/power_supply/BAT0/energy_full", "40000000\n");
        }
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        QCOMPARE(sampler.readBattery(), reading);
    }

    void batteriesThatAreNotTheMachines()
    {
        FixtureTree tree;
        writeMachine(tree);
        tree.remove("sys/class/power_supply/BAT0");
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        QCOMPARE(sampler.readBattery(), std::optional<BatteryReading>()); // only the mouse is left
        tree.write("sys/class/power_supply/BAT1/type", "Battery\n");
        // The type and the capacity look right, but a battery that is not present must not be
        // reported.
        tree.write("sys/class/power_supply/BAT1/present", "0\n");
        tree.write("sys/class/power_supply/BAT1/capacity", "50\n");
        QCOMPARE(sampler.readBattery(), std::optional<BatteryReading>());
    }

    // The battery is read at 0 s, again after the suspend at 3 s, and next at 13 s. At 12 s only
    // nine seconds have passed since the last read, so the old 65 still stands.
    void slowFiguresAtMostEveryTenSeconds()
    {
        FixtureTree tree;
        writeMachine(tree);
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        QCOMPARE(sampler.sample().battery->percent, 64);
        tree.write("sys/class/power_supply/BAT0/capacity", "65\n");
        clock.advance(3s);
        QCOMPARE(sampler.sample().battery->percent, 64);
        // A suspend drops the held figures, so the first sample after a pause is fresh whatever
        // their age.
        sampler.suspend();
        QCOMPARE(sampler.sample().battery->percent, 65);
        tree.write("sys/class/power_supply/BAT0/capacity", "66\n");
        clock.advance(9s);
        QCOMPARE(sampler.sample().battery->percent, 65);
        // Ten seconds exactly are enough for a new read.
        clock.advance(1s);
        QCOMPARE(sampler.sample().battery->percent, 66);
        // A battery that goes away is absent from the next slow read on.
        tree.remove("sys/class/power_supply/BAT0");
        clock.advance(10s);
        QVERIFY(!sampler.sample().battery);
    }

    // Zone 1, at 97 degrees, is past hot at 95 but short of critical at 100, and it outweighs the
    // cooler zone 0.
    void thermalStateFromZones()
    {
        FixtureTree tree;
        writeMachine(tree);
        tree.write("sys/class/thermal/thermal_zone1/temp", "97000\n");
        tree.write("sys/class/thermal/thermal_zone1/trip_point_0_type", "hot\n");
        tree.write("sys/class/thermal/thermal_zone1/trip_point_0_temp", "95000\n");
        tree.write("sys/class/thermal/thermal_zone1/trip_point_1_type", "critical\n");
        tree.write("sys/class/thermal/thermal_zone1/trip_point_1_temp", "100000\n");
        // Cooling devices share the folder with the zones and have no temperature; they must not
        // disturb the reading.
        tree.write("sys/class/thermal/cooling_device0/type", "Processor\n");
        MonitorSampler sampler(tree.root(), clock, std::make_unique<UnavailableSmcTransport>());
        QCOMPARE(sampler.readThermal(), ThermalLevel::Serious);
    }

    // The probe on its queue.

    void samplesAndSuspendsInOrderOnTheQueue()
    {
        FixtureTree tree;
        writeMachine(tree);
        MonitorProbe probe(tree.root(), clock);
        const MonitorReading first = QCoro::waitFor(probe.sample());
        QCOMPARE(first.battery->percent, 64);
        tree.write("sys/class/power_supply/BAT0/capacity", "70\n");
        // The suspend is queued before the sample, so the sample reads the battery again.
        auto suspending = probe.suspend();
        const MonitorReading second = QCoro::waitFor(probe.sample());
        QCoro::waitFor(suspending);
        QCOMPARE(second.battery->percent, 70);
    }

    // This machine: a container may have no sensors or battery, but it has processors, memory and
    // a root volume.
    void liveMachine()
    {
        // The real boot time needs the real time of day; the manual clock stands at a fixed moment
        // and would give a wrong uptime.
        SystemClock system;
        MonitorProbe probe(QStringLiteral("/"), system);
        const MonitorReading reading = QCoro::waitFor(probe.sample());
        QVERIFY(!reading.ticks.isEmpty());
        QVERIFY(reading.memory && reading.memory->total > 0);
        // The three parts are derived from separate counters, so their sum is checked against the
        // total.
        QVERIFY(reading.memory->app + reading.memory->wired + reading.memory->compressed
            <= reading.memory->total);
        QVERIFY(reading.disk && reading.disk->total > 0);
        QVERIFY(reading.uptime && *reading.uptime > 0);
        // Either no kinds are known or there is one for each processor; a partial list would be an
        // error.
        QVERIFY(reading.coreKinds.isEmpty() || reading.coreKinds.size() == reading.ticks.size());
    }
};

// No window is needed, so the test runs without a display; the application object still provides
// the event loop that waiting for a coroutine relies on.
QTEST_GUILESS_MAIN(TestMonitorProbe)
#include "tst_monitorprobe.moc"
