#include "modules/month/MonthGrid.h"

#include <QHashFunctions>

#include <unicode/calendar.h>

#include <algorithm>
#include <vector>

namespace zarn {

using monthCalendar::dayAt;
using monthCalendar::dayStart;
using monthCalendar::fromUDate;
using monthCalendar::keyOf;
using monthCalendar::toUDate;

size_t qHash(const MonthDay& day, size_t seed)
{
    return qHashMulti(seed, day.number, day.date, day.key, day.isToday, day.isPast);
}

namespace {

constexpr double kSecondMs = 1000;

int weekdayAt(icu::Calendar& calendar, double udate)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(udate, status);
    const int weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
    return U_SUCCESS(status) ? weekday : 0;
}

// The start of the day `days` whole days after the day that holds `udate`.
std::optional<double> startOfDayAfter(icu::Calendar& calendar, double udate, int days)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(udate, status);
    calendar.add(UCAL_DATE, days, status);
    const double moved = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const auto day = dayAt(calendar, moved);
    if (!day)
        return std::nullopt;
    return dayStart(calendar, day->year, day->month, day->day);
}

// The start of the day that holds `udate`, and that day.
std::optional<std::pair<double, CalendarDay>> startOfDay(icu::Calendar& calendar, double udate)
{
    const auto day = dayAt(calendar, udate);
    if (!day)
        return std::nullopt;
    const auto start = dayStart(calendar, day->year, day->month, day->day);
    if (!start)
        return std::nullopt;
    return std::pair(*start, *day);
}

int leadingDays(int weekday, int firstWeekday) { return ((weekday - firstWeekday) % 7 + 7) % 7; }

MonthDay makeDay(int number, double start, int key, int todayKey, double todayStart)
{
    return MonthDay{
        .number = number,
        .date = fromUDate(start),
        .key = key,
        .isToday = key == todayKey,
        .isPast = start < todayStart,
    };
}

// The reference date's key and the start of its day.
std::pair<int, double> reference(icu::Calendar& calendar, const QDateTime& today)
{
    if (!today.isValid())
        return {0, 0};
    const auto start = startOfDay(calendar, toUDate(today));
    if (!start)
        return {0, toUDate(today)};
    return {keyOf(start->second), start->first};
}

} // namespace

MonthGrid::MonthGrid(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar)
{
    const auto cal = calendar.make();
    if (!cal || !date.isValid())
        return;
    const double instant = toUDate(date);
    const int firstWeekday = int(cal->getFirstDayOfWeek());

    // The month's first day, or the start of the given day when the calendar can't place it.
    const auto given = dayAt(*cal, instant);
    if (!given)
        return;
    const std::optional<double> first = dayStart(*cal, given->year, given->month, 1);
    const double monthStart = first ? *first : startOfDay(*cal, instant).value_or(std::pair(instant, *given)).first;
    month = fromUDate(monthStart);

    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(monthStart, status);
    int dayCount = cal->getActualMaximum(UCAL_DATE, status);
    if (U_FAILURE(status) || dayCount <= 0)
        dayCount = 30;
    const int weekday = weekdayAt(*cal, monthStart);
    const auto [todayKey, todayStart] = reference(*cal, today);

    QList<std::optional<Day>> cells;
    cells.reserve(42);
    for (int i = 0, blanks = leadingDays(weekday, firstWeekday); i < blanks; ++i)
        cells.append(std::nullopt);
    for (int i = 0; i < dayCount; ++i) {
        // Each day's own start, not the first day's wall time carried over: a day whose midnight
        // the clocks skip starts at the first hour it has.
        if (first) {
            const CalendarDay day{given->year, given->month, i + 1};
            if (const auto start = dayStart(*cal, day.year, day.month, day.day))
                cells.append(makeDay(i + 1, *start, keyOf(day), todayKey, todayStart));
            continue;
        }
        const auto start = startOfDayAfter(*cal, monthStart, i);
        const auto day = start ? dayAt(*cal, *start) : std::nullopt;
        if (day)
            cells.append(makeDay(i + 1, *start, keyOf(*day), todayKey, todayStart));
    }
    while (cells.size() % 7 != 0)
        cells.append(std::nullopt);
    for (qsizetype i = 0; i < cells.size(); i += 7)
        weeks.append(cells.mid(i, 7));

    const QStringList symbols = calendar.veryShortStandaloneWeekdaySymbols();
    if (!symbols.isEmpty()) {
        const qsizetype shift = std::clamp<qsizetype>(firstWeekday - 1, 0, symbols.size() - 1);
        weekdaySymbols = symbols.mid(shift) + symbols.first(shift);
    }
}

QVariantList MonthGrid::cells() const
{
    QVariantList list;
    list.reserve(weeks.size() * 7);
    for (const auto& week : weeks) {
        for (const auto& cell : week)
            list.append(cell ? QVariant::fromValue(*cell) : QVariant());
    }
    return list;
}

