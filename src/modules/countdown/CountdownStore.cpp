/*
 * Holds the countdown's state and does its date arithmetic, using ICU calendars for anything that
 * depends on a day, an hour or a month. A change to the dates follows one path:
 * `countdown::atHour` forms the new instant, the setters update memory and emit their signals, and
 * `save` then writes both dates. The date setters alone do not persist anything, so a new method
 * that changes the target has to end with `save`. Phase and progress are pure calculations on the
 * instants passed to them.
 */
#include "modules/countdown/CountdownStore.h"

#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QLocale>

#include <unicode/calendar.h>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Writes the number with the default locale's digits and grouping in place of the placeholder.
QString counted(const char* key, qint64 number)
{
    return QCoreApplication::translate("Countdown", key).replace(QStringLiteral("%lld"), QLocale().toString(number));
}

// Reduces an instant to its date in the calendar's zone, as a QDate so that whole days can be
// compared and subtracted whatever the time of day.
std::optional<QDate> dateOf(const QDateTime& instant, const MonthCalendar& calendar)
{
    const auto day = calendar.dayOf(instant);
    if (!day)
        return std::nullopt;
    const QDate date(day->year, day->month, day->day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

CountdownPhase CountdownPhase::compute(const QDateTime& now, const QDateTime& target, const MonthCalendar& calendar)
{
    if (now < target) {
        // Counts elapsed time, not calendar days, so a clock change does not distort it. For
        // 100000 s: 100000 / 86400 is 1 day, the remaining 13600 s hold 3 hours, and 100000 % 3600
        // = 2800 s hold 46 minutes. Fractions are cut off.
        const qint64 seconds = now.msecsTo(target) / 1000;
        return ahead(int(seconds / 86400), int((seconds % 86400) / 3600), int((seconds % 3600) / 60));
    }
    const auto nowDay = dateOf(now, calendar);
    const auto targetDay = dateOf(target, calendar);
    // Only reached once the target has passed. A target at 14:00 is Ahead in the morning, Today
    // from 14:00 until the day ends, and Past from the next midnight.
    if (nowDay && targetDay && *nowDay == *targetDay)
        return today();
    const qint64 days = nowDay && targetDay ? targetDay->daysTo(*nowDay) : 0;
    // The floor keeps `days` at 1 or more, also when a date cannot be read and the difference is
    // set to 0.
    return past(days < 2 ? 1 : int(days));
}

QString CountdownPhase::text() const
{
    switch (kind) {
    case Kind::Ahead:
        if (days >= 1)
            return counted(QT_TRANSLATE_NOOP("Countdown", "%lld j"), days);
        if (hours >= 1)
            return counted(QT_TRANSLATE_NOOP("Countdown", "%lld h"), hours);
        // With 30 seconds left the minutes are 0, and the text still says 1 min.
        return counted(QT_TRANSLATE_NOOP("Countdown", "%lld min"), std::max(1, minutes));
    case Kind::Past:
        return counted(QT_TRANSLATE_NOOP("Countdown", "Il y a %lld j"), days);
    case Kind::Today:
        break;
    }
    return QCoreApplication::translate("Countdown", "Aujourd'hui");
}

double countdownProgress(const QDateTime& now, const std::optional<QDateTime>& start, const QDateTime& target)
{
    // The strict comparison also keeps the divisor above zero. With a start 4 days ago and a
    // target 6 days ahead, the ratio is 4 / 10 = 0.4.
    if (start && target > *start) {
        const double ratio = double(start->msecsTo(now)) / double(start->msecsTo(target));
        // Negative when `now` lies before the start, for instance after the system clock was set
        // back.
        if (ratio <= 0)
            return 0;
        return ratio > 1 ? 1 : ratio;
    }
    return now >= target ? 1 : 0;
}

CountdownStore::CountdownStore(Defaults* defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    if (!m_defaults)
        return;
    // Assigned straight to the members rather than through the setters, so loading neither emits
    // signals nor writes the values back.
    m_title = m_defaults->string(QString::fromLatin1(kTitleKey)).value_or(QString());
    m_target = m_defaults->date(QString::fromLatin1(kTargetKey));
    m_startedAt = m_defaults->date(QString::fromLatin1(kStartKey));
}

CountdownStore::~CountdownStore() = default;

void CountdownStore::setTitle(const QString& title)
{
    // An unchanged name causes no write and no signal, which also stops a two-way binding from
    // looping.
    if (title == m_title)
        return;
    m_title = title;
    if (m_defaults)
        m_defaults->set(QString::fromLatin1(kTitleKey), m_title);
    emit titleChanged();
}

void CountdownStore::setTarget(const std::optional<QDateTime>& target)
{
    if (target == m_target)
        return;
    m_target = target;
    emit targetChanged();
}

void CountdownStore::setStartedAt(const std::optional<QDateTime>& start)
{
    if (start == m_startedAt)
        return;
    m_startedAt = start;
    emit startedAtChanged();
}

void CountdownStore::pickDay(const QDateTime& day, const QDateTime& now, const MonthCalendar& calendar)
{
    // The hour survives a change of day: a target at 14:00 on the 12th moves to 14:00 on the 20th.
    const int keptHour = m_target ? countdown::hourOf(*m_target, calendar) : 0;
    const auto picked = countdown::atHour(day, keptHour, calendar);
    // Picking the target's own day again gives the same instant and stops here, so the progress is
    // not restarted.
    if (!picked || picked == m_target)
        return;
    setTarget(picked);
    setStartedAt(now);
    save();
}

void CountdownStore::setHour(int hour, const MonthCalendar& calendar)
{
    if (!m_target)
        return;
    // The clamp keeps the target on its day: ICU's lenient calendars would carry hour 24 over to
    // the next one.
    const auto moved = countdown::atHour(*m_target, std::clamp(hour, 0, 23), calendar);
    if (!moved || moved == m_target)
        return;
    setTarget(moved);
    save();
}

std::optional<QDateTime> CountdownStore::steppedHour(int step, const MonthCalendar& calendar) const
{
    if (!m_target || step == 0)
        return std::nullopt;
    // 02:00 on a spring-forward night resolves to 03:00, where the target may already be; where
    // midnight is skipped the day starts at 01:00, and at Troll two hours are skipped.
    const int direction = step > 0 ? 1 : -1;
    // Tries hours until one really moves the target. From 03:00 with 02:00 skipped, stepping back
    // tries 2, which resolves to 03:00 and is not earlier, then 1, which is. The range 0 to 23
    // keeps the search within the day.
    for (int hour = countdown::hourOf(*m_target, calendar) + step; hour >= 0 && hour <= 23; hour += direction) {
        const auto moved = countdown::atHour(*m_target, hour, calendar);
        if (moved && (direction > 0 ? *moved > *m_target : *moved < *m_target))
            return moved;
    }
    return std::nullopt;
}

void CountdownStore::stepHour(int step, const MonthCalendar& calendar)
{
    const auto moved = steppedHour(step, calendar);
    if (!moved)
        return;
    setTarget(moved);
    save();
}

// Runs the same search as `stepHour`, so a button is enabled exactly when pressing it would move
// the target.
bool CountdownStore::canStepHour(int step, const MonthCalendar& calendar) const
{
    return steppedHour(step, calendar).has_value();
}

void CountdownStore::save()
{
    if (!m_defaults)
        return;
    const auto write = [this](const char* key, const std::optional<QDateTime>& value) {
        if (value)
            m_defaults->set(QString::fromLatin1(key), *value);
        else
            m_defaults->remove(QString::fromLatin1(key));
    };
    write(kTargetKey, m_target);
    write(kStartKey, m_startedAt);
}

void CountdownStore::clear()
{
    if (!m_target)
        return;
    // Both values are emptied before the single `save`, which then removes both keys.
    setTarget(std::nullopt);
    setStartedAt(std::nullopt);
    save();
}

int CountdownStore::hour(const MonthCalendar& calendar) const { return m_target ? countdown::hourOf(*m_target, calendar) : 0; }

namespace countdown {

std::optional<QDateTime> atHour(const QDateTime& day, int hour, const MonthCalendar& calendar)
{
    const auto working = calendar.make();
    if (!working || !day.isValid())
        return std::nullopt;
    const auto date = monthCalendar::dayAt(*working, monthCalendar::toUDate(day));
    if (!date)
        return std::nullopt;
    // The calendar resolves a skipped wall time to the next valid one and a repeated one to its first.
    working->clear();
    // After clear() the fields not set below, milliseconds included, take their defaults, so
    // nothing of the original time of day remains. The extended year needs no era beside it.
    working->set(UCAL_EXTENDED_YEAR, date->year);
    // ICU counts months from 0, the day structure from 1: December is 12 there and 11 here.
    working->set(UCAL_MONTH, date->month - 1);
    working->set(UCAL_DATE, date->day);
    working->set(UCAL_HOUR_OF_DAY, hour);
    working->set(UCAL_MINUTE, 0);
    working->set(UCAL_SECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const double instant = working->getTime(status);
    if (U_SUCCESS(status))
        return monthCalendar::fromUDate(instant);
    // The requested hour is given up here; the day is kept.
    const auto start = monthCalendar::dayStart(*working, date->year, date->month, date->day);
    return start ? std::optional(monthCalendar::fromUDate(*start)) : std::nullopt;
}

// A failure also gives 0, so callers cannot tell it from midnight.
int hourOf(const QDateTime& instant, const MonthCalendar& calendar)
{
    const auto working = calendar.make();
    if (!working || !instant.isValid())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    working->setTime(monthCalendar::toUDate(instant), status);
    // ICU calls do nothing once the status holds an error, so one check after the last call covers
    // both.
    const int hour = working->get(UCAL_HOUR_OF_DAY, status);
    return U_SUCCESS(status) ? hour : 0;
}

std::optional<QDateTime> addingMonths(const QDateTime& instant, int months, const MonthCalendar& calendar)
{
    const auto working = calendar.make();
    if (!working || !instant.isValid())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    working->setTime(monthCalendar::toUDate(instant), status);
    // ICU pins the day to the length of the new month: 31 January plus one month is the last day
    // of February. The lost days do not come back, so another month from 28 February gives 28
    // March.
    working->add(UCAL_MONTH, months, status);
    const double moved = working->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return monthCalendar::fromUDate(moved);
}

} // namespace countdown

} // namespace zarn
