#include "TodoTestFiles.h"
#include "modules/todo/TodoSaveQueue.h"
#include "modules/todo/TodoStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <sys/stat.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const TodoCalendar kParis{QTimeZone("Europe/Paris"), Qt::Monday};

QStringList titles(const QList<TodoTask>& tasks)
{
    QStringList out;
    for (const TodoTask& task : tasks)
        out << task.title;
    return out;
}

QStringList names(const TodoDocument& document)
{
    QStringList out;
    for (const TodoList& list : document.lists)
        out << list.name;
    return out;
}

QUuid taskNamed(const TodoStore& store, const QString& title)
{
    for (const TodoList& list : store.document().lists) {
        for (const TodoTask& task : list.tasks) {
            if (task.title == title)
                return task.id;
        }
    }
    return {};
}

QUuid listNamed(const TodoStore& store, const QString& name)
{
    for (const TodoList& list : store.document().lists) {
        if (list.name == name)
            return list.id;
    }
    return {};
}

// A store on a file in a temporary folder, with its own save queue and fake time.
struct StoreOnDisk {
    TodoFolder folder;
    std::shared_ptr<TodoTestFiles> files = std::make_shared<TodoTestFiles>();
    ManualClock clock;
    TodoSaveQueue queue;
    std::unique_ptr<TodoStore> store;

    void open()
    {
        store = std::make_unique<TodoStore>(clock, TodoPersistence(folder.file, files, QStringList{folder.fallback}),
                                            [] { return kParis; }, &queue);
    }
    // Opens and waits for the background load (real I/O, not logic time).
    bool openLoaded()
    {
        open();
        return QTest::qWaitFor([&] { return store->isLoaded(); }, 5000);
    }
    // Waits for the writes handed over so far and takes their reports.
    void settle()
    {
        queue.drain();
        QCoreApplication::processEvents();
    }
    std::optional<TodoDocument> onDisk() const
    {
        const QByteArray bytes = folder.read();
        if (bytes.isEmpty())
            return std::nullopt;
        const auto decoded = todoJson::decode(bytes);
        return decoded ? std::optional(decoded->document) : std::nullopt;
    }
    // Whether the file holds the store's document; the file keeps whole seconds only.
    bool holdsTheStoresDocument() const
    {
        TodoDocument expected = store->document();
        auto whole = [](QDateTime& instant) {
            instant = QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch(), Qt::UTC);
        };
        for (TodoList& list : expected.lists) {
            for (TodoTask& task : list.tasks) {
                whole(task.createdAt);
                if (task.completedAt)
                    whole(*task.completedAt);
            }
        }
        return onDisk() == expected;
    }
};

// A store that lives in memory only, with the tasks A, X, B, C in its list and X completed.
struct StoreInMemory {
    ManualClock clock;
    TodoStore store{clock, std::nullopt, [] { return kParis; }};

    StoreInMemory(const QString& tasks = QStringLiteral("A\nX\nB\nC"), const QString& completed = QStringLiteral("X"))
    {
        store.addTasks(tasks);
        for (const QString& title : completed.split(u',', Qt::SkipEmptyParts))
            store.toggleTask(taskNamed(store, title));
        clock.advance(TodoStore::kBeat);
    }
    QStringList selectedTitles() const { return titles(store.selectedList().tasks); }
};

// A version-N document of one list holding tasks with the given titles.
const QByteArray kSameId = "0D7A1C52-41E6-4C4B-9A7E-4D1F3E2B6A01";

QByteArray taskJson(const QByteArray& title, const QByteArray& id = {})
{
    const QByteArray taskId = id.isEmpty() ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces) : id;
    return "{\"id\": \"" + taskId + "\", \"title\": \"" + title + "\", \"createdAt\": \"2031-05-03T14:22:10Z\"}";
}

QByteArray documentWith(int version, const QList<QByteArray>& taskTitles, const QByteArray& extra = {})
{
    QByteArrayList tasks;
    for (const QByteArray& title : taskTitles)
        tasks << taskJson(title);
    return "{\"version\": " + QByteArray::number(version) + ", \"lists\": [{\"id\": \""
           + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "\", \"name\": \"L\", \"tasks\": ["
           + tasks.join(", ") + "]}]" + extra + "}";
}

// The titles of every task in a document's JSON, read without the store's repair (which must not
// be what decides whether a task was kept).
QStringList rawTitles(const QByteArray& bytes)
{
    QStringList out;
    for (const QJsonValue list : QJsonDocument::fromJson(bytes).object().value("lists").toArray()) {
        for (const QJsonValue task : list.toObject().value("tasks").toArray())
            out << task.toObject().value("title").toString();
    }
    return out;
}

// The titles of the tasks of every document file in the folder.
QSet<QString> titlesInFolder(const TodoFolder& folder)
{
    QSet<QString> all;
    for (const QByteArray& bytes : folder.contents()) {
        for (const QString& title : rawTitles(bytes))
            all.insert(title);
    }
    return all;
}

} // namespace

// A file another program puts in todo.json's place: a copy from another machine, a newer version's
// file, a damaged one, or one naming a member twice.
QByteArray foreignVersion(int step, int kind)
{
    const QByteArray n = QByteArray::number(step);
    switch (kind) {
    case 0: return documentWith(1, {"other " + n});
    case 1: return documentWith(2, {"newer " + n}, ", \"more\": 1");
    case 2: return "{\"version\": 1, \"lists\": [" + n;
    default: return documentWith(1, {"twice " + n}, ", \"lists\": []");
    }
}

// A store on disk, with the versions of the file that others put there, and steps a user takes.
struct Recovery {
    StoreOnDisk disk;
    TodoFolder& folder = disk.folder;
    QList<QByteArray> foreign; // every version put there from outside, in order
    int edits = 0;

    void put(const QByteArray& bytes)
    {
        folder.write(bytes);
        foreign << bytes;
    }
    void edit() { disk.store->addTasks(QStringLiteral("edit %1").arg(++edits)); }
    // Quits the running store if any, starts one, waits for its load and edits.
    void launchAndEdit()
    {
        if (disk.store)
            quit();
        QVERIFY(disk.openLoaded());
        edit();
    }
    void saveAfterEdit()
    {
        edit();
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
    }
    void quit()
    {
        disk.store->prepareForTermination();
        disk.settle();
    }
    // Every foreign version is in the folder byte for byte; a version-1 document the store
    // loaded may instead live on in a document file holding all of its tasks.
    bool everyVersionIsKept() const
    {
        const QList<QByteArray> contents = folder.contents();
        const QSet<QString> titles = titlesInFolder(folder);
        for (const QByteArray& version : foreign) {
            if (contents.contains(version))
                continue;
            // Of a member named twice only one is read: such a file must be kept whole.
            if (todoJson::declaredVersion(version) != 1 || !todoJson::decode(version) || todoJson::repeatsAMember(version)) {
                qWarning() << "lost:" << version << "folder:" << folder.entries();
                return false;
            }
            for (const QString& title : rawTitles(version)) {
                if (!titles.contains(title)) {
                    qWarning() << "lost task" << title << "of" << version << "folder:" << folder.entries();
                    return false;
                }
            }
        }
        return true;
    }
};

using Scenario = std::function<void(Recovery&)>;
Q_DECLARE_METATYPE(Scenario)

class TestTodoStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French)); }

    // Lifecycle

    void storeWithoutFileWorksInMemory()
    {
        ManualClock clock;
        TodoStore store(clock, std::nullopt);
        QVERIFY(store.isLoaded());
        QVERIFY(!store.hasPersistence());
        QCOMPARE(names(store.document()), QStringList{"Tâches"});
        QCOMPARE(store.selectedList().id, store.document().lists[0].id);
        QCOMPARE(store.addTasks(QStringLiteral("lait")).size(), 1);
        QCOMPARE(titles(store.selectedList().tasks), QStringList{"lait"});
        clock.advance(10s);
        QCOMPARE(clock.pendingCount(), 0); // nothing to save
    }

    void editsDuringTheLoadAreMerged()
    {
        StoreOnDisk disk;
        TodoDocument onFile{1, {TodoList::make("A"), TodoList::make("B")}, {}};
        onFile.lists[0].tasks.append(TodoTask::make("a1", QDateTime::fromSecsSinceEpoch(0, Qt::UTC)));
        onFile.selectedListID = onFile.lists[0].id;
        QVERIFY(TodoPersistence(disk.folder.file).save(onFile));

        disk.open();
        // No event has been processed yet, so the load result cannot have arrived.
        QVERIFY(!disk.store->isLoaded());
        disk.store->addTasks(QStringLiteral("new"));
        const auto c = disk.store->addList(QStringLiteral("C"));
        QCOMPARE(disk.store->selectedList().id, *c);
        QCOMPARE(disk.clock.pendingCount(), 0); // nothing is saved before the load

        QVERIFY(QTest::qWaitFor([&] { return disk.store->isLoaded(); }, 5000));
        const TodoDocument& merged = disk.store->document();
        QCOMPARE(names(merged), (QStringList{"A", "B", "C"}));
        QCOMPARE(titles(merged.lists[0].tasks), (QStringList{"a1", "new"}));
        QCOMPARE(merged.selectedListID, onFile.lists[0].id);
        QCOMPARE(merged.lists[2].id, *c);

        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1);
        QVERIFY(disk.holdsTheStoresDocument());
    }

    void loadWithoutEditsWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("unreadable") << QByteArray("{{{");
        QTest::newRow("repaired on load") << QByteArray("{\"version\": 1, \"lists\": []}");
    }
    void loadWithoutEditsWritesNothing()
    {
        QFETCH(QByteArray, bytes);
        StoreOnDisk disk;
        if (!bytes.isEmpty())
            disk.folder.write(bytes);
        QVERIFY(disk.openLoaded());
        disk.clock.advance(10s);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 0);
        QCOMPARE(QFileInfo::exists(disk.folder.file), bytes.startsWith("{\"version"));

        // The first edit writes the file, 0.6 s later.
        disk.store->addTasks(QStringLiteral("first"));
        disk.clock.advance(TodoStore::kSaveDelay - 1ms);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 0);
        disk.clock.advance(1ms);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1);
        QVERIFY(disk.holdsTheStoresDocument());
    }

    void aBurstOfEditsGivesOneWrite()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        for (int i = 0; i < 5; ++i) {
            disk.store->addTasks(QStringLiteral("task %1").arg(i));
            disk.clock.advance(200ms);
            disk.settle();
        }
        QCOMPARE(disk.files->writes.load(), 0);
        disk.clock.advance(TodoStore::kSaveDelay - 200ms);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1);
        QCOMPARE(disk.onDisk()->lists[0].tasks.size(), 5);
    }

    void editsThatChangeNothingCostNothing()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        const QUuid id = disk.store->addTasks(QStringLiteral("t")).first();
        disk.store->setDue(id, TodoDay{2031, 5, 3});
        disk.clock.advance(1s);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1);

        QSignalSpy changed(disk.store.get(), &TodoStore::documentChanged);
        disk.store->setDue(id, TodoDay{2031, 5, 3});
        disk.store->reopenTask(id);
        disk.store->renameTask(id, QStringLiteral("  t \n"));
        disk.store->moveTask(id, 0);
        disk.store->selectList(disk.store->selectedList().id);
        disk.store->selectList(QUuid::createUuid());
        disk.store->toggleImportant(QUuid::createUuid());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(disk.clock.pendingCount(), 0);

        // Starring and unstarring within the delay: one write, of the same document.
        const TodoDocument before = disk.store->document();
        disk.store->toggleImportant(id);
        disk.store->toggleImportant(id);
        disk.clock.advance(1s);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 2);
        QCOMPARE(disk.onDisk(), before);
    }

    void fieldEdits()
    {
        StoreInMemory memory(QStringLiteral("t"), {});
        TodoStore& store = memory.store;
        const QUuid id = taskNamed(store, "t");
        store.toggleImportant(id);
        store.setDue(id, TodoDay{2031, 5, 3});
        store.setNote(id, QStringLiteral(" a note "));
        store.applyTaskTitle(id, QStringLiteral(" raw "));
        TodoTask expected = *store.task(id);
        QCOMPARE(expected.isImportant, true);
        QCOMPARE(expected.due, TodoDay(2031, 5, 3));
        QCOMPARE(expected.note, QStringLiteral(" a note "));
        QCOMPARE(expected.title, QStringLiteral(" raw "));
        store.setDue(id, std::nullopt);
        QCOMPARE(store.task(id)->due, std::nullopt);
        QVERIFY(!store.lastUndo());
    }

    // Delayed completion

    void aCheckCompletesAfterTheBeat()
    {
        StoreInMemory memory(QStringLiteral("t"), {});
        TodoStore& store = memory.store;
        const QUuid id = taskNamed(store, "t");
        QSignalSpy pending(&store, &TodoStore::pendingCompletionsChanged);
        store.toggleTask(id);
        QCOMPARE(store.pendingCompletions(), (QSet<QUuid>{id}));
        QCOMPARE(pending.count(), 1);
        memory.clock.advance(TodoStore::kBeat - 1ms);
        QVERIFY(!store.task(id)->completedAt);
        memory.clock.advance(1ms);
        QCOMPARE(store.task(id)->completedAt, store.now()); // the end of the beat, not the check
        QVERIFY(store.pendingCompletions().isEmpty());

        // A completed task's check box reopens it in place.
        store.toggleTask(id);
        QVERIFY(!store.task(id)->completedAt);
    }

    void uncheckingWithinTheBeatKeepsTheTaskOpen()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        const QUuid id = disk.store->addTasks(QStringLiteral("t")).first();
        disk.clock.advance(1s);
        QSignalSpy changed(disk.store.get(), &TodoStore::documentChanged);
        disk.store->toggleTask(id);
        disk.clock.advance(300ms);
        disk.store->toggleTask(id);
        QVERIFY(disk.store->pendingCompletions().isEmpty());
        QCOMPARE(disk.clock.pendingCount(), 0);
        disk.clock.advance(5s);
        QVERIFY(!disk.store->task(id)->completedAt);
        QCOMPARE(changed.count(), 0);
    }

    void aTaskMovedDuringTheBeatCompletesWhereItIs()
    {
        StoreInMemory memory(QStringLiteral("A\nB\nC"), {});
        TodoStore& store = memory.store;
        store.toggleTask(taskNamed(store, "A"));
        store.moveTask(taskNamed(store, "A"), 2);
        memory.clock.advance(TodoStore::kBeat);
        QCOMPARE(memory.selectedTitles(), (QStringList{"B", "C", "A"}));
        QVERIFY(store.task(taskNamed(store, "A"))->completedAt);
    }

    // Termination

    void quitWithinTheBeatRecordsTheCompletion()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        const QUuid id = disk.store->addTasks(QStringLiteral("t")).first();
        disk.clock.advance(1s);
        disk.settle();
        disk.store->toggleTask(id);
        disk.clock.advance(300ms);
        disk.store->prepareForTermination();
        const auto onDisk = disk.onDisk();
        QVERIFY(onDisk);
        QCOMPARE(onDisk->lists[0].tasks[0].completedAt->toSecsSinceEpoch(), disk.store->now().toSecsSinceEpoch());
        QVERIFY(disk.store->pendingCompletions().isEmpty());
    }

    void quitWritesAWaitingSaveAtOnce()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.store->addTasks(QStringLiteral("t"));
        disk.clock.advance(100ms);
        disk.store->prepareForTermination();
        QCOMPARE(disk.files->writes.load(), 1);
        QVERIFY(disk.holdsTheStoresDocument());
        disk.clock.advance(10s);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1); // the waiting save never runs

        disk.store->prepareForTermination(); // nothing owed: no write
        QCOMPARE(disk.files->writes.load(), 1);
    }

    // A todo.json whose read never returns (a hung network mount) used to hold the application at
    // quit for ever. Quitting now waits a bounded time, leaves the file as it is, and keeps what was
    // typed meanwhile in a fallback copy (it used to be lost).
    void aLoadThatNeverEndsLetsQuitGo()
    {
        StoreOnDisk disk;
        const QByteArray original = todoJson::encode(TodoDocument::starting());
        disk.folder.write(original);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        disk.files->beforeRead = [released](const QString&) { released.wait(); };
        disk.open();
        disk.store->setLoadWaitAtQuit(50ms);
        disk.store->addTasks(QStringLiteral("typed while loading"));
        disk.store->prepareForTermination();
        disk.store->prepareForTermination(); // the second call does not wait again
        QVERIFY(!disk.store->isLoaded());
        QCOMPARE(disk.folder.read(), original);
        QCOMPARE(disk.files->writes.load(), 0);
        const QStringList copies = QDir(disk.folder.folder).entryList({"todo-secours-*.json"});
        QCOMPARE(copies.size(), 1);
        QCOMPARE(titles(todoJson::decode(disk.folder.read(copies[0]))->document.lists[0].tasks),
                 QStringList{"typed while loading"});
        release.set_value();
        disk.store.reset();
    }

    // A full disk, or a folder that became read-only, used to lose every edit of the session at
    // quit, with only a trace line. Now the page is told why the list is not saved, the write is
    // tried again, and at quit the document goes to a fallback copy, which the next launch names.
    void aFileThatCannotBeWrittenLosesNoEdit_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("full disk") << false;
        QTest::newRow("read-only folder") << true;
    }
    void aFileThatCannotBeWrittenLosesNoEdit()
    {
        QFETCH(bool, readOnly);
        StoreOnDisk disk;
        const SmallMount mount(disk.folder.folder, "256k");
        if (!mount.mounted)
            QSKIP("no tmpfs can be mounted here");
        QVERIFY(disk.openLoaded());
        QSignalSpy problems(disk.store.get(), &TodoStore::saveProblemChanged);
        const auto breakIt = [&] {
            if (readOnly)
                QVERIFY(mount.makeReadOnly());
            else
                mount.fill(QStringLiteral("filler"));
        };
        breakIt();
        for (int i = 0; i < 50; ++i)
            disk.store->addTasks(QStringLiteral("task %1 ").arg(i) + QString(1000, u'x'));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QVERIFY2(!disk.store->saveProblem().isEmpty(), "no problem reported");
        QCOMPARE(problems.count(), 1);
        QCOMPARE(disk.store->selectedList().tasks.size(), 50);

        if (!readOnly) {
            // Room again: the retry writes the edits without a new one.
            QFile::remove(mount.at + QStringLiteral("/filler"));
            disk.clock.advance(TodoStore::kRetryDelay);
            disk.settle();
            QVERIFY(disk.store->saveProblem().isEmpty());
            QVERIFY(disk.holdsTheStoresDocument());
            disk.store->addTasks(QStringLiteral("after the retry"));
            mount.fill(QStringLiteral("filler"));
        }

        disk.store->prepareForTermination();
        disk.settle();
        const QStringList copies = QDir(disk.folder.fallback).entryList({"todo-secours-*.json"});
        QCOMPARE(copies.size(), 1);
        const QString copy = disk.folder.fallback + u'/' + copies[0];
        QFile saved(copy);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), todoJson::encode(disk.store->document()));

        QVERIFY(disk.openLoaded());
        QVERIFY(disk.store->keptCopies().contains(copy));
    }

    // Data and cache on one full disk: the fallback copy went to the cache folder, which was just
    // as full, and the tasks typed after the disk filled were lost at quit with nothing said. The
    // copy now goes where it can land (beside the file, the cache, the runtime folder), written at
    // each failed save so that a crash loses nothing either, and read back; when nowhere takes it,
    // the quit reports it and the tasks stay.
    void aFullDiskKeepsTheTasksWhereTheyCanLand_data()
    {
        QTest::addColumn<bool>("runtimeTakesIt");
        QTest::newRow("runtime folder") << true;
        QTest::newRow("nowhere") << false;
    }
    void aFullDiskKeepsTheTasksWhereTheyCanLand()
    {
        QFETCH(bool, runtimeTakesIt);
        QTemporaryDir root;
        const SmallMount disk(root.filePath(QStringLiteral("disk")), "512k");
        if (!disk.mounted)
            QSKIP("no tmpfs can be mounted here");
        const QString file = disk.at + QStringLiteral("/data/Zarn+/todo.json");
        const QString cache = disk.at + QStringLiteral("/cache/Zarn+");
        QDir().mkpath(cache);
        // A runtime folder under a plain file can never be made.
        QFile blocker(root.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString runtime = root.filePath(runtimeTakesIt ? QStringLiteral("runtime/Zarn+") : QStringLiteral("blocker/Zarn+"));
        ManualClock clock;
        TodoSaveQueue queue;
        const auto open = [&] {
            auto store = std::make_unique<TodoStore>(clock, TodoPersistence(file, TodoFileLayer::system(), {cache, runtime}),
                                                     [] { return kParis; }, &queue);
            return QTest::qWaitFor([&] { return store->isLoaded(); }, 5000) ? std::move(store) : nullptr;
        };
        const auto settle = [&] {
            clock.advance(TodoStore::kSaveDeadline);
            queue.drain();
            QCoreApplication::processEvents();
        };
        std::unique_ptr<TodoStore> store = open();
        QVERIFY(store);
        store->addTasks(QStringLiteral("before"));
        settle();
        QVERIFY(QFileInfo::exists(file));

        disk.fill(QStringLiteral("filler"));
        store->addTasks(QStringLiteral("after 1\nafter 2"));
        settle();
        QCOMPARE(store->saveProblem(), QStringLiteral("le disque est plein"));
        const QStringList all{"before", "after 1", "after 2"};
        const QStringList copies = QDir(runtime).entryList({"todo-secours-*.json"}, QDir::Files);
        if (runtimeTakesIt) {
            // Written at the failed save, before any quit: a crash now loses nothing.
            QCOMPARE(copies.size(), 1);
            const QString copy = runtime + u'/' + copies[0];
            store.reset();
            store = open();
            QVERIFY(store);
            QCOMPARE(store->keptCopies(), QStringList{copy});
            QFile in(copy);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(rawTitles(in.readAll()), all);
            return;
        }
        QVERIFY(copies.isEmpty());
        QVERIFY(!store->prepareForTermination());
        QCOMPARE(store->quitProblem(), QStringLiteral("le disque est plein"));
        QCOMPARE(titles(store->selectedList().tasks), all);

        // Room again: the next quit writes the file, and nothing more is owed.
        QVERIFY(QFile::remove(disk.at + QStringLiteral("/filler")));
        QVERIFY(store->prepareForTermination());
        QVERIFY(store->quitProblem().isEmpty());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(rawTitles(saved.readAll()), all);
    }

    // A list linked into a synced folder that is not mounted was called "a copy of your tasks" at
    // launch, the link moved aside. The page now says where the link leads, and the edits wait.
    void aLinkThatLeadsNowhereIsNamedAtLaunch()
    {
        StoreOnDisk disk;
        const QString target = disk.folder.root.filePath(QStringLiteral("sync/todo.json"));
        QDir().mkpath(disk.folder.folder);
        QVERIFY(QFile::link(target, disk.folder.file));
        QVERIFY(disk.openLoaded());
        QVERIFY(disk.store->keptCopies().isEmpty());
        QCOMPARE(disk.store->saveProblem(), QStringLiteral("le lien de la liste mène à %1, qui n'existe pas").arg(target));
        disk.store->addTasks(QStringLiteral("waits"));
        QVERIFY(disk.store->prepareForTermination());
        QVERIFY(QFileInfo(disk.folder.file).isSymLink());
        QVERIFY(!QFileInfo::exists(QFileInfo(target).absolutePath()));
        QCOMPARE(QDir(disk.folder.folder).entryList({"todo-secours-*.json"}).size(), 1);
    }

    // Quitting flushed twice (the application's quit and the store's own last call) and wrote two
    // identical fallback copies.
    void quittingTwiceKeepsOneCopy()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.files->failWrite = true;
        disk.store->addTasks(QStringLiteral("keep me"));
        QVERIFY(disk.store->prepareForTermination());
        const QStringList first = QDir(disk.folder.folder).entryList({"todo-secours-*.json"});
        QCOMPARE(first.size(), 1);
        QVERIFY(disk.store->prepareForTermination());
        disk.settle();
        QCOMPARE(QDir(disk.folder.folder).entryList({"todo-secours-*.json"}), first);
        QVERIFY(QDir(disk.folder.fallback).entryList({"todo-secours-*.json"}).isEmpty());
    }

    // Edits less than 0.6 s apart kept putting the write off, so a crash in a long burst lost all
    // of it. The write now comes 2 s after the first unsaved edit at the latest.
    void aBurstThatNeverPausesIsWrittenWithinTheDeadline()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        for (int i = 0; i < 4; ++i) {
            disk.store->addTasks(QStringLiteral("t%1").arg(i));
            disk.clock.advance(500ms);
            disk.settle();
        }
        QCOMPARE(disk.files->writes.load(), 1);
        QVERIFY(disk.holdsTheStoresDocument());
        disk.store->addTasks(QStringLiteral("t4"));
        disk.clock.advance(TodoStore::kSaveDelay - 1ms);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1); // a new burst waits its delay again
        disk.clock.advance(1ms);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 2);
    }

    // The page said why a save failed in the system's English, inside its French sentence.
    void saveErrorsAreNamedInTheInterfacesLanguage_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("cause");
        const auto system = [](int code) { return QStringLiteral("cannot look at /x: ") + QString::fromLocal8Bit(std::strerror(code)); };
        QTest::newRow("full") << system(ENOSPC) << QStringLiteral("le disque est plein");
        QTest::newRow("read-only") << system(EROFS) << QStringLiteral("le disque n'accepte que la lecture");
        QTest::newRow("refused") << system(EACCES) << QStringLiteral("l'accès au dossier est refusé");
        QTest::newRow("link") << kTodoLinkLeadsNowhere + QStringLiteral("/mnt/sync/todo.json")
                              << QStringLiteral("le lien de la liste mène à /mnt/sync/todo.json, qui n'existe pas");
        QTest::newRow("in the way") << kTodoFileInTheWay + QStringLiteral("/x changed on disk and cannot be moved aside")
                                    << QStringLiteral("un autre fichier a pris sa place et ne peut pas être mis de côté");
        QTest::newRow("unknown") << QStringLiteral("injected failure") << QStringLiteral("erreur inattendue du système de fichiers");
    }
    void saveErrorsAreNamedInTheInterfacesLanguage()
    {
        QFETCH(QString, error);
        QFETCH(QString, cause);
        QCOMPARE(TodoStore::describeSaveError(error), cause);
    }

    // A file replaced behind the application's back used to go to a "conflit" copy that nobody
    // was told of. Every copy the engine sets aside is now named until the notice is dismissed.
    void copiesSetAsideAreNamedUntilDismissed()
    {
        StoreOnDisk disk;
        disk.folder.write("damaged");
        QVERIFY(disk.openLoaded());
        QCOMPARE(disk.store->keptCopies().size(), 1);
        QVERIFY(disk.store->keptCopies()[0].contains(QStringLiteral("/todo-illisible-")));
        disk.store->addTasks(QStringLiteral("mine"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();

        QSignalSpy changes(disk.store.get(), &TodoStore::keptCopiesChanged);
        const QByteArray edited = documentWith(1, {"edited by hand"});
        disk.folder.write(edited);
        disk.store->addTasks(QStringLiteral("mine too"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(disk.store->keptCopies().size(), 2);
        const QString conflict = disk.store->keptCopies()[1];
        QVERIFY(conflict.contains(QStringLiteral("/todo-conflit-")));
        QCOMPARE(disk.folder.read(QFileInfo(conflict).fileName()), edited);

        disk.store->dismissKeptCopy();
        QCOMPARE(disk.store->keptCopies(), QStringList{conflict});
        disk.store->dismissKeptCopy();
        QVERIFY(disk.store->keptCopies().isEmpty());
        disk.store->dismissKeptCopy(); // nothing left: no change
        QCOMPARE(changes.count(), 3);
    }

    // A failed write used to count the store as clean: the edits were never written again, not
    // even at quit. Now the failure comes back to the store, and the flush at quit writes them.
    void aFailedWriteIsRetriedAtQuit()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.files->failWrite = true;
        disk.store->addTasks(QStringLiteral("keep me"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QVERIFY(!QFileInfo::exists(disk.folder.file));

        disk.files->failWrite = false;
        disk.store->prepareForTermination();
        QVERIFY(disk.holdsTheStoresDocument());
    }

    // A later write that succeeds makes up for an earlier failure.
    void aLaterWriteCoversAFailedOne()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.files->failWrite = true;
        disk.store->addTasks(QStringLiteral("one"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        disk.files->failWrite = false;
        disk.store->addTasks(QStringLiteral("two"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 1);
        QVERIFY(disk.holdsTheStoresDocument());
        disk.store->prepareForTermination();
        QCOMPARE(disk.files->writes.load(), 1);
    }

    // The tasks of a copy kept aside (here another program's version of the list, replaced by the
    // next save) never came back: the page showed only where the copy was. They come back from
    // the notice, into their own lists, none twice.
    void keptTasksComeBackFromTheNotice()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.store->addTasks(QStringLiteral("mine"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        TodoDocument theirs = disk.store->document();
        theirs.lists[0].tasks << TodoTask::make(QStringLiteral("theirs"), disk.store->now());
        TodoList shopping = TodoList::make(QStringLiteral("Courses"));
        shopping.tasks << TodoTask::make(QStringLiteral("lait"), disk.store->now());
        theirs.lists << shopping;
        disk.folder.write(todoJson::encode(theirs));
        disk.store->addTasks(QStringLiteral("mine too"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QCOMPARE(disk.store->keptCopies().size(), 1);
        QVERIFY(disk.store->canRestoreKeptCopy());

        disk.store->restoreKeptCopy();
        QTRY_VERIFY(disk.store->keptCopies().isEmpty());
        QCOMPARE(names(disk.store->document()), (QStringList{"Tâches", "Courses"}));
        QCOMPARE(titles(disk.store->document().lists[0].tasks), (QStringList{"mine", "mine too", "theirs"}));
        QCOMPARE(titles(disk.store->document().lists[1].tasks), QStringList{"lait"});
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QVERIFY(disk.holdsTheStoresDocument());
    }

    // A damaged file's copy cannot be read back: it offers nothing to bring back; one that went
    // missing says it cannot be read, and its notice stays until dismissed.
    void keptCopiesThatCannotComeBack()
    {
        StoreOnDisk disk;
        disk.folder.write("damaged");
        QVERIFY(disk.openLoaded());
        QCOMPARE(disk.store->keptCopies().size(), 1);
        QVERIFY(!disk.store->canRestoreKeptCopy());

        StoreOnDisk other;
        QVERIFY(other.openLoaded());
        other.store->addTasks(QStringLiteral("mine"));
        other.clock.advance(TodoStore::kSaveDelay);
        other.settle();
        other.folder.write(documentWith(1, {"theirs"}));
        other.store->addTasks(QStringLiteral("again"));
        other.clock.advance(TodoStore::kSaveDelay);
        other.settle();
        const QString copy = other.store->keptCopies().value(0);
        QVERIFY(QFile::remove(copy));
        other.store->restoreKeptCopy();
        QTRY_VERIFY(other.store->keptCopyUnreadable());
        QCOMPARE(other.store->keptCopies(), QStringList{copy});
        QVERIFY(!other.store->canRestoreKeptCopy());
        QCOMPARE(titles(other.store->selectedList().tasks), (QStringList{"mine", "again"}));
    }

    // An unreadable file that cannot be moved aside used to be overwritten by the next save.
    void anUnreadableFileThatCannotMoveIsNeverOverwritten()
    {
        StoreOnDisk disk;
        disk.folder.write("precious but damaged");
        disk.files->failMove = true;
        QVERIFY(disk.openLoaded());
        QCOMPARE(names(disk.store->document()), QStringList{"Tâches"});
        disk.store->addTasks(QStringLiteral("t"));
        disk.clock.advance(10s);
        disk.store->prepareForTermination();
        disk.settle();
        QCOMPARE(disk.folder.read(), QByteArray("precious but damaged"));
        QCOMPARE(disk.files->writes.load(), 0);
        QCOMPARE(disk.store->selectedList().tasks.size(), 1); // the session still works in memory
    }

    // A newer-format file whose backup failed used to be rewritten as version 1 by the next save.
    void aNewerFileWaitsForItsBackup()
    {
        StoreOnDisk disk;
        const QByteArray original = "{\"version\": 4, \"lists\": [], \"more\": 1}";
        disk.folder.write(original);
        disk.files->failCopy = true;
        QVERIFY(disk.openLoaded());
        disk.store->addTasks(QStringLiteral("t"));
        disk.clock.advance(TodoStore::kSaveDelay);
        disk.settle();
        QCOMPARE(disk.folder.read(), original);

        disk.files->failCopy = false;
        disk.store->prepareForTermination();
        QCOMPARE(disk.folder.read(QStringLiteral("todo-v4-sauvegarde.json")), original);
        QVERIFY(disk.holdsTheStoresDocument());
    }

    // Every version of the file that came from elsewhere (another machine, another version of the
    // application, a damaged copy) is still in the folder after edits, saves and a quit: as todo.json
    // or as a copy beside it, byte for byte, or, for a version-1 file the store loaded, with every
    // one of its tasks in the document written.
    void noVersionOfTheFileIsLost_data()
    {
        QTest::addColumn<Scenario>("scenario");
        const QByteArray v1 = documentWith(1, {"one", "two"});
        QTest::newRow("damaged") << Scenario([](Recovery& r) {
            r.put("{\"version\": 1, \"lists\": [{\"id\": 12}]}");
            r.launchAndEdit();
        });
        QTest::newRow("truncated") << Scenario([v1](Recovery& r) {
            r.put(v1.left(v1.size() / 2));
            r.launchAndEdit();
        });
        QTest::newRow("newer") << Scenario([](Recovery& r) {
            r.put(documentWith(3, {"from v3"}, ", \"more\": [1]"));
            r.launchAndEdit();
        });
        QTest::newRow("duplicate lists") << Scenario([](Recovery& r) {
            const QByteArray list = "{\"id\": \"" + kSameId + "\", \"tasks\": [" + taskJson("t1") + "]}";
            const QByteArray other = "{\"id\": \"" + kSameId + "\", \"tasks\": [" + taskJson("t2") + "]}";
            r.put("{\"version\": 1, \"lists\": [" + list + ", " + other + "]}");
            r.launchAndEdit();
        });
        // The repair used to drop the later of two different tasks with one identifier.
        QTest::newRow("two tasks with one id") << Scenario([](Recovery& r) {
            const QByteArray first = taskJson("first", kSameId), second = taskJson("second", kSameId);
            r.put("{\"version\": 1, \"lists\": [{\"id\": \"" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
                  + "\", \"tasks\": [" + first + ", " + first + ", " + second + "]}]}");
            r.launchAndEdit();
        });
        // A second newer file used to be rewritten as version 1 with no copy: the backup name was
        // taken by the first one's.
        QTest::newRow("downgrade, upgrade, downgrade") << Scenario([](Recovery& r) {
            r.put(documentWith(2, {"first v2"}, ", \"more\": 1"));
            r.launchAndEdit();
            r.quit();
            r.put(documentWith(2, {"second v2"}, ", \"more\": 2"));
            r.launchAndEdit();
        });
        QTest::newRow("backup name taken by a folder") << Scenario([](Recovery& r) {
            QDir().mkpath(r.folder.folder + QStringLiteral("/todo-v2-sauvegarde.json"));
            r.put(documentWith(2, {"v2"}, ", \"more\": 1"));
            r.launchAndEdit();
        });
        // A file replaced while the application ran used to be overwritten by the next save.
        QTest::newRow("newer file replaces it while running") << Scenario([v1](Recovery& r) {
            r.put(v1);
            r.launchAndEdit();
            r.saveAfterEdit();
            r.put(documentWith(4, {"from v4"}, ", \"more\": 1"));
            r.saveAfterEdit();
        });
        QTest::newRow("same version replaces it while running") << Scenario([v1](Recovery& r) {
            r.put(v1);
            r.launchAndEdit();
            r.saveAfterEdit();
            r.put(documentWith(1, {"theirs"}));
            r.saveAfterEdit();
            r.put(documentWith(1, {"theirs again"}));
            r.saveAfterEdit();
        });
        QTest::newRow("tasks named twice") << Scenario([](Recovery& r) {
            const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
            r.put("{\"version\": 1, \"lists\": [{\"id\": \"" + id + "\", \"tasks\": [" + taskJson("first")
                  + "], \"tasks\": [" + taskJson("second") + "]}]}");
            r.launchAndEdit();
        });
        QTest::newRow("lists named twice") << Scenario([](Recovery& r) {
            r.put(documentWith(1, {"in the first lists"}, ", \"lists\": []"));
            r.launchAndEdit();
        });
        QTest::newRow("file lands during a write") << Scenario([v1](Recovery& r) {
            r.put(v1);
            r.launchAndEdit();
            r.saveAfterEdit();
            const QByteArray theirs = documentWith(1, {"landed"});
            r.disk.files->duringWrite = [&r, theirs] { r.folder.write(theirs); };
            r.foreign << theirs;
            r.saveAfterEdit();
        });
        QTest::newRow("file appears while running") << Scenario([](Recovery& r) {
            r.launchAndEdit();
            r.put(documentWith(1, {"synced in"}));
            r.saveAfterEdit();
        });
        QTest::newRow("damaged file replaces it while running") << Scenario([v1](Recovery& r) {
            r.put(v1);
            r.launchAndEdit();
            r.saveAfterEdit();
            r.put("{\"version\": 1, \"lists\": [");
            r.saveAfterEdit();
        });
        // Opening a FIFO used to block the load for ever, and the application at quit.
        QTest::newRow("FIFO") << Scenario([](Recovery& r) {
            QDir().mkpath(r.folder.folder);
            QCOMPARE(::mkfifo(QFile::encodeName(r.folder.file).constData(), 0600), 0);
            r.launchAndEdit();
            QVERIFY(!QFileInfo::exists(r.folder.file)); // moved aside
        });
        // Edits made while the file was loading used to be dropped at quit.
        QTest::newRow("edits while loading") << Scenario([v1](Recovery& r) {
            r.put(v1);
            r.disk.open();
            r.disk.store->addTasks(QStringLiteral("typed while loading"));
        });
    }
    void noVersionOfTheFileIsLost()
    {
        QFETCH(Scenario, scenario);
        Recovery r;
        scenario(r);
        if (QTest::currentTestFailed())
            return;
        r.quit();
        QVERIFY(r.disk.holdsTheStoresDocument());
        QVERIFY(r.everyVersionIsKept());
    }

    // Random edits, waits, quits and files replaced behind the store's back by another program:
    // after every quit the next launch finds exactly what the user last saw (instants in whole
    // seconds), unless another program's file came after the last save; and every file that
    // came from elsewhere is still in the folder, byte for byte, until a launch loads it.
    void noSequenceOfEditsAndQuitsLosesATask()
    {
        // The walks reach the rarer paths: a quit on a full disk, a file landing during a write.
        int failedQuits = 0, landings = 0, crashesWhileFailing = 0;
        for (quint32 seed = 1; seed <= 6; ++seed) {
            QRandomGenerator random(seed);
            StoreOnDisk disk;
            QVERIFY(disk.openLoaded());
            QList<QByteArray> mustKeep;
            int writesWhenReplaced = -1; // the store's writes when another program last wrote
            // Another program replaces the file: what it replaces is its own doing.
            auto replaceFile = [&](const QByteArray& bytes) -> std::function<void()> {
                const QByteArray replaced = disk.folder.read();
                const bool onlyCopy = disk.folder.contents().count(replaced) == 1;
                disk.folder.write(bytes);
                return [&mustKeep, replaced, bytes, onlyCopy] {
                    if (onlyCopy)
                        mustKeep.removeAll(replaced);
                    mustKeep << bytes;
                };
            };
            // The fallback copies, beside the file and in the cache folder.
            auto fallbacks = [&] {
                QStringList all;
                for (const QString& folder : {disk.folder.folder, disk.folder.fallback}) {
                    for (const QFileInfo& copy : QDir(folder).entryInfoList({"todo-secours-*.json"}, QDir::Files))
                        all << copy.filePath();
                }
                return all;
            };
            auto anyTask = [&]() -> QUuid {
                const auto& lists = disk.store->document().lists;
                const TodoList& list = lists[random.bounded(int(lists.size()))];
                return list.tasks.isEmpty() ? QUuid::createUuid() : list.tasks[random.bounded(int(list.tasks.size()))].id;
            };
            for (int step = 0; step < 150; ++step) {
                TodoStore& store = *disk.store;
                const QString where = QStringLiteral("seed %1 step %2").arg(seed).arg(step);
                switch (random.bounded(15)) {
                case 0: store.addTasks(QStringLiteral("t%1\nu%1").arg(step)); break;
                case 1: store.toggleTask(anyTask()); break;
                case 2: store.moveTask(anyTask(), random.bounded(-1, 6)); break;
                case 3: store.deleteTask(anyTask()); break;
                case 4: store.undo(); break;
                case 5: store.addList(QStringLiteral("L%1").arg(step)); break;
                case 6: store.deleteList(store.document().lists[random.bounded(int(store.document().lists.size()))].id); break;
                case 7: store.clearCompleted(); break;
                case 8: store.toggleImportant(anyTask()); break;
                case 9: disk.clock.advance(std::chrono::milliseconds(random.bounded(1000))); disk.settle(); break;
                case 10: {
                    QVERIFY2(store.prepareForTermination(), qPrintable(where));
                    disk.settle();
                    for (const QByteArray& bytes : std::as_const(mustKeep))
                        QVERIFY2(disk.folder.contents().contains(bytes), qPrintable(where + u' ' + QString::fromUtf8(bytes)));
                    if (!store.saveProblem().isEmpty()) {
                        // The file could not be written: the document is in a fallback copy,
                        // which the next launch names.
                        QVERIFY2(disk.files->failWrite, qPrintable(where));
                        ++failedQuits;
                        const QStringList after = fallbacks();
                        const auto holding = std::find_if(after.cbegin(), after.cend(), [&](const QString& path) {
                            QFile in(path);
                            return in.open(QIODevice::ReadOnly) && in.readAll() == todoJson::encode(store.document());
                        });
                        QVERIFY2(holding != after.cend(), qPrintable(where));
                        const QString copy = *holding;
                        const TodoDocument kept = todoJson::decode(todoJson::encode(store.document()))->document;
                        QVERIFY(disk.openLoaded());
                        if (QFileInfo::exists(disk.folder.file) && todoCopyIsCovered(kept, disk.store->document()))
                            QVERIFY2(!QFileInfo::exists(copy), qPrintable(where)); // nothing to bring back
                        else
                            QVERIFY2(disk.store->keptCopies().contains(copy), qPrintable(where));
                        break;
                    }
                    if (!QFileInfo::exists(disk.folder.file)) {
                        // Nothing was ever changed: the next launch starts the same way.
                        QVERIFY2(names(store.document()) == QStringList{"Tâches"}, qPrintable(where));
                        QVERIFY2(store.document().lists[0].tasks.isEmpty(), qPrintable(where));
                        break;
                    }
                    const bool storeWroteLast = disk.files->writes > writesWhenReplaced;
                    if (storeWroteLast)
                        QVERIFY2(disk.holdsTheStoresDocument(), qPrintable(where));
                    // The next launch takes a version-1 file as its own; others it keeps.
                    const auto next = todoJson::decode(disk.folder.read());
                    if (next && next->sourceVersion == 1 && !next->repeatsAMember)
                        mustKeep.removeAll(disk.folder.read());
                    const std::optional<TodoDocument> atQuit = disk.onDisk();
                    QVERIFY(disk.openLoaded());
                    if (storeWroteLast)
                        QCOMPARE(disk.store->document(), *atQuit);
                    break;
                }
                case 11: {
                    // Another program replaces the file: a copy from another machine, a newer
                    // version's file, or a damaged one. What it replaces is its own doing.
                    replaceFile(foreignVersion(step, random.bounded(4)))();
                    writesWhenReplaced = disk.files->writes;
                    break;
                }
                case 12: {
                    // Another program's file lands while the store writes its own.
                    const QByteArray bytes = foreignVersion(step, random.bounded(4));
                    std::function<void()> landed;
                    disk.files->duringWrite = [&] { landed = replaceFile(bytes); };
                    store.addTasks(QStringLiteral("w%1").arg(step));
                    disk.clock.advance(TodoStore::kSaveDelay);
                    disk.settle();
                    disk.files->duringWrite = {};
                    if (landed) {
                        landed();
                        ++landings;
                    }
                    break;
                }
                case 13:
                    // The disk fills up, or gets room again.
                    disk.files->failWrite = !disk.files->failWrite;
                    break;
                case 14: {
                    // The process is killed once its edits have had their time to be written:
                    // they are in the file or, while writes fail, in a fallback copy, which the
                    // next launch names unless another program's file came later.
                    disk.clock.advance(TodoStore::kSaveDeadline);
                    disk.settle();
                    const bool failing = !store.saveProblem().isEmpty();
                    const QByteArray shown = todoJson::encode(store.document());
                    const std::optional<TodoDocument> before = disk.onDisk();
                    const bool wasWritten = disk.holdsTheStoresDocument();
                    QString copy;
                    for (const QString& path : fallbacks()) {
                        QFile in(path);
                        if (in.open(QIODevice::ReadOnly) && in.readAll() == shown)
                            copy = path;
                    }
                    const QDateTime fileTime = QFileInfo(disk.folder.file).lastModified();
                    disk.store.reset();
                    QVERIFY(disk.openLoaded());
                    if (!failing) {
                        if (wasWritten)
                            QVERIFY2(before == disk.onDisk(), qPrintable(where));
                        break;
                    }
                    ++crashesWhileFailing;
                    QVERIFY2(!copy.isEmpty(), qPrintable(where));
                    if (QFileInfo(copy).lastModified() < fileTime)
                        break; // another program's file came later
                    // A copy holding nothing the loaded file lacks is removed instead of named.
                    if (QFileInfo::exists(disk.folder.file)
                        && todoCopyIsCovered(todoJson::decode(shown)->document, disk.store->document()))
                        QVERIFY2(!QFileInfo::exists(copy), qPrintable(where));
                    else
                        QVERIFY2(disk.store->keptCopies().contains(copy), qPrintable(where));
                    break;
                }
                }
            }
        }
        QVERIFY(failedQuits > 0 && landings > 0 && crashesWhileFailing > 0);
    }

    void aDestroyedStoreLeavesNoWorkBehind()
    {
        StoreOnDisk disk;
        QVERIFY(disk.openLoaded());
        disk.store->addTasks(QStringLiteral("t"));
        disk.store->toggleTask(disk.store->selectedList().tasks[0].id);
        disk.store.reset();
        QCOMPARE(disk.clock.pendingCount(), 0);
        disk.clock.advance(10s);
        disk.settle();
        QCOMPARE(disk.files->writes.load(), 0);

        disk.open(); // destroyed while loading: the result is dropped with it
        disk.store.reset();
        QTest::qWait(50);
    }

    // Operations

    void addTasksTakesOneTaskPerLine()
    {
        StoreInMemory memory(QStringLiteral("done"), QStringLiteral("done"));
        TodoStore& store = memory.store;
        const QDateTime now = store.now();
        const QList<QUuid> ids = store.addTasks(QStringLiteral("one\n\n   \r\n two \u2028three\t"));
        QCOMPARE(ids.size(), 3);
        QCOMPARE(memory.selectedTitles(), (QStringList{"done", "one", "two", "three"}));
        for (qsizetype i = 0; i < 3; ++i) {
            const TodoTask task = *store.task(ids[i]);
            QCOMPARE(task.id, store.selectedList().tasks[i + 1].id);
            QCOMPARE(task.note, QString());
            QCOMPARE(task.isImportant, false);
            QCOMPARE(task.due, std::nullopt);
            QCOMPARE(task.completedAt, std::nullopt);
            QCOMPARE(task.createdAt, now);
        }
        QVERIFY(store.addTasks(QStringLiteral(" \n\t\n ")).isEmpty());
        QVERIFY(store.addTasks(QStringLiteral("x"), QUuid::createUuid()).isEmpty());
        QCOMPARE(store.selectedList().tasks.size(), 4);

        const auto other = *store.addList(QStringLiteral("Other"));
        store.selectList(store.document().lists[0].id);
        store.addTasks(QStringLiteral("elsewhere"), other);
        QCOMPARE(titles(store.document().lists[1].tasks), QStringList{"elsewhere"});
    }

    void textNormalisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lines joined") << " first\nsecond " << "first second";
        QTest::newRow("blank lines dropped") << "a\r\n\r\n\u0085b" << "a b";
        QTest::newRow("inner spaces kept") << "a  \tb" << "a  \tb";
        QTest::newRow("no-break spaces trimmed") << "\u00a0a\u3000" << "a";
        QTest::newRow("only spaces") << " \t\n\u2029 " << "";
    }
    void textNormalisation()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TodoStore::normalizedText(text), expected);
    }

    void renameTask()
    {
        StoreInMemory memory(QStringLiteral("t"), {});
        const QUuid id = taskNamed(memory.store, "t");
        memory.store.renameTask(id, QStringLiteral("  buy\nmilk  "));
        QCOMPARE(memory.store.task(id)->title, QStringLiteral("buy milk"));
        memory.store.renameTask(id, QStringLiteral("   "));
        QCOMPARE(memory.store.task(id)->title, QStringLiteral("buy milk"));
    }

    void moveTask_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("C to 1") << "C" << qint64(1) << QStringList{"A", "X", "C", "B"};
        QTest::newRow("A to 1") << "A" << qint64(1) << QStringList{"X", "B", "A", "C"};
        QTest::newRow("A to 2") << "A" << qint64(2) << QStringList{"X", "B", "C", "A"};
        QTest::newRow("beyond the end") << "A" << qint64(99) << QStringList{"X", "B", "C", "A"};
        QTest::newRow("negative") << "C" << qint64(-4) << QStringList{"C", "A", "X", "B"};
        QTest::newRow("own place") << "B" << qint64(1) << QStringList{"A", "X", "B", "C"};
        QTest::newRow("completed task") << "X" << qint64(0) << QStringList{"A", "X", "B", "C"};
    }
    void moveTask()
    {
        QFETCH(QString, task);
        QFETCH(qint64, target);
        QFETCH(QStringList, expected);
        StoreInMemory memory;
        QSignalSpy changed(&memory.store, &TodoStore::documentChanged);
        memory.store.moveTask(taskNamed(memory.store, task), target);
        QCOMPARE(memory.selectedTitles(), expected);
        QCOMPARE(changed.count(), expected == QStringList({"A", "X", "B", "C"}) ? 0 : 1);
    }

    void moveTheOnlyOpenTask()
    {
        StoreInMemory memory(QStringLiteral("X\nA"), QStringLiteral("X"));
        memory.store.moveTask(taskNamed(memory.store, "A"), 3);
        QCOMPARE(memory.selectedTitles(), (QStringList{"X", "A"}));
    }

    void deletingAPendingTaskAndUndoing()
    {
        StoreInMemory memory;
        TodoStore& store = memory.store;
        const QUuid b = taskNamed(store, "B");
        store.toggleTask(b);
        store.deleteTask(b);
        QVERIFY(store.pendingCompletions().isEmpty());
        QCOMPARE(memory.selectedTitles(), (QStringList{"A", "X", "C"}));
        QCOMPARE(TodoStore::undoMessage(*store.lastUndo()), QStringLiteral("Tâche supprimée"));
        memory.clock.advance(5s);

        store.undo();
        QCOMPARE(memory.selectedTitles(), (QStringList{"A", "X", "B", "C"}));
        QVERIFY(!store.task(b)->completedAt);
        QVERIFY(store.pendingCompletions().isEmpty());
        QVERIFY(!store.lastUndo());

        QSignalSpy changed(&store, &TodoStore::documentChanged);
        store.undo(); // a second undo has nothing left
        QCOMPARE(changed.count(), 0);
    }

    void onlyTheNewestDeletionCanBeUndone()
    {
        StoreInMemory memory;
        TodoStore& store = memory.store;
        const QUuid first = store.document().lists[0].id;
        const QUuid other = *store.addList(QStringLiteral("Other"));
        store.addTasks(QStringLiteral("o1\no2"), other);
        store.deleteTask(taskNamed(store, "A"));
        store.deleteList(other);
        QCOMPARE(store.selectedList().id, first);
        store.undo();
        QCOMPARE(names(store.document()), (QStringList{"Tâches", "Other"}));
        QCOMPARE(titles(store.document().lists[1].tasks), (QStringList{"o1", "o2"}));
        QCOMPARE(store.selectedList().id, other);
        QCOMPARE(memory.selectedTitles(), (QStringList{"o1", "o2"}));
        QCOMPARE(titles(store.document().lists[0].tasks), (QStringList{"X", "B", "C"}));
        QVERIFY(!store.lastUndo());
    }

    void deleteList_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("selectedAfter");
        QTest::newRow("selected middle: the next") << "B" << "B" << QStringList{"A", "C"} << "C";
        QTest::newRow("selected last: the new last") << "C" << "C" << QStringList{"A", "B"} << "B";
        QTest::newRow("not selected: selection kept") << "B" << "A" << QStringList{"B", "C"} << "B";
        QTest::newRow("unknown list") << "B" << "nothing" << QStringList{"A", "B", "C"} << "B";
    }
    void deleteList()
    {
        QFETCH(QString, selected);
        QFETCH(QString, deleted);
        QFETCH(QStringList, remaining);
        QFETCH(QString, selectedAfter);
        ManualClock clock;
        TodoStore store(clock, std::nullopt);
        store.renameList(store.document().lists[0].id, QStringLiteral("A"));
        store.addList(QStringLiteral("B"));
        store.addList(QStringLiteral("C"));
        store.selectList(listNamed(store, selected));
        const TodoList before = store.document().lists.value(names(store.document()).indexOf(deleted));

        store.deleteList(listNamed(store, deleted));
        QCOMPARE(names(store.document()), remaining);
        QCOMPARE(store.selectedList().name, selectedAfter);
        if (remaining.size() == 3) {
            QVERIFY(!store.lastUndo());
            return;
        }
        QCOMPARE(TodoStore::undoMessage(*store.lastUndo()), QStringLiteral("« %1 » supprimée").arg(deleted));

        // Undo puts it back where it was, selected again only if it was.
        store.undo();
        QCOMPARE(names(store.document()), (QStringList{"A", "B", "C"}));
        QCOMPARE(store.document().lists[names(store.document()).indexOf(deleted)], before);
        QCOMPARE(store.selectedList().name, selected == deleted ? deleted : selectedAfter);
    }

    void theLastListIsNeverDeleted()
    {
        StoreInMemory memory;
        const QUuid x = taskNamed(memory.store, "A");
        memory.store.toggleTask(x);
        memory.store.deleteList(memory.store.document().lists[0].id);
        QCOMPARE(memory.store.document().lists.size(), 1);
        QVERIFY(!memory.store.lastUndo());
        QCOMPARE(memory.store.pendingCompletions(), QSet<QUuid>{x}); // not even the completion is dropped
    }

    void deletingAListDropsItsWaitingCompletions()
    {
        StoreInMemory memory;
        TodoStore& store = memory.store;
        store.addList(QStringLiteral("Other"));
        const QUuid first = store.document().lists[0].id;
        const QUuid a = taskNamed(store, "A");
        store.toggleTask(a);
        store.deleteList(first);
        QVERIFY(store.pendingCompletions().isEmpty());
        memory.clock.advance(5s);
        store.undo();
        QCOMPARE(store.document().lists[0].id, first);
        QVERIFY(!store.task(a)->completedAt);
    }

    void clearCompletedAndUndo()
    {
        StoreInMemory memory(QStringLiteral("A\nX\nB\nY\nC"), QStringLiteral("X,Y"));
        TodoStore& store = memory.store;
        const QUuid b = taskNamed(store, "B");
        store.toggleTask(b); // pending: still open, so it stays
        store.clearCompleted();
        QCOMPARE(memory.selectedTitles(), (QStringList{"A", "B", "C"}));
        QCOMPARE(TodoStore::undoMessage(*store.lastUndo()), QStringLiteral("Terminées effacées"));
        store.undo();
        QCOMPARE(memory.selectedTitles(), (QStringList{"A", "X", "B", "Y", "C"}));
        QVERIFY(store.task(taskNamed(store, "Y"))->completedAt);

        // Nothing to clear: no change and no record.
        StoreInMemory open(QStringLiteral("A"), {});
        open.store.clearCompleted(open.store.selectedList().id);
        QVERIFY(!open.store.lastUndo());
        open.store.clearCompleted(QUuid::createUuid());
        QVERIFY(!open.store.lastUndo());
    }

    void restoringClearedTasksSkipsThoseBackAlready()
    {
        StoreInMemory memory;
        TodoStore& store = memory.store;
        store.addList(QStringLiteral("Other"));
        const QUuid first = store.document().lists[0].id;
        store.clearCompleted(first);
        store.renameList(first, QStringLiteral("renamed"));
        // Tasks put back that the list holds again are skipped; the others go to their places.
        TodoDocument copy = store.document();
        const auto& record = std::get<TodoUndo::Completed>(store.lastUndo()->kind);
        TodoStore::restoreCompleted(copy, record.tasks + record.tasks, 0);
        QCOMPARE(titles(copy.lists[0].tasks), (QStringList{"A", "X", "B", "C"}));
        store.selectList(listNamed(store, "Other"));
        store.undo();
        QCOMPARE(titles(store.document().lists[0].tasks), (QStringList{"A", "X", "B", "C"}));
    }

    void dismissUndo()
    {
        StoreInMemory memory;
        TodoStore& store = memory.store;
        store.deleteTask(taskNamed(store, "A"));
        const QUuid older = store.lastUndo()->id;
        store.deleteTask(taskNamed(store, "B"));
        const QUuid newer = store.lastUndo()->id;
        store.dismissUndo(older); // an expired toast of the replaced record
        QCOMPARE(store.lastUndo()->id, newer);
        store.dismissUndo(newer);
        QVERIFY(!store.lastUndo());
        store.deleteTask(taskNamed(store, "C"));
        store.dismissUndo();
        QVERIFY(!store.lastUndo());
    }

    void lists()
    {
        ManualClock clock;
        TodoStore store(clock, std::nullopt);
        QSignalSpy changed(&store, &TodoStore::documentChanged);
        QCOMPARE(store.addList(QStringLiteral("  \n ")), std::nullopt);
        QCOMPARE(changed.count(), 0);
        const QUuid id = *store.addList(QStringLiteral(" Courses\nsemaine "));
        QCOMPARE(names(store.document()), (QStringList{"Tâches", "Courses semaine"}));
        QCOMPARE(store.selectedList().id, id);
        store.renameList(id, QStringLiteral("   "));
        store.renameList(QUuid::createUuid(), QStringLiteral("x"));
        QCOMPARE(store.selectedList().name, QStringLiteral("Courses semaine"));
        store.renameList(id, QStringLiteral("Marché"));
        QCOMPARE(store.selectedList().name, QStringLiteral("Marché"));
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTodoStore)
#include "tst_todostore.moc"
