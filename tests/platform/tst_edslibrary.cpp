#include "platform/EdsAddressBook.h"
#include "platform/EdsCalendars.h"
#include "platform/EdsTaskLists.h"
#include "support/MappedLibraries.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace zarn;
using zarn::testing::isMapped;
using namespace std::chrono_literals;

// The desktop's calendar layers open the library that reaches Evolution Data Server only when one
// of them is first asked something: the application starts without EDS and the libraries it brings.
// This test links the platform alone (the tests' support library links EDS for its private server).
class TestEdsLibrary : public QObject {
    Q_OBJECT
private slots:
    void theLibraryOpensAtTheFirstQuestionOnTheThreadThatAsks()
    {
        EdsCalendars calendars(1500ms);
        EdsTaskLists lists(1500ms);
        EdsAddressBook books(calendars);
        calendars.stopWatching();
        QCOMPARE(calendars.lastAccess(), AccessStatus::NotDetermined);
        QCOMPARE(lists.lastAccess(), AccessStatus::NotDetermined);
        QCOMPARE(books.lastAccess(), AccessStatus::NotDetermined);
        QVERIFY(!isMapped("libzarn_eds.so"));
        QVERIFY(!isMapped("libedataserver"));

        // The agenda asks first, off the main thread as its store does: the calendars' library
        // comes, without what only the address books need.
        QFuture<CalendarAccess> calendarsAsked = QtConcurrent::run([&calendars] { return calendars.access(); });
        QTRY_VERIFY_WITH_TIMEOUT(calendarsAsked.isFinished(), 10000);
        QVERIFY(isMapped("libzarn_eds.so"));
        QVERIFY(isMapped("libedataserver"));
        QVERIFY(!isMapped("libzarn_edsbook.so"));
        QVERIFY(!isMapped("libebook"));
        QVERIFY(!isMapped("libphonenumber"));

        // As the contacts directory asks. Whatever this machine's EDS answered, the books answer
        // it too, and their library comes only when there is a registry to read them from.
        QFuture<AddressBookAccess> asked = QtConcurrent::run([&books] { return books.access(); });
        QTRY_VERIFY_WITH_TIMEOUT(asked.isFinished(), 10000);
        QCOMPARE(books.lastAccess(), asked.result().status);
        QCOMPARE(isMapped("libzarn_edsbook.so"), calendars.lastAccess() == AccessStatus::Authorized);
        // The task lists, not yet asked, have made nothing.
        QCOMPARE(lists.lastAccess(), AccessStatus::NotDetermined);
        QFuture<CalendarAccess> listsAsked = QtConcurrent::run([&lists] { return lists.access(); });
        QTRY_VERIFY_WITH_TIMEOUT(listsAsked.isFinished(), 10000);
        QCOMPARE(lists.lastAccess(), listsAsked.result().status);
    }
};

QTEST_GUILESS_MAIN(TestEdsLibrary)
#include "tst_edslibrary.moc"
