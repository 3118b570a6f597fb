#include "modules/todo/TodoDueTag.h"

#include "platform/LocaleFormats.h"

#include <QCoreApplication>

#include <limits>

namespace zarn {

namespace {

QString trDueTag(const char* text) { return QCoreApplication::translate("TodoDueTag", text); }

std::optional<QDate> dateOf(const TodoDay& day)
{
    constexpr qint64 low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The range is checked before the narrowing casts below, as a 64-bit year could otherwise wrap
    // into a plausible one. isValid then refuses days such as 30 February, and year 0, which QDate
    // lacks.
    if (day.year < low || day.year > high || day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31)
        return std::nullopt;
    const QDate date(int(day.year), int(day.month), int(day.day));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The first letter in upper case, as the locale writes it.
QString capitalized(const QString& text, const QLocale& locale)
{
    if (text.isEmpty())
        return text;
    // A letter outside the 16-bit range takes two code units, which must be upper-cased together.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return locale.toUpper(text.first(first)) + text.sliced(first);
}

} // namespace

QString TodoDueTag::label(const TodoDay& due, const QDateTime& now, const TodoCalendar& calendar,
                          const QLocale& locale)
{
    const TodoDay today = TodoDay::fromDate(now, calendar);
    const std::optional<QDate> dueDate = dateOf(due), todayDate = dateOf(today);
    if (!dueDate || !todayDate)
        return due.text();

    const qint64 days = todayDate->daysTo(*dueDate);
    switch (days) {
    case 0:
        // trDueTag receives a variable, so the macro is what lets the translation tools find the
        // literal. Its context must match the one in trDueTag.
        return trDueTag(QT_TRANSLATE_NOOP("TodoDueTag", "Aujourd'hui"));
    case 1:
        return trDueTag(QT_TRANSLATE_NOOP("TodoDueTag", "Demain"));
    case -1:
        return trDueTag(QT_TRANSLATE_NOOP("TodoDueTag", "Hier"));
    default:
        break;
    }
    // Seven days ahead would repeat today's weekday name, so it gets a date, as do days before
    // yesterday.
    if (days >= 2 && days <= 6)
        return capitalized(formatDaySkeleton(*dueDate, locale, "EEEE", true), locale);
    // Seen from 28 December, 10 January belongs to another year and is written with it.
    const char* skeleton = due.year == today.year ? "dMMM" : "dMMMy";
    const QString text = formatDaySkeleton(*dueDate, locale, skeleton);
    return text.isEmpty() ? due.text() : text;
}

TodoDueTag TodoDueTag::make(const TodoDay& due, const QDateTime& now, const TodoCalendar& calendar,
                            const QLocale& locale)
{
    TodoDueTag tag;
    tag.relation = due.compareWithDate(now, calendar);
    tag.symbol = tag.relation == TodoDayRelation::Before ? QStringLiteral("calendar.badge.exclamationmark")
                                                         : QStringLiteral("calendar");
    tag.text = label(due, now, calendar, locale);
    return tag;
}

namespace todoDueChoices {

QString title(TodoQuickDue choice)
{
    switch (choice) {
    case TodoQuickDue::Today:
        return QCoreApplication::translate("TodoQuickDue", "Aujourd'hui");
    case TodoQuickDue::Tomorrow:
        return QCoreApplication::translate("TodoQuickDue", "Demain");
    case TodoQuickDue::NextWeek:
        return QCoreApplication::translate("TodoQuickDue", "Semaine prochaine");
    case TodoQuickDue::None:
        break;
    }
    return QCoreApplication::translate("TodoQuickDue", "Aucune");
}

bool isOn(TodoQuickDue choice, const std::optional<TodoDay>& due, const QDateTime& now,
          const TodoCalendar& calendar)
{
    return todoQuickDue::day(choice, now, calendar) == due;
}

bool showsCustomTag(const std::optional<TodoDay>& due, const QDateTime& now, const TodoCalendar& calendar)
{
    if (!due)
        return false;
    // None is left out because a missing due day has already returned false.
    for (TodoQuickDue choice : {TodoQuickDue::Today, TodoQuickDue::Tomorrow, TodoQuickDue::NextWeek}) {
        if (todoQuickDue::day(choice, now, calendar) == due)
            return false;
    }
    return true;
}

} // namespace todoDueChoices

} // namespace zarn
