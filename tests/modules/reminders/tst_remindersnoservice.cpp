#include "modules/reminders/RemindersStore.h"
#include "platform/EdsTaskLists.h"
#include "platform/PermissionProbe.h"

#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;

// A desktop where the calendar service cannot be reached: no task list, for a reason the page shows,
// nothing added, and the permission probe says the same.
class TestRemindersNoService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A session bus that is not there: the registry fails at once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zarn-no-bus");
    }

    void unavailableWithItsReason()
    {
        EdsTaskLists lists;
        QCOMPARE(lists.lastAccess(), AccessStatus::NotDetermined);
        SystemClock clock;
        RemindersStore store({.clock = clock, .lists = lists});
        QCoro::waitFor(store.refresh());
        QVERIFY(store.hasChecked());
        QVERIFY(!store.isAuthorized());
        QCOMPARE(store.unavailableReason(), QStringLiteral("Aucune liste de rappels n'est accessible ici."));
        QVERIFY(store.items().isEmpty());
        QCOMPARE(lists.lastAccess(), AccessStatus::Unavailable);
        QCOMPARE(QCoro::waitFor(store.add(QStringLiteral("Pain"))), std::optional(TaskAddition::NoDefaultList));
        // Nothing to complete either: the list stays empty.
        QCoro::waitFor(store.complete({.id = QStringLiteral("list/task"), .title = QStringLiteral("Pain")}));
        // The reload it asked for has nothing to show either.
        QCoro::waitFor(store.refresh());
        QVERIFY(store.items().isEmpty());

        LinuxPermissionProbe probe({}, [&lists] { return lists.lastAccess(); });
        QCOMPARE(probe.status(PersonalStore::Reminders), AccessStatus::Unavailable);
        QCOMPARE(probe.unavailableReason(PermissionFacility::Reminders), store.unavailableReason());
        QVERIFY(!QCoro::waitFor(probe.requestAccess(PersonalStore::Reminders)));
    }
};

QTEST_GUILESS_MAIN(TestRemindersNoService)
#include "tst_remindersnoservice.moc"
