/*
 * Turns raw monitor figures into the values and texts that get shown. Deltas between two tick
 * readings become load shares, page counts become byte counts held within physical memory, and a
 * loosely typed battery description becomes a checked reading. MonitorSnapshot::from joins one
 * reading with the ticks before it, so a load needs two samples in sequence. The text functions
 * round the number first and format it afterwards, sharing one rounding rule that refuses values a
 * 64-bit integer cannot hold. Nothing here keeps state between calls.
 */
#include "modules/system/MonitorReading.h"

#include "platform/ByteCountText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarn {

namespace {

// Idle and iowait can step backwards on Linux; a counter that went down has not moved.
quint64 forward(quint64 previous, quint64 current)
{
    // The counters are unsigned, so a plain subtraction after a step back would wrap to a huge
    // delta.
    return current >= previous ? current - previous : 0;
}

// Multiplies a count by a size, giving the cap both when the product exceeds it and when it
// overflows 64 bits.
quint64 cappedProduct(quint64 count, quint64 size, quint64 cap)
{
    quint64 product = 0;
    if (__builtin_mul_overflow(count, size, &product))
        return cap;
    return std::min(product, cap);
}

// A double that fits in 64 bits, as an unsigned count (truncated); 0 below zero or for NaN.
quint64 toCount(double value)
{
    // Written as a negated comparison because NaN fails every comparison; testing value <= 0 would
    // let it through to the cast.
    if (!(value > 0))
        return 0;
    // The literal is not representable as a double and becomes 2^64, so everything from there up
    // saturates before a cast that would be undefined.
    if (value >= 18446744073709551615.0)
        return std::numeric_limits<quint64>::max();
    return quint64(value);
}

} // namespace

std::optional<qint64> roundHalfAwayFromZero(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value); // half away from zero
    // The bounds are asymmetric because -2^63 is a valid qint64 while 2^63 is one too many. Both
    // are exact as doubles, so the cast below stays defined.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(rounded);
}

// Takes per-core deltas and divides busy by busy plus idle. A core that gained 30 user, 10 system
// and 60 idle ticks has a share of 40 / 100 = 0.4.
std::optional<CPULoad> CPULoad::between(
    const QList<CPUTicks>& previous, const QList<CPUTicks>& current)
{
    const qsizetype n = current.size();
    if (n == 0 || previous.size() != n)
        return std::nullopt;
    CPULoad load;
    load.cores.reserve(n);
    quint64 busySum = 0;
    quint64 allSum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const CPUTicks& before = previous[i];
        const CPUTicks& now = current[i];
        const quint64 busy = forward(before.user, now.user) + forward(before.system, now.system)
            + forward(before.nice, now.nice);
        const quint64 all = busy + forward(before.idle, now.idle);
        // A core whose counters stood still gets 0 instead of being skipped, so the indexes still
        // match the processor order; it also avoids dividing by zero.
        load.cores.append(all == 0 ? 0.0 : std::min(1.0, double(busy) / double(all)));
        busySum += busy;
        allSum += all;
    }
    if (allSum == 0)
        return std::nullopt;
    // Dividing the sums gives cores with more ticks more weight. With 50 busy of 50 on one core
    // and 0 of 150 on another, the total is 50 / 200 = 0.25, though the mean of the shares is 0.5.
    load.total = std::min(1.0, double(busySum) / double(allSum));
    return load;
}

