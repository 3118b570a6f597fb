// The application's termination path: SIGTERM quits the event loop, and on the way out the store
// completes the task checked a moment ago and writes what it owes.
#include "TodoTestFiles.h"
#include "modules/todo/TodoSaveQueue.h"
#include "modules/todo/TodoStore.h"
#include "platform/TerminationSignals.h"

#include <QTest>
#include <QTimer>

#include <csignal>

using namespace zarn;
using namespace zarn::test;

class TestTodoTermination : public QObject {
    Q_OBJECT
private slots:
    void sigtermFlushesTheStore()
    {
        TodoFolder folder;
        ManualClock clock;
        TodoSaveQueue queue;
        TodoStore store(clock, TodoPersistence(folder.file), &TodoCalendar::current, &queue);
        QVERIFY(QTest::qWaitFor([&] { return store.isLoaded(); }, 5000));
        const QUuid checked = store.addTasks(QStringLiteral("checked\nwaiting")).first();
        clock.advance(100ms);
        store.toggleTask(checked);
        clock.advance(100ms);
        QVERIFY(!QFileInfo::exists(folder.file)); // the debounced save is still waiting

        TerminationSignals termination;
        connect(&termination, &TerminationSignals::received, QCoreApplication::instance(),
                &QCoreApplication::quit);
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QCOMPARE(QCoreApplication::exec(), 0);

        const auto decoded = todoJson::decode(folder.read());
        QVERIFY(decoded.has_value());
        const QList<TodoTask> tasks = decoded->document.lists[0].tasks;
        QCOMPARE(tasks.size(), 2);
        QVERIFY(tasks[0].completedAt.has_value());
        QVERIFY(!tasks[1].completedAt.has_value());
    }
};

QTEST_GUILESS_MAIN(TestTodoTermination)
#include "tst_todotermination.moc"
