/*
 * Gathers processor temperatures and fan speeds from two sources: the kernel's hwmon files and the
 * system management controller. Temperatures try hwmon first and turn to the controller when that
 * gives no summary; fan speeds do the reverse and use hwmon only when the controller does not
 * open. Controller keys are discovered on first need and then reused, in a settled or a
 * provisional slot depending on whether the discovery was conclusive. A reset releases both
 * sources, and the next reading opens or scans them again as needed.
 */
#include "modules/system/ProcessorThermometer.h"

#include "modules/system/SysFiles.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// "temp12_input" → 12, so that temp10 follows temp9.
int inputNumber(const QString& name, int prefixLength)
{
    // The digits lie between the prefix and the underscore: for "temp12_input" with prefix length
    // 4, the underscore is at 6 and two characters are taken. Text that is not a number counts as
    // 0.
    return name.mid(prefixLength, name.indexOf(QLatin1Char('_')) - prefixLength).toInt();
}

QStringList inputs(const QDir& chip, const QString& prefix)
{
    QStringList names
        = chip.entryList({prefix + QStringLiteral("*_input")}, QDir::Files | QDir::System);
    const int length = int(prefix.size());
    std::sort(names.begin(), names.end(), [length](const QString& a, const QString& b) {
        return inputNumber(a, length) < inputNumber(b, length);
    });
    QStringList paths;
    for (const QString& name : std::as_const(names))
        paths.append(chip.filePath(name));
    return paths;
}

bool isFanSpeed(double rpm)
{
    // Zero is kept, as a fan may stand still; 20,000 itself is already out, and so are NaN and the
    // infinities.
    return std::isfinite(rpm) && rpm >= 0 && rpm < 20'000;
}

} // namespace

const QStringList& HwmonSensors::processorChips()
{
    static const QStringList chips{QStringLiteral("coretemp"), QStringLiteral("k10temp"),
        QStringLiteral("zenpower"), QStringLiteral("cpu_thermal")};
    return chips;
}

HwmonSensors::HwmonSensors(QString root)
    : m_root(std::move(root))
{
}

bool HwmonSensors::prepare()
{
    if (m_enumerated)
        return !m_sensors.isEmpty();
    // Set before the scan, so that finding nothing is remembered too and the folder is not listed
    // again until `teardown`.
    m_enumerated = true;
    const QDir hwmon(m_root + QStringLiteral("/sys/class/hwmon"));
    const QStringList chips
        = hwmon.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    bool anyProcessorChip = false;
    for (const QString& entry : chips) {
        const QDir chip(hwmon.filePath(entry));
        const std::optional<QByteArray> name = readSysFile(chip.filePath(QStringLiteral("name")));
        if (!name || !processorChips().contains(QString::fromUtf8(name->trimmed())))
            continue;
        anyProcessorChip = true;
        m_sensors += inputs(chip, QStringLiteral("temp"));
    }
    // An empty folder proves nothing, so the flag stays unset and a scan after the next `teardown`
    // may still find a chip.
    if (!chips.isEmpty() && !anyProcessorChip) {
        // Chips without a processor among them: this machine's processor has no sensor here.
        m_hasNoProcessorSensor = true;
        // Clears the enumeration but not the flag just set, which makes `temperatures` return at
        // once from now on.
        teardown();
    }
    return !m_sensors.isEmpty();
}

std::optional<QList<double>> HwmonSensors::temperatures()
{
    if (m_hasNoProcessorSensor || !prepare())
        return std::nullopt;
    QList<double> values;
    // The files hold millidegrees: 45500 becomes 45.5. An unreadable sensor is skipped, so
    // positions in the result need not match those in `m_sensors`.
    for (const QString& path : std::as_const(m_sensors))
        if (const std::optional<qint64> milli = readSysInteger(path))
            values.append(double(*milli) / 1000.0);
    if (values.isEmpty())
        return std::nullopt;
    return values;
}

