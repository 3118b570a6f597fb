/*
 * Turns the system's tasks into reminders and decides where each one goes: its due bucket, its
 * place in the list and its due text. Tasks enter through fromTask, which puts due dates in UTC; a
 * ReminderOrder built for one moment and zone then compares them, as milliseconds since the epoch,
 * with the bounds of that day. A list is sorted first and cut into sections after, because
 * sections keeps the order it is given. Bucket and due text agree on what today is when both get
 * the same moment and zone.
 */
#include "modules/reminders/ReminderItem.h"

#include "platform/LocaleFormats.h"
#include "platform/SystemTaskLists.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <numeric>

namespace zarn {

namespace {

QString remindersText(const char* text) { return QCoreApplication::translate("Reminders", text); }

// The start of a day in the zone: its midnight, or the first moment after a skipped one.
qint64 startOf(const QDate& day, const QTimeZone& zone) { return day.startOfDay(zone).toMSecsSinceEpoch(); }

// Must name every bucket, in the enum's order: sections walks it to order the page, and its size
// is also the number of slots indexed by the enum's value.
constexpr std::array kBuckets{ReminderBucket::Overdue, ReminderBucket::Today, ReminderBucket::Undated,
                              ReminderBucket::Later};

} // namespace

QString bucketTitle(ReminderBucket bucket)
{
    switch (bucket) {
    case ReminderBucket::Overdue:
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "En retard"));
    case ReminderBucket::Today:
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "Aujourd'hui"));
    case ReminderBucket::Undated:
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "Sans date"));
    case ReminderBucket::Later:
        break;
    }
    return remindersText(QT_TRANSLATE_NOOP("Reminders", "Plus tard"));
}

ReminderItem ReminderItem::fromTask(const SystemTask& task)
{
    return {
        .id = task.identifier,
        .title = task.title.value_or(remindersText(QT_TRANSLATE_NOOP("Reminders", "Sans titre"))),
        // Held in UTC: ordering and bucketing them is then plain arithmetic, with no zone to consult.
        .due = task.due && task.due->isValid() ? std::optional(task.due->toUTC()) : std::nullopt,
        .listName = task.listName,
        .listColor = task.listColor,
    };
}

ReminderBucket ReminderItem::bucket(const QDateTime& now, const QTimeZone& zone) const
{
    return ReminderOrder(now, zone).bucketOf(*this);
}

QString ReminderItem::dueText(const QDateTime& now, const QLocale& locale, const QTimeZone& zone) const
{
    if (!due)
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "Sans date"));
    const QDateTime local = due->toTimeZone(zone);
    const QDate today = now.toTimeZone(zone).date();
    // Midnight in the zone stands for a day without an hour, so no time is added; seconds are not
    // looked at.
    const auto suffix = [&] {
        return local.time().hour() != 0 || local.time().minute() != 0
                   ? QStringLiteral(" · ") + formatSkeleton(*due, locale, "jm", zone)
                   : QString();
    };
    const auto dayAndMonth = [&] { return formatSkeleton(*due, locale, "dMMM", zone); };
    if (local.date() == today)
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "Aujourd'hui")) + suffix();
    // Invalid dates compare equal in Qt, so a next day beyond the calendar's range must not be
    // matched.
    if (const QDate tomorrow = today.addDays(1); tomorrow.isValid() && local.date() == tomorrow)
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "Demain")) + suffix();
    // Today has already returned, so an earlier moment means an earlier day: at 15:00, a reminder
    // due at 09:00 the same day reads as today's, not as overdue.
    if (*due < now)
        return remindersText(QT_TRANSLATE_NOOP("Reminders", "En retard · %1")).arg(dayAndMonth());
    return dayAndMonth() + suffix();
}

ReminderOrder::ReminderOrder(const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
    : m_now(now.toMSecsSinceEpoch()), m_locale(locale)
{
    const QDate today = now.toTimeZone(zone).date();
    m_todayStart = startOf(today, zone);
    // The start of the next calendar day, not 24 hours later: a day on which the clocks change can
    // last 23 or 25 hours.
    m_tomorrowStart = startOf(today.addDays(1), zone);
}

const QCollator& ReminderOrder::collator() const
{
    if (!m_collator) {
        m_collator.emplace(m_locale);
        m_collator->setNumericMode(true);
        m_collator->setCaseSensitivity(Qt::CaseInsensitive);
    }
    return *m_collator;
}

ReminderBucket ReminderOrder::bucketOf(const ReminderItem& item) const
{
    if (!item.due)
        return ReminderBucket::Undated;
    const qint64 due = item.due->toMSecsSinceEpoch();
    // The day is tested before the hour. With now at 15:00 on 10 May, 09:00 on 10 May is Today,
    // 23:00 on 9 May is Overdue and 00:00 on 11 May, the excluded bound, is Later.
    if (due >= m_todayStart && due < m_tomorrowStart)
        return ReminderBucket::Today;
    return due < m_now ? ReminderBucket::Overdue : ReminderBucket::Later;
}

bool ReminderOrder::sortsBefore(const ReminderItem& a, const ReminderItem& b) const
{
    const ReminderBucket first = bucketOf(a), second = bucketOf(b);
    if (first != second)
        return first < second;
    // Within one bucket both items have a due date or neither has, and undated ones go straight to
    // their titles. sort applies the same rules to its keys, so the two must change together.
    if (a.due && b.due && *a.due != *b.due)
        return *a.due < *b.due;
    return collator().compare(a.title, b.title) < 0;
}

void ReminderOrder::sort(QList<ReminderItem>& items) const
{
    // Each reminder's bucket, due time and collation key once, rather than at every comparison.
    struct Key {
        ReminderBucket bucket;
        qint64 due;
        bool hasDue;
        QCollatorSortKey title;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(items.size()));
    // The 0 given to an undated item is a filler: hasDue keeps it out of the comparison.
    for (const ReminderItem& item : std::as_const(items))
        keys.push_back({bucketOf(item), item.due ? item.due->toMSecsSinceEpoch() : 0, item.due.has_value(),
                        collator().sortKey(item.title)});
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted and the items stay put, so that a position finds both its key and its
    // item until the order is settled.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype i, qsizetype j) {
        const Key& a = keys[size_t(i)];
        const Key& b = keys[size_t(j)];
        if (a.bucket != b.bucket)
            return a.bucket < b.bucket;
        if (a.hasDue && b.hasDue && a.due != b.due)
            return a.due < b.due;
        return a.title.compare(b.title) < 0;
    });
    QList<ReminderItem> sorted;
    sorted.reserve(items.size());
    // Each position occurs once, so no item is read after it was moved from.
    for (qsizetype index : order)
        sorted.append(std::move(items[index]));
    items = std::move(sorted);
}

QList<ReminderSection> ReminderOrder::sections(const QList<ReminderItem>& items) const
{
    std::array<QList<ReminderItem>, kBuckets.size()> groups;
    // Appending in the order received is what keeps each bucket sorted; nothing here would repair
    // an unsorted list.
    for (const ReminderItem& item : items)
        groups[size_t(bucketOf(item))].append(item);
    QList<ReminderSection> sections;
    for (ReminderBucket bucket : kBuckets) {
        if (!groups[size_t(bucket)].isEmpty())
            sections.append({bucket, std::move(groups[size_t(bucket)])});
    }
    return sections;
}

} // namespace zarn
