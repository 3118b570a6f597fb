/*
 * Turns monitor readings into what is drawn and written: curve geometry, bar sizes, rounded
 * figures and localized texts. For the load graph, history points become samples in seconds, then
 * points in the rectangle, then tangents, then a Bézier path, and each stage relies on the order
 * the one before it established. The memory and core functions work out shares, groups and widths,
 * while the text functions fill translated patterns. Results depend on the arguments, the locale
 * and the translations, so calls can come in any order.
 */
#include "modules/system/MonitorViewMath.h"

#include "modules/system/SystemBridge.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace zarn::monitorview {

namespace {

// NaN and anything not above 0 give 0, anything above 1 gives 1.
double clampShare(double value)
{
    // The comparison comes first because it is false for NaN; std::min(NaN, 1.0) alone would pass
    // the NaN on.
    return value > 0 ? std::min(value, 1.0) : 0.0;
}

// Replaces every placeholder in the pattern with the same value, so a pattern with two different
// values needs its first one filled beforehand, as memoryUsageText does.
QString fill(QString pattern, const QString& value)
{
    return pattern.replace(QLatin1String("%@"), value);
}

} // namespace

double referenceSeconds(const QDateTime& date)
{
    static const qint64 reference = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // The subtraction is done in whole milliseconds and only the difference becomes a double,
    // which keeps fractions of a second: 1,500 ms after the reference gives 1.5.
    return double(date.toMSecsSinceEpoch() - reference) / 1000.0;
}

QList<SparkSample> sparkSamples(const QList<MonitorPoint>& points)
{
    QList<SparkSample> samples;
    samples.reserve(points.size());
    for (const MonitorPoint& point : points)
        samples.append({referenceSeconds(point.date), point.value});
    return samples;
}

QList<QPointF> sparklinePoints(const QList<SparkSample>& samples, double end, double window, double inset,
                               const QRectF& rect)
{
    // Written as negated comparisons so that a NaN window or width is refused too.
    if (!(window > 0) || !(rect.width() > 0))
        return {};
    const QRectF r = rect.adjusted(0, inset, 0, -inset);
    QList<QPointF> points;
    points.reserve(samples.size());
    for (const SparkSample& sample : samples) {
        // Time maps linearly to x, counted back from the right edge: with a 60 s window and a
        // width of 120, a sample 15 s before `end` lies 30 to the left of it. Samples older than
        // the window land left of the rectangle and are kept, so the curve can enter from outside.
        const double x = r.right() - (end - sample.time) / window * r.width();
        // Keeps x strictly increasing, which the slopes and the path need. Of two samples with the
        // same time the first one wins.
        if (!std::isfinite(x) || (!points.isEmpty() && x <= points.last().x()))
            continue;
        points.append({x, r.bottom() - clampShare(sample.value) * r.height()});
    }
    return points;
}

// Works in three steps whose order matters: average the neighbouring secants, flatten around level
// stretches, then shorten tangents that are too steep. The result has one slope per point, in the
// order of the points.
QList<double> monotoneTangents(const QList<QPointF>& points)
{
    const qsizetype n = points.size();
    if (n < 2)
        return QList<double>(n, 0.0);
    QList<double> secants(n - 1);
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const double dx = points[k + 1].x() - points[k].x();
        secants[k] = dx > 0 ? (points[k + 1].y() - points[k].y()) / dx : 0.0;
    }
    QList<double> tangents(n);
    tangents[0] = secants[0];
    tangents[n - 1] = secants[n - 2];
    // A product of 0 or less means the curve turns or levels off at this point, so its slope is 0;
    // an average there would push the curve past the extremum.
    for (qsizetype k = 1; k + 1 < n; ++k)
        tangents[k] = secants[k - 1] * secants[k] <= 0 ? 0.0 : (secants[k - 1] + secants[k]) / 2;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        // Both ends of a level stretch are flattened before the limiting below, so that pass sees
        // the final zeros and can skip the division by a zero secant.
        if (secants[k] == 0)
            tangents[k] = tangents[k + 1] = 0;
    }
    for (qsizetype k = 0; k + 1 < n; ++k) {
        if (secants[k] == 0)
            continue;
        const double a = tangents[k] / secants[k];
        const double b = tangents[k + 1] / secants[k];
        const double length = a * a + b * b;
        // Compares the squared length with 3² and scales both tangents back onto the circle. For
        // secants 1 and 5 the slopes start as 1, 3, 5; on the first stretch a = 1 and b = 3 give
        // 10, so t ≈ 0.949 and the slopes become about 0.95 and 2.85. The next stretch then starts
        // from the reduced value.
        if (length > 9) {
            const double t = 3 / std::sqrt(length);
            tangents[k] = t * a * secants[k];
            tangents[k + 1] = t * b * secants[k];
        }
    }
    return tangents;
}