// Lists the chips afresh on each call and takes every chip, not just the processor's, so it needs
// neither `prepare` nor its remembered paths. Values are returned as read; the range check is left
// to the caller.
QList<double> HwmonSensors::fanSpeeds() const
{
    QList<double> speeds;
    const QDir hwmon(m_root + QStringLiteral("/sys/class/hwmon"));
    for (const QString& entry :
        hwmon.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        for (const QString& path : inputs(QDir(hwmon.filePath(entry)), QStringLiteral("fan")))
            if (const std::optional<qint64> rpm = readSysInteger(path))
                speeds.append(double(*rpm));
    return speeds;
}

void HwmonSensors::teardown()
{
    m_sensors.clear();
    m_enumerated = false;
}

ProcessorThermometer::ProcessorThermometer(bool isAppleSilicon, QString brand, HwmonSensors sensors,
    std::unique_ptr<SmcTransport> transport)
    : m_sensors(std::move(sensors))
    , m_smc(std::move(transport))
    , m_isAppleSilicon(isAppleSilicon)
    , m_brand(std::move(brand))
{
}

// Files the keys under the slot that matches how conclusive the discovery was. An empty list is
// stored as well and counts as known, which spares a new discovery. The returned reference points
// into `memory`, so it holds only until that slot is reset or replaced.
const QList<SmcConnection::Key>& ProcessorThermometer::remembered(
    KeyMemory& memory, const SmcConnection::Listing& found)
{
    std::optional<QList<SmcConnection::Key>>& slot
        = found.settled ? memory.settled : memory.provisional;
    slot = found.keys;
    return *slot;
}

std::optional<SensorSummary> ProcessorThermometer::summary()
{
    if (const std::optional<QList<double>> temperatures = m_sensors.temperatures())
        if (std::optional<SensorSummary> summary = SensorSummary::fromTemperatures(*temperatures))
            return summary;
    if (!m_smc.open())
        return std::nullopt;
    // Settled keys win over provisional ones, and discovery runs only when both slots are empty.
    // Provisional keys are thus reused until `reset`, even if they were found incomplete.
    const QList<SmcConnection::Key>& keys = m_processorKeys.settled ? *m_processorKeys.settled
        : m_processorKeys.provisional                               ? *m_processorKeys.provisional
                                      : remembered(m_processorKeys, discoverProcessorKeys());
    QList<double> values;
    for (const SmcConnection::Key& key : keys)
        if (const std::optional<double> value = m_smc.read(key))
            values.append(*value);
    return SensorSummary::fromTemperatures(values);
}

// Returns the keys to read for temperatures, by two routes: on Apple silicon a prefix search of
// the key index, elsewhere fixed names tried group by group. Needs an open controller, since each
// lookup fails while it is closed and the result would be empty and unsettled.
SmcConnection::Listing ProcessorThermometer::discoverProcessorKeys()
{
    if (m_isAppleSilicon) {
        const SmcConnection::Listing efficiency = m_smc.keys("Te", QStringLiteral("flt "), 96);
        const SmcConnection::Listing performance = m_smc.keys("Tp", QStringLiteral("flt "), 96);
        SmcConnection::Listing result{
            efficiency.keys + performance.keys, efficiency.settled && performance.settled};
        // The trailing space admits "Apple M3 Pro" but keeps out a longer number such as "Apple
        // M30".
        if (m_brand == QLatin1String("Apple M3")
            || m_brand.startsWith(QLatin1String("Apple M3 "))) {
            static const char* const extra[] = {"Tf04", "Tf09", "Tf0A", "Tf0B", "Tf0D", "Tf0E",
                "Tf44", "Tf49", "Tf4A", "Tf4B", "Tf4D", "Tf4E"};
            for (const char* name : extra) {
                const auto key = m_smc.keyInfo(fourCharCode(name));
                // A key that is absent or of another type is a definite answer and is just left
                // out; only a failed call makes the whole listing provisional.
                if (key && key->type == QLatin1String("flt "))
                    result.keys.append(*key);
                else if (!key && key.error() == SmcConnection::Failure::Failed)
                    result.settled = false;
            }
        }
        return result;
    }

    // Groups in order of preference. The first holds sixteen names, "TC0C" to "TCFC"; digit 10
    // gives "a", upper-cased to "TCAC".
    static const QList<QList<QByteArray>> groups = [] {
        QList<QByteArray> first;
        for (int digit = 0; digit < 16; ++digit)
            first.append(QByteArray("TC") + QByteArray::number(digit, 16).toUpper() + "C");
        return QList<QList<QByteArray>>{first, {"TC0D", "TC0E", "TC0F", "TCXC"}, {"TC0P", "TC0H"}};
    }();
    bool settled = true;
    for (const QList<QByteArray>& group : groups) {
        QList<SmcConnection::Key> collected;
        for (const QByteArray& name : group) {
            const auto key = m_smc.keyInfo(fourCharCode(name.left(4)));
            if (key)
                collected.append(*key);
            else if (key.error() == SmcConnection::Failure::Failed)
                settled = false;
        }
        if (collected.isEmpty())
            continue;
        // One plausible reading, above 5 and below 130, is enough to choose the group, and all its
        // keys are returned, including those that read nothing now. `settled` carries over from
        // earlier groups, so a fallback chosen after a failure or an implausible group stays
        // provisional and the preferred group is tried again after a reset.
        for (const SmcConnection::Key& key : std::as_const(collected)) {
            const std::optional<double> value = m_smc.read(key);
            if (value && std::isfinite(*value) && *value > 5 && *value < 130)
                return {collected, settled};
        }
        // Keys that read nothing sensible yet (a sensor not ready): worth asking again later.
        settled = false;
    }
    return {{}, settled};
}

SmcConnection::Listing ProcessorThermometer::discoverFanKeys()
{
    const auto count = m_smc.keyInfo(fourCharCode("FNum"));
    if (!count)
        return {{}, count.error() == SmcConnection::Failure::NotFound}; // not found: no fans
    const std::optional<double> value = m_smc.read(*count);
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (!value || !std::isfinite(*value))
        return {{}, false};
    // At most 8 fans, which also keeps the index to one digit and the name to four characters: a
    // count of 2 asks for "F0Ac" and "F1Ac".
    const int n = int(std::clamp(*value, 0.0, 8.0));
    SmcConnection::Listing listing{{}, true};
    for (int i = 0; i < n; ++i) {
        const auto key
            = m_smc.keyInfo(fourCharCode(QByteArray("F") + QByteArray::number(i) + "Ac"));
        if (key)
            listing.keys.append(*key);
        else if (key.error() == SmcConnection::Failure::Failed)
            listing.settled = false;
    }
    return listing;
}

// An open controller is the only source, even when it yields no speeds. The range filter at the
// end applies to both sources.
QList<double> ProcessorThermometer::fanSpeeds()
{
    QList<double> speeds;
    if (m_smc.open()) {
        const QList<SmcConnection::Key>& keys = m_fanKeys.settled ? *m_fanKeys.settled
            : m_fanKeys.provisional                               ? *m_fanKeys.provisional
                                    : remembered(m_fanKeys, discoverFanKeys());
        for (const SmcConnection::Key& key : keys)
            if (const std::optional<double> value = m_smc.read(key))
                speeds.append(*value);
    } else {
        speeds = m_sensors.fanSpeeds();
    }
    speeds.removeIf([](double rpm) { return !isFanSpeed(rpm); });
    return speeds;
}

// Settled keys survive, as does the finding that the machine has no processor sensor. The next
// reading reopens the controller by itself.
void ProcessorThermometer::reset()
{
    m_sensors.teardown();
    m_smc.close();
    m_processorKeys.provisional.reset();
    m_fanKeys.provisional.reset();
}

} // namespace zarn
