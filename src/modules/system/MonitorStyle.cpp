/*
 * Adapts the monitor arithmetic to QML: arguments arrive as QVariants or plain numbers, are
 * converted to C++ types and go to the functions in zarn::monitorview, whose results are wrapped
 * again. Only the choice of memory colour is made here, and nothing is kept between calls.
 */
#include "modules/system/MonitorStyle.h"

#include "modules/system/MonitorViewMath.h"

#include <algorithm>

namespace zarn {

QColor MonitorStyle::memoryColor(int pressure)
{
    switch (pressure) {
    case int(MemoryPressure::Warning):
        return amber();
    case int(MemoryPressure::Critical):
        return red();
    default:
        return warmWhite();
    }
}

QVariant MonitorStyle::percentDigits(const QVariant& fraction)
{
    bool isNumber = false;
    const double value = fraction.toDouble(&isNumber);
    const std::optional<qint64> digits
        = monitorview::percentDigits(isNumber && fraction.isValid() && !fraction.isNull() ? std::optional(value)
                                                                                          : std::nullopt);
    return digits ? QVariant(double(*digits)) : QVariant();
}

QVariantList MonitorStyle::segmentWidths(const QVariantList& shares, double width)
{
    QList<double> values;
    // An entry that is no number counts as 0 but keeps its place, so widths and shares still match
    // by index.
    for (const QVariant& share : shares)
        values.append(share.toDouble());
    QVariantList widths;
    for (const double segment : monitorview::segmentWidths(values, width))
        widths.append(segment);
    return widths;
}

double MonitorStyle::coreBarSpacing(int count)
{
    return monitorview::coreBarSpacing(count);
}

double MonitorStyle::coreBarWidth(int count, int groupCount, double width)
{
    return monitorview::coreBarWidth(count, groupCount, width);
}

double MonitorStyle::coreFillHeight(double load, double height)
{
    return monitorview::coreFillHeight(load, height);
}

} // namespace zarn
