/*
 * Parses the text of Linux's /proc and /sys files into the monitor's types, without opening any
 * file itself. /proc/meminfo is handled in two stages: parseMeminfo collects the sizes in a table,
 * from which memoryFromMeminfo and swapFromMeminfo each derive their figures. The other functions
 * stand alone and cover processor ticks, memory stalls, processor lists, core kinds and thermal
 * trips. Input that would give a misleading figure yields an empty result instead of a partial
 * one.
 */
#include "modules/system/ProcParsers.h"

#include <QSet>

#include <cmath>

namespace zarn {

namespace {

// Reports empty or non-numeric text as none, so callers can tell it from a genuine 0.
std::optional<quint64> unsignedNumber(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

quint64 saturatingSum(std::initializer_list<quint64> values)
{
    quint64 sum = 0;
    // Stops at the largest value on overflow, since a wrapped sum would look like a small,
    // believable count.
    for (quint64 value : values)
        if (__builtin_add_overflow(sum, value, &sum))
            return std::numeric_limits<quint64>::max();
    return sum;
}

} // namespace

ProcStat parseProcStat(const QByteArray& text)
{
    ProcStat stat;
    bool malformed = false;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty())
            continue;
        const QByteArray& name = fields.first();
        // The length test skips the "cpu" line, which sums all processors, and keeps "cpu0",
        // "cpu1" and so on.
        if (name.startsWith("cpu") && name.size() > 3) {
            // user nice system idle iowait irq softirq steal [guest guest_nice]; old kernels stop
            // after iowait or irq, so missing tail fields count as 0.
            if (fields.size() < 5) {
                malformed = true;
                continue;
            }
            quint64 values[8] = {};
            // Reading ends after steal, the eighth value. The guest times that follow are already
            // contained in user and nice, so adding them would count them twice.
            for (qsizetype i = 1; i < std::min<qsizetype>(fields.size(), 9); ++i) {
                const std::optional<quint64> value = unsignedNumber(fields[i]);
                if (!value) {
                    malformed = true;
                    break;
                }
                values[i - 1] = *value;
            }
            const auto [user, nice, system, idle, iowait, irq, softirq, steal] = values;
            // Eight kernel counters are folded into four. "cpu0 10 2 5 80 3 1 1 0" gives user 10,
            // system 5 + 1 + 1 + 0 = 7, idle 80 + 3 = 83 and nice 2.
            stat.ticks.append(CPUTicks{user, saturatingSum({system, irq, softirq, steal}),
                saturatingSum({idle, iowait}), nice});
        } else if (name == "btime" && fields.size() >= 2) {
            bool ok = false;
            const qint64 seconds = fields[1].toLongLong(&ok);
            if (ok)
                stat.bootTime = seconds;
        }
    }
    // Ticks carry no processor number, only their position, so dropping a single bad row would
    // shift the later ones. The whole list goes instead; the boot time stays.
    if (malformed)
        stat.ticks.clear();
    return stat;
}

std::optional<QHash<QByteArray, quint64>> parseMeminfo(const QByteArray& text)
{
    QHash<QByteArray, quint64> fields;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QList<QByteArray> value = line.mid(colon + 1).simplified().split(' ');
        // Every size is in kibibytes ("kB"); the few plain counts (HugePages_Total) have no unit.
        if (value.size() != 2 || value[1] != "kB")
            continue;
        const std::optional<quint64> number = unsignedNumber(value.first());
        if (!number)
            continue;
        // Values stay in kibibytes here; the functions that read the table convert them. A name
        // that occurs twice keeps its last value.
        fields.insert(line.left(colon).trimmed(), *number);
    }
    if (fields.isEmpty())
        return std::nullopt;
    return fields;
}

std::optional<MemoryUsage> memoryFromMeminfo(const QHash<QByteArray, quint64>& fields)
{
    const quint64 total = fields.value("MemTotal");
    // These three fields are required. Others that are absent read as 0 through QHash::value, so a
    // kernel without Zswap simply reports nothing compressed.
    if (total == 0 || !fields.contains("AnonPages") || !fields.contains("Cached"))
        return std::nullopt;
    const quint64 shmem = fields.value("Shmem");
    const quint64 cached = fields.value("Cached");
    MemoryPageCounts pages;
    // The kernel counts shared memory within Cached. It is added to the internal pages here and
    // taken out of the external ones below, so it is counted once; the comparison there keeps the
    // unsigned difference from wrapping.
    pages.internal = saturatingSum({fields.value("AnonPages"), shmem});
    pages.purgeable = 0;
    pages.wired = saturatingSum(
        {fields.value("SUnreclaim"), fields.value("KernelStack"), fields.value("PageTables")});
    pages.compressor = fields.value("Zswap");
    pages.external = saturatingSum({fields.value("Buffers"), cached > shmem ? cached - shmem : 0});
    quint64 physical = 0;
    if (__builtin_mul_overflow(total, quint64(1024), &physical))
        return std::nullopt;
    // The counts are in kibibytes, so a "page" is 1,024 bytes here, whatever the machine's real
    // page size.
    return MemoryUsage::fromPageCounts(pages, 1024, physical);
}