int MonthGrid::dayKey(const QDateTime& date, const MonthCalendar& calendar)
{
    const auto day = calendar.dayOf(date);
    return day ? keyOf(*day) : 0;
}

QList<MonthGrid::Day> MonthGrid::week(const QDateTime& date, const QDateTime& today, const MonthCalendar& calendar)
{
    QList<Day> days;
    const auto cal = calendar.make();
    if (!cal || !date.isValid())
        return days;
    const auto start = startOfDay(*cal, toUDate(date));
    if (!start)
        return days;
    const int back = leadingDays(weekdayAt(*cal, start->first), int(cal->getFirstDayOfWeek()));
    const auto first = startOfDayAfter(*cal, start->first, -back);
    if (!first)
        return days;
    const auto [todayKey, todayStart] = reference(*cal, today);
    for (int offset = 0; offset < 7; ++offset) {
        const auto dayStartTime = offset == 0 ? first : startOfDayAfter(*cal, *first, offset);
        if (!dayStartTime)
            continue;
        const auto day = dayAt(*cal, *dayStartTime);
        if (!day)
            continue;
        days.append(makeDay(day->day, *dayStartTime, keyOf(*day), todayKey, todayStart));
    }
    return days;
}

DateInterval MonthGrid::visibleInterval(const QDateTime& date, const MonthCalendar& calendar)
{
    const auto cal = calendar.make();
    if (!cal || !date.isValid())
        return {date, date};
    const double instant = toUDate(date);

    // The month, or 31 days from the start of the date's day when the calendar has no month for it.
    std::optional<double> monthStart;
    std::optional<double> monthEnd;
    if (const auto day = dayAt(*cal, instant)) {
        monthStart = dayStart(*cal, day->year, day->month, 1);
        // The first of the next month; ICU carries month 13 into the next year.
        monthEnd = dayStart(*cal, day->year, day->month + 1, 1);
    }
    if (!monthStart || !monthEnd) {
        const auto start = startOfDay(*cal, instant);
        monthStart = start ? start->first : instant;
        monthEnd = *monthStart + 2'678'400 * kSecondMs;
    }

    const int back = leadingDays(weekdayAt(*cal, *monthStart), int(cal->getFirstDayOfWeek()));
    const double gridStart = startOfDayAfter(*cal, *monthStart, -back).value_or(*monthStart);
    const double gridEnd = startOfDayAfter(*cal, gridStart, 42).value_or(*monthEnd);
    return {fromUDate(gridStart), fromUDate(std::max(*monthEnd, gridEnd))};
}

QSet<int> MonthGrid::eventDayKeys(const QList<DateInterval>& spans, const DateInterval& window,
                                  const MonthCalendar& calendar)
{
    QSet<int> keys;
    const auto cal = calendar.make();
    if (!cal || !window.start.isValid() || !window.end.isValid())
        return keys;
    const double windowStart = toUDate(window.start);
    const double windowEnd = toUDate(window.end);
    const auto first = startOfDay(*cal, windowStart);
    if (!first)
        return keys;

    // The window's days, found once and only as far as the spans reach: their starts (ascending),
    // their keys, and whether a span marked them.
    std::vector<double> starts{first->first};
    std::vector<int> dayKeys{keyOf(first->second)};
    std::vector<char> marked{0};
    bool ended = false; // the next day can't be formed
    const auto extend = [&] {
        if (ended)
            return false;
        const auto next = startOfDayAfter(*cal, starts.back(), 1);
        const auto day = next ? dayAt(*cal, *next) : std::nullopt;
        if (!next || !day || *next <= starts.back()) {
            ended = true;
            return false;
        }
        starts.push_back(*next);
        dayKeys.push_back(keyOf(*day));
        marked.push_back(0);
        return true;
    };

    for (const DateInterval& span : spans) {
        if (!span.start.isValid() || !span.end.isValid())
            continue;
        const double start = toUDate(span.start);
        const double end = toUDate(span.end);
        const double clippedStart = std::max(start, windowStart);
        // An end at midnight belongs to the day before; an empty span to the day it sits on.
        const double last = end > start ? end - kSecondMs : start;
        const double clippedEnd = std::min(windowEnd, last);
        if (clippedStart > clippedEnd)
            continue;
        // The day that holds the clipped start: the last one starting at or before it.
        while (starts.back() <= clippedStart && extend()) {
        }
        auto at = std::upper_bound(starts.begin(), starts.end(), clippedStart);
        size_t index = size_t(at - starts.begin()) - 1;
        for (int count = 0; count < kMaxDaysPerSpan; ++count, ++index) {
            if (index >= starts.size() && !extend())
                break;
            if (starts[index] > clippedEnd)
                break;
            marked[index] = 1;
        }
    }
    for (size_t i = 0; i < marked.size(); ++i) {
        if (marked[i])
            keys.insert(dayKeys[i]);
    }
    return keys;
}

} // namespace zarn
