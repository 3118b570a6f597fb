// The contacts store in fake time over a scripted address book, and the contacts directory over
// the same: access, loading, the search's wait, deactivation and access lost during a load.
#include "modules/contacts/ContactsDirectory.h"
#include "modules/contacts/ContactsStore.h"
#include "support/FakeAddressBook.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

Q_DECLARE_METATYPE(zarn::AccessStatus)

namespace {

QStringList names(const QList<ContactItem>& items)
{
    QStringList out;
    for (const ContactItem& each : items)
        out << each.displayName();
    return out;
}

// `count` listable contacts named "Contact 01"…, given to the book in reverse order.
QList<AddressBookContact> numbered(int count)
{
    QList<AddressBookContact> contacts;
    for (int i = count; i >= 1; --i)
        contacts << person(QString::number(i), QStringLiteral("Contact"), QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')),
                           {QStringLiteral("06 00 00 00 %1").arg(i, 2, 10, QChar(u'0'))});
    return contacts;
}

// Lets a read that has finished hand its result back to the main thread.
void deliver()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

struct StoreWorld {
    ManualClock clock;
    std::shared_ptr<FakeAddressBook> book = std::make_shared<FakeAddressBook>();
    ContactsStore store{ContactsStore::Dependencies{.clock = clock, .addressBook = book}};

    // Activates the store and waits for its load to be applied.
    bool activateAndLoad()
    {
        store.activate();
        return QTest::qWaitFor([this] { return store.hasChecked() && !store.isLoading(); });
    }
};

} // namespace

class TestContactsStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // An empty search lists every contact up to eight, in sort order, and never a ninth.
    void eightOrNine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("listed");
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("9") << 9 << 8;
    }
    void eightOrNine()
    {
        QFETCH(int, count);
        QFETCH(int, listed);
        StoreWorld world;
        world.book->setContacts(numbered(count));
        QVERIFY(world.activateAndLoad());
        QCOMPARE(world.store.all().size(), count);
        QCOMPARE(world.store.visible().size(), listed);
        QCOMPARE(world.store.visible().first().displayName(), QStringLiteral("Contact 01"));
        QCOMPARE(world.store.visible().last().displayName(), QStringLiteral("Contact 08"));
        // A search of spaces alone is no search.
        world.store.setQuery(QStringLiteral("   "));
        world.clock.advance(ContactsStore::kSearchDelay);
        QCOMPARE(world.store.visible().size(), listed);
    }

    // A contact without a number or address, or without a name, is never listed, not even searched.
    void unlistable()
    {
        StoreWorld world;
        AddressBookContact company = person(QStringLiteral("o"), {}, {}, {QStringLiteral("3631")});
        company.organization = QStringLiteral("La Poste");
        world.book->setContacts({person(QStringLiteral("a"), QStringLiteral("Anne"), QStringLiteral("Martin")),
                                 person(QStringLiteral("n"), {}, {}, {QStringLiteral("0612")}), company,
                                 person(QStringLiteral("b"), QStringLiteral("Bruno"), {}, {}, {QStringLiteral("b@x.fr")})});
        QVERIFY(world.activateAndLoad());
        QCOMPARE(names(world.store.all()), (QStringList{"Bruno", "La Poste"}));
        world.store.setQuery(QStringLiteral("anne"));
        world.clock.advance(ContactsStore::kSearchDelay);
        QVERIFY(world.store.visible().isEmpty());
    }

    // Each write of the query, the same text included, restarts the wait.
    void searchWaits()
    {
        StoreWorld world;
        world.book->setContacts(numbered(9));
        QVERIFY(world.activateAndLoad());
        world.store.setQuery(QStringLiteral("09"));
        world.clock.advance(100ms);
        world.store.setQuery(QStringLiteral("09"));
        world.clock.advance(100ms);
        QCOMPARE(world.store.visible().size(), 8);
        world.clock.advance(50ms);
        QCOMPARE(names(world.store.visible()), QStringList{"Contact 09"});
        // Cleared again: the first eight come back after the wait.
        world.store.setQuery(QString());
        QCOMPARE(world.store.visible().size(), 1);
        world.clock.advance(ContactsStore::kSearchDelay);
        QCOMPARE(world.store.visible().size(), 8);
    }

    // Deactivating drops the load under way and the pending search: the lists stay as they were
    // and the store still reads as loading until a later activation's load ends.
    void deactivateDuringLoad()
    {
        StoreWorld world;
        world.book->setContacts(numbered(3));
        world.book->hold();
        world.store.activate();
        QTRY_COMPARE(world.book->waiting(), 1);
        QVERIFY(world.store.isLoading());
        world.store.setQuery(QStringLiteral("01"));
        world.store.deactivate();
        QVERIFY(!world.store.isActive());
        QVERIFY(!world.store.isSearchPending());
        world.book->release();
        QTRY_COMPARE(world.book->finished(), 1);
        deliver();
        QVERIFY(world.store.all().isEmpty());
        QVERIFY(world.store.isLoading());

        // The query was kept: the next load applies it.
        QVERIFY(world.activateAndLoad());
        QCOMPARE(names(world.store.visible()), QStringList{"Contact 01"});
        QCOMPARE(world.book->reads(), 2);
    }

    // Access lost while a load runs: the lists are emptied and the late load does not fill them
    // again (it used to, listing contacts the page may no longer read).
    void accessLostDuringLoad()
    {
        StoreWorld world;
        world.book->setContacts(numbered(3));
        world.book->hold();
        world.store.activate();
        QTRY_COMPARE(world.book->waiting(), 1);
        world.book->setAccess(AccessStatus::Denied);
        world.store.refresh();
        QTRY_VERIFY(!world.store.isAuthorized());
        world.book->setAccess(AccessStatus::Authorized);
        world.book->release();
        QTRY_COMPARE(world.book->finished(), 1);
        deliver();
        QVERIFY(world.store.all().isEmpty());
        QVERIFY(world.store.visible().isEmpty());
    }

    // What each answer of the address book makes of the store, after a load that listed contacts.
    void access_data()
    {
        QTest::addColumn<AccessStatus>("status");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QString>("reason");
        QTest::newRow("authorized") << AccessStatus::Authorized << true << QString();
        QTest::newRow("not determined") << AccessStatus::NotDetermined << false << QString();
        QTest::newRow("denied") << AccessStatus::Denied << false << QString();
        QTest::newRow("restricted") << AccessStatus::Restricted << false << QString();
        QTest::newRow("limited") << AccessStatus::Limited << false << QString();
        QTest::newRow("unavailable") << AccessStatus::Unavailable << false << addressBookUnavailableReason();
    }
    void access()
    {
        QFETCH(AccessStatus, status);
        QFETCH(bool, authorized);
        QFETCH(QString, reason);
        StoreWorld world;
        QVERIFY(!world.store.hasChecked());
        world.book->setContacts(numbered(2));
        QVERIFY(world.activateAndLoad());
        world.book->setAccess(status);
        // Asking asks nothing here: it reads the access again.
        world.store.requestAccess();
        QTRY_COMPARE(world.book->reads(), authorized ? 2 : 1);
        QTRY_COMPARE(world.store.isAuthorized(), authorized);
        QVERIFY(world.store.hasChecked());
        QTRY_COMPARE(world.store.unavailableReason(), reason);
        QTRY_COMPARE(world.store.visible().size(), authorized ? 2 : 0);
        QCOMPARE(world.store.all().size(), authorized ? 2 : 0);
    }

    void directoryLoadsOnce()
    {
        auto book = std::make_shared<FakeAddressBook>();
        book->setContacts({person(QStringLiteral("a"), QStringLiteral("Anne"), {}, {QStringLiteral("0612345678")})});
        book->hold();
        ContactsDirectory directory(book);
        directory.load();
        QVERIFY(directory.isLoading());
        directory.load();
        book->release();
        QTRY_VERIFY(directory.hasLoaded());
        QVERIFY(!directory.isLoading());
        directory.load();
        deliver();
        QCOMPARE(book->reads(), 1);
        QCOMPARE(directory.nameForHandle(QStringLiteral("+33 6 12 34 56 78")), std::optional<QString>("Anne"));
    }

    void directoryRefusedThenGranted()
    {
        auto book = std::make_shared<FakeAddressBook>();
        book->setContacts({person(QStringLiteral("a"), QStringLiteral("Anne"), {}, {}, {QStringLiteral("anne@x.fr")})});
        book->setAccess(AccessStatus::Denied);
        ContactsDirectory directory(book);
        directory.load();
        QTRY_VERIFY(!directory.isLoading());
        QVERIFY(!directory.hasLoaded());
        QVERIFY(!directory.isAuthorized());
        QCOMPARE(book->reads(), 0);
        QCOMPARE(directory.nameForHandle(QStringLiteral("anne@x.fr")), std::optional<QString>());

        book->setAccess(AccessStatus::Authorized);
        directory.load();
        QTRY_VERIFY(directory.hasLoaded());
        QVERIFY(directory.isAuthorized());
        QCOMPARE(book->reads(), 1);
        QCOMPARE(directory.nameForHandle(QStringLiteral("ANNE@X.FR")), std::optional<QString>("Anne"));
    }

    // The later contact wins a shared key; a read that fails keeps what came before; a handle
    // without digits or an at sign (a chat partner's name) answers none, even though a contact
    // has a number without digits.
    void directoryAnswers()
    {
        auto book = std::make_shared<FakeAddressBook>();
        book->setContacts({person(QStringLiteral("a"), QStringLiteral("Anne"), {}, {QStringLiteral("06 12 34 56 78"), QStringLiteral("Maman")}),
                           person(QStringLiteral("b"), QStringLiteral("Bruno"), {}, {QStringLiteral("+33 612 345 678")}),
                           person(QStringLiteral("c"), QStringLiteral("Carla"), {}, {QStringLiteral("0700000000")})});
        book->failAfter(2);
        ContactsDirectory directory(book);
        QSignalSpy names(&directory, &ContactsDirectory::namesByKeyChanged);
        directory.load();
        QTRY_VERIFY(!directory.isLoading());
        QVERIFY(directory.readFailed());
        QCOMPARE(names.size(), 1);
        QCOMPARE(directory.nameForHandle(QStringLiteral("0612345678")), std::optional<QString>("Bruno"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("Papa")), std::optional<QString>());
        QCOMPARE(directory.nameForHandle(QStringLiteral("0700000000")), std::optional<QString>());
        QVERIFY(!directory.namesByKey().contains(QString()));
    }

    // A book that could not be read emptied the names: conversations went back to bare numbers,
    // and a read that failed counted as done for good. The names read before stay, and the next
    // load reads again until one reads every book.
    void directoryKeepsItsNamesThroughAFailedRead()
    {
        auto book = std::make_shared<FakeAddressBook>();
        book->setContacts({person(QStringLiteral("a"), QStringLiteral("Anne"), {}, {QStringLiteral("0611111111")}),
                           person(QStringLiteral("b"), QStringLiteral("Bruno"), {}, {QStringLiteral("0622222222")}),
                           person(QStringLiteral("c"), QStringLiteral("Carla"), {}, {QStringLiteral("0633333333")})});
        book->failAfter(2);
        ContactsDirectory directory(book);
        directory.load();
        QTRY_VERIFY(!directory.isLoading());
        QVERIFY(!directory.hasLoaded());
        book->failAfter(0);
        directory.load();
        QTRY_COMPARE(book->finished(), 2);
        QTRY_VERIFY(!directory.isLoading());
        QCOMPARE(directory.nameForHandle(QStringLiteral("0611111111")), std::optional<QString>("Anne"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("0622222222")), std::optional<QString>("Bruno"));
        QVERIFY(directory.readFailed());
        book->failAfter(-1);
        directory.load();
        QTRY_VERIFY(directory.hasLoaded());
        QVERIFY(!directory.readFailed());
        QCOMPARE(directory.nameForHandle(QStringLiteral("0633333333")), std::optional<QString>("Carla"));
    }

    // A book that could not be read emptied the page's list, read as "Personne à ce nom.": the
    // contacts read before stay, and the store says the read failed until one succeeds.
    void storeKeepsItsContactsThroughAFailedRead()
    {
        StoreWorld world;
        world.book->setContacts(numbered(3));
        QVERIFY(world.activateAndLoad());
        QCOMPARE(world.store.all().size(), 3);
        world.store.deactivate();
        world.book->failAfter(1);
        QVERIFY(world.activateAndLoad());
        QTRY_COMPARE(world.book->finished(), 2);
        QTRY_VERIFY(world.store.readFailed());
        QCOMPARE(world.store.all().size(), 3);
        world.book->failAfter(-1);
        world.book->setContacts(numbered(2));
        world.store.refresh();
        QTRY_VERIFY(!world.store.readFailed());
        QCOMPARE(world.store.all().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestContactsStore)
#include "tst_contactsstore.moc"
