#pragma once

#include "modules/todo/TodoDocument.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// How a due day reads against the present: the relation sets the symbol, the colour and the weight,
// the text words the day ("Demain", "Jeudi", "3 mars").
struct TodoDueTag {
    Q_GADGET
    QML_VALUE_TYPE(todoDueTag)
    // Before (overdue), Same (today) or After.
    Q_PROPERTY(TodoDayRelation relation MEMBER relation CONSTANT)
    // "calendar.badge.exclamationmark" when overdue, "calendar" otherwise.
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    // Today's tag is bold, the others semibold.
    Q_PROPERTY(bool isBold READ isBold CONSTANT)
public:
    TodoDayRelation relation = TodoDayRelation::Same;
    QString symbol;
    QString text;

    bool isBold() const { return relation == TodoDayRelation::Same; }

    // The tag of `due` seen from `now` in `calendar`, its dates written in `locale`.
    static TodoDueTag make(const TodoDay& due, const QDateTime& now, const TodoCalendar& calendar,
                           const QLocale& locale);
    // The day's text: "Aujourd'hui", "Demain", "Hier"; the weekday up to six days ahead; else the
    // day and the short month, with the year when it is not this year's; the numeric form when
    // the day is no date at all (a 30 February).
    static QString label(const TodoDay& due, const QDateTime& now, const TodoCalendar& calendar,
                         const QLocale& locale);
    bool operator==(const TodoDueTag&) const = default;
};

namespace todoDueChoices {
// "Aujourd'hui", "Demain", "Semaine prochaine", "Aucune", in the interface language.
QString title(TodoQuickDue choice);
// Whether the choice's chip is on: the day it gives is the task's due day, no day counting as
// equal to no due day. On the last day of a week "Demain" and "Semaine prochaine" are both on.
bool isOn(TodoQuickDue choice, const std::optional<TodoDay>& due, const QDateTime& now,
          const TodoCalendar& calendar);
// Whether the task's due day is one no quick choice gives, so the editor shows its tag before the
// chips.
bool showsCustomTag(const std::optional<TodoDay>& due, const QDateTime& now, const TodoCalendar& calendar);
} // namespace todoDueChoices

} // namespace zarn
