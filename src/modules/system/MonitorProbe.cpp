/*
 * Takes readings of the machine from the /proc and /sys files under a root folder. MonitorSampler
 * does the blocking reads and holds what lasts between them: the core kinds, the thermometer and
 * the latest battery and disk figures. MonitorProbe posts each sample or suspend to one serial
 * queue, so the sampler's state is used by one job at a time and needs no lock, and a promise
 * carries the result back to the awaiting coroutine. A source that cannot be read leaves its part
 * of the reading empty and does not stop the rest.
 */
#include "modules/system/MonitorProbe.h"

#include "modules/system/ProcParsers.h"
#include "modules/system/SysFiles.h"
#include "platform/Clock.h"
#include "platform/SerialQueue.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <sys/statvfs.h>

namespace zarn {

namespace {

QString processorBrand(const QString& root)
{
    const std::optional<QByteArray> cpuinfo
        = readSysFile(root + QStringLiteral("/proc/cpuinfo"), 16 * 1024);
    if (!cpuinfo)
        return {};
    // The line is repeated for each logical processor, so the first is enough: "model name :
    // Example CPU" gives "Example CPU". Processors without such a line give an empty brand.
    for (const QByteArray& line : cpuinfo->split('\n'))
        if (line.startsWith("model name")) {
            const qsizetype colon = line.indexOf(':');
            return colon < 0 ? QString() : QString::fromUtf8(line.mid(colon + 1).trimmed());
        }
    return {};
}

QByteArray attribute(const QDir& folder, const char* name)
{
    // The kernel ends these values with a newline, which would defeat comparisons such as the one
    // with "Mains". A missing file reads as empty and so matches none of them.
    return readSysFile(folder.filePath(QLatin1String(name)), 256).value_or(QByteArray()).trimmed();
}

std::optional<qint64> integerAttribute(const QDir& folder, const char* name)
{
    return readSysInteger(folder.filePath(QLatin1String(name)));
}

// A power_supply battery as the power-source description the battery reading reads: the kernel's
// "capacity" percent out of 100 (else energy or charge now out of full), "status" for charging and
// full, "present", and the mains state.
QVariantMap batteryDescription(const QDir& supply, bool onAC)
{
    QVariantMap description{{QStringLiteral("Type"), QStringLiteral("InternalBattery")},
        {QStringLiteral("Power Source State"),
            onAC ? QStringLiteral("AC Power") : QStringLiteral("Battery Power")}};
    if (const std::optional<qint64> present = integerAttribute(supply, "present"))
        description.insert(QStringLiteral("Is Present"), *present != 0);
    if (const std::optional<qint64> capacity = integerAttribute(supply, "capacity")) {
        description.insert(QStringLiteral("Current Capacity"), *capacity);
        description.insert(QStringLiteral("Max Capacity"), qint64(100));
    } else {
        for (const auto& [now, full] :
            {std::pair{"energy_now", "energy_full"}, std::pair{"charge_now", "charge_full"}}) {
            const std::optional<qint64> current = integerAttribute(supply, now);
            const std::optional<qint64> maximum = integerAttribute(supply, full);
            // Both values must come from the same pair, since energy and charge are in different
            // units. The first complete pair wins.
            if (current && maximum) {
                description.insert(QStringLiteral("Current Capacity"), *current);
                description.insert(QStringLiteral("Max Capacity"), *maximum);
                break;
            }
        }
    }
    const QByteArray status = attribute(supply, "status");
    // Both flags can be false on mains power, as when the kernel reports "Not charging".
    description.insert(QStringLiteral("Is Charging"), status == "Charging");
    description.insert(QStringLiteral("Is Charged"), status == "Full");
    return description;
}

} // namespace

// The thermometer's arguments read m_root, as the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so m_root has to stay declared ahead of
// m_thermometer.
MonitorSampler::MonitorSampler(
    QString root, const Clock& clock, std::unique_ptr<SmcTransport> transport)
    : m_root(std::move(root))
    , m_clock(clock)
    ,
    // Linux offers no controller interface on any processor, so the key discovery that matters is
    // the one of processors with named sensor keys.
    m_thermometer(false, processorBrand(m_root), HwmonSensors(m_root), std::move(transport))
{
}

MonitorReading MonitorSampler::sample()
{
    MonitorReading reading;
    // One wall-clock time serves the whole reading: its date, the age of the slow values and the
    // uptime.
    reading.date = m_clock.wallNow();

    const ProcStat stat
        = parseProcStat(readSysFile(path("/proc/stat"), 1024 * 1024).value_or(QByteArray()));
    reading.ticks = stat.ticks;

    // The kinds are settled once, at the first sample with ticks, because the number of cores
    // comes from them. A processor without two kinds stores an empty list, which also counts as
    // settled and is not tried again.
    if (!m_coreKinds && !reading.ticks.isEmpty())
        m_coreKinds = readCoreKinds(int(reading.ticks.size())).value_or(QList<CoreKind>{});

    // Battery and disk are read again on the first sample, after a suspend, once the interval has
    // passed, or when the clock was set back. Without the last test, a clock moved back one hour
    // would freeze both figures for that hour and the interval on top.
    if (!m_slowRead.isValid() || m_slowRead.secsTo(reading.date) >= kSlowReadSeconds
        || m_slowRead > reading.date) {
        // Noted before the reads, so a battery or disk that gives nothing also waits for the next
        // interval.
        m_slowRead = reading.date;
        m_battery = readBattery();
        m_disk = readDisk();
    }

    // Memory and swap come from one read of the file and so describe the same moment.
    if (const auto meminfo
        = parseMeminfo(readSysFile(path("/proc/meminfo")).value_or(QByteArray()))) {
        reading.memory = memoryFromMeminfo(*meminfo);
        reading.swap = swapFromMeminfo(*meminfo);
    }
    if (const std::optional<QByteArray> pressure = readSysFile(path("/proc/pressure/memory")))
        reading.pressure = parseMemoryPressure(*pressure);

    reading.sensors = m_thermometer.summary();
    reading.thermal = readThermal();
    reading.coreKinds = m_coreKinds.value_or(QList<CoreKind>{});
    reading.fans = m_thermometer.fanSpeeds();
    reading.battery = m_battery;
    reading.disk = m_disk;

    // Uptime is the wall clock less the boot time: with a boot at 1000 and a date of 1100.5
    // seconds it is 100.5. A clock set before the boot would make it negative, hence the floor at
    // zero.
    if (stat.bootTime && *stat.bootTime > 0) {
        const double since
            = double(reading.date.toMSecsSinceEpoch()) / 1000.0 - double(*stat.bootTime);
        reading.uptime = std::max(0.0, since);
    }
    return reading;
}

// Clearing the date makes the next sample read battery and disk at once. The core kinds are kept,
// as they are not expected to change.
void MonitorSampler::suspend()
{
    m_thermometer.reset();
    m_slowRead = QDateTime();
}

std::optional<QList<CoreKind>> MonitorSampler::readCoreKinds(int count) const
{
    // Hybrid processors list their two kinds of cores as two processor-event sources.
    const std::optional<QByteArray> performance = readSysFile(path("/sys/devices/cpu_core/cpus"));
    const std::optional<QByteArray> efficiency = readSysFile(path("/sys/devices/cpu_atom/cpus"));
    // Both lists must exist, parse and hold a core. Otherwise the kinds are unknown, and sample()
    // reports an empty list.
    if (!performance || !efficiency)
        return std::nullopt;
    const std::optional<QList<int>> pCpus = parseCpuList(*performance);
    const std::optional<QList<int>> eCpus = parseCpuList(*efficiency);
    if (!pCpus || !eCpus || pCpus->isEmpty() || eCpus->isEmpty())
        return std::nullopt;
    QList<CoreTopology::Entry> entries;
    for (int cpu : *pCpus)
        entries.append({cpu, QStringLiteral("P")});
    for (int cpu : *eCpus)
        entries.append({cpu, QStringLiteral("E")});
    // The performance cores were added first whatever their numbers, so with efficiency cores 0-3
    // and performance cores 4-7 the entries would be out of processor order.
    std::sort(
        entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.cpu < b.cpu; });
    return CoreTopology::kinds(entries, count, qint32(pCpus->size()), qint32(eCpus->size()));
}

