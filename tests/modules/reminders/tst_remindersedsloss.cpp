#include "modules/reminders/RemindersModule.h"
#include "modules/reminders/RemindersStore.h"
#include "platform/EdsTaskLists.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QScopeGuard>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

QStringList titles(const RemindersStore& store)
{
    QStringList found;
    for (const ReminderItem& item : store.items())
        found.append(item.title);
    return found;
}

} // namespace

// The reminders when Evolution Data Server is missing at launch, stops under the page and comes
// back, on a private bus that starts no service by itself.
class TestRemindersEdsLoss : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>(PrivateSession::Activation::None);
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
    }

    void cleanupTestCase() { m_session.reset(); }

    // Missing at launch: the page says no list can be reached. The service starts: the observing
    // store reads the lists with no new reveal. The task factory stops: the reminders stay (they
    // used to empty into "Rien à faire"), the store says the lists can't be read, a new reminder
    // is refused and its module says why. The factory returns: the lists are read again by
    // themselves, and a task made elsewhere reaches the store.
    void missingThenStoppingThenBack()
    {
        SystemClock clock;
        EdsTaskLists lists(std::chrono::milliseconds(2000));
        RemindersStore store({.clock = clock, .lists = lists});
        RemindersModule module(store, clock);
        store.startObserving();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked(), 10000);
        QVERIFY(!store.isAuthorized());
        QCOMPARE(store.unavailableReason(), QStringLiteral("Aucune liste de rappels n'est accessible ici."));
        QCOMPARE(module.face().value(QStringLiteral("pageFace")).toString(), QStringLiteral("access"));

        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));
        const QString errands = eds.addTaskList(QStringLiteral("Courses"), QColor(QStringLiteral("#33aa66")));
        QVERIFY2(!errands.isEmpty(), qPrintable(eds.errorString()));
        QVERIFY2(eds.setDefaultTaskList(errands), qPrintable(eds.errorString()));
        QVERIFY2(eds.addTask(errands, PrivateEds::todo(QStringLiteral("bread"), QStringLiteral("Pain"))),
                 qPrintable(eds.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(store.isAuthorized(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(titles(store), QStringList{"Pain"}, 15000);
        QVERIFY(!store.listsUnreachable());

        eds.stopCalendarFactory();
        QCoro::waitFor(store.refresh());
        // The lists' own change signal may start a refresh that replaces the awaited one.
        QTRY_VERIFY_WITH_TIMEOUT(store.listsUnreachable(), 10000);
        QVERIFY(store.isAuthorized());
        QCOMPARE(titles(store), QStringList{"Pain"});
        QCOMPARE(module.face().value(QStringLiteral("pageFace")).toString(), QStringLiteral("list"));
        QVERIFY(!module.face().value(QStringLiteral("problem")).toString().isEmpty());
        QCOMPARE(QCoro::waitFor(store.add(QStringLiteral("Lait"))), std::optional(TaskAddition::Failed));
        QVERIFY(module.submit(QStringLiteral("Lait")));
        QTRY_VERIFY_WITH_TIMEOUT(!module.addProblem().isEmpty(), 10000);
        QCOMPARE(module.addProblemDraft(), QStringLiteral("Lait"));

        // Ticked off while its list does not answer: the row vanished, the search found nothing,
        // and it came back undone at the next good read. It stays, named as not done.
        const ReminderItem bread = store.items().first();
        QCoro::waitFor(store.complete(bread));
        QCOMPARE(titles(store), QStringList{"Pain"});
        QVERIFY(store.unsavedCompletions().contains(bread.id));
        QVERIFY2(module.face().value(QStringLiteral("problem")).toString().contains(QStringLiteral("Pain")),
                 qPrintable(module.face().value(QStringLiteral("problem")).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(!store.isLoading(), 10000);
        QCOMPARE(titles(store), QStringList{"Pain"});

        QVERIFY2(eds.startCalendarFactory(), qPrintable(eds.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(!store.listsUnreachable(), 20000);
        QCOMPARE(titles(store), QStringList{"Pain"});
        // Read again, the list says it is still to do: the mark goes with the failure.
        QVERIFY(store.unsavedCompletions().isEmpty());
        QVERIFY(!module.face().value(QStringLiteral("problem")).toString().contains(QStringLiteral("Pain")));
        QVERIFY2(eds.addTask(errands, PrivateEds::todo(QStringLiteral("milk"), QStringLiteral("Lait"))),
                 qPrintable(eds.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(titles(store), (QStringList{"Lait", "Pain"}), 15000);

        // The registry goes with the factory: every reminder was dropped and the page said Zarn+
        // had no access. They stay, the lists are said not to answer, and they come back.
        eds.stopCalendarFactory();
        eds.stopRegistry();
        QCoro::waitFor(store.refresh());
        QTRY_VERIFY_WITH_TIMEOUT(store.listsUnreachable(), 10000);
        QCOMPARE(titles(store), (QStringList{"Lait", "Pain"}));
        QVERIFY(store.isAuthorized());
        QCOMPARE(module.face().value(QStringLiteral("pageFace")).toString(), QStringLiteral("list"));
        QVERIFY(!module.face().value(QStringLiteral("problem")).toString().isEmpty());

        QVERIFY2(eds.restart(), qPrintable(eds.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(!store.listsUnreachable(), 40000);
        QCOMPARE(titles(store), (QStringList{"Lait", "Pain"}));
        QVERIFY(module.face().value(QStringLiteral("problem")).toString().isEmpty());
        store.stopObserving();
    }

    // The task factory hangs: a quick-add waited for it for minutes, until the service's own call
    // gave up, with nothing said. The field is answered at the deadline and says the list does not
    // answer; the reminder shows once the factory runs again and saves it.
    void aFrozenListAnswersTheQuickAddInTime()
    {
        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));
        const QString errands = eds.addTaskList(QStringLiteral("Courses"), QColor(QStringLiteral("#33aa66")));
        QVERIFY2(!errands.isEmpty(), qPrintable(eds.errorString()));
        QVERIFY2(eds.setDefaultTaskList(errands), qPrintable(eds.errorString()));
        SystemClock clock;
        EdsTaskLists lists(std::chrono::milliseconds(2000));
        RemindersStore store({.clock = clock, .lists = lists});
        RemindersModule module(store, clock);
        store.startObserving();
        QTRY_VERIFY_WITH_TIMEOUT(store.isAuthorized() && !store.isLoading(), 15000);
        QVERIFY(titles(store).isEmpty());

        eds.freezeCalendarFactory();
        // Before the store goes, whose queue would wait for the frozen call.
        const auto thaw = qScopeGuard([&eds] { eds.thawCalendarFactory(); });
        QVERIFY(module.submit(QStringLiteral("Lait")));
        QVERIFY(module.isAdding());
        QTRY_VERIFY_WITH_TIMEOUT(!module.isAdding(), 2 * 10000);
        QCOMPARE(module.addProblem(),
                 QStringLiteral("La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l'enregistrer."));
        QCOMPARE(module.addProblemDraft(), QStringLiteral("Lait"));

        eds.thawCalendarFactory();
        QTRY_COMPARE_WITH_TIMEOUT(titles(store), QStringList{"Lait"}, 20000);
        QCOMPARE(eds.tasks(errands).size(), 1);
        store.stopObserving();
    }
};

QTEST_GUILESS_MAIN(TestRemindersEdsLoss)
#include "tst_remindersedsloss.moc"
