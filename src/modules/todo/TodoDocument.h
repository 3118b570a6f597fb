#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// The calendar that dates are read in: a time zone and the first day of the week. `current()`
// follows the system's settings at each call.
struct TodoCalendar {
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    Qt::DayOfWeek firstDayOfWeek = Qt::Monday;

    static TodoCalendar current();
    bool operator==(const TodoCalendar&) const = default;
};

namespace TodoDayRelationNS {
Q_NAMESPACE
QML_NAMED_ELEMENT(TodoDayRelation)
// Where a due day lies relative to a given day: before it (overdue), on it, or after it.
enum class TodoDayRelation { Before = -1, Same = 0, After = 1 };
Q_ENUM_NS(TodoDayRelation)
} // namespace TodoDayRelationNS
using TodoDayRelationNS::TodoDayRelation;

// A calendar day with no time of day and no time zone. A day read from text has a month in 1…12
// and a day in 1…31, not checked against the month's length.
struct TodoDay {
    qint64 year = 1970;
    qint64 month = 1;
    qint64 day = 1;

    // The day of an instant in the calendar's time zone.
    static TodoDay fromDate(const QDateTime& instant, const TodoCalendar& calendar);
    static TodoDay fromDate(const QDate& date);
    // "2031-05-03": the year padded to at least four digits, month and day to two.
    QString text() const;
    // Lenient reading of a day text; none when it does not hold exactly three usable numbers.
    static std::optional<TodoDay> parse(QStringView text);
    // This day relative to the day of `instant`.
    TodoDayRelation compareWithDate(const QDateTime& instant, const TodoCalendar& calendar) const;

    auto operator<=>(const TodoDay&) const = default;
};

size_t qHash(const TodoDay& day, size_t seed = 0) noexcept;

// The quick due choices, in the order the menus show them.
enum class TodoQuickDue { Today, Tomorrow, NextWeek, None };

namespace todoQuickDue {
inline constexpr TodoQuickDue kAll[] = {TodoQuickDue::Today, TodoQuickDue::Tomorrow,
                                        TodoQuickDue::NextWeek, TodoQuickDue::None};
// "today", "tomorrow", "nextWeek", "none".
QString identifier(TodoQuickDue choice);
std::optional<TodoQuickDue> fromIdentifier(QStringView identifier);
// The due day the choice stands for, seen from `now`; none for `None`.
std::optional<TodoDay> day(TodoQuickDue choice, const QDateTime& now, const TodoCalendar& calendar);
} // namespace todoQuickDue

struct TodoTask {
    QUuid id;
    QString title;
    QString note;
    bool isImportant = false;
    std::optional<TodoDay> due;
    QDateTime createdAt;
    // Set while the task is completed.
    std::optional<QDateTime> completedAt;

    // A fresh open task with a random identifier.
    static TodoTask make(const QString& title, const QDateTime& createdAt);
    bool isCompleted() const { return completedAt.has_value(); }
    bool operator==(const TodoTask&) const = default;
};

struct TodoList {
    QUuid id;
    QString name;
    // Open and completed tasks together, in the user's order.
    QList<TodoTask> tasks;

    static TodoList make(const QString& name);
    // The open tasks in stored order.
    QList<TodoTask> openTasks() const;
    // The completed tasks, latest completion first; equal instants keep their stored order.
    QList<TodoTask> completedTasks() const;
    bool operator==(const TodoList&) const = default;
};

struct TodoDocument {
    qint64 version = 1;
    QList<TodoList> lists;
    std::optional<QUuid> selectedListID;

    // A document of one empty list named "Tâches" (in the interface language), selected.
    static TodoDocument starting();
    // The name of the list that every empty document gets.
    static QString defaultListName();

    // A repaired copy: version 1, at least one list, task identifiers unique across the document
    // (an identical copy of a task is dropped, another task with a taken identifier gets a fresh
    // one), list identifiers unique, and a selection that names a list.
    TodoDocument normalized() const;

    // Lists edited in memory before the file was read, folded into the loaded document: the first
    // list's tasks join the loaded selected list, other new lists follow the loaded ones.
    static TodoDocument mergingUnsavedLists(const TodoDocument& inMemory, const TodoDocument& loaded);

    bool operator==(const TodoDocument&) const = default;
};

} // namespace zarn
