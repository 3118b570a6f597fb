/*
 * Checks, with no task service running, how a task becomes a reminder row and where that row goes.
 * ReminderItem::fromTask turns a SystemTask into an item, bucket and dueText place and describe
 * it, and ReminderOrder sorts the items and cuts them into sections. The current moment and the
 * time zone are handed to these calls, so results don't depend on the machine's clock, and one
 * test can move to the next day just by passing another moment. The data-driven tests pair a _data
 * slot with the slot that fetches its columns by name.
 */
#include "modules/reminders/ReminderItem.h"
#include "platform/SystemTaskLists.h"
#include "RemindersWorld.h"

#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

// Lets a ReminderBucket travel through a test data column. The macro has to stand outside any
// namespace, hence the full type name.
Q_DECLARE_METATYPE(zarn::ReminderBucket)

namespace {

const QLocale kFrench(QStringLiteral("fr_FR"));

// The identifier comes from the title, so two items with the same title would share one.
ReminderItem item(const QString& title, std::optional<QDateTime> due = std::nullopt)
{
    return {.id = QStringLiteral("list/") + title, .title = title, .due = std::move(due)};
}

QStringList titlesOf(const QList<ReminderItem>& items)
{
    QStringList titles;
    for (const ReminderItem& held : items)
        titles.append(held.title);
    return titles;
}

} // namespace

// Where reminders fall, what their rows say, and in what order, seen at 18:00 on 10 March 2026 in
// Paris, in French.
class TestReminderItems : public QObject {
    Q_OBJECT

private slots:
    void bucketAndDueText_data()
    {
        // QTest checks the type of each streamed value against its column, so the dates below are
        // wrapped in std::optional rather than passed as plain QDateTime.
        QTest::addColumn<std::optional<QDateTime>>("due");
        QTest::addColumn<ReminderBucket>("bucket");
        QTest::addColumn<QString>("text");
        using B = ReminderBucket;
        // The day decides, not the hour: ten hours past due at 18:00, it still belongs to today.
        QTest::newRow("today 08:00 seen at 18:00") << std::optional(march(10, 8)) << B::Today << "Aujourd'hui · 08:00";
        // A due time of exactly midnight stands for the whole day, so no time is shown.
        QTest::newRow("today at midnight") << std::optional(march(10, 0)) << B::Today << "Aujourd'hui";
        QTest::newRow("today, late evening") << std::optional(march(10, 23, 59)) << B::Today << "Aujourd'hui · 23:59";
        // Only 19 hours before the moment of viewing, but on an earlier day, so it is overdue.
        // Overdue texts give the date and drop the time.
        QTest::newRow("yesterday 23:00") << std::optional(march(9, 23)) << B::Overdue << "En retard · 9 mars";
        QTest::newRow("overdue with a time") << std::optional(QDateTime(QDate(2026, 1, 15), QTime(14, 15), kParis))
                                             << B::Overdue << "En retard · 15 janv.";
        // Tomorrow has no bucket of its own: it falls under Later, and only the text sets it
        // apart.
        QTest::newRow("tomorrow 09:30") << std::optional(march(11, 9, 30)) << B::Later << "Demain · 09:30";
        QTest::newRow("tomorrow at midnight") << std::optional(march(11, 0)) << B::Later << "Demain";
        QTest::newRow("later with a time") << std::optional(march(20, 10, 5)) << B::Later << "20 mars · 10:05";
        QTest::newRow("later, a day") << std::optional(march(27, 0)) << B::Later << "27 mars";
        // 23:30 UTC is already the 11th in Paris.
        QTest::newRow("written in UTC") << std::optional(QDateTime(QDate(2026, 3, 10), QTime(23, 30), QTimeZone::utc()))
                                        << B::Later << "Demain · 00:30";
        // The empty optional is spelled with its type, because std::nullopt would not match the
        // column.
        QTest::newRow("no due date") << std::optional<QDateTime>() << B::Undated << "Sans date";
    }
    void bucketAndDueText()
    {
        QFETCH(std::optional<QDateTime>, due);
        QFETCH(ReminderBucket, bucket);
        QFETCH(QString, text);
        const ReminderItem reminder = item(QStringLiteral("Un"), due);
        QCOMPARE(reminder.bucket(march(10, 18), kParis), bucket);
        QCOMPARE(reminder.dueText(march(10, 18), kFrench, kParis), text);
    }

