#pragma once

#include "modules/system/MonitorReading.h"

#include <QLocale>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace zarn::monitorview {

// The arithmetic and the texts of the monitor's card and page, as pure functions the views call.

// One plotted point of the load graph: seconds since 2001-01-01 UTC and the share drawn.
struct SparkSample {
    double time = 0;
    double value = 0;

    bool operator==(const SparkSample&) const = default;
};

// Seconds since 2001-01-01 00:00 UTC.
double referenceSeconds(const QDateTime& date);
QList<SparkSample> sparkSamples(const QList<MonitorPoint>& points);

// The curve's points in `rect` inset by `inset` at top and bottom: the sample at `end` on the right
// edge, one `window` older on the left edge, values clamped to the rectangle. A point is kept only
// right of the one kept before it. Empty when the window or the width is not positive.
QList<QPointF> sparklinePoints(const QList<SparkSample>& samples, double end, double window, double inset,
                               const QRectF& rect);
// Slopes that never overshoot between two points: flat stretches and extrema stay flat, and each
// pair of tangents is limited to a circle of radius 3 around its secant.
QList<double> monotoneTangents(const QList<QPointF>& points);
// The smooth curve through the points (empty below two); `closed` runs down to the rectangle's
// bottom and back to fill the area under it.
QPainterPath sparklinePath(const QList<SparkSample>& samples, double end, double window, double inset,
                           bool closed, const QRectF& rect);

// The shares of the total (at least 1 byte) of the memory bar's segments from the leading edge:
// apps, wired, compressed. None without memory.
QList<double> memoryShares(const std::optional<MemoryUsage>& memory);
// The segments' widths in a bar `width` wide: each its share of the width less the 1-point gap,
// never negative.
QList<double> segmentWidths(const QList<double>& shares, double width);
QList<double> memorySegmentWidths(const std::optional<MemoryUsage>& memory, double width);

// A core bar: the processor's index in the loads and its kind.
struct CoreBar {
    int index = 0;
    CoreKind kind = CoreKind::Unknown;

    bool operator==(const CoreBar&) const = default;
};
// Bars grouped performance, efficiency, then unknown, each group in processor order; one unknown
// group of every index when the kinds do not match the count.
QList<QList<CoreBar>> coreGroups(const QList<CoreKind>& kinds, int count);
// The gap between two bars of a group: 3 points up to 16 bars, 2 beyond.
double coreBarSpacing(int count);
// floor((width − gaps) ÷ bars), kept within 2…16 points.
double coreBarWidth(int count, int groupCount, double width);
// The height of a bar's fill: at least 2 points, the load clamped to 0…1.
double coreFillHeight(double load, double height);

// Whole percent of a share, clamped to 0…100; none without a share or for NaN.
std::optional<qint64> percentDigits(std::optional<double> fraction);
// Degrees Celsius rounded half away from zero, the value a temperature figure rolls by.
std::optional<qint64> celsiusValue(double celsius);

// "used / total" of the card, or "—" without memory.
QString memoryPairText(const std::optional<MemoryUsage>& memory, const QLocale& locale);
// "used sur total" of the page's memory block, or "—" without memory.
QString memoryUsageText(const std::optional<MemoryUsage>& memory, const QLocale& locale);
// The used bytes in units of 100 MiB, the value the memory figure rolls by; none without memory.
std::optional<quint64> memoryValue(const std::optional<MemoryUsage>& memory);

// "battery.0percent" … "battery.100percent", or the bolt while charging.
QString batterySymbol(const BatteryReading& battery);
// A fan speed to the nearest 10 rpm, half away from zero; none for NaN.
std::optional<qint64> roundedFanSpeed(double rpm);

// One entry of the page's extras row, with its full and compact texts.
struct MonitorExtra {
    QString symbol;
    QString text;
    QString compact;

    bool operator==(const MonitorExtra&) const = default;
};
// Disk, battery, uptime and fans in that order, each only with its reading; "Lecture…" alone
// without a snapshot.
QList<MonitorExtra> monitorExtras(const std::optional<MonitorSnapshot>& snapshot, const QLocale& locale);

// Time since start-up: "%lld min", "%lld h %lld min" from an hour, "%lld j %lld h" from a day.
QString formatUptime(double seconds);

} // namespace zarn::monitorview
