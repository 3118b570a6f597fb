#include "modules/todo/TodoDragSession.h"
#include "modules/todo/TodoLines.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// The base for creation and completion times; fixed, so that the order of completed tasks follows
// from the seconds added to it.
const QDateTime kStart(QDate(2026, 3, 11), QTime(10, 0), QTimeZone::utc());

// A list from a compact description: "a b c | x y" has the open tasks a, b, c and the completed
// tasks x and y, x completed last.
TodoList listOf(const QString& description)
{
    TodoList list = TodoList::make("L");
    const QStringList parts = description.split(u'|');
    for (const QString& title : parts.value(0).split(u' ', Qt::SkipEmptyParts))
        list.tasks << TodoTask::make(title, kStart);
    // value(1) gives an empty text when the description has no bar, which leaves no completed
    // tasks; indexing with [1] would be out of range.
    const QStringList done = parts.value(1).split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < done.size(); ++i) {
        TodoTask task = TodoTask::make(done[i], kStart);
        // Completion times count down: x gets 100 seconds after the start and y 99. The written
        // order is therefore already latest first, the order the lines should have.
        task.completedAt = kStart.addSecs(100 - i);
        list.tasks << task;
    }
    return list;
}

// The lines as words: titles with their positions, "header:N", "all-done".
QString describe(const QList<TodoLine>& lines)
{
    QStringList out;
    for (const TodoLine& line : lines) {
        switch (line.kind) {
        case TodoLineKind::Task:
            // A line with a position shows it after the title, as in "a0"; completed tasks have
            // none and show the title alone.
            out << (line.position ? line.task.title + QString::number(*line.position) : line.task.title);
            break;
        case TodoLineKind::DoneHeader:
            out << QStringLiteral("header:%1").arg(line.doneCount);
            break;
        case TodoLineKind::AllDone:
            out << QStringLiteral("all-done");
            break;
        }
    }
    return out.join(u' ');
}

// Returns a reference into the list, so a test can change the task in place; it holds only while
// the list's tasks are not added to or removed. A title that is not there ends the whole run,
// since qFatal does not return.
TodoTask& taskIn(TodoList& list, const QString& title)
{
    for (TodoTask& task : list.tasks) {
        if (task.title == title)
            return task;
    }
    qFatal("no task %s", qPrintable(title));
}

// Reads through rowCount() and data() as a view does, so it checks the role as well as the lines
// the model stores.
QStringList modelIds(const TodoLinesModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), TodoLinesModel::LineIdRole).toString();
    return out;
}

QStringList lineIds(const QList<TodoLine>& lines)
{
    QStringList out;
    for (const TodoLine& line : lines)
        out << line.id;
    return out;
}

} // namespace

class TodoLinesTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("lines");

        // An empty list gives no lines at all; "all-done" needs at least one completed task.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("open only") << "a b c" << "a0 b1 c2";
        QTest::newRow("all done, latest first") << "| x y z" << "all-done header:3 x y z";
        QTest::newRow("open and done") << "a b | x" << "a0 b1 header:1 x";
    }
    void lines()
    {
        QFETCH(QString, list);
        QFETCH(QString, lines);
        QCOMPARE(describe(todoLines(listOf(list), true)), lines);
    }

    // With translation a task's line is named by the task alone, so it keeps its identity when it
    // is completed. Without it the prefixes "o-" and "d-" make the open and the completed line two
    // different ones. The header's name is the same in both.
    void identities()
    {
        const TodoList list = listOf("a | x");
        const QString a = list.tasks[0].id.toString(QUuid::WithoutBraces).toUpper();
        const QString x = list.tasks[1].id.toString(QUuid::WithoutBraces).toUpper();
        QCOMPARE(lineIds(todoLines(list, true)), QStringList({a, "done-header", x}));
        QCOMPARE(lineIds(todoLines(list, false)), QStringList({"o-" + a, "done-header", "d-" + x}));
        QVERIFY(!a.contains(u'{'));
    }

    // With motion a completed task's line moves to the completed part; under reduced motion it is
    // removed and another one inserted.
    void completionInTheModel_data()
    {
        QTest::addColumn<bool>("usesTranslation");
        QTest::newRow("motion") << true;
        QTest::newRow("reduced motion") << false;
    }
    void completionInTheModel()
    {
        QFETCH(bool, usesTranslation);
        TodoList list = listOf("a b c | x");
        TodoLinesModel model;
        // Attached before the first update, so that the filling of the empty model is checked too.
        // In this mode an inconsistency fails the test instead of only being logged.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update(todoLines(list, usesTranslation), {});

        // The spies come after the first update, so its insertions are not counted.
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // 500 seconds is later than x's 100, so a goes to the top of the completed part: a, b, c,
        // header, x becomes b, c, header, a, x.
        taskIn(list, "a").completedAt = kStart.addSecs(500);
        const QList<TodoLine> next = todoLines(list, usesTranslation);
        model.update(next, {});

        QCOMPARE(modelIds(model), lineIds(next));
        // Equal identities are not enough: b moves from position 1 to 0 and the header's count
        // from 1 to 2, and stale values would show up only here.
        QCOMPARE(model.lines(), next);
        // A reset would also end with the right rows, but a view could not tell which line went
        // where, and nothing could be animated.
        QCOMPARE(reset.count(), 0);
        if (usesTranslation) {
            // The line keeps its identity, so one move covers the change; b and c shift along
            // without moves of their own.
            QCOMPARE(moved.count(), 1);
            QCOMPARE(removed.count(), 0);
            QCOMPARE(inserted.count(), 0);
        } else {
            QCOMPARE(moved.count(), 0);
            // The identity changes from "o-" to "d-", so the old line goes and a new one comes.
            QCOMPARE(removed.count(), 1);
            QCOMPARE(inserted.count(), 1);
        }
    }

    // Any change of the list ends with the model holding exactly the new lines, and the tester
    // finds every step consistent.
    void updates_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("nothing to something") << "" << "a b | x";
        QTest::newRow("everything goes") << "a b | x" << "";
        QTest::newRow("reversed") << "a b c d" << "d c b a";
        QTest::newRow("one moved up") << "a b c d e" << "a d b c e";
        QTest::newRow("one moved down") << "a b c d e" << "a c d b e";
        // x keeps its line while both "all-done" and the header above it go.
        QTest::newRow("last reopened") << "| x" << "x";
        // Insertions, removals and moves in one update: n and m are new, x goes, c passes a, and b
        // changes from open to completed.
        QTest::newRow("mixed") << "a b c | x y" << "n c a m | y b";
        QTest::newRow("other list") << "a b" << "p q r";
    }
    void updates()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The same titles are the same tasks on both sides.
        QHash<QString, QUuid> ids;
        // The first list to use a title sets its identifier and later lists take it over. Without
        // this the two sides would share no task, and the rows about moves would test only
        // removals and insertions.
        auto withIds = [&](TodoList list) {
            for (TodoTask& task : list.tasks)
                task.id = ids.contains(task.title) ? ids[task.title] : (ids[task.title] = task.id);
            return list;
        };
        TodoLinesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update(todoLines(withIds(listOf(before)), true), {});
        const QList<TodoLine> next = todoLines(withIds(listOf(after)), true);
        model.update(next, {});
        QCOMPARE(modelIds(model), lineIds(next));
        QCOMPARE(model.lines(), next);
    }

    // A completion waiting for its delay checks the line without moving it.
    void pendingCompletionChangesData()
    {
        const TodoList list = listOf("a b");
        TodoLinesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update(todoLines(list, true), {});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // The lines are the same as before; only the set of waiting tasks is new. The one thing to
        // report is the check mark of row 1.
        model.update(todoLines(list, true), {list.tasks[1].id});
        QCOMPARE(moved.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), 1);
        QCOMPARE(model.data(model.index(1), TodoLinesModel::IsCheckedRole).toBool(), true);
        QCOMPARE(model.data(model.index(0), TodoLinesModel::IsCheckedRole).toBool(), false);
    }

    // The slot for a translation: rows 32, 45 and 32 points high.
    void targetIndex_data()
    {
        // `origin` is the dragged row's index, `translation` how far it has been moved, and `slot`
        // the index where it would land.
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<qsizetype>("origin");
        QTest::addColumn<double>("translation");
        QTest::addColumn<qsizetype>("slot");

        const QList<double> rows{32, 45, 32};
        QTest::newRow("still") << rows << qsizetype(0) << 0.0 << qsizetype(0);
        // The midpoints of the rows lie at 16, 54.5 and 93. From row 0 the next one is 38.5 away
        // and the last 77, so 40 passes one and 80 passes both.
        QTest::newRow("+40 passes one midpoint") << rows << qsizetype(0) << 40.0 << qsizetype(1);
        QTest::newRow("+80 passes both") << rows << qsizetype(0) << 80.0 << qsizetype(2);
        // Reaching the midpoint is not enough: the slot changes only once it is passed.
        QTest::newRow("exactly on the midpoint") << rows << qsizetype(0) << 38.5 << qsizetype(0);
        QTest::newRow("just past the midpoint") << rows << qsizetype(0) << 38.51 << qsizetype(1);
        QTest::newRow("far below") << rows << qsizetype(0) << 10000.0 << qsizetype(2);
        QTest::newRow("far above") << rows << qsizetype(2) << -10000.0 << qsizetype(0);
        // Moved up by 40, the middle row's midpoint goes from 54.5 to 14.5, above the first row's
        // 16.
        QTest::newRow("middle up") << rows << qsizetype(1) << -40.0 << qsizetype(0);
        QTest::newRow("one row") << QList<double>{45} << qsizetype(0) << 300.0 << qsizetype(0);
        // An origin outside the rows comes back unchanged, whatever the translation, so the caller
        // gets no slot that seems valid.
        QTest::newRow("origin outside") << rows << qsizetype(5) << 40.0 << qsizetype(5);
        QTest::newRow("negative origin") << rows << qsizetype(-1) << 40.0 << qsizetype(-1);
        // Comparisons with NaN are false. The result pinned here is slot 0, an index within the
        // rows, and not the origin 1.
        QTest::newRow("NaN") << rows << qsizetype(1) << qQNaN() << qsizetype(0);
    }
    void targetIndex()
    {
        QFETCH(QList<double>, heights);
        QFETCH(qsizetype, origin);
        QFETCH(double, translation);
        QFETCH(qsizetype, slot);
        QCOMPARE(TodoDragSession::targetIndex(origin, heights, translation), slot);
    }

    void offsets()
    {
        const QList<QUuid> order{QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
        TodoDragSession session;
        QCOMPARE(session.offset(order[1]), 0.0); // idle

        // A drag of an unknown row does not start: there is no dragged identifier and no move to
        // carry out.
        session.begin(QUuid::createUuid(), order, {32, 45, 32, 32}); // not in the order
        QVERIFY(!session.draggedID());
        QVERIFY(!session.pendingMove());

        session.begin(order[1], order, {32, 45, 32, 32});
        // Until a target is set, the pending move leads to the row's own index.
        QCOMPARE(session.pendingMove(), std::pair(order[1], qsizetype(1)));
        session.setTarget(3);
        QCOMPARE(session.offset(order[0]), 0.0);
        QCOMPARE(session.offset(order[1]), 0.0); // the dragged row follows the translation
        // Rows 2 and 3 lie between the origin 1 and the target 3, so they close the gap by moving
        // up. The shift is the dragged row's height, 45, not their own 32.
        QCOMPARE(session.offset(order[2]), -45.0);
        QCOMPARE(session.offset(order[3]), -45.0);
        QCOMPARE(session.offset(QUuid::createUuid()), 0.0);
        session.setTarget(0);
        // With the target above the origin, row 0 makes room downwards by the same 45, and row 2
        // returns to its place.
        QCOMPARE(session.offset(order[0]), 45.0);
        QCOMPARE(session.offset(order[2]), 0.0);
        QCOMPARE(session.pendingMove(), std::pair(order[1], qsizetype(0)));

        session.setTarget(std::nullopt);
        QCOMPARE(session.offset(order[0]), 0.0);
        QCOMPARE(session.pendingMove(), std::pair(order[1], qsizetype(1))); // the origin

        QSignalSpy dragged(&session, &TodoDragSession::draggedIDChanged);
        // Gives reset() a translation to clear; otherwise the check for 0 below would prove
        // nothing.
        session.setTranslation(12);
        session.reset();
        QCOMPARE(dragged.count(), 1);
        QVERIFY(!session.draggedID());
        QCOMPARE(session.translation(), 0.0);
        QVERIFY(!session.target());
        QCOMPARE(session.order(), order); // kept until the next drag
        session.reset();
        // The second reset finds no dragged row, so nothing changes and no signal is sent.
        QCOMPARE(dragged.count(), 1);
    }
};

// Item models, signal spies and the drag arithmetic need no window, so a core application is
// enough and the tests run without a display.
QTEST_GUILESS_MAIN(TodoLinesTest)
#include "tst_todolines.moc"