QPainterPath sparklinePath(const QList<SparkSample>& samples, double end, double window, double inset,
                           bool closed, const QRectF& rect)
{
    const QList<QPointF> points = sparklinePoints(samples, end, window, inset, rect);
    QPainterPath path;
    if (points.size() < 2)
        return path;
    const QList<double> tangents = monotoneTangents(points);
    path.moveTo(points.first());
    for (qsizetype k = 0; k + 1 < points.size(); ++k) {
        const QPointF& from = points[k];
        const QPointF& to = points[k + 1];
        // A cubic Bézier has the wanted slope at each end when its control points sit a third of
        // the horizontal distance away along the tangents.
        const double h = (to.x() - from.x()) / 3;
        path.cubicTo(QPointF(from.x() + h, from.y() + tangents[k] * h),
                     QPointF(to.x() - h, to.y() - tangents[k + 1] * h), to);
    }
    if (closed) {
        // The same baseline as in sparklinePoints, where a load of 0 is drawn, so the filled area
        // has no height there.
        const double bottom = rect.bottom() - inset;
        path.lineTo(points.last().x(), bottom);
        path.lineTo(points.first().x(), bottom);
        path.closeSubpath();
    }
    return path;
}

QList<double> memoryShares(const std::optional<MemoryUsage>& memory)
{
    if (!memory)
        return {};
    // A total of 0 would divide by zero; with 1 instead, zero counts give zero shares.
    const double denominator = double(std::max<quint64>(memory->total, 1));
    return {double(memory->app) / denominator, double(memory->wired) / denominator,
            double(memory->compressed) / denominator};
}

QList<double> segmentWidths(const QList<double>& shares, double width)
{
    QList<double> widths;
    widths.reserve(shares.size());
    // A share of 0.5 in a width of 200 gives 99. A share narrower than the gap would come out
    // negative and is held at 0.
    for (const double share : shares)
        widths.append(std::max(0.0, share * width - 1));
    return widths;
}

QList<double> memorySegmentWidths(const std::optional<MemoryUsage>& memory, double width)
{
    return segmentWidths(memoryShares(memory), width);
}

QList<QList<CoreBar>> coreGroups(const QList<CoreKind>& kinds, int count)
{
    QList<QList<CoreBar>> groups;
    // Kinds are used only when there is one per processor. Bars keep their original index through
    // the grouping, because that index is what finds the load; kinds without a processor produce
    // no group.
    if (kinds.size() == count) {
        for (const CoreKind kind : {CoreKind::Performance, CoreKind::Efficiency, CoreKind::Unknown}) {
            QList<CoreBar> group;
            for (int index = 0; index < count; ++index) {
                if (kinds[index] == kind)
                    group.append({index, kind});
            }
            if (!group.isEmpty())
                groups.append(group);
        }
        return groups;
    }
    if (count <= 0)
        return groups;
    QList<CoreBar> all;
    for (int index = 0; index < count; ++index)
        all.append({index, CoreKind::Unknown});
    groups.append(all);
    return groups;
}

double coreBarSpacing(int count)
{
    return std::max(count, 1) <= 16 ? 3 : 2;
}

double coreBarWidth(int count, int groupCount, double width)
{
    const int n = count < 2 ? 1 : count;
    // Groups are 9 points apart and the bars inside them use the normal spacing, which leaves n −
    // groupCount inner gaps. Eight bars in two groups across 120 points: 9 + 6 × 3 = 27, and (120
    // − 27) / 8 rounds down to 11.
    const double gaps = std::max(groupCount - 1, 0) * 9.0 + (n - groupCount) * coreBarSpacing(n);
    const double w = std::floor((width - gaps) / n);
    // The check comes before the clamp because std::clamp would let a NaN through.
    return std::isfinite(w) ? std::clamp(w, 2.0, 16.0) : 2.0;
}

double coreFillHeight(double load, double height)
{
    // An idle core, or one whose load is NaN, still shows a 2-point stub.
    return std::max(2.0, height * clampShare(load));
}

std::optional<qint64> percentDigits(std::optional<double> fraction)
{
    // NaN is caught before clampShare, which would turn it into 0 and so report a real 0 %.
    if (!fraction || std::isnan(*fraction))
        return std::nullopt;
    return roundHalfAwayFromZero(clampShare(*fraction) * 100);
}

