// The address books when Evolution Data Server's address-book factory stops under the page and
// comes back, on a private bus that starts no service by itself.
#include "modules/contacts/ContactsDirectory.h"
#include "modules/contacts/ContactsStore.h"
#include "platform/EdsAddressBook.h"
#include "platform/EdsCalendars.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QTest>

#include <memory>

using namespace zarn;
using namespace zarn::test;

class TestContactsEdsLoss : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;

    static QStringList names(const ContactsStore& store)
    {
        QStringList found;
        for (const ContactItem& item : store.all())
            found << item.displayName();
        return found;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_session = std::make_unique<PrivateSession>(PrivateSession::Activation::None);
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
    }

    void cleanupTestCase() { m_session.reset(); }

    // The factory stops: the page's contacts used to empty into "Personne à ce nom." and a new
    // directory named nobody; the contacts stay with the failure said, and a directory that read
    // nothing reads again. The factory comes back: both read whole again.
    void factoryStopsAndComesBack()
    {
        PrivateEds eds(*m_session);
        QVERIFY2(eds.isValid(), qPrintable(eds.errorString()));
        const QString book = eds.addAddressBook(QStringLiteral("Personnel"));
        QVERIFY2(!book.isEmpty(), qPrintable(eds.errorString()));
        QVERIFY2(!eds.addContact(book, QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anne Martin\r\nN:Martin;Anne;;;\r\n"
                                                      "TEL;TYPE=CELL:+33 6 11 22 33 44\r\nEND:VCARD\r\n"))
                     .isEmpty(),
                 qPrintable(eds.errorString()));

        EdsCalendars connection;
        auto addressBook = std::make_shared<EdsAddressBook>(connection);
        ManualClock clock;
        ContactsStore store({.clock = clock, .addressBook = addressBook});
        store.activate();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked() && !store.isLoading(), 20000);
        QCOMPARE(names(store), QStringList{"Anne Martin"});
        QVERIFY(!store.readFailed());

        eds.stopBookFactory();
        store.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(store.readFailed(), 20000);
        QVERIFY(store.isAuthorized());
        QCOMPARE(names(store), QStringList{"Anne Martin"});
        ContactsDirectory directory(addressBook);
        directory.load();
        QTRY_VERIFY_WITH_TIMEOUT(directory.readFailed() && !directory.isLoading(), 20000);
        QVERIFY(!directory.hasLoaded());

        // Any new book starts the factory again.
        QVERIFY2(!eds.addAddressBook(QStringLiteral("Travail")).isEmpty(), qPrintable(eds.errorString()));
        store.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!store.readFailed(), 20000);
        QCOMPARE(names(store), QStringList{"Anne Martin"});
        directory.load();
        QTRY_VERIFY_WITH_TIMEOUT(directory.hasLoaded(), 20000);
        QCOMPARE(directory.nameForHandle(QStringLiteral("0611223344")), std::optional<QString>("Anne Martin"));
    }
};

QTEST_GUILESS_MAIN(TestContactsEdsLoss)
#include "tst_contactsedsloss.moc"
