#pragma once

#include "modules/weather/WeatherModel.h"

#include <QLocale>

namespace zarn::weatherlabels {

// The label of an hour in the strip: the hour alone ("15 h", "3 PM"), in the report's zone.
QString hourLabel(const WeatherReport& report, const QDateTime& time, const QLocale& locale);
// "Aujourd'hui" for today, else the abbreviated weekday, in the report's zone.
QString dayLabel(const WeatherReport& report, const QDateTime& date, bool isToday, const QLocale& locale);
// When the report was fetched: a short time, in this computer's zone.
QString updatedTimeText(const WeatherReport& report, const QLocale& locale);

} // namespace zarn::weatherlabels
