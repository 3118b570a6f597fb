/*
 * Answers day, week and weekday questions by wrapping an ICU calendar for one locale and zone.
 * Copies of a MonthCalendar share one block that holds the settings, a prototype calendar and the
 * weekday names, the last two built once on first use. Setting a time changes an ICU calendar, so
 * operations clone the prototype through make() and work on the clone. The free functions at the
 * end do the conversions and day arithmetic on such a clone. ICU failures surface as an empty
 * optional, 0 or an empty list.
 */
#include "modules/month/MonthCalendar.h"

#include "platform/ZoneRules.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/timezone.h>

#include <mutex>

namespace zarn {

// System leaves the switch instead of returning inside it, so a value outside the enumeration also
// ends as "system".
QString toRaw(WeekStart start)
{
    switch (start) {
    case WeekStart::Monday:
        return QStringLiteral("monday");
    case WeekStart::Sunday:
        return QStringLiteral("sunday");
    case WeekStart::System:
        break;
    }
    return QStringLiteral("system");
}

// Searches through toRaw rather than a second table, so both directions stay in step. A new choice
// must also be added to kAllWeekStarts, or its stored text reads back as none.
std::optional<WeekStart> weekStartFromRaw(const QString& raw)
{
    for (WeekStart start : kAllWeekStarts) {
        if (toRaw(start) == raw)
            return start;
    }
    return std::nullopt;
}

std::optional<int> firstWeekdayOf(WeekStart start)
{
    switch (start) {
    case WeekStart::Monday:
        return 2;
    case WeekStart::Sunday:
        return 1;
    case WeekStart::System:
        break;
    }
    return std::nullopt;
}

namespace {

icu::Locale icuLocaleOf(const QLocale& locale)
{
    // Qt names this locale "C", which is not an ICU locale name, so the POSIX one is given
    // explicitly. The others pass as names like "fr_FR".
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

QStringList weekdaySymbols(const icu::Locale& locale, const icu::Calendar& calendar,
                           icu::DateFormatSymbols::DtWidthType width)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, calendar.getType(), status);
    QStringList list;
    if (U_FAILURE(status))
        return list;
    int32_t count = 0;
    // The array belongs to `symbols`, which ends with this function, so each name is copied.
    // Weekday n lands at list index n - 1: Sunday at 0, Saturday at 6.
    const icu::UnicodeString* names = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    // ICU's list is indexed by weekday number: entry 0 is empty.
    for (int32_t i = 1; i < count; ++i)
        list.append(QString(reinterpret_cast<const QChar*>(names[i].getBuffer()), names[i].length()));
    return list;
}

} // namespace

// Copies on several threads reach this block through a pointer to const. The members filled late
// are therefore mutable, each is written only inside its own std::call_once, and they are only
// read afterwards.
struct MonthCalendar::Shared {
    QLocale locale;
    QTimeZone zone;
    std::optional<int> firstWeekday;
    icu::Locale icuLocale;
    // Made on first use: ICU reads its zone and calendar data then, which a launch that shows no
    // month does without.
    mutable std::once_flag made;
    mutable std::unique_ptr<icu::Calendar> madePrototype;
    // Read from the locale's data on first use: every grid asks for them.
    mutable std::once_flag symbolsRead;
    mutable QStringList veryShortSymbols;
    mutable QStringList shortSymbols;

    // Null when no calendar could be made, and it stays null, because call_once does not run again
    // after a normal return. Callers have to check.
    const icu::Calendar* prototype() const
    {
        std::call_once(made, [this] { madePrototype = makePrototype(); });
        return madePrototype.get();
    }

    std::unique_ptr<icu::Calendar> makePrototype() const
    {
        UErrorCode status = U_ZERO_ERROR;
        // createInstance takes ownership of the zone even when it fails, hence release() here and
        // a newly made zone for the second attempt.
        std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zoneRules::icuZone(zone).release(), icuLocale, status));
        if (U_FAILURE(status) || !calendar) {
            // ICU calls do nothing when handed a status that already holds a failure, so it is
            // reset before the root locale is tried.
            status = U_ZERO_ERROR;
            calendar.reset(icu::Calendar::createInstance(zoneRules::icuZone(zone).release(), icu::Locale::getRoot(), status));
        }
        if (calendar) {
            if (firstWeekday && *firstWeekday >= 1 && *firstWeekday <= 7)
                calendar->setFirstDayOfWeek(UCalendarDaysOfWeek(*firstWeekday));
            // A day starts at the first instant that bears its date: after a skipped midnight, and at
            // the first of a repeated one.
            calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
            calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        }
        return calendar;
    }

    void readSymbols() const
    {
        // Calls prototype() inside, which works because the two steps have separate flags;
        // re-entering the same flag would deadlock. Without a calendar both lists stay empty for
        // good.
        std::call_once(symbolsRead, [this] {
            const icu::Calendar* calendar = prototype();
            if (!calendar)
                return;
            veryShortSymbols = weekdaySymbols(icuLocale, *calendar, icu::DateFormatSymbols::NARROW);
            shortSymbols = weekdaySymbols(icuLocale, *calendar, icu::DateFormatSymbols::ABBREVIATED);
        });
    }
};

MonthCalendar::MonthCalendar() : MonthCalendar(QLocale(), QTimeZone::systemTimeZone()) {}

MonthCalendar::MonthCalendar(const QLocale& locale, const QTimeZone& zone, std::optional<int> firstWeekday)
{
    auto shared = std::make_shared<Shared>();
    shared->locale = locale;
    // An invalid zone is replaced here, so later code can rely on a valid one or the system's.
    shared->zone = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    shared->firstWeekday = firstWeekday;
    shared->icuLocale = icuLocaleOf(locale);
    m = std::move(shared);
}