    void order()
    {
        // Shuffled: overdue first, then today's by time and title, then undated by title with
        // numbers by value and case ignored, then later ones.
        const QList<ReminderItem> shuffled{
            item(QStringLiteral("Vol"), march(12, 7)),
            item(QStringLiteral("Tâche 10")),
            item(QStringLiteral("Banque"), march(10, 9)),
            item(QStringLiteral("tâche 2")),
            item(QStringLiteral("Payer"), march(9, 10)),
            item(QStringLiteral("Appeler"), march(10, 9)),
            item(QStringLiteral("Courses"), march(10, 20)),
        };
        // Banque and Appeler are both due at 09:00 and Banque comes first in the shuffled list, so
        // only the title can put Appeler ahead. Compared as plain text, "10" would come before
        // "2".
        const QStringList expected{"Payer", "Appeler", "Banque", "Courses", "tâche 2", "Tâche 10", "Vol"};
        const ReminderOrder order(march(10, 18), kParis, kFrench);

        QList<ReminderItem> sorted = shuffled;
        order.sort(sorted);
        QCOMPARE(titlesOf(sorted), expected);
        // The predicate agrees with the keyed sort.
        QList<ReminderItem> byPredicate = shuffled;
        std::stable_sort(byPredicate.begin(), byPredicate.end(),
                         [&](const ReminderItem& a, const ReminderItem& b) { return order.sortsBefore(a, b); });
        QCOMPARE(titlesOf(byPredicate), expected);
        // Nothing sorts before itself. The standard sorts need such a strict order, and a
        // predicate answering true here would make their behaviour undefined.
        QVERIFY(!order.sortsBefore(sorted.at(1), sorted.at(1)));
    }

    void sectionsFollowTheDay()
    {
        QList<ReminderItem> items{
            item(QStringLiteral("Hier"), march(9, 10)),    item(QStringLiteral("Matin"), march(10, 8)),
            item(QStringLiteral("Sans")),                  item(QStringLiteral("Demain"), march(11, 9)),
            item(QStringLiteral("Plus tard"), march(14, 9)),
        };
        // Sorted once, for the 10th. The same list is cut again for the 11th below, where Demain
        // has become today's and must come before Sans although it follows it here. Sections
        // therefore have to group by bucket, not just cut the list where the bucket changes.
        ReminderOrder(march(10, 18), kParis, kFrench).sort(items);

        // Flattens each section to "Title: a,b", so that one comparison covers the titles, their
        // order and the items within.
        const auto shape = [](const QList<ReminderSection>& sections) {
            QStringList found;
            // An empty section would read "Title: ".
            for (const ReminderSection& section : sections)
                found.append(bucketTitle(section.bucket) + QStringLiteral(": ") + titlesOf(section.items).join(u','));
            return found;
        };
        QCOMPARE(shape(ReminderOrder(march(10, 18), kParis, kFrench).sections(items)),
                 (QStringList{"En retard: Hier", "Aujourd'hui: Matin", "Sans date: Sans", "Plus tard: Demain,Plus tard"}));
        // The next day, with no reload: yesterday's morning is overdue and tomorrow's is today's.
        QCOMPARE(shape(ReminderOrder(march(11, 8), kParis, kFrench).sections(items)),
                 (QStringList{"En retard: Hier,Matin", "Aujourd'hui: Demain", "Sans date: Sans", "Plus tard: Plus tard"}));
        QVERIFY(ReminderOrder(march(10, 18), kParis, kFrench).sections({}).isEmpty());
    }

    void fromTask()
    {
        // The due date is an optional that holds an invalid QDateTime, which is not the same as an
        // empty optional.
        SystemTask task{.identifier = QStringLiteral("l/1"), .title = std::nullopt, .due = QDateTime(),
                        .listName = QStringLiteral("Maison"), .listColor = QColor(Qt::red)};
        ReminderItem made = ReminderItem::fromTask(task);
        QCOMPARE(made.title, QStringLiteral("Sans titre"));
        QVERIFY2(!made.due, "an invalid due date is none");
        QCOMPARE(made.listColor, std::optional(QColor(Qt::red)));
        task.title = QString();
        QCOMPARE(ReminderItem::fromTask(task).title, QString());
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("task");
        QTest::newRow("plain") << "system-task-list/abc" << "system-task-list" << "abc";
        // The first slash separates list from task, so a task's own identifier may hold more of
        // them.
        QTest::newRow("slash in the task") << "list/a/b@host" << "list" << "a/b@host";
        QTest::newRow("no slash") << "nothing" << "" << "";
        QTest::newRow("no list") << "/abc" << "" << "";
        QTest::newRow("no task") << "list/" << "" << "";
    }
    void identifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, list);
        QFETCH(QString, task);
        const auto split = splitTaskIdentifier(identifier);
        // An empty list column marks the rows where the split must be refused: without a slash, or
        // with either side empty.
        QCOMPARE(split.has_value(), !list.isEmpty());
        if (split) {
            QCOMPARE(split->first, list);
            QCOMPARE(split->second, task);
            // Joining the two parts must give back the identical identifier, since it is what
            // names the task when it is completed.
            QCOMPARE(taskIdentifier(list, task), identifier);
        }
    }
};

QTEST_GUILESS_MAIN(TestReminderItems)
#include "tst_reminderitems.moc"