QString toRaw(CoreKind kind)
{
    switch (kind) {
    case CoreKind::Performance:
        return QStringLiteral("performance");
    case CoreKind::Efficiency:
        return QStringLiteral("efficiency");
    case CoreKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Searches through toRaw, so the two directions cannot drift apart. The match is exact: "unknown"
// gives Unknown, while an unrecognised text gives no value. A new kind must be added to this list
// as well.
std::optional<CoreKind> coreKindFromRaw(const QString& raw)
{
    for (CoreKind kind : {CoreKind::Performance, CoreKind::Efficiency, CoreKind::Unknown})
        if (toRaw(kind) == raw)
            return kind;
    return std::nullopt;
}

// Caps each figure at physical memory, then shrinks app to what wired and compressed leave. With
// 100 physical pages, internal 70, purgeable 10, wired 30, compressor 20 and external 15, app
// starts at 60 pages and is cut to 100 - 50 = 50, while cached is 25.
MemoryUsage MemoryUsage::fromPageCounts(
    const MemoryPageCounts& pages, quint64 pageSize, quint64 physicalMemory)
{
    const quint64 t = physicalMemory;
    MemoryUsage usage;
    usage.total = t;
    // The comparison keeps the unsigned subtraction from wrapping when purgeable is the larger
    // count.
    usage.app = pages.internal > pages.purgeable
        ? cappedProduct(pages.internal - pages.purgeable, pageSize, t)
        : 0;
    usage.wired = cappedProduct(pages.wired, pageSize, t);
    usage.compressed = cappedProduct(pages.compressor, pageSize, t);
    quint64 cachedPages = 0;
    usage.cached = __builtin_add_overflow(pages.purgeable, pages.external, &cachedPages)
        ? t
        : cappedProduct(cachedPages, pageSize, t);
    quint64 others = 0;
    // If wired and compressed overflow together or exceed the total, t - others would wrap, so app
    // drops to 0 first.
    if (__builtin_add_overflow(usage.wired, usage.compressed, &others) || others > t)
        usage.app = 0;
    else
        usage.app = std::min(usage.app, t - others);
    return usage;
}

QString label(MemoryPressure pressure)
{
    switch (pressure) {
    case MemoryPressure::Normal:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Pression normale"));
    case MemoryPressure::Warning:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Pression élevée"));
    case MemoryPressure::Critical:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Pression critique"));
    }
    // Reached only for a value outside the enumerators, which gives an empty text.
    return {};
}

// Rejected values count neither in the sum nor in the divisor: 40, 50, 0 and 130 give an average
// of 45, a maximum of 50 and a count of 2.
std::optional<SensorSummary> SensorSummary::fromTemperatures(const QList<double>& temperatures)
{
    double sum = 0;
    double maximum = -std::numeric_limits<double>::infinity();
    qint64 count = 0;
    for (double value : temperatures) {
        if (!std::isfinite(value) || !(value > 5.0 && value < 130.0))
            continue;
        sum += value;
        maximum = std::max(maximum, value);
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return SensorSummary{sum / double(count), maximum, count};
}

QString label(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::Nominal:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Normale"));
    case ThermalLevel::Fair:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Un peu élevée"));
    case ThermalLevel::Serious:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Élevée"));
    case ThermalLevel::Critical:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Critique"));
    }
    return {};
}

namespace {

bool isBoolean(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool;
}

// Checks the stored type because QVariant would otherwise convert booleans, doubles and numeric
// strings. Unsigned values above the qint64 maximum give none rather than turning negative.
std::optional<qint64> integerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

// A missing key yields an invalid QVariant, which is not a boolean and so reads as false.
bool isTrue(const QVariantMap& description, const QString& key)
{
    const QVariant value = description.value(key);
    return isBoolean(value) && value.toBool();
}

} // namespace

std::optional<BatteryReading> BatteryReading::fromDescription(const QVariantMap& description)
{
    const QVariant type = description.value(QStringLiteral("Type"));
    if (type.typeId() != QMetaType::QString || type.toString() != QLatin1String("InternalBattery"))
        return std::nullopt;
    const QVariant present = description.value(QStringLiteral("Is Present"));
    // Only an explicit false rules the battery out; a missing or non-boolean entry counts as
    // present.
    if (isBoolean(present) && !present.toBool())
        return std::nullopt;
    const std::optional<qint64> current
        = integerValue(description.value(QStringLiteral("Current Capacity")));
    const std::optional<qint64> maximum
        = integerValue(description.value(QStringLiteral("Max Capacity")));
    if (!current || !maximum || *maximum <= 0)
        return std::nullopt;
    // The capacities are used as a ratio, whatever their unit: 3 of 8 is 37.5 and rounds to 38. A
    // current value above the maximum goes past 100 here and is clamped below.
    const std::optional<qint64> raw
        = roundHalfAwayFromZero(double(*current) / double(*maximum) * 100.0);
    if (!raw)
        return std::nullopt;
    BatteryReading reading;
    reading.percent = int(std::clamp<qint64>(*raw, 0, 100));
    const QVariant source = description.value(QStringLiteral("Power Source State"));
    const bool onAC
        = source.typeId() == QMetaType::QString && source.toString() == QLatin1String("AC Power");
    // The order decides conflicts. Charging wins whatever the power source says, and a source that
    // is missing or not "AC Power" means on battery even when "Is Charged" is true. On mains
    // without either flag, 80 % is PluggedIn and 100 % is Charged.
    if (isTrue(description, QStringLiteral("Is Charging")))
        reading.state = State::Charging;
    else if (!onAC)
        reading.state = State::OnBattery;
    else if (isTrue(description, QStringLiteral("Is Charged")))
        reading.state = State::Charged;
    else if (*raw < 100)
        reading.state = State::PluggedIn;
    else
        reading.state = State::Charged;
    return reading;
}

QString label(BatteryReading::State state)
{
    switch (state) {
    case BatteryReading::State::Charging:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "En charge"));
    case BatteryReading::State::Charged:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Chargée"));
    case BatteryReading::State::PluggedIn:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Sur secteur"));
    case BatteryReading::State::OnBattery:
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Sur batterie"));
    }
    return {};
}