QLocale MonthCalendar::locale() const { return m->locale; }

QTimeZone MonthCalendar::timeZone() const { return m->zone; }

int MonthCalendar::firstWeekday() const
{
    const icu::Calendar* calendar = m->prototype();
    return calendar ? int(calendar->getFirstDayOfWeek()) : 1;
}

int MonthCalendar::minimalDaysInFirstWeek() const
{
    const icu::Calendar* calendar = m->prototype();
    return calendar ? int(calendar->getMinimalDaysInFirstWeek()) : 1;
}

// The clone carries over the first weekday and the wall time options set in makePrototype, which
// dayStart depends on. Null when there is no prototype.
std::unique_ptr<icu::Calendar> MonthCalendar::make() const
{
    const icu::Calendar* calendar = m->prototype();
    return std::unique_ptr<icu::Calendar>(calendar ? calendar->clone() : nullptr);
}

QStringList MonthCalendar::veryShortStandaloneWeekdaySymbols() const
{
    m->readSymbols();
    return m->veryShortSymbols;
}

QStringList MonthCalendar::shortStandaloneWeekdaySymbols() const
{
    m->readSymbols();
    return m->shortSymbols;
}

std::optional<CalendarDay> MonthCalendar::dayOf(const QDateTime& instant) const
{
    const auto calendar = make();
    if (!calendar || !instant.isValid())
        return std::nullopt;
    return monthCalendar::dayAt(*calendar, monthCalendar::toUDate(instant));
}

// Finds the date first, then builds that date's first instant. Subtracting the elapsed hours would
// miss on a day of 23 or 25 hours. The result is expressed in UTC, not in the calendar's zone.
std::optional<QDateTime> MonthCalendar::startOfDay(const QDateTime& instant) const
{
    const auto calendar = make();
    if (!calendar || !instant.isValid())
        return std::nullopt;
    const auto day = monthCalendar::dayAt(*calendar, monthCalendar::toUDate(instant));
    if (!day)
        return std::nullopt;
    const auto start = monthCalendar::dayStart(*calendar, day->year, day->month, day->day);
    return start ? std::optional(monthCalendar::fromUDate(*start)) : std::nullopt;
}

std::optional<QDateTime> MonthCalendar::addingDays(const QDateTime& instant, int days) const
{
    const auto calendar = make();
    if (!calendar || !instant.isValid())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(monthCalendar::toUDate(instant), status);
    // Adds calendar days, not 24-hour blocks: from 09:00 on the eve of a spring clock change, one
    // day more is 09:00 again, only 23 hours later.
    calendar->add(UCAL_DATE, days, status);
    const double moved = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return monthCalendar::fromUDate(moved);
}

int MonthCalendar::weekday(const QDateTime& instant) const { return fieldAt(instant, UCAL_DAY_OF_WEEK); }

int MonthCalendar::weekOfYear(const QDateTime& instant) const { return fieldAt(instant, UCAL_WEEK_OF_YEAR); }

// 0 can stand for failure because the fields asked for here, weekday and week of the year, count
// from 1. `field` is a plain int so that the header needs no ICU calendar include.
int MonthCalendar::fieldAt(const QDateTime& instant, int field) const
{
    const auto calendar = make();
    if (!calendar || !instant.isValid())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(monthCalendar::toUDate(instant), status);
    const int value = calendar->get(UCalendarDateFields(field), status);
    return U_SUCCESS(status) ? value : 0;
}

// Compares behaviour, not constructor arguments: a French calendar given Monday explicitly equals
// one that has it from its locale. isEquivalentTo ignores the time each calendar holds. Comparing
// may build both prototypes; if neither exists, locale and zone decide.
bool MonthCalendar::operator==(const MonthCalendar& other) const
{
    if (m == other.m)
        return true;
    const icu::Calendar* mine = m->prototype();
    const icu::Calendar* theirs = other.m->prototype();
    if (!mine || !theirs)
        return !mine && !theirs && m->locale == other.m->locale && m->zone == other.m->zone;
    return m->locale == other.m->locale && mine->isEquivalentTo(*theirs) && mine->getTimeZone() == theirs->getTimeZone();
}

namespace monthCalendar {

double toUDate(const QDateTime& instant) { return double(instant.toMSecsSinceEpoch()); }

// The fraction of a millisecond is cut off, and the result is in UTC whatever zone the instant
// came from.
QDateTime fromUDate(double udate) { return QDateTime::fromMSecsSinceEpoch(qint64(udate), QTimeZone::utc()); }

std::optional<double> dayStart(icu::Calendar& calendar, int year, int month, int day)
{
    // Clearing drops the time of day left from earlier use, so the fields set below mean midnight.
    // It also means the caller's calendar is overwritten.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    // ICU months start at 0, so March (3) is set as 2; dayAt adds the 1 back.
    calendar.set(UCAL_MONTH, month - 1);
    calendar.set(UCAL_DATE, day);
    UErrorCode status = U_ZERO_ERROR;
    // The fields are resolved only here, where the wall time options turn a skipped midnight into
    // the next valid time and choose the first of a repeated one.
    const double start = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return start;
}

std::optional<CalendarDay> dayAt(icu::Calendar& calendar, double udate)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(udate, status);
    CalendarDay day;
    day.year = calendar.get(UCAL_EXTENDED_YEAR, status);
    day.month = calendar.get(UCAL_MONTH, status) + 1;
    day.day = calendar.get(UCAL_DATE, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return day;
}

} // namespace monthCalendar

} // namespace zarn
