/*
 * Checks the to-do document as plain values: its repair, the split into open and completed tasks,
 * day parsing and ordering, quick due days, and the merge of unsaved lists into a loaded document.
 * Small builders turn numbers into lists and tasks with predictable identifiers, so that expected
 * documents can be written out and compared whole. Every instant and calendar is passed in, which
 * keeps the results free of the machine's clock and time zone. Repair and merge return a new
 * document, and the tests compare that result with the input or with a second repair.
 */
#include "modules/todo/TodoDocument.h"

#include <QSet>
#include <QTest>

using namespace zarn;

namespace {

// Pads n with zeros to the twelve digits of the last group, so uuid(10) ends in 000000000010.
// uuid(0) would be the null identifier, which is why the tests number from 1.
QUuid uuid(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QChar(u'0'))); }

// Without a title the number serves as one: task(2) is titled "2".
TodoTask task(int id, const QString& title = {})
{
    TodoTask t;
    t.id = uuid(id);
    t.title = title.isEmpty() ? QString::number(id) : title;
    // A fixed creation time makes two calls with the same number and title give equal tasks. The
    // rows about identical copies depend on that; with the current time the copies could differ
    // and both be kept.
    t.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    return t;
}

// Lists and tasks draw on the same numbers, so list(1) and task(1) share an identifier. The repair
// does not take that for a duplicate: lists are compared with lists and tasks with tasks.
TodoList list(int id, QList<TodoTask> tasks = {}) { return {uuid(id), QString::number(id), tasks}; }

// Reducing tasks to titles keeps their order visible and leaves out the identifiers, which the
// repair may replace with values a test cannot predict.
QStringList titles(const QList<TodoTask>& tasks)
{
    QStringList out;
    for (const TodoTask& t : tasks)
        out << t.title;
    return out;
}

// The trailing Z in the texts makes Qt read them as UTC instead of local time.
QDateTime utc(const QString& text) { return QDateTime::fromString(text, Qt::ISODate).toUTC(); }

