#include "modules/todo/TodoDocument.h"

#include <QCoreApplication>
#include <QLocale>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace zarn {

TodoCalendar TodoCalendar::current()
{
    return {QTimeZone::systemTimeZone(), QLocale::system().firstDayOfWeek()};
}

// TodoDay

TodoDay TodoDay::fromDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return {date.year(), date.month(), date.day()};
}

TodoDay TodoDay::fromDate(const QDateTime& instant, const TodoCalendar& calendar)
{
    if (!instant.isValid())
        return {};
    return fromDate(instant.toTimeZone(calendar.timeZone).date());
}

QString TodoDay::text() const
{
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return QString::fromLatin1(buffer);
}

namespace {

// An optional "+" and then decimal digits only, within the signed 64-bit range.
std::optional<qint64> readDayNumber(QStringView piece)
{
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    if (piece.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<TodoDay> TodoDay::parse(QStringView text)
{
    qint64 numbers[3];
    int count = 0;
    for (QStringView piece : text.tokenize(u'-', Qt::SkipEmptyParts)) {
        // A piece that is not a number is skipped rather than failing the whole text.
        const auto number = readDayNumber(piece);
        if (!number)
            continue;
        if (count == 3)
            return std::nullopt;
        numbers[count++] = *number;
    }
    if (count != 3 || numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31)
        return std::nullopt;
    return TodoDay{numbers[0], numbers[1], numbers[2]};
}

TodoDayRelation TodoDay::compareWithDate(const QDateTime& instant, const TodoCalendar& calendar) const
{
    const auto order = *this <=> fromDate(instant, calendar);
    if (order < 0)
        return TodoDayRelation::Before;
    return order > 0 ? TodoDayRelation::After : TodoDayRelation::Same;
}

size_t qHash(const TodoDay& day, size_t seed) noexcept
{
    return qHashMulti(seed, day.year, day.month, day.day);
}

// TodoQuickDue

namespace todoQuickDue {

QString identifier(TodoQuickDue choice)
{
    switch (choice) {
    case TodoQuickDue::Today: return QStringLiteral("today");
    case TodoQuickDue::Tomorrow: return QStringLiteral("tomorrow");
    case TodoQuickDue::NextWeek: return QStringLiteral("nextWeek");
    case TodoQuickDue::None: break;
    }
    return QStringLiteral("none");
}

std::optional<TodoQuickDue> fromIdentifier(QStringView text)
{
    for (TodoQuickDue choice : kAll) {
        if (identifier(choice) == text)
            return choice;
    }
    return std::nullopt;
}

std::optional<TodoDay> day(TodoQuickDue choice, const QDateTime& now, const TodoCalendar& calendar)
{
    const QDate today = now.toTimeZone(calendar.timeZone).date();
    switch (choice) {
    case TodoQuickDue::Today:
        return TodoDay::fromDate(now, calendar);
    case TodoQuickDue::Tomorrow:
        // By calendar day, not 24 hours: a daylight-saving change keeps it on the next day.
        return today.isValid() ? TodoDay::fromDate(today.addDays(1)) : TodoDay::fromDate(now, calendar);
    case TodoQuickDue::NextWeek: {
        if (!today.isValid())
            return TodoDay::fromDate(now.addSecs(604800), calendar);
        // The first day of the week that follows the one holding today.
        const int intoWeek = (today.dayOfWeek() - int(calendar.firstDayOfWeek) + 7) % 7;
        return TodoDay::fromDate(today.addDays(7 - intoWeek));
    }
    case TodoQuickDue::None:
        break;
    }
    return std::nullopt;
}

} // namespace todoQuickDue

// Tasks and lists

TodoTask TodoTask::make(const QString& title, const QDateTime& createdAt)
{
    TodoTask task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.createdAt = createdAt;
    return task;
}

TodoList TodoList::make(const QString& name)
{
    return {QUuid::createUuid(), name, {}};
}

QList<TodoTask> TodoList::openTasks() const
{
    QList<TodoTask> open;
    for (const TodoTask& task : tasks) {
        if (!task.completedAt)
            open.append(task);
    }
    return open;
}

QList<TodoTask> TodoList::completedTasks() const
{
    QList<TodoTask> completed;
    for (const TodoTask& task : tasks) {
        if (task.completedAt)
            completed.append(task);
    }
    std::stable_sort(completed.begin(), completed.end(), [](const TodoTask& a, const TodoTask& b) {
        return *a.completedAt > *b.completedAt;
    });
    return completed;
}

// TodoDocument

QString TodoDocument::defaultListName()
{
    return QCoreApplication::translate("TodoDocument", "Tâches");
}

TodoDocument TodoDocument::starting()
{
    TodoDocument document;
    document.lists.append(TodoList::make(defaultListName()));
    document.selectedListID = document.lists.first().id;
    return document;
}

TodoDocument TodoDocument::normalized() const
{
    TodoDocument repaired = *this;
    repaired.version = 1;
    if (repaired.lists.isEmpty())
        repaired.lists.append(TodoList::make(defaultListName()));

    // Where each task identifier was first met, in the original: a later task with that
    // identifier is dropped only when it is the very same task; one that differs is another task
    // and gets an identifier of its own rather than be lost.
    QHash<QUuid, std::pair<qsizetype, qsizetype>> firstPlace;
    QSet<QUuid> listIds;
    firstPlace.reserve(1024);
    // Only lists that need a change are touched, so an already sound document keeps sharing its
    // task storage with the original.
    const auto& lists = std::as_const(repaired.lists);
    for (qsizetype l = 0; l < lists.size(); ++l) {
        // A second list with an identifier already seen could never be selected, renamed or
        // restored on its own: it gets an identifier of its own and keeps its tasks.
        if (listIds.contains(lists[l].id))
            repaired.lists[l].id = QUuid::createUuid();
        listIds.insert(lists[l].id);

        const QList<TodoTask> tasks = lists[l].tasks; // a shared snapshot to read from
        qsizetype kept = 0;
        for (qsizetype t = 0; t < tasks.size(); ++t) {
            const auto first = firstPlace.constFind(tasks[t].id);
            const bool isFirst = first == firstPlace.cend();
            if (!isFirst && this->lists[first->first].tasks[first->second] == tasks[t])
                continue; // a copy of a task already kept
            if (kept != t || !isFirst)
                repaired.lists[l].tasks[kept] = tasks[t];
            if (isFirst) {
                firstPlace.insert(tasks[t].id, {l, t});
            } else {
                QUuid fresh = QUuid::createUuid();
                while (firstPlace.contains(fresh))
                    fresh = QUuid::createUuid();
                repaired.lists[l].tasks[kept].id = fresh;
                firstPlace.insert(fresh, {l, t});
            }
            ++kept;
        }
        if (kept != tasks.size())
            repaired.lists[l].tasks.resize(kept);
    }

    const bool selectionNamesAList =
        repaired.selectedListID
        && std::any_of(repaired.lists.cbegin(), repaired.lists.cend(),
                       [&](const TodoList& list) { return list.id == *repaired.selectedListID; });
    if (!selectionNamesAList)
        repaired.selectedListID = repaired.lists.first().id;
    return repaired;
}

TodoDocument TodoDocument::mergingUnsavedLists(const TodoDocument& inMemory, const TodoDocument& loaded)
{
    TodoDocument merged = loaded;
    qsizetype selected = 0;
    if (merged.selectedListID) {
        for (qsizetype i = 0; i < merged.lists.size(); ++i) {
            if (merged.lists[i].id == *merged.selectedListID) {
                selected = i;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < inMemory.lists.size(); ++i) {
        const TodoList& list = inMemory.lists[i];
        const bool known = std::any_of(merged.lists.cbegin(), merged.lists.cend(),
                                       [&](const TodoList& other) { return other.id == list.id; });
        if (known)
            continue;
        if (i == 0) {
            // The starting list stands for the loaded selected list.
            if (selected < merged.lists.size())
                merged.lists[selected].tasks.append(list.tasks);
            else
                merged.lists.append(list);
        } else {
            merged.lists.append(list);
        }
    }
    return merged.normalized();
}

} // namespace zarn
