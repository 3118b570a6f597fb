/*
 * Runs EdsTaskLists, and the store and permission rows above it, against a live task server.
 * PrivateEds plays the other program: it writes VTODO text straight into the lists and reads back
 * what was stored, so each side is checked without relying on the other. The slots share one
 * server and run in the order they are declared, and the task "Pain" added by the first is
 * expected by later ones. Each test makes its own EdsTaskLists, so remembered access starts
 * afresh. Answers arrive through the main thread's event loop, so waits must keep that loop
 * running.
 */
#include "modules/reminders/RemindersStore.h"
#include "platform/EdsTaskLists.h"
#include "platform/PermissionProbe.h"
#include "platform/Clock.h"
#include "services/PermissionCenter.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

// Points into the store's own list, so use the result at once or copy the item before the store
// can change. Null when no title matches; the first match wins among duplicates.
const ReminderItem* titled(const RemindersStore& store, const QString& title)
{
    const QList<ReminderItem>& items = store.items();
    const auto found = std::find_if(items.begin(), items.end(), [&](const ReminderItem& item) { return item.title == title; });
    return found == items.end() ? nullptr : &*found;
}

// The stored text of the task with this title in the list, or empty.
QString storedTask(PrivateEds& eds, const QString& list, const QString& title)
{
    // The closing line break makes the whole title count: looking for "Pain" does not find "Pain
    // complet".
    for (const QString& text : eds.tasks(list)) {
        if (text.contains(QStringLiteral("SUMMARY:") + title + QStringLiteral("\r\n")))
            return text;
    }
    return {};
}

} // namespace

