// The address-book layer against a real Evolution Data Server on the test's own bus: two books
// holding a contact with a nickname and a picture, an organization alone, a card with only a whole
// name (no structured one) and a contact without a number or address, read by the contacts store
// and the contacts directory.
#include "modules/contacts/ContactsDirectory.h"
#include "modules/contacts/ContactsStore.h"
#include "platform/EdsAddressBook.h"
#include "platform/EdsCalendars.h"
#include "support/FakeAddressBook.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QImage>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

QString vcard(const QString& lines)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines + QStringLiteral("END:VCARD\r\n");
}

QString pictureLine()
{
    return QStringLiteral("PHOTO;ENCODING=b;TYPE=PNG:") + QString::fromLatin1(pictureBytes({48, 32}).toBase64())
           + QStringLiteral("\r\n");
}

} // namespace

class TestContactsEds : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<PrivateEds> m_eds;
    std::unique_ptr<EdsCalendars> m_connection;
    std::shared_ptr<EdsAddressBook> m_book;
    QString m_personal;
    QString m_work;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
        m_eds = std::make_unique<PrivateEds>(*m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        m_personal = m_eds->addAddressBook(QStringLiteral("Personnel"));
        m_work = m_eds->addAddressBook(QStringLiteral("Travail"));
        QVERIFY2(!m_personal.isEmpty() && !m_work.isEmpty(), qPrintable(m_eds->errorString()));
        const QStringList added{
            m_eds->addContact(m_personal, vcard(QStringLiteral("FN:Anne Martin\r\nN:Martin;Anne;;;\r\nNICKNAME:Nanou\r\n"
                                                               "TEL;TYPE=CELL:+33 6 11 22 33 44\r\n"
                                                               "EMAIL;TYPE=HOME:Anne@Example.org\r\n")
                                              + pictureLine())),
            m_eds->addContact(m_personal, vcard(QStringLiteral("FN:Boulangerie Paul\r\nORG:Boulangerie Paul\r\n"
                                                               "TEL;TYPE=WORK:01 40 00 00 00\r\n"))),
            m_eds->addContact(m_personal, vcard(QStringLiteral("FN:Sans Numéro\r\nN:Numéro;Sans;;;\r\n"))),
            m_eds->addContact(m_work, vcard(QStringLiteral("FN:Bruno Leroy\r\nN:Leroy;Bruno;;;\r\n"
                                                           "TEL;TYPE=CELL:06 12 34 56 78\r\n"
                                                           "TEL;TYPE=WORK:01 02 03 04 05\r\n"))),
            // As a server or another application may write it: the whole name alone.
            m_eds->addContact(m_work, vcard(QStringLiteral("FN:Ana Lima\r\nEMAIL:ana@lima.pt\r\n"))),
        };
        QVERIFY2(!added.contains(QString()), qPrintable(m_eds->errorString()));
        m_connection = std::make_unique<EdsCalendars>();
        m_book = std::make_shared<EdsAddressBook>(*m_connection);
    }

    void cleanupTestCase()
    {
        m_book.reset();
        m_connection.reset();
        m_eds.reset();
        m_session.reset();
    }

    // The store lists the contacts with a name and a handle, from both books, sorted, with their
    // numbers as typed and the picture decoded; the permission probe then reports access.
    void storeReadsEveryBook()
    {
        LinuxPermissionProbe probe;
        probe.contactsAccess = [book = m_book] { return book->lastAccess(); };
        ManualClock clock;
        ContactsStore store({.clock = clock, .addressBook = m_book});
        store.activate();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked() && !store.isLoading(), 20000);
        QVERIFY(store.isAuthorized());
        QStringList names;
        for (const ContactItem& item : store.all())
            names << item.displayName();
        QCOMPARE(names, (QStringList{"Ana Lima", "Anne Martin", "Boulangerie Paul", "Bruno Leroy"}));
        const ContactItem& anne = store.all()[1];
        QVERIFY2(anne.id.startsWith(m_personal + u'/'), qPrintable(anne.id));
        QVERIFY(store.all()[3].id.startsWith(m_work + u'/'));
        QCOMPARE(anne.phones, QStringList{"+33 6 11 22 33 44"});
        QCOMPARE(anne.emails, QStringList{"Anne@Example.org"});
        QCOMPARE(anne.picture.size(), QSize(48, 32));
        QCOMPARE(store.all()[3].phones, (QStringList{"06 12 34 56 78", "01 02 03 04 05"}));
        QCOMPARE(store.all()[2].picture, QImage());
        const ContactItem& ana = store.all()[0];
        QCOMPARE(ana.initials(), QStringLiteral("AL"));
        QCOMPARE(ana.primaryHandle(), std::optional<QString>("ana@lima.pt"));

        QCOMPARE(probe.status(PersonalStore::Contacts), AccessStatus::Authorized);
        QCOMPARE(probe.unavailableReason(PermissionFacility::Contacts), QString());
    }

    // The directory names the handles by nickname, given and family names, whole name or
    // organization.
    void directoryNamesHandles()
    {
        ContactsDirectory directory(m_book);
        directory.load();
        QTRY_VERIFY_WITH_TIMEOUT(directory.hasLoaded(), 20000);
        QCOMPARE(directory.nameForHandle(QStringLiteral("0611223344")), std::optional<QString>("Nanou"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("anne@example.ORG")), std::optional<QString>("Nanou"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("+33 6 12 34 56 78")), std::optional<QString>("Bruno Leroy"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("0140000000")), std::optional<QString>("Boulangerie Paul"));
        QCOMPARE(directory.nameForHandle(QStringLiteral("Ana@Lima.pt")), std::optional<QString>("Ana Lima"));
        QCOMPARE(directory.namesByKey().size(), 6);
    }
};

QTEST_MAIN(TestContactsEds)
#include "tst_contactseds.moc"
