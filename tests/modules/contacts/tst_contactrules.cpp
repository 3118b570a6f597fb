// The pure rules of the contacts family: the directory's keys and names, and the store's display
// names, initials, dial strings, search and order.
#include "modules/contacts/ContactsDirectory.h"
#include "modules/contacts/ContactsStore.h"
#include "support/FakeAddressBook.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Phones default to one number, so a test that is only about names need not give one. The id joins
// given name, family name and organization, as in "Ève.Lenoir.SNCF"; phones and whole name stay
// out of it, so items that differ only there share an id.
ContactItem item(const QString& given, const QString& family, const QString& organization = {},
                 const QStringList& phones = {QStringLiteral("1")}, const QString& fullName = {})
{
    return ContactItem{.id = given + u'.' + family + u'.' + organization,
                       .givenName = given,
                       .familyName = family,
                       .fullName = fullName,
                       .organization = organization,
                       .phones = phones};
}

// Display names in list order, so one comparison checks both which contacts came out and their
// order.
QStringList names(const QList<ContactItem>& items)
{
    QStringList out;
    for (const ContactItem& each : items)
        out << each.displayName();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. A new case is therefore one more row, whose values must follow the order of the
// addColumn calls.
class TestContactRules : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests and fixes the default locale, so a rule that consults it does not
    // vary with the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // A handle with an at sign is trimmed and lower-cased; from any other only the digits count,
    // and of these the last nine. "+33 6 12 34 56 78" has eleven digits and "06.12.34.56.78" ten,
    // yet both end as 612345678, so the two spellings share a key.
    void normalizedKey_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("key");
        QTest::newRow("international") << "+33 6 12 34 56 78" << "612345678";
        QTest::newRow("national, same subscriber") << "06.12.34.56.78" << "612345678";
        // The digits are 14155550134; dropping the first two leaves nine, which cuts into the area
        // code.
        QTest::newRow("separators") << "(+1) 415-555-0134" << "155550134";
        QTest::newRow("short number keeps every digit") << "3631" << "3631";
        QTest::newRow("nine digits exactly") << "123456789" << "123456789";
        // Digits keep their own script: the key is cut to nine but not turned into 0 to 9, so it
        // differs from the key of the same number in Western digits.
        QTest::newRow("other scripts' digits") << "٠٦١٢٣٤٥٦٧٨" << "٦١٢٣٤٥٦٧٨";
        // Each of these digits takes two QChars. Counting QChars instead of characters would keep
        // four and a half digits and split a surrogate pair.
        QTest::newRow("digits beyond the basic plane count once") << QString::fromUcs4(U"𝟎𝟏𝟐𝟑𝟒𝟓𝟔𝟕𝟖𝟗")
                                                                   << QString::fromUcs4(U"𝟏𝟐𝟑𝟒𝟓𝟔𝟕𝟖𝟗");
        QTest::newRow("e-mail lower-cased") << "  Marie.Curie@Example.ORG\t" << "marie.curie@example.org";
        QTest::newRow("e-mail keeps inner spaces") << "Jean Dupont@x.fr" << "jean dupont@x.fr";
        // Only horizontal space is trimmed at the ends, so QString::trimmed(), which also removes
        // line breaks, would fail this row.
        QTest::newRow("line break is not trimmed") << "\nA@B.fr" << "\na@b.fr";
        // The empty key means the handle cannot be looked up; directoryFiling checks that such a
        // handle is not filed.
        QTest::newRow("no digit, no at sign") << "Maman" << "";
        QTest::newRow("empty") << "" << "";
    }
    void normalizedKey()
    {
        QFETCH(QString, handle);
        QFETCH(QString, key);
        QCOMPARE(ContactsDirectory::normalizedKey(handle), key);
    }

    // The first of these that is not empty names the contact: nickname, given and family names,
    // whole name, organization. Most rows also fill a later choice, to show that it loses.
    void directoryNames_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("name");
        QTest::newRow("nickname first") << "Mimi" << "Marie" << "Curie" << "Marie Curie" << "Sorbonne" << "Mimi";
        QTest::newRow("given and family") << "" << "Marie" << "Curie" << "Dr Marie Curie" << "Sorbonne"
                                          << "Marie Curie";
        QTest::newRow("family alone, no leading space") << "" << "" << "Curie" << "" << "" << "Curie";
        QTest::newRow("tab trimmed, line break kept") << "" << "\tMarie\n" << "" << "" << "" << "Marie\n";
        // A card with no structured name names the person in its whole name only.
        QTest::newRow("whole name without names") << "" << "" << "" << " Ana Lima\t" << "Sorbonne" << "Ana Lima";
        QTest::newRow("organization") << "" << "" << "" << "" << "Boulangerie Paul" << "Boulangerie Paul";
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << "";
    }
    void directoryNames()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, given);
        QFETCH(QString, family);
        QFETCH(QString, fullName);
        QFETCH(QString, organization);
        QFETCH(QString, name);
        AddressBookContact contact = person(QStringLiteral("x"), given, family);
        contact.nickname = nickname;
        contact.fullName = fullName;
        contact.organization = organization;
        QCOMPARE(ContactsDirectory::displayName(contact), name);
    }

    // Numbers then addresses, the later contact winning a shared key; a nameless contact and a
    // handle without a key file nothing.
    void directoryFiling()
    {
        QHash<QString, QString> names;
        ContactsDirectory::addNames(person("a", "Anne", "Martin", {"+33 6 12 34 56 78", "Maman"}, {"Anne@X.fr"}), names);
        // Both numbers reduce to 612345678, so Bruno replaces Anne there, while her e-mail key
        // still leads to her.
        ContactsDirectory::addNames(person("b", "Bruno", "", {"06 12 34 56 78"}), names);
        ContactsDirectory::addNames(person("c", "", "", {"0700000000"}, {"c@x.fr"}), names);
        // The whole hash is compared, so an entry under the empty key or under the nameless
        // contact's 700000000 would fail too.
        const QHash<QString, QString> expected{{"612345678", "Bruno"}, {"anne@x.fr", "Anne Martin"}};
        QCOMPARE(names, expected);
    }

    // Initials are the upper-cased first letters of the first two words of the display name,
    // whichever field that name came from: "ab cd ef" gives A and C.
    void storeNames_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words of three") << "ab cd" << "ef" << "" << "" << "ab cd ef" << "AC";
        QTest::newRow("one word") << "" << "curie" << "" << "" << "curie" << "C";
        QTest::newRow("names before the whole name") << "Anne" << "Martin" << "Dr Anne Martin" << "" << "Anne Martin"
                                                     << "AM";
        QTest::newRow("whole name without names") << "" << "" << "ana lima" << "la poste" << "ana lima" << "AL";
        QTest::newRow("organization only") << "" << "" << "" << "la poste" << "la poste" << "LP";
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << "";
        // Upper-casing can lengthen text: ß becomes SS, so a single word yields two letters here.
        QTest::newRow("upper-casing makes two letters") << "ßara" << "" << "" << "" << "ßara" << "SS";
        // The initial is a whole visible character: taking the first QChar alone would lose the
        // accent.
        QTest::newRow("accent written apart stays with its letter") << "e\u0301lise" << "" << "" << "" << "e\u0301lise"
                                                                    << "E\u0301";
        QTest::newRow("words split at line breaks") << "Jean\nPierre" << "" << "" << "" << "Jean\nPierre" << "JP";
        QTest::newRow("horizontal space trimmed") << "\u00a0Anne " << "" << "" << "" << "Anne" << "A";
    }
    void storeNames()
    {
        QFETCH(QString, given);
        QFETCH(QString, family);
        QFETCH(QString, fullName);
        QFETCH(QString, organization);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        const ContactItem contact = item(given, family, organization, {QStringLiteral("1")}, fullName);
        QCOMPARE(contact.displayName(), name);
        QCOMPARE(contact.initials(), initials);
    }

    // The first phone wins, then the first e-mail address; with neither there is no value, rather
    // than an empty string.
    void primaryHandle()
    {
        QCOMPARE(item("a", "", {}, {"1", "2"}).primaryHandle(), std::optional<QString>("1"));
        ContactItem mailOnly = item("a", "", {}, {});
        mailOnly.emails = QStringList{"a@x.fr", "b@x.fr"};
        QCOMPARE(mailOnly.primaryHandle(), std::optional<QString>("a@x.fr"));
        QCOMPARE(item("a", "", {}, {}).primaryHandle(), std::optional<QString>());
    }

    // Digits are kept in their own script and everything else is dropped, except a plus that comes
    // first once the text is trimmed. In "00 +33" the plus comes later, so the result is 0033.
    void dialString_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("dial");
        QTest::newRow("plus, prefix in parentheses, dashes") << "+33 (0)6 12-34-56-78" << "+330612345678";
        QTest::newRow("spaces around and inside") << "  06 12 34 56 78 " << "0612345678";
        QTest::newRow("plus after trimming") << "\t+1 415" << "+1415";
        QTest::newRow("plus not first") << "00 +33" << "0033";
        QTest::newRow("other scripts' digits") << "٠٦١٢" << "٠٦١٢";
        QTest::newRow("no digit") << "Maman" << "";
    }
    void dialString()
    {
        QFETCH(QString, phone);
        QFETCH(QString, dial);
        QCOMPARE(ContactsStore::dialString(phone), dial);
    }

    // The query is looked for within the display name, ignoring case but not accents, and matches
    // come back in list order.
    void matching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("case ignored") << "boul" << QStringList{"BOULANGERIE"};
        // Neither Éric is found, although the second is stored as a plain E followed by a
        // combining accent: a raw comparison would match that E.
        QTest::newRow("accents count") << "e" << QStringList{"BOULANGERIE", "Ève Lenoir", "Jeanne"};
        QTest::newRow("accented query") << "é" << QStringList{"Éric", "E\u0301ric"};
        // Both spellings of é find both contacts, so query and name must be brought to the same
        // form before they are compared.
        QTest::newRow("accent written apart") << "e\u0301" << QStringList{"Éric", "E\u0301ric"};
        QTest::newRow("case ignored on accented letters") << "ÈVE" << QStringList{"Ève Lenoir"};
        QTest::newRow("trimmed") << "  jean\t" << QStringList{"Jeanne"};
        QTest::newRow("only spaces: everything") << "   "
                                                 << QStringList{"BOULANGERIE", "Éric", "E\u0301ric", "Ève Lenoir", "Jeanne"};
        QTest::newRow("numbers not searched") << "0612" << QStringList{};
        QTest::newRow("organization not searched behind a name") << "sncf" << QStringList{};
    }
    void matching()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        // The number 0612 and the organization SNCF are there for the two rows that must find
        // nothing.
        QList<ContactItem> items{item("", "", "BOULANGERIE", {"0612"}), item("Éric", ""), item("E\u0301ric", ""),
                                 item("Ève", "Lenoir", "SNCF"), item("Jeanne", "")};
        // Prepared items compare their kept search form, the others make it.
        items[1].prepare();
        // The prepared items are the two spellings of Éric, so the accent rows go through the kept
        // form and the other names through the one made on the spot.
        items[2].prepare();
        QCOMPARE(names(ContactsStore::matching(query, items)), found);
    }

    // Given name, else the display name; then family name; case ignored; stable.
    void sort()
    {
        // "zoé b" comes before "Zoé A" here and must change places with it, since their given
        // names tie without case and the family names decide. "anne" and "Anne" tie throughout and
        // must keep this order.
        QList<ContactItem> items{item("zoé", "b"),      item("", "Martin"), item("", "", "Air France"),
                                 item("Zoé", "A"),      item("anne", ""),   item("Anne", ""),
                                 item("", "", {}, {"1"}, "Bea Costa")};
        sortContacts(items);
        QCOMPARE(names(items), (QStringList{"Air France", "anne", "Anne", "Bea Costa", "Martin", "Zoé A", "zoé b"}));
    }

    // Only contacts with a name and a number or address are kept, in the book's order; a failed
    // read keeps what came before it; bytes that make no picture give none.
    void fetch()
    {
        FakeAddressBook book;
        AddressBookContact pictured = person("p", "Paul", "", {"1"});
        pictured.thumbnail = pictureBytes({40, 20});
        // Bea has an address but no number, which is enough to be kept.
        AddressBookContact broken = person("b", "Bea", "", {}, {"b@x.fr"});
        broken.thumbnail = QByteArray("not an image");
        AddressBookContact company = person("o", "", "");
        company.organization = QStringLiteral("La Poste");
        company.phones = QStringList{"3631"};
        AddressBookContact whole = person("w", "", "", {"4"});
        whole.fullName = QStringLiteral("Ana Lima");
        book.setContacts({pictured, person("n", "", "", {"2"}), person("h", "Hugo", ""), broken, company, whole,
                          person("z", "Zed", "", {"3"})});
        // The sixth contact is Ana Lima, so the read fails before Zed. The two missing from the
        // first six are the nameless one and Hugo, who has neither number nor address.
        book.failAfter(6);
        const QList<ContactItem> read = ContactsStore::fetchAll(book);
        QCOMPARE(names(read), (QStringList{"Paul", "Bea", "La Poste", "Ana Lima"}));
        QCOMPARE(read[0].picture.size(), QSize(40, 20));
        // The undecodable bytes stay in the item; only the picture made from them is null.
        QVERIFY(read[1].thumbnail.has_value());
        QVERIFY(read[1].picture.isNull());
        // The store must ask the book for exactly the fields it declares.
        QVERIFY(book.lastFields() == ContactsStore::kFields);
    }
};

// Starts a QCoreApplication, so no display is needed; QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestContactRules)
#include "tst_contactrules.moc"
