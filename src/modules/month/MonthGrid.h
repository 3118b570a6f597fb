#pragma once

#include "modules/month/MonthCalendar.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// One day of a month grid or a week.
struct MonthDay {
    Q_GADGET
    QML_VALUE_TYPE(monthDay)
    // The day of the month as shown (1 for the first).
    Q_PROPERTY(int number MEMBER number CONSTANT)
    // The start of the day.
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    // year × 10000 + month × 100 + day.
    Q_PROPERTY(int key MEMBER key CONSTANT)
    // The reference date (the caller's today) falls on this day.
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    // The day starts before the reference date's day.
    Q_PROPERTY(bool isPast MEMBER isPast CONSTANT)
public:
    int number = 0;
    QDateTime date;
    int key = 0;
    bool isToday = false;
    bool isPast = false;

    bool operator==(const MonthDay&) const = default;
};

size_t qHash(const MonthDay& day, size_t seed = 0);

// A span of time from `start` to `end`.
struct DateInterval {
    QDateTime start;
    QDateTime end;
    bool operator==(const DateInterval&) const = default;
};

// A month laid out in weeks of seven cells, the first column being the calendar's first weekday;
// cells before the first and after the last day are blank. A month has 4, 5 or 6 weeks. Pure
// values: nothing is read from the clock or the settings.
class MonthGrid {
    Q_GADGET
    QML_VALUE_TYPE(monthGrid)
    // The first instant of the month.
    Q_PROPERTY(QDateTime month MEMBER month CONSTANT)
    // The very short stand-alone weekday names, the calendar's first weekday first.
    Q_PROPERTY(QStringList weekdaySymbols MEMBER weekdaySymbols CONSTANT)
    // The weeks' cells in reading order, seven a week: a monthDay, or null for a blank.
    Q_PROPERTY(QVariantList cells READ cells CONSTANT)
    Q_PROPERTY(int weekCount READ weekCount CONSTANT)
public:
    using Day = MonthDay;

    QDateTime month;
    QStringList weekdaySymbols;
    QList<QList<std::optional<Day>>> weeks;

    MonthGrid() = default;
    // The month that holds `date`, with `today` as the reference date.
    MonthGrid(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar);

    QVariantList cells() const;
    int weekCount() const { return int(weeks.size()); }

    bool operator==(const MonthGrid&) const = default;

    // The key of the day that holds `date`: year × 10000 + month × 100 + day; 0 for an invalid date.
    static int dayKey(const QDateTime& date, const MonthCalendar& calendar);
    // The calendar week that holds `date`, from the calendar's first weekday: normally seven days,
    // numbered by their day of the month; empty when its first day can't be formed.
    static QList<Day> week(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar);
    // The dates the month's grid can show: from its first cell (in the month before, for leading
    // blanks) for six weeks, and at least to the month's end.
    static DateInterval visibleInterval(const QDateTime& date, const MonthCalendar& calendar);
    // The keys of the days inside `window` that the spans cover. A span ending exactly at midnight
    // does not reach the next day, an empty span marks the day it sits on, and a span marks at most
    // 62 days from its clipped start.
    static QSet<int> eventDayKeys(const QList<DateInterval>& spans, const DateInterval& window,
                                  const MonthCalendar& calendar);

    static constexpr int kMaxDaysPerSpan = 62;
};

} // namespace zarn
