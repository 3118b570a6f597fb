// Thunderbird's Inbox summaries as the Mail module reads them: the Mork files beside this test,
// written by hand after the format (groups committed, aborted and unfinished, rows and cells cut,
// encoded headers, with and without the folder's own row), and mail headers' encoded words.
#include "platform/mail/HeaderText.h"
#include "platform/mail/MorkReader.h"
#include "platform/mail/ThunderbirdMail.h"

#include <QFile>
#include <QTest>

using namespace zarn;

namespace {

// One message as the test compares it: "id|subject|sender|unread|yyyy-MM-dd HH:mm (UTC)".
QString line(const MailSummaryMessage& message)
{
    return QStringList{message.id, message.subject, message.sender, message.isUnread ? QStringLiteral("unread") : QStringLiteral("read"),
                       message.received.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}
        .join(u'|');
}

QByteArray fixture(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("thunderbird/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kRoof = QStringLiteral("roof@example.org|Devis du toit|Léa Martin <lea@example.org>|unread|2026-11-20 10:00");
const QString kMeeting = QStringLiteral("meeting@example.org|Réunion de jeudi|Bob <bob@example.org>|read|2026-11-19 09:00");

} // namespace

class TestMork : public QObject {
    Q_OBJECT

private slots:
    void inboxOfASummary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("a summary as written whole") << "base.msf" << 1 << QStringList{kRoof, kMeeting};
        QTest::newRow("committed groups: a new message, then one marked read")
            << "committed.msf" << 1
            << QStringList{QStringLiteral("new@example.org|Café à midi|Zélie <zelie@example.org>|unread|2026-11-21 08:30"),
                           QString(kRoof).replace(QStringLiteral("|unread|"), QStringLiteral("|read|")), kMeeting};
        QTest::newRow("an aborted group changes nothing") << "aborted.msf" << 1 << QStringList{kRoof, kMeeting};
        QTest::newRow("a group still being written changes nothing") << "unfinished.msf" << 1 << QStringList{kRoof, kMeeting};
        // The message taken out of the table, the expunged one and the emptied row are gone; the
        // cut subject is empty.
        QTest::newRow("rows and cells cut")
            << "cut.msf" << 1
            << QStringList{QStringLiteral("roof@example.org||Léa Martin <lea@example.org>|unread|2026-11-20 10:00")};
        // No folder row: the count is the rows'. The date received wins over the date sent.
        QTest::newRow("encoded headers, a reply, a continued value")
            << "encoded.msf" << 3
            << QStringList{QStringLiteral("b@example.org|=?x-unknown?Q?abc?= et fin|Dr 日本 <nihon@example.org>|unread|2026-11-21 08:30"),
                           QStringLiteral("a@example.org|Re: Été à Paris|\"François\" <f@example.org>|unread|2026-11-20 10:00"),
                           QStringLiteral("c@example.org|Une ligne continuée ) entre parenthèses|Chloé <c@example.org>|unread|2026-11-18 07:00")};
    }

    void inboxOfASummary()
    {
        QFETCH(QString, file);
        QFETCH(int, unread);
        QFETCH(QStringList, messages);
        const QByteArray text = fixture(file);
        QVERIFY(!text.isEmpty());
        const auto db = mork::read(text);
        if (!db)
            QFAIL(qPrintable(db.error()));
        const auto [count, found] = ThunderbirdMail::inboxOf(*db);
        QCOMPARE(count, unread);
        QStringList lines;
        for (const MailSummaryMessage& message : found)
            lines << line(message);
        QCOMPARE(lines, messages);
    }

    // A damaged file is an error, never an empty inbox; so is a file of another kind.
    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("cut short outside a group") << fixture(QStringLiteral("damaged.msf"));
        QTest::newRow("not a Mork file") << fixture(QStringLiteral("notmork.msf"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a value never closed") << QByteArray("// <!-- <mdb:mork:z v=\"1.4\"/> -->\n<(80=abc");
        QTest::newRow("a group closed by another")
            << QByteArray("// <!-- <mdb:mork:z v=\"1.4\"/> -->\n@$${1{@ <(80=a)> @$$}2}@\n");
        QTest::newRow("a stray character") << QByteArray("// <!-- <mdb:mork:z v=\"1.4\"/> -->\n<(80=a)> ! ");
    }

    void unreadableFiles()
    {
        QFETCH(QByteArray, text);
        const auto db = mork::read(text);
        QVERIFY(!db.has_value());
        QVERIFY(!db.error().isEmpty());
    }

    void encodedWords_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("Bonjour") << QStringLiteral("Bonjour");
        QTest::newRow("raw UTF-8") << QByteArray("Caf\xc3\xa9") << QStringLiteral("Café");
        QTest::newRow("raw Latin-1") << QByteArray("Caf\xe9") << QStringLiteral("Café");
        QTest::newRow("B") << QByteArray("=?utf-8?b?w4l0w6k=?=") << QStringLiteral("Été");
        QTest::newRow("Q with underscores") << QByteArray("=?ISO-8859-1?Q?a_=E9t=E9?=") << QStringLiteral("a été");
        QTest::newRow("adjacent words join") << QByteArray("=?UTF-8?Q?a?= \r\n =?UTF-8?Q?b?=") << QStringLiteral("ab");
        QTest::newRow("text between words stays") << QByteArray("=?UTF-8?Q?a?= et =?UTF-8?Q?b?=") << QStringLiteral("a et b");
        QTest::newRow("Japanese in ISO-2022-JP")
            << QByteArray("=?ISO-2022-JP?B?GyRCRnxLXBsoQg==?=") << QStringLiteral("日本");
        QTest::newRow("language after the charset") << QByteArray("=?UTF-8*fr?Q?=C3=A9?=") << QStringLiteral("é");
        QTest::newRow("unknown charset stays") << QByteArray("=?x-none?Q?a?=") << QStringLiteral("=?x-none?Q?a?=");
        QTest::newRow("damaged base64 stays") << QByteArray("=?UTF-8?B?@@@?=") << QStringLiteral("=?UTF-8?B?@@@?=");
        QTest::newRow("damaged Q stays") << QByteArray("=?UTF-8?Q?=Z?=") << QStringLiteral("=?UTF-8?Q?=Z?=");
        QTest::newRow("a folded line") << QByteArray("Un\r\n\tdeux") << QStringLiteral("Un deux");
    }

    void encodedWords()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        QCOMPARE(decodedHeader(raw), text);
    }
};

QTEST_GUILESS_MAIN(TestMork)
#include "tst_mork.moc"
