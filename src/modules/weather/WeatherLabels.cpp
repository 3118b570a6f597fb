/*
 * Formats a report's times as short strings for display.
 */
#include "modules/weather/WeatherLabels.h"

#include "platform/LocaleFormats.h"

#include <QCoreApplication>

namespace zarn::weatherlabels {

QString hourLabel(const WeatherReport& report, const QDateTime& time, const QLocale& locale)
{
    // The "j" skeleton leaves the choice between 12 and 24 hours to the locale.
    return formatSkeleton(time, locale, "j", report.zone());
}

QString dayLabel(const WeatherReport& report, const QDateTime& date, bool isToday, const QLocale& locale)
{
    // The caller decides what today is; the date itself is not compared here.
    if (isToday)
        return QCoreApplication::translate("Weather", "Aujourd'hui");
    return formatSkeleton(date, locale, "EEE", report.zone());
}

QString updatedTimeText(const WeatherReport& report, const QLocale& locale)
{
    return locale.toString(report.fetched.toLocalTime().time(), QLocale::ShortFormat);
}

} // namespace zarn::weatherlabels