MonitorSnapshot MonitorSnapshot::from(
    const MonitorReading& reading, const std::optional<QList<CPUTicks>>& previous)
{
    MonitorSnapshot snapshot;
    snapshot.date = reading.date;
    if (previous)
        snapshot.cpu = CPULoad::between(*previous, reading.ticks);
    // Kinds are paired with cores by index, so a list of another length is dropped whole instead
    // of labelling the wrong cores.
    if (reading.coreKinds.size() == reading.ticks.size())
        snapshot.coreKinds = reading.coreKinds;
    snapshot.memory = reading.memory;
    snapshot.pressure = reading.pressure;
    snapshot.swap = reading.swap;
    snapshot.sensors = reading.sensors;
    snapshot.thermal = reading.thermal;
    snapshot.fans = reading.fans;
    snapshot.battery = reading.battery;
    snapshot.disk = reading.disk;
    snapshot.uptime = reading.uptime;
    return snapshot;
}

// Expects the points oldest first. With a window of 60 and points aged 90, 70, 50 and 10 seconds,
// the first recent one is 50, so 70, 50 and 10 are kept.
QList<MonitorPoint> MonitorPoint::trimmed(
    const QList<MonitorPoint>& points, const QDateTime& now, double window)
{
    if (points.isEmpty())
        return points;
    // A window that cannot be rounded, such as NaN, counts as 0 and puts the cutoff at now.
    const QDateTime cutoff = now.addMSecs(-roundHalfAwayFromZero(window * 1000.0).value_or(0));
    const auto first = std::find_if(points.begin(), points.end(),
        [&](const MonitorPoint& point) { return point.date >= cutoff; });
    if (first == points.end())
        return {points.last()};
    // Steps back one point for the graph's left edge; the maximum covers the case where the first
    // point is already recent.
    const qsizetype from = std::max<qsizetype>(0, (first - points.begin()) - 1);
    return from == 0 ? points : points.mid(from);
}

QString monitorSensorCountText(qint64 count)
{
    if (count == 1)
        return monitorText(QT_TRANSLATE_NOOP("Monitor", "Un seul capteur"));
    // The placeholder is replaced as plain text, so the number has no digit grouping. Zero takes
    // this plural form too.
    return monitorText(QT_TRANSLATE_NOOP("Monitor", "%lld capteurs")).replace(QLatin1String("%lld"), QString::number(count));
}

// Clamps before rounding: 0.125 becomes 12.5 and shows as 13, and 1.7 shows as 100.
QString monitorPercentText(double share, const QLocale& locale)
{
    const double clamped = share > 0 ? std::min(share, 1.0) : 0.0; // NaN gives 0 too
    const qint64 percent = roundHalfAwayFromZero(clamped * 100.0).value_or(0);
    return percentText(percent, locale);
}

// Converts before rounding, so the error is not scaled up: 36.6 °C is 97.88 °F and shows 98°,
// where rounding to 37 first would give 99°. A value that cannot be rounded shows a dash.
QString monitorTemperatureText(double celsius, bool fahrenheit)
{
    const double value = fahrenheit ? celsius * 9.0 / 5.0 + 32.0 : celsius;
    const std::optional<qint64> degrees = roundHalfAwayFromZero(value);
    if (!degrees)
        return QStringLiteral("—");
    return QString::number(*degrees) + QStringLiteral("°");
}

// The unit is chosen from the unrounded count, so a value just under a gibibyte can round up to
// exactly one. From there on, 1.26 GiB becomes 12.6 tenths, then 13, and so 1.3 GiB.
quint64 monitorMemoryRounded(quint64 bytes)
{
    constexpr double mebibyte = 1024.0 * 1024.0;
    constexpr double gibibyte = mebibyte * 1024.0;
    if (bytes < (quint64(1) << 30))
        return toCount(std::round(double(bytes) / mebibyte) * mebibyte);
    return toCount(std::round(double(bytes) / gibibyte * 10.0) / 10.0 * gibibyte);
}

qint64 monitorDiskRounded(qint64 bytes)
{
    if (bytes < 1)
        return 0;
    // The step is the smallest amount shown: 499.6 GB rounds to 500 GB and 1.26 TB to 1.3 TB.
    // Below half a megabyte the result is 0.
    const double step = bytes < 1'000'000'000 ? 1e6 : bytes < 1'000'000'000'000 ? 1e9 : 1e11;
    const double rounded = std::round(double(bytes) / step) * step;
    // The literal becomes 2^63 as a double, so a result that reaches it saturates before the cast.
    return rounded >= 9223372036854775807.0 ? std::numeric_limits<qint64>::max() : qint64(rounded);
}

QString monitorMemoryText(quint64 bytes, const QLocale& locale)
{
    const quint64 rounded = monitorMemoryRounded(bytes);
    // The count is limited to the qint64 maximum first, since a larger one would turn negative in
    // the cast.
    return byteCountText(
        qint64(std::min<quint64>(rounded, quint64(std::numeric_limits<qint64>::max()))),
        ByteCountStyle::Memory, locale);
}

QString monitorDiskText(qint64 bytes, const QLocale& locale)
{
    return byteCountText(monitorDiskRounded(bytes), ByteCountStyle::File, locale);
}

} // namespace zarn