// Works in two passes, because the mains state goes into every battery's description and a charger
// may be listed after the battery. The first battery in name order that gives a reading is
// returned.
std::optional<BatteryReading> MonitorSampler::readBattery() const
{
    const QDir supplies(path("/sys/class/power_supply"));
    const QStringList names
        = supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    bool onAC = false;
    QList<QDir> batteries;
    for (const QString& name : names) {
        const QDir supply(supplies.filePath(name));
        const QByteArray type = attribute(supply, "type");
        // One supply online is enough to count as mains power, and a later one that is offline
        // does not undo it.
        if (type == "Mains" || type == "USB")
            onAC = onAC || integerAttribute(supply, "online").value_or(0) == 1;
        // A "Device" scope is a peripheral's battery (a mouse, a headset), not the machine's.
        else if (type == "Battery" && attribute(supply, "scope") != "Device")
            batteries.append(supply);
    }
    for (const QDir& battery : std::as_const(batteries))
        if (std::optional<BatteryReading> reading
            = BatteryReading::fromDescription(batteryDescription(battery, onAC)))
            return reading;
    return std::nullopt;
}

// Measures the volume that holds the root. f_bavail is the space open to ordinary users, without
// the blocks reserved for root, and block counts are in units of f_frsize: 1000 blocks of 4096
// bytes make 4096000.
std::optional<DiskUsage> MonitorSampler::readDisk() const
{
    struct statvfs volume { };
    if (::statvfs(QFile::encodeName(m_root).constData(), &volume) != 0)
        return std::nullopt;
    qint64 free = 0;
    qint64 total = 0;
    // A product too large for 64 bits or an empty volume gives no reading, so the total is always
    // positive for whoever divides by it.
    if (__builtin_mul_overflow(qint64(volume.f_bavail), qint64(volume.f_frsize), &free)
        || __builtin_mul_overflow(qint64(volume.f_blocks), qint64(volume.f_frsize), &total)
        || total <= 0)
        return std::nullopt;
    return DiskUsage{std::max<qint64>(free, 0), total};
}