TodoCalendar calendar(const char* zone, Qt::DayOfWeek firstDay = Qt::Monday)
{
    return {QTimeZone(zone), firstDay};
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus `_data`. The type in
// QFETCH has to match the one given to addColumn, or the fetch fails at run time.
class TestTodoDocument : public QObject {
    Q_OBJECT
private slots:
    void emptyDocumentRepairsToOneSelectedList()
    {
        TodoDocument empty;
        // A version other than 1 shows that the repair sets the number itself and does not carry
        // the input's over.
        empty.version = 7;
        const TodoDocument repaired = empty.normalized();
        QCOMPARE(repaired.version, 1);
        // A document without lists gains one, so that the selection has a list to name.
        QCOMPARE(repaired.lists.size(), 1);
        QCOMPARE(repaired.lists[0].name, QStringLiteral("Tâches"));
        QVERIFY(repaired.lists[0].tasks.isEmpty());
        QCOMPARE(repaired.selectedListID, repaired.lists[0].id);
        QCOMPARE(empty.version, 7); // the input is not changed
    }

    // Of two tasks with one identifier, the repair used to drop the later one even when it was
    // another task, which the next save then lost. Only an identical copy is dropped now; a task
    // that differs stays where it was, under an identifier of its own.
    void repairOfDuplicateTaskIdentifiers_data()
    {
        // `lists` holds the lists before the repair, `expected` the titles left in each of them,
        // in order.
        QTest::addColumn<QList<TodoList>>("lists");
        QTest::addColumn<QList<QStringList>>("expected");
        // Task 10 is met first in the second list, so its equal copy in the fourth goes and leaves
        // d and e there.
        QTest::newRow("identical copy across lists: the first stays")
            << QList{list(1, {task(1, "a")}), list(2, {task(10, "x"), task(2, "b")}), list(3, {task(3, "c")}),
                     list(4, {task(4, "d"), task(10, "x"), task(5, "e")})}
            << QList<QStringList>{{"a"}, {"x", "b"}, {"c"}, {"d", "e"}};
        QTest::newRow("identical copy within a list")
            << QList{list(1, {task(1, "a"), task(2, "b"), task(1, "a"), task(3, "c")})}
            << QList<QStringList>{{"a", "b", "c"}};
        QTest::newRow("another task within a list stays")
            << QList{list(1, {task(1, "a"), task(2, "b"), task(1, "a again"), task(3, "c")})}
            << QList<QStringList>{{"a", "b", "a again", "c"}};
        // Both cases in one row: the second list's "x" equals the task already seen in the first
        // list and goes, while "x changed" shares only the identifier and stays.
        QTest::newRow("another task across lists stays")
            << QList{list(1, {task(10, "x")}), list(2, {task(10, "x"), task(10, "x changed")})}
            << QList<QStringList>{{"x"}, {"x changed"}};
        QTest::newRow("empty lists stay")
            << QList{list(1), list(2, {task(1, "a")}), list(3)} << QList<QStringList>{{}, {"a"}, {}};
    }
    void repairOfDuplicateTaskIdentifiers()
    {
        QFETCH(QList<TodoList>, lists);
        QFETCH(QList<QStringList>, expected);
        // The version is already 1 and list 1 is in every row, so the tasks are the only thing
        // left to repair.
        const TodoDocument document{1, lists, uuid(1)};
        const TodoDocument repaired = document.normalized();
        QList<QStringList> got;
        // A set holds each identifier once: if two tasks still shared one, it would end up smaller
        // than the count of tasks.
        QSet<QUuid> ids;
        qsizetype count = 0;
        for (const TodoList& l : repaired.lists) {
            got << titles(l.tasks);
            for (const TodoTask& t : l.tasks) {
                ids.insert(t.id);
                ++count;
            }
        }
        QCOMPARE(got, expected);
        QCOMPARE(ids.size(), count); // unique after the repair
        // A repair that handed out fresh identifiers on every pass would fail here.
        QCOMPARE(repaired.normalized(), repaired); // and stable
    }

    void repairKeepsOrFixesTheSelection_data()
    {
        QTest::addColumn<std::optional<QUuid>>("selected");
        QTest::addColumn<QUuid>("expected");
        QTest::newRow("none") << std::optional<QUuid>() << uuid(1);
        // A selection that is set but matches none of lists 1 to 3 is treated like a missing one:
        // the first list is selected.
        QTest::newRow("names no list") << std::optional(uuid(99)) << uuid(1);
        QTest::newRow("the third list stays") << std::optional(uuid(3)) << uuid(3);
    }
    void repairKeepsOrFixesTheSelection()
    {
        QFETCH(std::optional<QUuid>, selected);
        QFETCH(QUuid, expected);
        const TodoDocument repaired = TodoDocument{1, {list(1), list(2), list(3)}, selected}.normalized();
        QCOMPARE(repaired.selectedListID, expected);
    }

    // Two lists with one identifier used to both keep it: the second could never be selected or
    // deleted on its own. The later one now gets a fresh identifier and keeps its tasks.
    void repairGivesADuplicateListAFreshIdentifier()
    {
        // The third list repeats the first one's identifier but holds another task, so it has to
        // survive as a list of its own.
        const TodoDocument repaired =
            TodoDocument{1, {list(1, {task(1)}), list(2), list(1, {task(2)})}, uuid(1)}.normalized();
        QCOMPARE(repaired.lists.size(), 3);
        QCOMPARE(repaired.lists[0].id, uuid(1));
        QCOMPARE(repaired.lists[1].id, uuid(2));
        // The fresh identifier cannot be known in advance, so it is checked by what it must not
        // be: null, or that of another list.
        QVERIFY(!repaired.lists[2].id.isNull());
        QVERIFY(repaired.lists[2].id != uuid(1) && repaired.lists[2].id != uuid(2));
        QCOMPARE(titles(repaired.lists[2].tasks), QStringList{"2"});
        QCOMPARE(repaired.selectedListID, uuid(1));
        QCOMPARE(repaired.normalized(), repaired); // a sound document repairs to itself
    }

    // Completed tasks come latest first, and equal times keep the order of the list. "eleven"
    // therefore passes "ten", while "ten" stays ahead of "ten again", both completed at 10:00; an
    // unstable sort could swap those two. Open tasks keep the list's order with the completed ones
    // taken out.
    void openAndCompletedTasks()
    {
        TodoTask ten = task(1, "ten"), eleven = task(2, "eleven"), tenAgain = task(3, "ten again");
        ten.completedAt = utc("2031-05-03T10:00:00Z");
        eleven.completedAt = utc("2031-05-03T11:00:00Z");
        tenAgain.completedAt = utc("2031-05-03T10:00:00Z");
        const TodoList l = list(1, {task(4, "open a"), ten, eleven, task(5, "open b"), tenAgain});
        QCOMPARE(titles(l.completedTasks()), (QStringList{"eleven", "ten", "ten again"}));
        QCOMPARE(titles(l.openTasks()), (QStringList{"open a", "open b"}));
    }

    // Together the rows pin a lenient rule: the text is cut at hyphens, pieces that are empty or
    // no number are skipped, and exactly three numbers must remain as year, month and day.
    // "2031-xx-05-03" thus loses "xx" and still gives 3 May 2031.
    void dayParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<TodoDay>>("expected");
        const std::optional<TodoDay> may3 = TodoDay{2031, 5, 3};
        QTest::newRow("short") << "2031-5-3" << may3;
        QTest::newRow("plus sign") << "+2031-05-03" << may3;
        QTest::newRow("doubled hyphen") << "2031--05-03" << may3;
        QTest::newRow("hyphens at the ends") << "-2031-05-03-" << may3;
        QTest::newRow("a piece that is no number is skipped") << "2031-xx-05-03" << may3;
        // Months are limited to 1 to 12 and days to 1 to 31, without looking at the month: 31
        // February passes, day 32 does not. Code that turns such a day into a QDate must expect an
        // invalid one.
        QTest::newRow("no month-length check") << "2031-02-31" << std::optional(TodoDay{2031, 2, 31});
        // Twenty nines do not fit in 64 bits, so the piece counts as no number and the three after
        // it make the day.
        QTest::newRow("overflowing piece skipped") << "99999999999999999999-2031-05-03" << may3;
        QTest::newRow("four numbers") << "2031-05-03-07" << std::optional<TodoDay>();
        QTest::newRow("month 13") << "2031-13-01" << std::optional<TodoDay>();
        QTest::newRow("day 0") << "2031-05-00" << std::optional<TodoDay>();
        QTest::newRow("day 32") << "2031-05-32" << std::optional<TodoDay>();
        QTest::newRow("two numbers") << "2031-05" << std::optional<TodoDay>();
        QTest::newRow("empty") << "" << std::optional<TodoDay>();
        // The last piece is "03T10:00:00Z", which is no number; two numbers remain, too few for a
        // day.
        QTest::newRow("date-time") << "2031-05-03T10:00:00Z" << std::optional<TodoDay>();
        // The space makes the first piece no number, so only 05 and 03 are left.
        QTest::newRow("spaces") << " 2031-05-03" << std::optional<TodoDay>();
        QTest::newRow("non-ASCII digits") << "٢٠٣١-05-03" << std::optional<TodoDay>();
        QTest::newRow("lone plus") << "+-2031-05-03" << may3;
    }
    void dayParse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<TodoDay>, expected);
        QCOMPARE(TodoDay::parse(text), expected);
    }

    // The year is padded to four digits and month and day to two, but a longer year is written in
    // full. The last check reads the padded text back, so the leading zeros must not change the
    // value.
    void dayText()
    {
        QCOMPARE(TodoDay(7, 3, 9).text(), QStringLiteral("0007-03-09"));
        QCOMPARE(TodoDay(2031, 12, 31).text(), QStringLiteral("2031-12-31"));
        QCOMPARE(TodoDay(123456, 1, 2).text(), QStringLiteral("123456-01-02"));
        QCOMPARE(TodoDay::parse(TodoDay(7, 3, 9).text()), TodoDay(7, 3, 9));
    }

    void dayOrdering()
    {
        QVERIFY(TodoDay(2031, 5, 3) < TodoDay(2031, 5, 4));
        // The earlier day has the larger day number here, and in the next check the larger month
        // too, so the order has to go by year, then month, then day.
        QVERIFY(TodoDay(2031, 5, 31) < TodoDay(2031, 6, 1));
        QVERIFY(TodoDay(2030, 12, 31) < TodoDay(2031, 1, 1));
        // Days that compare equal must hash equally, or lookups in a QSet or QHash would miss
        // them.
        QCOMPARE(qHash(TodoDay(2031, 5, 3)), qHash(TodoDay(2031, 5, 3)));
    }

    void compareWithDate_data()
    {
        QTest::addColumn<TodoDay>("due");
        QTest::addColumn<TodoDayRelation>("expected");
        // In Tokyo, nine hours ahead of UTC, the moment used is 00:05 on 2 March. Counted in UTC
        // it would still be 1 March, and this row would give Same instead of Before.
        QTest::newRow("yesterday is overdue") << TodoDay(2026, 3, 1) << TodoDayRelation::Before;
        QTest::newRow("today") << TodoDay(2026, 3, 2) << TodoDayRelation::Same;
        QTest::newRow("tomorrow") << TodoDay(2026, 3, 3) << TodoDayRelation::After;
        // Month and day are both larger than today's; only the year makes this day earlier.
        QTest::newRow("last year") << TodoDay(2025, 12, 31) << TodoDayRelation::Before;
    }
    void compareWithDate()
    {
        QFETCH(TodoDay, due);
        QFETCH(TodoDayRelation, expected);
        // Five past midnight in Tokyo is still the day before in UTC: the calendar's zone decides.
        const QDateTime now = utc("2026-03-01T15:05:00Z");
        QCOMPARE(due.compareWithDate(now, calendar("Asia/Tokyo")), expected);
    }

    // Each row gives a moment, a calendar, a choice and the day it must lead to. In the
    // daylight-saving row, 22:30 UTC is 00:30 on 25 October in Paris; 24 hours on, the clock there
    // shows 23:30 on the same day, so tomorrow has to be found by calendar days.
    void quickDue_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<TodoCalendar>("calendar");
        QTest::addColumn<TodoQuickDue>("choice");
        QTest::addColumn<std::optional<TodoDay>>("expected");
        const TodoCalendar paris = calendar("Europe/Paris");
        const QDateTime monday = utc("2026-03-02T08:00:00Z");
        QTest::newRow("today") << monday << paris << TodoQuickDue::Today << std::optional(TodoDay(2026, 3, 2));
        QTest::newRow("tomorrow") << monday << paris << TodoQuickDue::Tomorrow << std::optional(TodoDay(2026, 3, 3));
        // The 25-hour day when the clocks go back: 24 hours later is still the same day.
        QTest::newRow("tomorrow on a daylight-saving day")
            << utc("2026-10-24T22:30:00Z") << paris << TodoQuickDue::Tomorrow << std::optional(TodoDay(2026, 10, 26));
        QTest::newRow("tomorrow at the end of a month")
            << utc("2026-02-28T12:00:00Z") << paris << TodoQuickDue::Tomorrow << std::optional(TodoDay(2026, 3, 1));
        // On a Monday, next week is seven days away, not the same day: 2 March leads to 9 March.
        QTest::newRow("next week on the first day of the week")
            << monday << paris << TodoQuickDue::NextWeek << std::optional(TodoDay(2026, 3, 9));
        QTest::newRow("next week on the last day of the week")
            << utc("2026-03-08T10:00:00Z") << paris << TodoQuickDue::NextWeek << std::optional(TodoDay(2026, 3, 9));
        // 7 March is a Saturday. With weeks from Sunday the next one starts a day later, on the
        // 8th; with weeks from Monday it would be the 9th.
        QTest::newRow("next week, weeks from Sunday, on a Saturday")
            << utc("2026-03-07T10:00:00Z") << calendar("Europe/Paris", Qt::Sunday) << TodoQuickDue::NextWeek
            << std::optional(TodoDay(2026, 3, 8));
        // None is a choice like the others, but its result is an empty optional: no due day.
        QTest::newRow("none") << monday << paris << TodoQuickDue::None << std::optional<TodoDay>();
    }
    void quickDue()
    {
        QFETCH(QDateTime, now);
        // This local hides the helper function calendar() for the rest of the slot.
        QFETCH(TodoCalendar, calendar);
        QFETCH(TodoQuickDue, choice);
        QFETCH(std::optional<TodoDay>, expected);
        QCOMPARE(todoQuickDue::day(choice, now, calendar), expected);
    }

    // Each identifier must lead back to its choice, and the exact words and the order of kAll are
    // pinned as well. An unknown word gives no choice at all and does not fall back to None.
    void quickDueIdentifiers()
    {
        QStringList names;
        for (TodoQuickDue choice : todoQuickDue::kAll) {
            names << todoQuickDue::identifier(choice);
            QCOMPARE(todoQuickDue::fromIdentifier(names.last()), choice);
        }
        QCOMPARE(names, (QStringList{"today", "tomorrow", "nextWeek", "none"}));
        QCOMPARE(todoQuickDue::fromIdentifier(u"later"), std::nullopt);
    }

    void mergeOfUnsavedLists()
    {
        // Loaded: A (selected) and B. In memory: the starting list with one task, then C.
        const TodoDocument loaded{1, {list(1, {task(1, "a1")}), list(2)}, uuid(1)};
        // Neither list is in the loaded document. The first one gives its tasks to the loaded
        // selection and disappears, while list 3 is added whole at the end.
        const TodoDocument inMemory{1, {list(50, {task(2, "new")}), list(3, {task(3, "c1")})}, uuid(3)};
        const TodoDocument merged = TodoDocument::mergingUnsavedLists(inMemory, loaded);
        QCOMPARE(merged.lists.size(), 3);
        QCOMPARE(titles(merged.lists[0].tasks), (QStringList{"a1", "new"}));
        QCOMPARE(merged.lists[2].id, uuid(3));
        // The loaded selection wins, although list 3 was selected in memory.
        QCOMPARE(merged.selectedListID, uuid(1));

        // An in-memory list that the file also holds is dropped with its tasks, even the first.
        const TodoDocument again{1, {list(2, {task(4, "dropped")}), list(1, {task(5, "dropped too")})}, uuid(2)};
        // Lists 1 and 2 are both known to the file, so nothing is taken over and the result equals
        // the repaired loaded document.
        QCOMPARE(TodoDocument::mergingUnsavedLists(again, loaded), loaded.normalized());

        // The selection of the loaded document decides where the first list's tasks go.
        const TodoDocument loadedB{1, {list(1), list(2)}, uuid(2)};
        const TodoDocument merged2 = TodoDocument::mergingUnsavedLists(inMemory, loadedB);
        // With list 2 selected, "new" lands at index 1 instead of in the first list.
        QCOMPARE(titles(merged2.lists[1].tasks), QStringList{"new"});
    }
};

QTEST_GUILESS_MAIN(TestTodoDocument)
#include "tst_tododocument.moc"