std::optional<qint64> celsiusValue(double celsius)
{
    return roundHalfAwayFromZero(celsius);
}

QString memoryPairText(const std::optional<MemoryUsage>& memory, const QLocale& locale)
{
    if (!memory)
        return QStringLiteral("—");
    const quint64 used = memory->app + memory->wired + memory->compressed;
    return monitorMemoryText(used, locale) + QStringLiteral(" / ") + monitorMemoryText(memory->total, locale);
}

QString memoryUsageText(const std::optional<MemoryUsage>& memory, const QLocale& locale)
{
    if (!memory)
        return QStringLiteral("—");
    const quint64 used = memory->app + memory->wired + memory->compressed;
    QString pattern = monitorText(QT_TRANSLATE_NOOP("Monitor", "%@ sur %@"));
    const qsizetype first = pattern.indexOf(QLatin1String("%@"));
    // Only the first placeholder is replaced, in place, so the used amount goes there and fill()
    // puts the total into the one left over.
    if (first >= 0)
        pattern.replace(first, 2, monitorMemoryText(used, locale));
    return fill(pattern, monitorMemoryText(memory->total, locale));
}

std::optional<quint64> memoryValue(const std::optional<MemoryUsage>& memory)
{
    if (!memory)
        return std::nullopt;
    // Integer division drops the remainder, so the value changes only when a full unit is crossed:
    // 8 GiB gives 81.
    return (memory->app + memory->wired + memory->compressed) / 104'857'600;
}

QString batterySymbol(const BatteryReading& battery)
{
    // Charging is tested before the level, so the percentage plays no part in that symbol.
    if (battery.state == BatteryReading::State::Charging)
        return QStringLiteral("battery.100percent.bolt");
    const int p = battery.percent;
    if (p < 10)
        return QStringLiteral("battery.0percent");
    if (p < 35)
        return QStringLiteral("battery.25percent");
    if (p < 60)
        return QStringLiteral("battery.50percent");
    if (p < 85)
        return QStringLiteral("battery.75percent");
    return QStringLiteral("battery.100percent");
}

std::optional<qint64> roundedFanSpeed(double rpm)
{
    // Rounding happens in tens of rpm: 1,234 becomes 123 and then 1,230, while 1,235 becomes
    // 1,240.
    const std::optional<qint64> tens = roundHalfAwayFromZero(rpm / 10);
    if (!tens)
        return std::nullopt;
    return *tens * 10;
}

QList<MonitorExtra> monitorExtras(const std::optional<MonitorSnapshot>& snapshot, const QLocale& locale)
{
    if (!snapshot)
        return {{QStringLiteral("ellipsis"), monitorText(QT_TRANSLATE_NOOP("Monitor", "Lecture…")), monitorText(QT_TRANSLATE_NOOP("Monitor", "Lecture…"))}};
    QList<MonitorExtra> extras;
    if (snapshot->disk) {
        const QString free = monitorDiskText(snapshot->disk->free, locale);
        extras.append({QStringLiteral("internaldrive"), fill(monitorText(QT_TRANSLATE_NOOP("Monitor", "%@ libres")), free), free});
    }
    if (snapshot->battery) {
        // The reading holds whole percent, whereas the text function is given a share, hence the
        // division.
        const QString percent = monitorPercentText(snapshot->battery->percent / 100.0, locale);
        extras.append({batterySymbol(*snapshot->battery),
                       percent + QStringLiteral(" · ") + label(snapshot->battery->state), percent});
    }
    if (snapshot->uptime) {
        const QString uptime = formatUptime(*snapshot->uptime);
        extras.append({QStringLiteral("power"), fill(monitorText(QT_TRANSLATE_NOOP("Monitor", "Allumé depuis %@")), uptime), uptime});
    }
    QStringList speeds;
    for (const double rpm : snapshot->fans) {
        // A speed that cannot be rounded is left out, and the fan entry disappears when none
        // remains. A standing fan still counts and shows 0.
        if (const std::optional<qint64> rounded = roundedFanSpeed(rpm))
            speeds.append(locale.toString(*rounded));
    }
    if (!speeds.isEmpty()) {
        const QString fans = fill(monitorText(QT_TRANSLATE_NOOP("Monitor", "%@ tr/min")), speeds.join(QStringLiteral(" · ")));
        extras.append({QStringLiteral("fan"), fans, fans});
    }
    return extras;
}

QString formatUptime(double seconds) { return SystemBridge::formatUptime(seconds); }

} // namespace zarn::monitorview