ThermalLevel MonitorSampler::readThermal() const
{
    const QDir thermal(path("/sys/class/thermal"));
    QList<ThermalZone> zones;
    for (const QString& name : thermal.entryList({QStringLiteral("thermal_zone*")},
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QDir folder(thermal.filePath(name));
        // A zone whose temperature cannot be read is left out, trip points included.
        const std::optional<qint64> temperature = integerAttribute(folder, "temp");
        if (!temperature)
            continue;
        ThermalZone zone{*temperature, {}};
        for (int trip = 0;; ++trip) {
            const QString prefix = QStringLiteral("trip_point_%1_").arg(trip);
            const std::optional<QByteArray> type
                = readSysFile(folder.filePath(prefix + QStringLiteral("type")), 64);
            // Trip points are numbered from 0 without a count, so the first missing type ends the
            // list. A trip with a type but no readable temperature is skipped and the numbering
            // goes on.
            if (!type)
                break;
            if (const std::optional<qint64> at
                = readSysInteger(folder.filePath(prefix + QStringLiteral("temp"))))
                zone.trips.append({type->trimmed(), *at});
        }
        zones.append(zone);
    }
    return thermalLevel(zones);
}

MonitorProbe::MonitorProbe(
    QString root, const Clock& clock, std::unique_ptr<SmcTransport> transport)
    : m_sampler(std::make_shared<MonitorSampler>(std::move(root), clock, std::move(transport)))
{
}

// The queue runs what is still queued before it ends; the sampler lives as long as that work.
MonitorProbe::~MonitorProbe() = default;

// The queue's thread starts with the first sample: a monitor nobody opens costs no thread.
SerialQueue& MonitorProbe::queue()
{
    // The check takes no lock, so sample() and suspend() are to be called from one thread.
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QStringLiteral("zarnplus.monitor.probe"));
    return *m_queue;
}

QCoro::Task<MonitorReading> MonitorProbe::sample()
{
    auto promise = std::make_shared<QPromise<MonitorReading>>();
    QFuture<MonitorReading> future = promise->future();
    promise->start();
    // The job holds its own shares of the promise and the sampler, so it can still finish after
    // the probe has let go of them. Only the sampler's work runs on the queue; the coroutine waits
    // on the future.
    queue().post([promise, sampler = m_sampler] {
        promise->addResult(sampler->sample());
        promise->finish();
    });
    co_return co_await future;
}

QCoro::Task<> MonitorProbe::suspend()
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    // Queued behind the samples already posted, so a sample in progress is never reset halfway,
    // and the await ends once the reset is done.
    queue().post([promise, sampler = m_sampler] {
        sampler->suspend();
        promise->finish();
    });
    co_await future;
}

} // namespace zarn
