#include "RemindersWorld.h"
#include "support/LiveThreads.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QList<SystemTask> kTwo{FakeTaskLists::task(QStringLiteral("l/b"), QStringLiteral("Banque")),
                             FakeTaskLists::task(QStringLiteral("l/a"), QStringLiteral("Appeler"))};

// The outcome of a task once it has finished, for tasks the test lets run.
template<typename T>
struct Outcome {
    std::optional<T> value;
};

template<typename T>
QCoro::Task<> keep(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> into)
{
    into->value = co_await task;
}

} // namespace

// The store over scripted task lists, each read and write held until the test runs it.
class TestRemindersStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void observingReadsAccessThenReminders()
    {
        RemindersWorld world;
        world.lists.tasks = kTwo;
        QSignalSpy items(world.store.get(), &RemindersStore::itemsChanged);
        world.store->startObserving();
        QVERIFY(world.lists.watching);
        QCOMPARE(world.offload.pendingCount(), 1);
        QVERIFY(!world.store->hasChecked());
        world.offload.run(); // the access
        QVERIFY(world.store->hasChecked());
        QVERIFY(world.store->isAuthorized());
        QCOMPARE(world.lists.reads, 0);
        world.offload.run(); // the reminders
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque"}));
        QCOMPARE(items.count(), 1);
        QVERIFY(!world.store->isLoading());

        // A second start is nothing new; a change notice reads again while observing, not after.
        world.store->startObserving();
        QCOMPARE(world.offload.pendingCount(), 0);
        world.lists.tasks.append(FakeTaskLists::task(QStringLiteral("l/c"), QStringLiteral("Courrier")));
        world.lists.sendChange();
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque", "Courrier"}));
        world.store->stopObserving();
        QVERIFY(!world.lists.watching);
        world.lists.sendChange();
        QCOMPARE(world.offload.pendingCount(), 0);
        QCOMPARE(world.titles().size(), 3);
    }

    // The reminders are read at every reveal. Their reads kept a thread of their own waiting in the
    // process from one reveal to the next; each now leaves none behind, and the next still answers.
    void readsLeaveNoThreadBehind()
    {
        ManualClock clock;
        clock.setWallTime(march(10, 18));
        FakeTaskLists lists;
        lists.tasks = kTwo;
        const qsizetype before = liveThreads();
        RemindersStore store({.clock = clock, .lists = lists, .timeZone = [] { return kParis; }});
        for (int reveal = 0; reveal < 2; ++reveal) {
            store.refresh();
            QTRY_VERIFY(!store.isLoading() && store.items().size() == 2);
            QTRY_VERIFY(liveThreads() <= before);
        }
        QCOMPARE(lists.reads, 2);
    }

    void access_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<int>("grant");
        using G = Permissions::EventAccess;
        QTest::newRow("full") << int(AccessStatus::Authorized) << true << int(G::Full);
        QTest::newRow("write-only") << int(AccessStatus::WriteOnly) << false << int(G::WriteOnly);
        QTest::newRow("denied") << int(AccessStatus::Denied) << false << int(G::None);
        QTest::newRow("restricted") << int(AccessStatus::Restricted) << false << int(G::None);
        QTest::newRow("not determined") << int(AccessStatus::NotDetermined) << false << int(G::None);
        // The lists' service went after it answered (its registry stopped): the reminders were
        // dropped and the page said Zarn+ had no access. They stay, the lists said unreachable.
        QTest::newRow("the lists' service gone") << int(AccessStatus::Unavailable) << true << int(G::Full);
    }
    void access()
    {
        QFETCH(int, status);
        QFETCH(bool, authorized);
        QFETCH(int, grant);
        RemindersWorld world;
        world.read(kTwo);
        world.read(kTwo, AccessStatus(status));
        QVERIFY(world.store->hasChecked());
        QCOMPARE(world.store->isAuthorized(), authorized);
        QCOMPARE(int(world.store->grant()), grant);
        QCOMPARE(world.store->items().size(), authorized ? 2 : 0);
        QCOMPARE(world.store->unavailableReason(), QString());
        QCOMPARE(world.store->listsUnreachable(), status == int(AccessStatus::Unavailable));
    }

    void leavingCancelsTheLoadAndKeepsTheItems_data()
    {
        QTest::addColumn<int>("leaveAfter"); // jobs run before the page leaves: 0 the access read, 1 the load
        QTest::newRow("while reading the access") << 0;
        QTest::newRow("while loading") << 1;
    }
    void leavingCancelsTheLoadAndKeepsTheItems()
    {
        QFETCH(int, leaveAfter);
        RemindersWorld world;
        world.read(kTwo);
        world.store->startObserving();
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/z"), QStringLiteral("Zèbre"))};
        for (int run = 0; run < leaveAfter; ++run)
            world.offload.run();
        QVERIFY(world.store->isLoading());
        world.store->stopObserving();
        QVERIFY(!world.store->isLoading());
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque"}));
    }

    // It used to be that access lost during a load let that load fill the list afterwards.
    void accessLostDuringALoadEmptiesTheList()
    {
        RemindersWorld world;
        world.read(kTwo);
        world.store->startObserving();
        world.offload.run(); // access granted; the load is under way
        QCOMPARE(world.offload.pendingCount(), 1);
        world.lists.accessAnswer = {AccessStatus::Denied, {}};
        world.lists.sendChange();
        world.offload.run(1); // the new refresh's access read: refused
        QVERIFY(!world.store->isAuthorized());
        QVERIFY(world.store->items().isEmpty());
        world.offload.runAll(); // the old load ends, and writes nothing
        QVERIFY(world.store->items().isEmpty());
    }

    void newestRefreshWins()
    {
        RemindersWorld world;
        world.read(kTwo);
        world.lists.tasks = {FakeTaskLists::task(QStringLiteral("l/y"), QStringLiteral("Yaourt"))};
        world.store->refresh();
        world.store->refresh();
        // The later refresh finishes first; the earlier one then finishes and is dropped.
        world.offload.run(1);
        world.offload.run(1);
        QCOMPARE(world.titles(), (QStringList{"Yaourt"}));
        world.lists.tasks = kTwo;
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Yaourt"}));
    }

    void add_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("defaultList");
        QTest::addColumn<bool>("savesFail");
        // What the add answers: -1 for nothing tried, else the outcome.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("trimmed") << "  Pain\n" << "Rappels" << false << int(TaskAddition::Saved) << QStringList{"Pain"} << true;
        QTest::newRow("blanks only") << " \n\t " << "Rappels" << false << -1 << QStringList() << false;
        QTest::newRow("no default list") << "Pain" << "" << false << int(TaskAddition::NoDefaultList) << QStringList() << false;
        QTest::newRow("save fails") << "Pain" << "Rappels" << true << int(TaskAddition::Failed) << QStringList{"Pain"} << true;
    }
    void add()
    {
        QFETCH(QString, typed);
        QFETCH(QString, defaultList);
        QFETCH(bool, savesFail);
        QFETCH(int, answer);
        const bool saved = answer == int(TaskAddition::Saved);
        QFETCH(QStringList, sent);
        QFETCH(bool, refreshes);
        RemindersWorld world;
        world.read(kTwo);
        world.lists.defaultList = defaultList;
        world.lists.savesFail = savesFail;
        auto outcome = std::make_shared<Outcome<std::optional<TaskAddition>>>();
        keep(world.store->add(typed), outcome);
        // A blank text is refused before anything is asked of the lists.
        QCOMPARE(world.offload.pendingCount(), typed.trimmed().isEmpty() ? 0 : 1);
        if (world.offload.pendingCount() > 0)
            world.offload.run();
        QCOMPARE(world.lists.addedTitles, sent);
        QVERIFY(outcome->value);
        QCOMPARE(outcome->value->has_value() ? int(**outcome->value) : -1, answer);
        QCOMPARE(world.offload.pendingCount() > 0, refreshes);
        world.offload.runAll();
        QCOMPARE(world.titles().contains(QStringLiteral("Pain")), saved);
    }

    void completeRemovesAtOnce()
    {
        RemindersWorld world;
        world.read(kTwo);
        QSignalSpy items(world.store.get(), &RemindersStore::itemsChanged);
        world.store->complete(world.store->items().first());
        QCOMPARE(world.titles(), (QStringList{"Banque"}));
        QCOMPARE(items.count(), 1);
        world.offload.run();
        QCOMPARE(world.lists.completedIDs, (QStringList{"l/a"}));
        QCOMPARE(world.offload.pendingCount(), 0);
        QCOMPARE(world.titles(), (QStringList{"Banque"}));
    }

    // It used to be that a completion that could not be saved left the reminder gone for as long
    // as the page stayed open.
    void failedCompletionBringsTheReminderBack()
    {
        RemindersWorld world;
        world.read(kTwo);
        world.store->startObserving();
        world.offload.runAll();
        world.lists.savesFail = true;
        world.store->complete(world.store->items().first());
        QCOMPARE(world.titles(), (QStringList{"Banque"}));
        world.offload.run(); // the save fails; a refresh follows
        QCOMPARE(world.offload.pendingCount(), 1);
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque"}));
    }

    // A list whose service stopped was read as a list with nothing to do: the page said "Rien à
    // faire" and the search lost its reminders. They stay as last read, the store says the lists
    // can't all be read and reads them again while the page observes, and follows them once back.
    void aListThatCannotBeReadKeepsItsReminders()
    {
        RemindersWorld world;
        world.lists.tasks = kTwo;
        world.lists.tasks.append(FakeTaskLists::task(QStringLiteral("m/c"), QStringLiteral("Courrier")));
        world.store->startObserving();
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque", "Courrier"}));

        // "l" stops answering; "m" still does, and what changes there shows.
        world.lists.unreadLists = {QStringLiteral("l")};
        world.lists.tasks.append(FakeTaskLists::task(QStringLiteral("m/d"), QStringLiteral("Dentiste")));
        world.lists.sendChange();
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Appeler", "Banque", "Courrier", "Dentiste"}));
        QVERIFY(world.store->listsUnreachable());

        // Read again after 2 s, then 5 s, while it stays silent.
        const int reads = world.lists.reads;
        world.clock.advance(1999ms);
        QCOMPARE(world.offload.pendingCount(), 0);
        world.clock.advance(1ms);
        world.offload.runAll();
        QCOMPARE(world.lists.reads, reads + 1);
        QVERIFY(world.store->listsUnreachable());

        // Back, with "Appeler" done meanwhile: the next read shows the lists as they are, and their
        // watches are made again (those made before went with the service).
        world.lists.unreadLists.clear();
        world.lists.tasks.removeIf([](const SystemTask& task) { return task.identifier == QLatin1String("l/a"); });
        const int starts = world.lists.watchStarts;
        world.clock.advance(5s);
        world.offload.runAll();
        QCOMPARE(world.titles(), (QStringList{"Banque", "Courrier", "Dentiste"}));
        QVERIFY(!world.store->listsUnreachable());
        QCOMPARE(world.lists.watchStarts, starts + 1);
        QVERIFY(world.lists.watching);
        world.clock.advance(60s);
        QCOMPARE(world.offload.pendingCount(), 0);
    }

    // Nothing read yet and the lists silent: nothing is shown as "nothing to do", and leaving the
    // page stops the reads again.
    void silentFromTheStartRetriesOnlyWhileObserving()
    {
        RemindersWorld world;
        world.lists.tasks = kTwo;
        world.lists.unreadLists = {QStringLiteral("l")};
        world.store->startObserving();
        world.offload.runAll();
        QVERIFY(world.store->items().isEmpty());
        QVERIFY(world.store->listsUnreachable());
        world.store->stopObserving();
        world.clock.advance(60s);
        QCOMPARE(world.offload.pendingCount(), 0);
    }

    void requestAccessRefreshes()
    {
        RemindersWorld world(true);
        world.lists.tasks = kTwo;
        world.store->requestAccess();
        QVERIFY(world.store->isAuthorized());
        QCOMPARE(world.store->items().size(), 2);
    }

    void sectionsFollowTheClock()
    {
        RemindersWorld world(true);
        world.read({FakeTaskLists::task(QStringLiteral("l/m"), QStringLiteral("Matin"), march(10, 8)),
                    FakeTaskLists::task(QStringLiteral("l/d"), QStringLiteral("Demain"), march(11, 8))});
        QCOMPARE(world.store->sections().size(), 2);
        QCOMPARE(world.store->sections().first().bucket, ReminderBucket::Today);
        world.clock.setWallTime(march(11, 7));
        QCOMPARE(world.store->sections().first().bucket, ReminderBucket::Overdue);
        QCOMPARE(world.store->sections().last().bucket, ReminderBucket::Today);
    }
};

QTEST_GUILESS_MAIN(TestRemindersStore)
#include "tst_remindersstore.moc"