std::optional<SwapUsage> swapFromMeminfo(const QHash<QByteArray, quint64>& fields)
{
    if (!fields.contains("SwapTotal") || !fields.contains("SwapFree"))
        return std::nullopt;
    const quint64 total = fields.value("SwapTotal");
    // Capping free at the total keeps total − free from wrapping below zero.
    const quint64 free = std::min(fields.value("SwapFree"), total);
    // Checking the total is enough, because the used part is never larger. A machine without swap
    // passes and gives 0 of 0, which differs from none.
    if (total > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return SwapUsage{(total - free) * 1024, total * 1024};
}

std::optional<MemoryPressure> parseMemoryPressure(const QByteArray& text)
{
    std::optional<double> some;
    std::optional<double> full;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith("avg10="))
            continue;
        bool ok = false;
        const double value = fields[1].mid(6).toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0)
            return std::nullopt;
        if (fields[0] == "some")
            some = value;
        else if (fields[0] == "full")
            full = value;
    }
    if (!some)
        return std::nullopt;
    // A missing "full" line counts as no full stall, whereas "some" is required. With some at 4
    // and full at 2.5 the result is Warning, through the second condition below.
    const double stalled = full.value_or(0);
    if (stalled >= 10)
        return MemoryPressure::Critical;
    if (*some >= 10 || stalled >= 2)
        return MemoryPressure::Warning;
    return MemoryPressure::Normal;
}

std::optional<QList<int>> parseCpuList(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    // An empty list is a valid answer with no processors, distinct from none for text that cannot
    // be parsed.
    if (trimmed.isEmpty())
        return QList<int>{};
    QList<int> cpus;
    for (const QByteArray& part : trimmed.split(',')) {
        const QList<QByteArray> range = part.split('-');
        bool okFirst = false;
        bool okLast = true;
        const int first = range.first().toInt(&okFirst);
        const int last = range.size() == 2 ? range[1].toInt(&okLast) : first;
        // The sign and order tests come before the subtraction, which therefore cannot overflow,
        // and the span limit keeps one range from filling memory. "0-3,8" gives 0, 1, 2, 3, 8;
        // "3-1" rejects everything.
        if (!okFirst || !okLast || range.size() > 2 || first < 0 || last < first
            || last - first > 65'535)
            return std::nullopt;
        for (int cpu = first; cpu <= last; ++cpu)
            cpus.append(cpu);
    }
    return cpus;
}

QList<CoreKind> CoreTopology::kinds(const QList<Entry>& entries, int count,
    std::optional<qint32> performance, std::optional<qint32> efficiency)
{
    if (count <= 0 || entries.size() != count)
        return {};
    QList<std::optional<CoreKind>> places(count);
    for (const Entry& entry : entries) {
        // With exactly `count` entries, refusing places out of range or already taken means every
        // place is filled at the end, which the dereference below depends on.
        if (entry.cpu < 0 || entry.cpu >= count || places[entry.cpu])
            return {};
        if (entry.cluster == QLatin1String("P"))
            places[entry.cpu] = CoreKind::Performance;
        else if (entry.cluster == QLatin1String("E"))
            places[entry.cpu] = CoreKind::Efficiency;
        else
            return {};
    }
    QList<CoreKind> kinds;
    qint32 p = 0;
    qint32 e = 0;
    for (const std::optional<CoreKind>& slot : std::as_const(places)) {
        kinds.append(*slot);
        (*slot == CoreKind::Performance ? p : e) += 1;
    }
    // The clusters must agree with the separately reported core counts, and both counts must be
    // present; otherwise the kinds are treated as unknown.
    if (!performance || *performance != p || !efficiency || *efficiency != e)
        return {};
    return kinds;
}

// The highest trip reached in any zone decides. A zone at 85 with a passive trip at 80 and a
// critical one at 100 gives Fair; other trip types add nothing, and without zones the level is
// Nominal.
ThermalLevel thermalLevel(const QList<ThermalZone>& zones)
{
    ThermalLevel level = ThermalLevel::Nominal;
    for (const ThermalZone& zone : zones) {
        for (const auto& [type, temperature] : zone.trips) {
            // Zones report unset trips as 0 or below (or absurd values); they say nothing.
            if (temperature <= 0 || zone.temperature < temperature)
                continue;
            ThermalLevel reached = ThermalLevel::Nominal;
            if (type == "critical")
                reached = ThermalLevel::Critical;
            else if (type == "hot")
                reached = ThermalLevel::Serious;
            else if (type == "passive")
                reached = ThermalLevel::Fair;
            // std::max compares the enumerators, so ThermalLevel has to stay declared from mildest
            // to most severe.
            level = std::max(level, reached);
        }
    }
    return level;
}

} // namespace zarn
