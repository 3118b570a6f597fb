#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <unicode/uversion.h>

#include <memory>
#include <optional>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace zarn {

namespace WeekStarts {
Q_NAMESPACE
QML_NAMED_ELEMENT(WeekStart)
// The user's choice of the month's first weekday: the calendar's own, Monday or Sunday.
enum class WeekStart { System, Monday, Sunday };
Q_ENUM_NS(WeekStart)
} // namespace WeekStarts
using WeekStarts::WeekStart;

inline constexpr WeekStart kAllWeekStarts[] = {WeekStart::System, WeekStart::Monday, WeekStart::Sunday};

// "system", "monday", "sunday": what the settings store.
QString toRaw(WeekStart start);
// Exactly one of the three raw values; any other text (other letter case included) gives none.
std::optional<WeekStart> weekStartFromRaw(const QString& raw);
// The weekday number the choice gives the calendar (1 Sunday, 2 Monday); none keeps the calendar's.
std::optional<int> firstWeekdayOf(WeekStart start);

// One calendar day as its fields read in a calendar: month 1…12, day 1…31.
struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDay&) const = default;
};

// The calendar the month widget counts in: the locale's own calendar system with its names and its
// week rules (the first weekday, unless one is given, and the minimal days of the first week), in
// one time zone. Days are the zone's days: "start of day" and "plus n days" follow its clocks, so a
// day may last 23 or 25 hours, or begin at 01:00 where midnight is skipped. A copy is cheap and
// shares the calendar; every operation works on a private copy of it, so any thread may use one.
// Weekdays are numbered 1 (Sunday) to 7 (Saturday).
class MonthCalendar {
    Q_GADGET
    QML_VALUE_TYPE(monthCalendar)
    // The weekday that starts a week, 1 (Sunday) … 7.
    Q_PROPERTY(int firstWeekday READ firstWeekday CONSTANT)
public:
    // The default locale's calendar in the system's zone.
    MonthCalendar();
    // `firstWeekday` 1…7 replaces the locale's; another number is ignored.
    MonthCalendar(const QLocale& locale, const QTimeZone& zone, std::optional<int> firstWeekday = std::nullopt);

    QLocale locale() const;
    QTimeZone timeZone() const;
    int firstWeekday() const;
    int minimalDaysInFirstWeek() const;

    // A fresh working copy of the calendar, for a run of operations on one thread.
    std::unique_ptr<icu::Calendar> make() const;

    // The stand-alone weekday names from Sunday: very short ("L", "M"…) and short ("lun.").
    QStringList veryShortStandaloneWeekdaySymbols() const;
    QStringList shortStandaloneWeekdaySymbols() const;

    // The day that holds `instant`; none for an invalid instant.
    std::optional<CalendarDay> dayOf(const QDateTime& instant) const;
    // The first instant of the day that holds `instant`.
    std::optional<QDateTime> startOfDay(const QDateTime& instant) const;
    // `instant` moved by whole days, keeping its wall time where the day has it.
    std::optional<QDateTime> addingDays(const QDateTime& instant, int days) const;
    // 1 (Sunday) … 7; 0 for an invalid instant.
    int weekday(const QDateTime& instant) const;
    // The week of the year, by this calendar's first weekday and minimal days; 0 for an invalid instant.
    int weekOfYear(const QDateTime& instant) const;

    bool operator==(const MonthCalendar& other) const;

private:
    // One field (an ICU calendar field) of `instant`; 0 when it can't be read.
    int fieldAt(const QDateTime& instant, int field) const;

    struct Shared;
    std::shared_ptr<const Shared> m;
};

namespace monthCalendar {

// The instant of a calendar's working copy, and back (milliseconds since the epoch).
double toUDate(const QDateTime& instant);
QDateTime fromUDate(double udate);

// The first instant of the day of (year, month 1…12, day) in the working copy's zone: midnight, or
// the first time after a skipped midnight, or the first of a repeated one. None when ICU can't.
std::optional<double> dayStart(icu::Calendar& calendar, int year, int month, int day);
// The day that holds `udate`; none when ICU can't say.
std::optional<CalendarDay> dayAt(icu::Calendar& calendar, double udate);
// The day's integer key: year × 10000 + month × 100 + day.
constexpr int keyOf(const CalendarDay& day) { return day.year * 10000 + day.month * 100 + day.day; }

} // namespace monthCalendar

} // namespace zarn