// The task-list layer and the store against a real Evolution Data Server on the test's own bus.
class TestRemindersEds : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    // Built on the session, and declared after it so that it is also destroyed first.
    std::unique_ptr<PrivateEds> m_eds;
    // The identifiers of the two lists, not their names. New reminders go to m_errands, the
    // default list; m_work shows that the other list is read too and left alone by additions.
    QString m_errands;
    QString m_work;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
        m_eds = std::make_unique<PrivateEds>(*m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        m_errands = m_eds->addTaskList(QStringLiteral("Courses"), QColor(QStringLiteral("#33aa66")));
        m_work = m_eds->addTaskList(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        // An empty identifier means that the list could not be made.
        QVERIFY2(!m_errands.isEmpty() && !m_work.isEmpty(), qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->setDefaultTaskList(m_errands), qPrintable(m_eds->errorString()));
    }

    void cleanupTestCase()
    {
        // The server goes before the session whose bus it uses.
        m_eds.reset();
        m_session.reset();
    }

    void readsIncompleteTasksOfEveryList()
    {
        // A failed QVERIFY2 returns from this lambda only: the failure is recorded, but the test
        // goes on to its next line.
        const auto add = [&](const QString& list, const QString& vtodo) {
            QVERIFY2(m_eds->addTask(list, vtodo), qPrintable(m_eds->errorString()));
        };
        add(m_errands, PrivateEds::todo(QStringLiteral("bread"), QStringLiteral("Pain"),
                                        QStringLiteral("DUE;VALUE=DATE:20260310\r\n")));
        // A due time in a named zone, to show that the zone is honoured rather than read as local
        // time.
        add(m_work, PrivateEds::todo(QStringLiteral("call"), QStringLiteral("Appeler New York"),
                                     QStringLiteral("DUE;TZID=America/New_York:20260310T090000\r\n")));
        add(m_work, PrivateEds::todo(QStringLiteral("utc"), QStringLiteral("Rapport"),
                                     QStringLiteral("DUE:20260311T080000Z\r\n")));
        add(m_work, PrivateEds::todo(QStringLiteral("done"), QStringLiteral("Fait"),
                                     QStringLiteral("STATUS:COMPLETED\r\nCOMPLETED:20260301T100000Z\r\nPERCENT-COMPLETE:100\r\n")));
        // Cancelled is not to do: such a task is never listed.
        add(m_work, PrivateEds::todo(QStringLiteral("cancelled"), QStringLiteral("Annulé"),
                                     QStringLiteral("STATUS:CANCELLED\r\n")));
        // Has no SUMMARY line at all, which must be read as a missing title and not drop the task.
        add(m_work, QStringLiteral("BEGIN:VTODO\r\nUID:untitled\r\nDTSTAMP:20260101T000000Z\r\nEND:VTODO\r\n"));

        EdsTaskLists lists;
        // Off the main thread, as the store reads: the registry answers on the main thread.
        QFuture<QList<SystemTask>> reading = QtConcurrent::run([&lists] {
            // Without access the result is an empty list, which the comparison of keys below then
            // reports.
            return lists.access().status == AccessStatus::Authorized ? lists.incompleteTasks().tasks : QList<SystemTask>();
        });
        // Polls while the event loop runs. Waiting on the future directly would block the main
        // thread, which the reading itself needs for the registry's answer.
        QTRY_VERIFY_WITH_TIMEOUT(reading.isFinished(), 10000);
        QList<SystemTask> tasks = reading.result();
        QCOMPARE(lists.lastAccess(), AccessStatus::Authorized);
        std::sort(tasks.begin(), tasks.end(),
                  [](const SystemTask& a, const SystemTask& b) { return a.identifier < b.identifier; });
        // Keyed by the task part of the identifier, and QMap keeps its keys sorted, so the order
        // in which the lists answer doesn't matter. An identifier that can't be split lands under
        // an empty key and fails the comparison. The absence of "done" and "cancelled" is checked
        // there as well.
        QMap<QString, SystemTask> byUid;
        for (const SystemTask& task : tasks)
            byUid.insert(splitTaskIdentifier(task.identifier).value_or(std::pair<QString, QString>()).second, task);
        QCOMPARE(byUid.keys(), (QStringList{"bread", "call", "untitled", "utc"}));

        const SystemTask bread = byUid.value(QStringLiteral("bread"));
        QCOMPARE(bread.identifier, taskIdentifier(m_errands, QStringLiteral("bread")));
        QCOMPARE(bread.listName, QStringLiteral("Courses"));
        QCOMPARE(bread.listColor, std::optional(QColor(QStringLiteral("#33aa66"))));
        // A due day is its local midnight.
        QCOMPARE(bread.due, std::optional(QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::systemTimeZone())));
        // QDateTime compares moments, not zones: 09:00 in New York on that day, already on summer
        // time, is 13:00 UTC.
        QCOMPARE(byUid["call"].due, std::optional(QDateTime(QDate(2026, 3, 10), QTime(9, 0),
                                                            QTimeZone("America/New_York"))));
        QCOMPARE(byUid["utc"].due, std::optional(QDateTime(QDate(2026, 3, 11), QTime(8, 0), QTimeZone::utc())));
        QVERIFY(!byUid["untitled"].title);
        QCOMPARE(ReminderItem::fromTask(byUid["untitled"]).title, QStringLiteral("Sans titre"));
    }

    void addLandsInTheDefaultListAndCompletionIsStored()
    {
        EdsTaskLists lists;
        SystemClock clock;
        RemindersStore store({.clock = clock, .lists = lists});
        // The spaces and the newline around the title must be gone before it is saved, as the
        // search for the exact SUMMARY line shows. waitFor keeps the event loop running until the
        // coroutine ends.
        QCOMPARE(QCoro::waitFor(store.add(QStringLiteral("  Acheter du lait \n"))), std::optional(TaskAddition::Saved));
        QVERIFY2(!storedTask(*m_eds, m_errands, QStringLiteral("Acheter du lait")).isEmpty(), qPrintable(m_eds->errorString()));
        QVERIFY(storedTask(*m_eds, m_work, QStringLiteral("Acheter du lait")).isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(titled(store, QStringLiteral("Acheter du lait")), 10000);
        // A copy, because completing the reminder takes it out of the list that the pointer leads
        // into.
        const ReminderItem added = *titled(store, QStringLiteral("Acheter du lait"));
        QCOMPARE(added.listName, QStringLiteral("Courses"));
        QVERIFY(!added.due);

        QCoro::waitFor(store.complete(added));
        QVERIFY(!titled(store, QStringLiteral("Acheter du lait")));
        const QString stored = storedTask(*m_eds, m_errands, QStringLiteral("Acheter du lait"));
        QVERIFY2(stored.contains(QStringLiteral("STATUS:COMPLETED")), qPrintable(stored));
        QVERIFY2(stored.contains(QStringLiteral("PERCENT-COMPLETE:100")), qPrintable(stored));
        // The leading newline ties the match to the start of a line, so this is the completion
        // date property itself.
        QVERIFY2(stored.contains(QStringLiteral("\nCOMPLETED:")), qPrintable(stored));
        // Completed, it is no longer read.
        QCoro::waitFor(store.refresh());
        QVERIFY(!titled(store, QStringLiteral("Acheter du lait")));
        // Pain still being there shows that the refresh read the lists, and that the completed
        // task is not missing merely because nothing came back.
        QVERIFY(titled(store, QStringLiteral("Pain")));

        // A task that is not there any more: the store reloads, and nothing is stored.
        QCOMPARE(lists.complete(taskIdentifier(m_errands, QStringLiteral("missing"))), TaskCompletion::NotFound);
        // With no slash this names neither list nor task, and gets the same answer as a task that
        // has gone.
        QCOMPARE(lists.complete(QStringLiteral("nothing")), TaskCompletion::NotFound);
    }

    void taskMadeElsewhereReachesTheObservingStore()
    {
        EdsTaskLists lists;
        SystemClock clock;
        RemindersStore store({.clock = clock, .lists = lists});
        store.startObserving();
        // The first read has to be over before the task is added. Otherwise that read could pick
        // it up, and the test would pass without any change being noticed.
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked() && titled(store, QStringLiteral("Pain")), 10000);
        QVERIFY(store.isAuthorized());
        QVERIFY2(m_eds->addTask(m_work, PrivateEds::todo(QStringLiteral("later"), QStringLiteral("Arrivé après"))),
                 qPrintable(m_eds->errorString()));
        // No refresh is asked for here: observing alone has to bring the new task in.
        QTRY_VERIFY_WITH_TIMEOUT(titled(store, QStringLiteral("Arrivé après")), 8000);
        store.stopObserving();

        // The probe only repeats the access last seen by the lists, here the one the store
        // obtained.
        LinuxPermissionProbe probe({}, [&lists] { return lists.lastAccess(); });
        QCOMPARE(probe.status(PersonalStore::Reminders), AccessStatus::Authorized);
        QVERIFY(probe.unavailableReason(PermissionFacility::Reminders).isEmpty());
    }

    // The welcome's "Autoriser" on the reminders row, before anything has reached the service this
    // run: the row used to stay pending with its button, since the request only read the answer
    // nobody had asked for yet. The service is reached and the row granted.
    void theWelcomesRequestReachesTheService()
    {
        EdsTaskLists lists;
        // Making the object contacts nothing; the answer stays undetermined until access() is
        // called.
        QCOMPARE(lists.lastAccess(), AccessStatus::NotDetermined);
        auto probe = std::make_shared<LinuxPermissionProbe>(std::function<AccessStatus()>{},
                                                            [&lists] { return lists.lastAccess(); });
        // The request goes through access(), which reaches the service and also updates what
        // lastAccess() reports, so the row can change.
        probe->remindersRequest = [&lists] { return lists.access().status; };
        SystemClock clock;
        auto environment = PermissionCenter::Environment::standard();
        environment.probe = probe;
        environment.freshInputAccess = {};
        PermissionCenter center(clock, std::move(environment));
        // Looks the row up anew on each call and returns a copy, so the checks after the request
        // see its new state.
        const auto row = [&center] {
            for (const PermissionItem& item : center.items())
                if (item.id == QLatin1String("reminders"))
                    return item;
            return PermissionItem{};
        };
        QVERIFY(row().prompts() && !row().granted());
        QVERIFY(probe->unavailableReason(PermissionFacility::Reminders).isEmpty());
        QCoro::waitFor(center.request(row()));
        QCOMPARE(lists.lastAccess(), AccessStatus::Authorized);
        QVERIFY(row().granted());
    }
};

// No window is needed, so the tests run on a QCoreApplication, whose event loop is enough for the
// waits above.
QTEST_GUILESS_MAIN(TestRemindersEds)
#include "tst_reminderseds.moc"
