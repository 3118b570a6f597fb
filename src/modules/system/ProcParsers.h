#pragma once

#include "modules/system/MonitorReading.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace zarn {

// Pure readers of the kernel's text files, from bytes to typed figures. Garbage and truncated
// input give an absent or empty result, never a wrong figure.

struct ProcStat {
    // One per "cpuN" line, in file order; empty when a line is malformed.
    QList<CPUTicks> ticks;
    // "btime": the boot moment in seconds since 1970.
    std::optional<qint64> bootTime;
};

// /proc/stat. A processor's ticks: user = user; system = system + irq + softirq + steal;
// idle = idle + iowait; nice = nice. Guest time is already inside user and nice.
ProcStat parseProcStat(const QByteArray& text);

// /proc/meminfo as field → kibibytes; none when no line parses.
std::optional<QHash<QByteArray, quint64>> parseMeminfo(const QByteArray& text);

// The memory figures from /proc/meminfo, in kibibyte pages:
// - internal: AnonPages + Shmem (memory that applications own; shared memory lives in RAM or swap);
// - purgeable: none (the kernel does not say which pages an application agreed to lose);
// - wired: SUnreclaim + KernelStack + PageTables (kernel memory that cannot be given back);
// - compressor: Zswap (the compressed pool; 0 on kernels that do not report it);
// - external: Buffers + Cached − Shmem (the file cache; the kernel counts Shmem inside Cached);
// the physical memory is MemTotal. Absent without MemTotal (or when it is 0), AnonPages or Cached.
std::optional<MemoryUsage> memoryFromMeminfo(const QHash<QByteArray, quint64>& fields);
// Swap from SwapTotal and SwapFree; absent when either is missing.
std::optional<SwapUsage> swapFromMeminfo(const QHash<QByteArray, quint64>& fields);

// /proc/pressure/memory: the share of the last 10 seconds in which tasks waited for memory.
// Critical when every task was stalled ("full avg10") 10 % of the time or more; warning when some
// task was ("some avg10") 10 % of the time or more, or every task 2 % or more; normal otherwise.
// Absent when the averages cannot be read.
std::optional<MemoryPressure> parseMemoryPressure(const QByteArray& text);

// A kernel processor list such as "0-3,8,10-11"; none when malformed.
std::optional<QList<int>> parseCpuList(const QByteArray& text);

// The processor layout of hybrid processors.
namespace CoreTopology {
struct Entry {
    int cpu = 0;
    // "P" or "E".
    QString cluster;
    bool operator==(const Entry&) const = default;
};
// The kind of each of `count` processors, or an empty list when the entries do not cover each
// processor exactly once with "P" or "E", or disagree with the performance and efficiency counts.
QList<CoreKind> kinds(const QList<Entry>& entries, int count, std::optional<qint32> performance,
    std::optional<qint32> efficiency);
} // namespace CoreTopology

// Thermal zones against their trip points: a zone at or above its "critical" trip is critical, at
// or above "hot" serious, at or above "passive" (where the kernel starts slowing the processor)
// fair; the highest level of any zone counts. Temperatures in millidegrees.
struct ThermalZone {
    qint64 temperature = 0;
    // Trip type ("critical", "hot", "passive", "active") → its temperature.
    QList<std::pair<QByteArray, qint64>> trips;
};
ThermalLevel thermalLevel(const QList<ThermalZone>& zones);

} // namespace zarn
