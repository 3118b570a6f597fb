#pragma once

#include <QCollator>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace zarn {

struct SystemTask;

// Where a reminder falls by its due date, in the order the page lists them: undated ones come
// between today's and later ones.
enum class ReminderBucket { Overdue, Today, Undated, Later };

// The section title of a bucket: "En retard", "Aujourd'hui", "Sans date", "Plus tard".
QString bucketTitle(ReminderBucket bucket);

// One incomplete reminder as the page and search show it.
struct ReminderItem {
    // The list and the task's own identifier together (`taskIdentifier`), which finds it again.
    QString id;
    // "Sans titre" when the reminder has no title; an empty title stays empty.
    QString title;
    std::optional<QDateTime> due;
    // Empty when the reminder has no list.
    QString listName;
    // None when the list has no colour.
    std::optional<QColor> listColor;

    bool operator==(const ReminderItem&) const = default;

    static ReminderItem fromTask(const SystemTask& task);

    // Today whatever the hour; overdue only from the day after the due day; `zone` draws the days.
    ReminderBucket bucket(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    // The row's due line: "Aujourd'hui", "Demain", or the day and abbreviated month, each followed by
    // " · " and the short time unless the reminder is due at midnight; "En retard · " and the day and
    // month, never the time, once it is overdue; "Sans date" without a due date.
    QString dueText(const QDateTime& now, const QLocale& locale = QLocale(),
                    const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
};

// A bucket and its reminders, in order; never empty.
struct ReminderSection {
    ReminderBucket bucket;
    QList<ReminderItem> items;
    bool operator==(const ReminderSection&) const = default;
};

// The order of reminders seen at one moment: by bucket, then by due date, then by title as people
// compare them (ignoring case, runs of digits by their value: "2" before "10"). Made per use: it
// holds the day's bounds and a collator.
class ReminderOrder {
public:
    explicit ReminderOrder(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                           const QLocale& locale = QLocale());

    ReminderBucket bucketOf(const ReminderItem& item) const;
    bool sortsBefore(const ReminderItem& a, const ReminderItem& b) const;
    // Sorts in place; stable for reminders that compare equal.
    void sort(QList<ReminderItem>& items) const;

    // The reminders of each non-empty bucket, buckets in order. `items` must be sorted, at this or
    // any other moment: the order inside a bucket is by due date then title whatever the day, so
    // grouping keeps it and nothing is compared again.
    QList<ReminderSection> sections(const QList<ReminderItem>& items) const;

private:
    // Made at the first comparison of titles: grouping alone needs none.
    const QCollator& collator() const;

    qint64 m_now;
    qint64 m_todayStart;
    qint64 m_tomorrowStart;
    QLocale m_locale;
    mutable std::optional<QCollator> m_collator;
};

} // namespace zarn
