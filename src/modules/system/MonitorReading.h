#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zarn {

// The monitor's texts in the interface language.
inline QString monitorText(const char* text) { return QCoreApplication::translate("Monitor", text); }

// The system monitor's figures: the raw sample the probe takes, the snapshot the store publishes,
// the points of the one-minute load graph, and the pure rules and texts around them. Plain values,
// safe on any thread.

// Cumulative ticks of one logical processor since boot, as the kernel counts them (64-bit).
struct CPUTicks {
    quint64 user = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 nice = 0;

    bool operator==(const CPUTicks&) const = default;
};

// Busy shares between two tick readings, 0 to 1.
struct CPULoad {
    // All processors together, weighted by their ticks (not the mean of `cores`).
    double total = 0;
    // One share per logical processor, in processor order.
    QList<double> cores;

    bool operator==(const CPULoad&) const = default;

    // No load when the lists differ in length (a processor went offline), are empty, or no
    // counter moved. A counter that went backwards counts as unchanged.
    static std::optional<CPULoad> between(
        const QList<CPUTicks>& previous, const QList<CPUTicks>& current);
};

enum class CoreKind { Performance, Efficiency, Unknown };
QString toRaw(CoreKind kind);
std::optional<CoreKind> coreKindFromRaw(const QString& raw);

// The five page counts the memory figures are made of, in pages of the size given beside them.
struct MemoryPageCounts {
    quint64 internal = 0;
    quint64 purgeable = 0;
    quint64 wired = 0;
    quint64 compressor = 0;
    quint64 external = 0;
};

// Byte counts; each at most `total`, and app + wired + compressed at most `total` unless wired and
// compressed alone exceed it (then `app` is 0).
struct MemoryUsage {
    quint64 total = 0;
    quint64 app = 0;
    quint64 wired = 0;
    quint64 compressed = 0;
    quint64 cached = 0;

    bool operator==(const MemoryUsage&) const = default;

    static MemoryUsage fromPageCounts(
        const MemoryPageCounts& pages, quint64 pageSize, quint64 physicalMemory);
};

enum class MemoryPressure { Normal = 0, Warning = 1, Critical = 2 };
QString label(MemoryPressure pressure);

struct SwapUsage {
    quint64 used = 0;
    quint64 total = 0;

    bool operator==(const SwapUsage&) const = default;
};

// The processor temperatures in degrees Celsius.
struct SensorSummary {
    double average = 0;
    double maximum = 0;
    // At least 1.
    qint64 count = 0;

    bool operator==(const SensorSummary&) const = default;

    // Keeps the finite values strictly between 5 and 130 °C; none left gives no summary.
    static std::optional<SensorSummary> fromTemperatures(const QList<double>& temperatures);
};

enum class ThermalLevel { Nominal = 0, Fair = 1, Serious = 2, Critical = 3 };
QString label(ThermalLevel level);

struct BatteryReading {
    enum class State { Charging, Charged, PluggedIn, OnBattery };

    // 0 to 100.
    int percent = 0;
    State state = State::OnBattery;

    bool operator==(const BatteryReading&) const = default;

    // Reads one power-source description ("Type", "Is Present", "Current Capacity", "Max Capacity",
    // "Power Source State", "Is Charging", "Is Charged"); no reading when it is not a present
    // internal battery with integer capacities and a maximum above 0.
    static std::optional<BatteryReading> fromDescription(const QVariantMap& description);
};
QString label(BatteryReading::State state);

// The startup volume.
struct DiskUsage {
    // Never negative.
    qint64 free = 0;
    // At least 1.
    qint64 total = 1;

    bool operator==(const DiskUsage&) const = default;
};

// One raw sample; an absent figure could not be read this time.
struct MonitorReading {
    QDateTime date;
    // Empty when the processor counters could not be read.
    QList<CPUTicks> ticks;
    // Empty, or one per entry of `ticks`.
    QList<CoreKind> coreKinds;
    std::optional<MemoryUsage> memory;
    std::optional<MemoryPressure> pressure;
    std::optional<SwapUsage> swap;
    std::optional<SensorSummary> sensors;
    ThermalLevel thermal = ThermalLevel::Nominal;
    // Revolutions per minute; empty without fans.
    QList<double> fans;
    std::optional<BatteryReading> battery;
    std::optional<DiskUsage> disk;
    // Seconds since boot.
    std::optional<double> uptime;
};

// The published sample: the reading's figures and the load since the sample before.
struct MonitorSnapshot {
    QDateTime date;
    std::optional<CPULoad> cpu;
    QList<CoreKind> coreKinds;
    std::optional<MemoryUsage> memory;
    std::optional<MemoryPressure> pressure;
    std::optional<SwapUsage> swap;
    std::optional<SensorSummary> sensors;
    ThermalLevel thermal = ThermalLevel::Nominal;
    QList<double> fans;
    std::optional<BatteryReading> battery;
    std::optional<DiskUsage> disk;
    std::optional<double> uptime;

    bool operator==(const MonitorSnapshot&) const = default;

    // No `cpu` without earlier ticks; `coreKinds` only when they match the ticks one to one.
    static MonitorSnapshot from(
        const MonitorReading& reading, const std::optional<QList<CPUTicks>>& previous);
};

// One point of the processor history.
struct MonitorPoint {
    QDateTime date;
    // The total load of that sample, 0 to 1.
    double value = 0;

    bool operator==(const MonitorPoint&) const = default;

    // The points of the last `window` seconds before `now` plus the newest older one, so that a
    // graph can start at its left edge; only the last point when none is that recent.
    static QList<MonitorPoint> trimmed(
        const QList<MonitorPoint>& points, const QDateTime& now, double window);
};

// Rounds half away from zero; none for NaN and infinities or outside the 64-bit range.
std::optional<qint64> roundHalfAwayFromZero(double value);

// "Un seul capteur", "%lld capteurs".
QString monitorSensorCountText(qint64 count);
// A share as a whole percentage in the locale's percent format (clamped to 0…100 %).
QString monitorPercentText(double share, const QLocale& locale);
// Whole degrees followed by "°", in Fahrenheit when asked.
QString monitorTemperatureText(double celsius, bool fahrenheit);
// Whole mebibytes below a gibibyte, tenths of a gibibyte above, in binary units.
QString monitorMemoryText(quint64 bytes, const QLocale& locale);
// Whole megabytes, whole gigabytes or tenths of a terabyte, in decimal units.
QString monitorDiskText(qint64 bytes, const QLocale& locale);

// The counts the two texts above format, after their rounding.
quint64 monitorMemoryRounded(quint64 bytes);
qint64 monitorDiskRounded(qint64 bytes);

} // namespace zarn
