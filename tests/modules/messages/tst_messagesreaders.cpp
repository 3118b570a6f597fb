// The two chat databases' readers on databases made here, the attributed-body parser, the labels,
// handles and send links, and the Messages scripts with their outcomes.
#include "modules/messages/DatabaseStamps.h"
#include "modules/messages/IMessageReader.h"
#include "modules/messages/MessageSource.h"
#include "modules/messages/WhatsAppReader.h"
#include "services/MessagesBridge.h"
#include "support/ChatDatabases.h"
#include "support/TestDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <sqlite3.h>

using namespace zarn;
using namespace zarn::messages;
using namespace zarn::test;

// Test tables hand these types through QVariant, so Qt's meta-type system must know them. The
// macro specialises a Qt template, which is why these lines sit at global scope, outside the
// unnamed namespace, and name their types in full.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<zarn::ScriptError>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(zarn::MessagesAvailability)

namespace {

// Nanoseconds in a second. The iMessage dates written here are multiples of it, while the readers
// give seconds back: a message written at 30 * kSecond is expected as 30.0. The WhatsApp fixtures
// take plain seconds instead, such as 100.5.
constexpr qint64 kSecond = 1'000'000'000;

// An archived attributed string around the given bytes, with some of the archive's noise before.
QByteArray body(const QByteArray& afterPlus)
{
    // What the parser looks for is the first "NSString" and the first '+' after it.
    // "NSAttributedString" does not contain "NSString", and no byte between the real "NSString"
    // and the '+' added here is itself a '+', so parsing starts exactly at `afterPlus`: the length
    // field, then the text. Any noise added to this archive must keep both properties.
    return QByteArray::fromHex("040b") + "streamtyped" + QByteArray::fromHex("81e803840140848484")
        + "NSAttributedString" + QByteArray::fromHex("008484") + "NSObject" + QByteArray::fromHex("0085928484840881")
        + "NSString" + QByteArray::fromHex("01948401") + '+' + afterPlus;
}

QStringList titles(const QList<Conversation>& list)
{
    // The handles are kept in list order, so one comparison checks which conversations were read
    // and how they were sorted.
    QStringList out;
    for (const Conversation& c : list)
        out << c.handle;
    return out;
}

// The rows of a read that must have succeeded.
template <class T>
T rowsOf(const std::expected<T, MessagesAvailability>& read)
{
    // A failed read gives its error code in the log and an empty value, so the caller's comparison
    // fails with a message instead of the test reading a value that isn't there. Callers therefore
    // compare the size or the handles before they index into the rows.
    if (!read)
        qWarning("the read failed: %d", int(read.error()));
    return read.value_or(T());
}

// How many of this process's descriptors are open on the file at `path`.
int descriptorsOpenOn(const QString& path)
{
    // The links under /proc/self/fd name the resolved file. Without the canonical path, a
    // temporary folder reached through a symbolic link would match no descriptor, and the count
    // would be 0 whatever was open.
    const QString target = QFileInfo(path).canonicalFilePath();
    int open = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed beside QDir::Files, since descriptors may also be pipes, sockets or
    // links whose target has no ordinary name. Each match adds 1, so two connections to one file
    // count twice.
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System))
        open += descriptor.symLinkTarget() == target;
    return open;
}

QList<qint64> ids(const QList<StoredMessage>& thread)
{
    // The ids are kept in thread order, so a comparison also checks the sorting and that skipped
    // messages are really absent.
    QList<qint64> out;
    for (const StoredMessage& m : thread)
        out << m.id;
    return out;
}

// Whether the kept reader's next read of the three newest conversations is the statement's, unread
// counts included, and took the statement (`whole`) or the changes.
bool keptIsTheStatements(IMessageConversations& kept, const QString& path, const QString& home, bool whole)
{
    // Both reads happen with no write between them, so they see the same database. The limit of 3
    // is part of the checks: with six chats, half stay unlisted and can later come back into the
    // list.
    const ConversationsRead read = kept.read(3, path, home);
    const ConversationsRead statement = readIMessageConversations(3, path, home);
    // A failed read on either side counts as a difference, even when both fail with the same
    // error. Otherwise two unreadable databases would pass as agreeing. The comparison covers the
    // conversations as a whole; the log then gives just the handles and unread counts of both
    // sides.
    if (!read || !statement || *read != *statement) {
        for (const Conversation& c : rowsOf(statement))
            qWarning() << "statement:" << c.handle << c.unread;
        for (const Conversation& c : rowsOf(read))
            qWarning() << "kept:" << c.handle << c.unread;
        return false;
    }
    // The right list is not enough. A reader that took the whole statement at every call would
    // give equal lists and still fail here, when the caller expects the changes alone to have been
    // read.
    if (kept.lastReadWasWhole() != whole) {
        qWarning() << "read whole:" << kept.lastReadWasWhole();
        return false;
    }
    return true;
}

// A chat database of six chats of four messages, some unread, some from me, for the unread counts.
struct UnreadFixture {
    // Members are destroyed in reverse order, so `db`, declared after the home, closes its file
    // before the home that holds it goes away.
    ChatHome home;
    std::unique_ptr<IMessageDatabase> db;
    QList<qint64> chats;
    // Per chat, its messages oldest first: read, unread, from me, unread.
    QList<QList<qint64>> messages;
    qint64 handle = 0;
    // The messages written by fill() end at 53 seconds, and add() moves this on by one second
    // before using it, so the first added message is dated 101 seconds. Each added message thus
    // becomes the latest of its chat and brings that chat to the top of the list.
    qint64 nextDate = 100 * kSecond;

    void fill(const QString& path, bool indexed)
    {
        // `path` need not lie in this fixture's own home: the case that replaces the file fills a
        // second database beside the first one's.
        db = std::make_unique<IMessageDatabase>(path);
        // The index covers the two columns the statement's unread part filters on. It is made
        // here, before any reader opens the file, so that a kept reader finds it, or its absence,
        // from its first read on.
        if (indexed)
            db->exec("CREATE INDEX message_idx_is_read ON message (is_read, is_from_me)");
        db->begin();
        handle = db->addHandle("+33699");
        chats.clear();
        messages.clear();
        // Chat c holds dates c * 10 to c * 10 + 3, so chat 5 is the newest, with 53 seconds, and a
        // read of three lists chats 5, 4 and 3. Chats 2, 1 and 0 start unlisted.
        for (int c = 0; c < 6; ++c) {
            chats << db->addChat(QStringLiteral("g%1").arg(c), QStringLiteral("+336%1").arg(c));
            QList<qint64> written;
            // In each chat, messages 1 and 3 are unread and incoming, which makes a count of 2.
            // Message 2 is also stored as unread, but it is from me, so it shows whether the count
            // leaves out the user's own messages.
            for (int i = 0; i < 4; ++i)
                written << db->addMessage(chats[c], {.text = QStringLiteral("c%1 m%2").arg(c).arg(i),
                                                     .date = (c * 10 + i) * kSecond, .fromMe = i == 2,
                                                     .isRead = i == 0, .handle = handle});
            messages << written;
        }
        db->commit();
    }
    qint64 add(int chat, bool isRead = false, bool fromMe = false)
    {
        // With the defaults this is an unread incoming message, which raises the chat's count by
        // one. Setting either flag gives a message that must move the chat up and leave its count
        // alone.
        return db->addMessage(chats[chat], {.text = QStringLiteral("plus"), .date = nextDate += kSecond,
                                            .fromMe = fromMe, .isRead = isRead, .handle = handle});
    }
    void setRead(qint64 message, bool isRead)
    {
        // Only the flag changes: no row is added, and the ids and dates stay as they were. A
        // reader that looked just for newer messages would miss it.
        db->exec(QByteArray("UPDATE message SET is_read = ") + (isRead ? "1" : "0") + " WHERE ROWID = "
                 + QByteArray::number(message));
    }
    void remove(qint64 message)
    {
        // Both rows must go. The statement takes a chat's latest date from the join table, then
        // joins the message of that date: with the join row left behind, a chat whose latest
        // message was deleted would join no message and drop out of the list altogether.
        db->exec(QByteArray("DELETE FROM chat_message_join WHERE message_id = ") + QByteArray::number(message));
        db->exec(QByteArray("DELETE FROM message WHERE ROWID = ") + QByteArray::number(message));
    }
};

using UnreadChange = std::function<void(UnreadFixture&)>;

} // namespace

// The unnamed namespace is closed before this line because the macro has to be used at global
// scope. With it, a table row can carry the change to apply as a function.
Q_DECLARE_METATYPE(UnreadChange)

class TestMessagesReaders : public QObject {
    Q_OBJECT

private slots:
    // The default locale belongs to the whole process. Setting it before the first test gives the
    // code that reads it the same locale on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // The statements are the other applications' contract: compared line by line with their text.
    void statementsAreKeptWordForWord()
    {
        // Each entry is one line of the SQL, indentation included, and the lines are joined
        // without a final newline, so even a change of spacing fails. In this statement, "GROUP BY
        // c.ROWID" leaves one row per chat when two messages share its latest date, and the unread
        // count comes from a separate part that looks at all the messages, not at the latest one.
        const QStringList conversations{
            "WITH latest AS (",
            "    SELECT c.ROWID AS chat_id,",
            "           (SELECT MAX(j.message_date) FROM chat_message_join j",
            "             WHERE j.chat_id = c.ROWID) AS last_date",
            "    FROM chat c",
            "    ORDER BY last_date DESC",
            "    LIMIT ?",
            "),",
            "unread AS (",
            "    SELECT j2.chat_id AS chat_id, COUNT(*) AS unread_count",
            "    FROM message m2",
            "    JOIN chat_message_join j2 ON j2.message_id = m2.ROWID",
            "    WHERE m2.is_read = 0 AND m2.is_from_me = 0",
            "    GROUP BY j2.chat_id",
            ")",
            "SELECT c.ROWID, c.guid, c.chat_identifier, COALESCE(c.display_name, ''),",
            "       COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,",
            "       COALESCE(m.cache_has_attachments, 0),",
            "       COALESCE(u.unread_count, 0),",
            "       COALESCE((SELECT a.filename FROM message_attachment_join maj",
            "          JOIN attachment a ON a.ROWID = maj.attachment_id",
            "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),",
            "       COALESCE((SELECT a.mime_type FROM message_attachment_join maj",
            "          JOIN attachment a ON a.ROWID = maj.attachment_id",
            "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),",
            "       COALESCE((SELECT a.transfer_name FROM message_attachment_join maj",
            "          JOIN attachment a ON a.ROWID = maj.attachment_id",
            "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), '')",
            "FROM latest l",
            "JOIN chat c ON c.ROWID = l.chat_id",
            "JOIN chat_message_join j ON j.chat_id = l.chat_id AND j.message_date = l.last_date",
            "JOIN message m ON m.ROWID = j.message_id",
            "LEFT JOIN unread u ON u.chat_id = l.chat_id",
            "GROUP BY c.ROWID",
            "ORDER BY l.last_date DESC",
        };
        QCOMPARE(QString::fromUtf8(kIMessageConversationsQuery), conversations.join(u'\n'));
        // The newest messages come first so that LIMIT keeps them and drops the old ones; the
        // thread the reader returns runs the other way, oldest first. The second sort key, the
        // message id, settles equal dates.
        const QStringList thread{
            "SELECT m.ROWID, COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,",
            "       COALESCE(h.id, ''), COALESCE(m.cache_has_attachments, 0)",
            "FROM chat_message_join j",
            "JOIN message m ON m.ROWID = j.message_id",
            "LEFT JOIN handle h ON h.ROWID = m.handle_id",
            "WHERE j.chat_id = ?",
            "ORDER BY j.message_date DESC, j.message_id DESC",
            "LIMIT ?",
        };
        QCOMPARE(QString::fromUtf8(kIMessageThreadQuery), thread.join(u'\n'));
        // The statement for attachments comes in two parts, because the number of message ids
        // varies. The prefix ends with the open parenthesis and the suffix begins by closing it;
        // the ids go between. The suffix also sets the order in which a message's attachments are
        // listed.
        const QStringList attachments{
            "SELECT maj.message_id, COALESCE(a.filename, ''),",
            "       COALESCE(a.mime_type, ''), COALESCE(a.transfer_name, '')",
            "FROM message_attachment_join maj",
            "JOIN attachment a ON a.ROWID = maj.attachment_id",
            "WHERE maj.message_id IN (",
        };
        QCOMPARE(QString::fromUtf8(kIMessageAttachmentsPrefix), attachments.join(u'\n'));
        QCOMPARE(QString::fromUtf8(kIMessageAttachmentsSuffix), QStringLiteral(")\nORDER BY a.ROWID"));
        // The first three placeholders are the session types to list and the fourth is the limit,
        // so the values must be bound in that order. The inner conditions treat NULL in the hidden
        // and removed columns as 0, but a session without a last date is left out.
        const QStringList whatsAppConversations{
            "SELECT s.Z_PK, COALESCE(s.ZCONTACTJID, ''), COALESCE(s.ZPARTNERNAME, ''),",
            "       COALESCE(m.ZTEXT, ''), s.ZLASTMESSAGEDATE,",
            "       COALESCE(s.ZUNREADCOUNT, 0), s.ZSESSIONTYPE,",
            "       COALESCE(m.ZISFROMME, 0), COALESCE(m.ZMESSAGETYPE, 0),",
            "       COALESCE(i.ZTITLE, '')",
            "FROM ZWACHATSESSION s",
            "LEFT JOIN ZWAMESSAGE m ON m.Z_PK = s.ZLASTMESSAGE",
            "LEFT JOIN ZWAMEDIAITEM i ON i.Z_PK = m.ZMEDIAITEM",
            "WHERE s.ZSESSIONTYPE IN (?, ?, ?)",
            "  AND COALESCE(s.ZHIDDEN, 0) = 0",
            "  AND COALESCE(s.ZREMOVED, 0) = 0",
            "  AND s.ZLASTMESSAGEDATE IS NOT NULL",
            "ORDER BY s.ZLASTMESSAGEDATE DESC",
            "LIMIT ?",
        };
        QCOMPARE(QString::fromUtf8(kWhatsAppConversationsQuery), whatsAppConversations.join(u'\n'));
        // The sender is the first of three names that isn't NULL: the group member's contact name,
        // the member's JID, then the name pushed with the message. Messages without a date are
        // left out, as they have no place in the order.
        const QStringList whatsAppThread{
            "SELECT m.Z_PK, COALESCE(m.ZTEXT, ''), m.ZMESSAGEDATE, COALESCE(m.ZISFROMME, 0),",
            "       COALESCE(g.ZCONTACTNAME, g.ZMEMBERJID, m.ZPUSHNAME, ''),",
            "       COALESCE(m.ZMESSAGETYPE, 0), COALESCE(i.ZTITLE, '')",
            "FROM ZWAMESSAGE m",
            "LEFT JOIN ZWAGROUPMEMBER g ON g.Z_PK = m.ZGROUPMEMBER",
            "LEFT JOIN ZWAMEDIAITEM i ON i.Z_PK = m.ZMEDIAITEM",
            "WHERE m.ZCHATSESSION = ?",
            "  AND m.ZMESSAGEDATE IS NOT NULL",
            "ORDER BY m.ZMESSAGEDATE DESC",
            "LIMIT ?",
        };
        QCOMPARE(QString::fromUtf8(kWhatsAppThreadQuery), whatsAppThread.join(u'\n'));
    }

    void attributedBody_data()
    {
        // The first byte after the '+' is either the length itself or a marker: 0x81 announces a
        // two-byte length and 0x82 a four-byte one, lowest byte first. In the second row, 2C 01 is
        // 0x012C, or 300, so the text stops before "trailing".
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<std::optional<QString>>("text");
        const std::optional<QString> none;
        const QByteArray long300(300, 'a');
        // The literal is split after the escape because "B" is a hexadecimal digit: written in one
        // piece, "\x07Bonjour" would begin with the single byte 0x7B.
        QTest::newRow("short length") << body("\x07" "Bonjour") << std::optional(QStringLiteral("Bonjour"));
        QTest::newRow("0x81, 300 bytes") << body(QByteArray("\x81\x2C\x01", 3) + long300 + "trailing")
                                         << std::optional(QString::fromLatin1(long300));
        // The size is given to QByteArray because the length field holds zero bytes, where a plain
        // C string would end. The four bytes 03 00 00 00 make 3, so "abc" is read and "def" is
        // left.
        QTest::newRow("0x82, 32-bit length") << body(QByteArray("\x82\x03\x00\x00\x00", 5) + "abcdef")
                                             << std::optional(QStringLiteral("abc"));
        // Nine bytes are announced and seven follow. The text is refused as a whole, not shortened
        // to what is there. The next row does the same by a single byte, with 301 announced and
        // 300 present.
        QTest::newRow("length past the end") << body("\x09" "Bonjour") << none;
        QTest::newRow("0x81 past the end") << body(QByteArray("\x81\x2D\x01", 3) + long300) << none;
        // The marker needs two bytes of length and has one; in the next row, 0x82 needs four and
        // has three. The parser must check that the length field itself fits before it reads it.
        QTest::newRow("0x81 without its length") << body("\x81\x2C") << none;
        QTest::newRow("0x82 without its length") << body(QByteArray("\x82\x01\x00\x00", 4)) << none;
        // The announced length is 4,294,967,295 bytes. It must stay a large positive number when
        // compared with what is left: held in a signed 32-bit integer it would be -1, which is
        // less than any size.
        QTest::newRow("largest 32-bit length") << body(QByteArray("\x82\xFF\xFF\xFF\xFF", 5) + "x") << none;
        QTest::newRow("0x83 is no marker") << body(QByteArray("\x83\x07\x00", 3) + "Bonjour") << none;
        QTest::newRow("0x80 is no marker") << body("\x80\x07" "Bonjour") << none;
        // A length of zero means that there is no text, which differs from an empty text: the
        // optional must hold nothing.
        QTest::newRow("zero length") << body(QByteArray("\x00", 1) + "x") << none;
        // C3 opens a two-byte sequence, but 28 can't continue it. The whole text is then refused;
        // no replacement character stands in for the bad bytes. The same holds when the length
        // cuts a sequence after its first byte, and for ED A0 80, the encoding of the surrogate
        // U+D800.
        QTest::newRow("invalid UTF-8") << body("\x03\xC3\x28z") << none;
        QTest::newRow("truncated sequence") << body("\x02" "a\xE2") << none;
        QTest::newRow("encoded surrogate") << body("\x03\xED\xA0\x80") << none;
        // The length counts bytes, not characters: "Caf" is 3, "é" 2, the space 1 and the emoji 4,
        // which makes 10, or 0x0a.
        QTest::newRow("multi-byte text") << body("\x0a" "Caf\xC3\xA9 \xF0\x9F\x99\x82")
                                         << std::optional(QString::fromUtf8("Café 🙂"));
        QTest::newRow("no NSString") << QByteArray("+\x07" "Bonjour") << none;
        QTest::newRow("no plus after NSString") << QByteArray("NSString\x07" "Bonjour") << none;
        QTest::newRow("plus is the last byte") << QByteArray("NSString+") << none;
        // Only the first "+" after the first "NSString" is read; no second attempt.
        QTest::newRow("first plus only") << QByteArray("NSString+\x83+\x02hi") << none;
        QTest::newRow("empty") << QByteArray() << none;
    }
    void attributedBody()
    {
        QFETCH(QByteArray, blob);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(attributedBodyText(blob), text);
    }

    void labels_data()
    {
        // The labels are computed while the table is being filled, so the first column already
        // holds a result and the test function has only to compare. That lets rows for three
        // different functions share one table.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("image") << attachmentLabel("image/heic", "IMG_1.HEIC") << "📷 Photo";
        QTest::newRow("video") << attachmentLabel("video/mp4", "") << "🎬 Vidéo";
        QTest::newRow("audio") << attachmentLabel("audio/x-m4a", "") << "🎤 Audio";
        // The capital "I" keeps this type from being taken for an image, and it ends as a plain
        // attachment.
        QTest::newRow("prefixes are case-sensitive") << attachmentLabel("Image/png", "") << "📎 Pièce jointe";
        QTest::newRow("pdf by type") << attachmentLabel("application/pdf", "") << "📄 PDF";
        // Unlike the MIME prefixes, the file name's ending is matched whatever its case. The name
        // itself is then shown, spelt as it was given.
        QTest::newRow("pdf by upper-case name") << attachmentLabel("", "Facture.PDF") << "📄 Facture.PDF";
        QTest::newRow("other with a name") << attachmentLabel("application/zip", "a.zip") << "📎 a.zip";
        QTest::newRow("other without a name") << attachmentLabel("", "") << "📎 Pièce jointe";
        QTest::newRow("object replacement with an image")
            << previewText(QStringLiteral("\uFFFC"), {{QUrl(), "image/jpeg", "x.jpg"}}, true) << "📷 Photo";
        // Cleaning leaves no text here, and there is no attachment row to choose an icon from, so
        // the flag alone gives a label without an icon. With neither text, row nor flag, as in the
        // next row, the preview stays empty.
        QTest::newRow("flag without a row") << previewText(" \n", {}, true) << "Pièce jointe";
        QTest::newRow("nothing") << previewText("\uFFFD", {}, false) << "";
        // Both special characters and the outer blanks are removed, and what is left wins over the
        // attachment flag.
        QTest::newRow("text is cleaned") << previewText(" \uFFFCSalut\uFFFD\n", {}, true) << "Salut";
        // Type 0 is a text message, so there is no label even though a title is given. At the
        // other end of the table, types without a label of their own, such as 6 and -1, give the
        // general attachment label and ignore the title.
        QTest::newRow("whatsapp text") << whatsAppLabel(0, "t") << "";
        QTest::newRow("whatsapp photo") << whatsAppLabel(1, "") << "📷 Photo";
        QTest::newRow("whatsapp audio") << whatsAppLabel(2, "") << "🎤 Audio";
        QTest::newRow("whatsapp video") << whatsAppLabel(3, "") << "🎬 Vidéo";
        QTest::newRow("whatsapp position") << whatsAppLabel(5, "") << "📍 Position";
        QTest::newRow("whatsapp document") << whatsAppLabel(8, "Devis") << "📎 Devis";
        QTest::newRow("whatsapp document without title") << whatsAppLabel(8, "") << "📎 Pièce jointe";
        QTest::newRow("whatsapp sticker") << whatsAppLabel(11, "") << "🙂 Autocollant";
        QTest::newRow("whatsapp other sticker") << whatsAppLabel(15, "") << "🙂 Autocollant";
        QTest::newRow("whatsapp deleted") << whatsAppLabel(14, "") << QString::fromUtf8("\u21A9\uFE0E Message supprimé");
        QTest::newRow("whatsapp unknown") << whatsAppLabel(6, "x") << "📎 Pièce jointe";
        QTest::newRow("whatsapp negative") << whatsAppLabel(-1, "") << "📎 Pièce jointe";
    }
    void labels()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        QCOMPARE(label, expected);
    }

    void handles_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("handle");
        // A phone JID gives the part before the "@", even when a partner name is known. A "@lid"
        // JID gives the partner name first, and its own number only when there is no name.
        QTest::newRow("phone") << "33612345678@s.whatsapp.net" << "Alice" << "33612345678";
        QTest::newRow("lid with a name") << "1234@lid" << "Bob" << "Bob";
        QTest::newRow("lid without a name") << "1234@lid" << "" << "1234";
        QTest::newRow("group") << "120363@g.us" << "Famille" << "120363";
        QTest::newRow("no at sign") << "status" << "X" << "status";
        QTest::newRow("empty JID") << "" << "Carole" << "Carole";
        // The JID is cut at its first "@", giving "a" and "b@lid". What follows the cut is not
        // exactly "lid", so the partner name is not used, although the JID does end in "@lid".
        QTest::newRow("first at sign") << "a@b@lid" << "N" << "a";
    }
    void handles()
    {
        QFETCH(QString, jid);
        QFETCH(QString, partner);
        QFETCH(QString, handle);
        QCOMPARE(whatsAppHandle(jid, partner), handle);
    }

    void sendLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("link"); // empty: none
        // The signs, spaces and parentheses go and the digits stay in order. With an empty text,
        // the link has no "text" parameter at all, not an empty one.
        QTest::newRow("digits only") << "" << "+33 (6) 12-34 56" << "whatsapp://send?phone=336123456";
        // Characters that have a meaning in a query must be encoded: a bare "&" would end the text
        // after "a", and a bare "#" would start a fragment. The space becomes %20 and the plus
        // sign %2B, so the two can't be confused.
        QTest::newRow("text encoded whole") << "a&b=c #1 + é" << "336"
                                            << "whatsapp://send?phone=336&text=a%26b%3Dc%20%231%20%2B%20%C3%A9";
        // These are Arabic-Indic digits. They count as digits and are kept as they are, encoded in
        // UTF-8, without being turned into 0 and 6.
        QTest::newRow("other scripts' digits") << "" << "٠٦" << "whatsapp://send?phone=%D9%A0%D9%A6";
        QTest::newRow("no digits") << "Salut" << "Maman" << "";
        QTest::newRow("empty handle") << "Salut" << "" << "";
    }
    void sendLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, handle);
        QFETCH(QString, link);
        const auto url = whatsAppSendURL(text, handle);
        // The encoded form is compared, so the exact escapes count; a missing link reads as an
        // empty string. The second check goes the other way, decoding the query to find the very
        // text that was given.
        QCOMPARE(url ? QString::fromUtf8(url->toEncoded()) : QString(), link);
        if (url && !text.isEmpty())
            QCOMPARE(QUrlQuery(*url).queryItemValue("text", QUrl::FullyDecoded), text);
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        // The value is a\"b and the result a\\\"b. Backslashes must be doubled before quotes are
        // escaped: in the other order, the backslash put before the quote would be doubled too,
        // and the quote would then end the AppleScript string.
        QTest::newRow("backslash, then quote") << "a\\\"b" << "a\\\\\\\"b";
        QTest::newRow("line feed becomes a space") << "one\ntwo" << "one two";
        // Only the line feeds are replaced, so of the "\r\n" pair the carriage return stays and a
        // space follows it.
        QTest::newRow("carriage return stays") << "one\r\ntwo\r" << "one\r two\r";
        QTest::newRow("plain") << "Bonjour" << "Bonjour";
    }
    void scripts()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(MessagesBridge::escaped(value), escaped);
        // The recipient is escaped as the text is: the quote in the address must come out as \" or
        // it would end the string early. The whole script is compared, since its line breaks and
        // indentation are part of what is sent.
        QCOMPARE(MessagesBridge::textScript(value, "a\"b@x.fr"),
                 "tell application \"Messages\"\n    set targetService to 1st account whose service type = iMessage\n"
                 "    set targetBuddy to participant \"a\\\"b@x.fr\" of targetService\n    send \""
                     + escaped + "\" to targetBuddy\nend tell");
        QCOMPARE(MessagesBridge::fileScript(value, "+336"),
                 "tell application \"Messages\"\n    set targetService to 1st account whose service type = iMessage\n"
                 "    set targetBuddy to participant \"+336\" of targetService\n    send POSIX file \""
                     + escaped + "\" to targetBuddy\nend tell");
    }

    void outcomes_data()
    {
        // A single code, -1743, means that the user refused access, and its message is dropped.
        // Any other error in these rows is a failure that keeps its message, empty or not.
        QTest::addColumn<std::optional<ScriptError>>("error");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        using Outcome = MessagesBridge::SendResult::Outcome;
        QTest::newRow("no error") << std::optional<ScriptError>() << int(Outcome::Sent) << "";
        QTest::newRow("refused") << std::optional(ScriptError{-1743, "Not authorised"}) << int(Outcome::Denied) << "";
        QTest::newRow("with a message") << std::optional(ScriptError{-1728, "Can't get participant"})
                                        << int(Outcome::Failed) << "Can't get participant";
        QTest::newRow("without a message") << std::optional(ScriptError{-2700, {}}) << int(Outcome::Failed) << "";
        // The expected text comes from the engine's own error, so rewording it doesn't break this
        // row; what is checked is that the message passes through unchanged.
        QTest::newRow("unavailable here") << std::optional(UnavailableScriptEngine::error()) << int(Outcome::Failed)
                                          << UnavailableScriptEngine::error().message;
    }
    void outcomes()
    {
        QFETCH(std::optional<ScriptError>, error);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const MessagesBridge::SendResult result = MessagesBridge::resultOf(error);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
    }

    void probeStates()
    {
        ChatHome home;
        // Nothing has been created yet, so each probe must say that the database is absent, and
        // loading must give the same reason instead of an empty list.
        QCOMPARE(probeSource(MessageSource::IMessage, home.path()), MessagesAvailability::NoDatabase);
        QCOMPARE(probeSource(MessageSource::WhatsApp, home.path()), MessagesAvailability::NoDatabase);
        QCOMPARE(loadConversations(20, MessageSource::IMessage, home.path()).error(), MessagesAvailability::NoDatabase);
        {
            // The two databases are closed again at the end of this block. They hold no
            // conversation, and that is enough to be ready: the probe tells whether the file can
            // be read, not whether it has anything to show.
            IMessageDatabase messages(home.iMessagePath());
            WhatsAppDatabase whatsApp(home.whatsAppPath());
        }
        QCOMPARE(probeSource(MessageSource::IMessage, home.path()), MessagesAvailability::Ready);
        QCOMPARE(probeSource(MessageSource::WhatsApp, home.path()), MessagesAvailability::Ready);
    }

    // What SQLite's refusals mean; the tests run as root, who may open any file, so refused access
    // is checked on the codes alone.
    void failuresByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<MessagesAvailability>("availability");
        QTest::newRow("busy") << SQLITE_BUSY << MessagesAvailability::Locked;
        // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, or
        // 2 * 256 + 5, and 5 is SQLITE_BUSY. Comparing the full value with SQLITE_BUSY alone would
        // miss it.
        QTest::newRow("busy, extended") << SQLITE_BUSY_SNAPSHOT << MessagesAvailability::Locked;
        QTest::newRow("locked") << SQLITE_LOCKED << MessagesAvailability::Locked;
        QTest::newRow("can't open") << SQLITE_CANTOPEN << MessagesAvailability::PermissionDenied;
        QTest::newRow("permission") << SQLITE_PERM << MessagesAvailability::PermissionDenied;
        QTest::newRow("not a database") << SQLITE_NOTADB << MessagesAvailability::Damaged;
        QTest::newRow("corrupt") << SQLITE_CORRUPT << MessagesAvailability::Damaged;
        QTest::newRow("short read") << SQLITE_IOERR_SHORT_READ << MessagesAvailability::Damaged;
        // SQLite reports a missing table with its general error code. For these readers, whose
        // statements are fixed, that code means that the file has another layout.
        QTest::newRow("no such table") << SQLITE_ERROR << MessagesAvailability::Damaged;
    }
    void failuresByCode()
    {
        QFETCH(int, code);
        QFETCH(MessagesAvailability, availability);
        QCOMPARE(availabilityOfFailure(code), availability);
    }

    // A damaged database used to read as refused access (random bytes, another layout) or as no
    // conversation at all (a page that can't be read): it is damaged, and no reader gives a list.
    void damagedDatabases_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("probeNotices"); // else only the reads do
        QTest::newRow("random bytes") << "random" << true;
        QTest::newRow("another layout") << "layout" << true;
        QTest::newRow("a damaged page") << "page" << false;
        QTest::newRow("cut short") << "cut" << true;
    }
    void damagedDatabases()
    {
        QFETCH(QString, damage);
        QFETCH(bool, probeNotices);
        ChatHome home;
        const QString path = home.iMessagePath();
        // After the loop this is the id of the last chat, which had messages before the damage, so
        // the thread read below asks for something that did exist.
        qint64 chat = 0;
        {
            IMessageDatabase db(path);
            // Twenty chats of 200 messages, 4000 in all, make a file of many pages, and one
            // transaction keeps the writing quick. The block closes the database before the file
            // is altered underneath it.
            db.begin();
            for (int c = 0; c < 20; ++c) {
                chat = db.addChat(QStringLiteral("g%1").arg(c), QStringLiteral("+33%1").arg(c));
                for (int i = 0; i < 200; ++i)
                    db.addMessage(chat, {.text = QStringLiteral("message %1 %2, d'une longueur ordinaire").arg(c).arg(i),
                                         .date = (c * 1000 + i) * kSecond});
            }
            db.commit();
        }
        QFile file(path);
        const qint64 size = file.size();
        // The kinds of damage below rely on a file well beyond its first pages: one overwrites
        // everything after byte 8192, another cuts the file in half.
        QVERIFY(size > 64 * 1024);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == "random") {
            QVERIFY(file.resize(0));
            file.write(QByteArray(4096, 'x'));
        } else if (damage == "layout") {
            // The file must be closed and removed first, so that the other application's database
            // is made anew at the same path. It is a sound SQLite file that lacks the tables the
            // statements name. The second close() further down then has nothing to do.
            file.close();
            QFile::remove(path);
            WhatsAppDatabase other(path);
        } else if (damage == "page") {
            // Every page past the schema's, overwritten.
            QVERIFY(file.seek(8192));
            // The size stays the same and the first 8192 bytes are intact, so the file still opens
            // and its schema can be read. That is why the probe says it is ready and only the
            // reads find the damage.
            file.write(QByteArray(size - 8192, char(0xA5)));
        } else {
            // The header at the start of the file remains, but half of the pages it speaks for are
            // gone.
            QVERIFY(file.resize(size / 2));
        }
        file.close();
        QCOMPARE(probeSource(MessageSource::IMessage, home.path()),
                 probeNotices ? MessagesAvailability::Damaged : MessagesAvailability::Ready);
        // The single read, the kept reader and the thread reader must all give the same reason, so
        // that what is reported doesn't depend on which one ran.
        QCOMPARE(readIMessageConversations(20, path, home.path()).error(), MessagesAvailability::Damaged);
        IMessageConversations kept;
        QCOMPARE(kept.read(20, path, home.path()).error(), MessagesAvailability::Damaged);
        QCOMPARE(readIMessageThread(chat, 40, path, home.path()).error(), MessagesAvailability::Damaged);
        // The stamps keep a connection only to a database they could ask: one they couldn't is
        // closed, not left open on the file for good. Either way the file has a stamp, the same
        // while it stays as it is (it used to have none, and was read whole at every poll).
        messages::DatabaseStamps stamps;
        const std::optional<DatabaseStamp> first = stamps.stamp(path);
        QVERIFY(first);
        // Asking repeatedly stands for the polls: the stamp must not move while the file is the
        // same, and no ask may leave a descriptor behind.
        for (int ask = 0; ask < 3; ++ask) {
            QCOMPARE(stamps.stamp(path), first);
            // A data version of -1 marks a stamp made without the database's own answer. `kept`
            // still exists at this point, so the count of 0 also covers whatever its failed read
            // opened. With an answer, a connection may stay open and nothing is counted.
            if (first->dataVersion == -1)
                QCOMPARE(descriptorsOpenOn(path), 0);
        }
    }

    // Read again only where it changed, the list is the statement's after each kind of change; a
    // change the messages past the last one can't explain reads it whole again.
    void conversationsReadAgainOnlyWhereChanged()
    {
        ChatHome home;
        const QString path = home.iMessagePath();
        IMessageDatabase db(path);
        const qint64 other = db.addHandle("+33699");
        QList<qint64> chats;
        // Despite its name, this holds all 18 messages, three per chat in the order written:
        // message i of chat c is at c * 3 + i, so 5 * 3 + 2 is the newest of chat 5.
        QList<qint64> latest;
        for (int c = 0; c < 6; ++c) {
            chats << db.addChat(QStringLiteral("g%1").arg(c), QStringLiteral("+336%1").arg(c));
            for (int i = 0; i < 3; ++i)
                latest << db.addMessage(chats[c], {.text = QStringLiteral("c%1 m%2").arg(c).arg(i),
                                                   .date = (c * 10 + i) * kSecond, .isRead = i != 2,
                                                   .handle = other});
        }
        IMessageConversations kept;
        const auto same = [&](bool whole) { return keptIsTheStatements(kept, path, home.path(), whole); };
        // The first read has nothing to build on and must be whole. It lists chats 5, 4 and 3,
        // each with one unread message, and it is what the later reads update.
        QVERIFY(same(true));
        QVERIFY(same(false)); // nothing changed
        // An unlisted chat writes: it comes to the top.
        db.addMessage(chats[0], {.text = QStringLiteral("revenu"), .date = 100 * kSecond, .isRead = false});
        QVERIFY(same(false));
        // A listed chat is read in Messages, another renamed.
        db.exec(QByteArray("UPDATE message SET is_read = 1 WHERE ROWID = ") + QByteArray::number(latest[5 * 3 + 2]));
        // Chat 4 is still among the three listed, which are now 0, 5 and 4. The new name is in the
        // chat's own row and touches no message, so it has to be looked for apart from the
        // messages.
        db.exec(QByteArray("UPDATE chat SET display_name = 'Famille' WHERE ROWID = ") + QByteArray::number(chats[4]));
        QVERIFY(same(false));
        // A new chat with its first message, with a photo.
        const qint64 fresh = db.addChat("g9", "+33699");
        // The message has no text, so its preview must come from the attachment. Message and
        // attachment are two separate writes, both done before the next read.
        const qint64 photo = db.addMessage(fresh, {.text = std::nullopt, .date = 200 * kSecond, .hasAttachments = 1});
        db.addAttachment(photo, "~/Library/Messages/Attachments/a.jpg", "image/jpeg", "a.jpg");
        QVERIFY(same(false));
        // The latest message of a listed chat is deleted: read whole.
        db.exec(QByteArray("DELETE FROM chat_message_join WHERE message_id = ") + QByteArray::number(photo));
        db.exec(QByteArray("DELETE FROM message WHERE ROWID = ") + QByteArray::number(photo));
        QVERIFY(same(true));
        // The whole read has replaced what was kept, so the next one is back to reading the
        // changes.
        QVERIFY(same(false));
    }

    // The unread counts, with the read-status index and without it (then kept from the rows read),
    // stay the statement's through each kind of change, and through a later new message.
    void unreadCountsFollowEachChange_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<UnreadChange>("change");
        QTest::addColumn<bool>("readsWhole");
        // Each case gives a change to make after the first read and tells whether the read that
        // follows must be whole. The chats and messages are named by their places in the fixture:
        // chats 5, 4 and 3 are listed, the others not.
        const struct {
            const char* name;
            UnreadChange change;
            bool readsWhole;
            bool needsIndex;
        } cases[] = {
            {"nothing changed", [](UnreadFixture&) {}, false, false},
            {"unread in a listed chat", [](UnreadFixture& f) { f.add(5); }, false, false},
            {"unread in an unlisted chat", [](UnreadFixture& f) { f.add(0); }, false, false},
            {"read or from me: not counted", [](UnreadFixture& f) { f.add(4, true); f.add(4, false, true); }, false, false},
            {"one marked read", [](UnreadFixture& f) { f.setRead(f.messages[5][1], true); }, false, false},
            {"a chat read whole, another unlisted",
             [](UnreadFixture& f) {
                 // Chat 4 loses both its unread messages and goes to 0 while listed. Chat 1 goes
                 // from 2 to 1 while unlisted, which shows only later: the closing check adds a
                 // message to it, and it must then come up with 2, not 3.
                 f.setRead(f.messages[4][1], true);
                 f.setRead(f.messages[4][3], true);
                 f.setRead(f.messages[1][3], true);
             },
             false, false},
            {"an unread message deleted", [](UnreadFixture& f) { f.remove(f.messages[5][1]); }, false, false},
            {"a written one deleted at once",
             [](UnreadFixture& f) {
                 f.add(0);
                 // The message is written and deleted between two reads, so the kept reader never
                 // saw it and has nothing to undo. The next case deletes the last message it did
                 // read, and that one calls for a whole read.
                 f.remove(f.add(3));
             },
             false, false},
            {"the newest message deleted", [](UnreadFixture& f) { f.remove(f.messages[5][3]); }, true, false},
            {"the file replaced",
             [](UnreadFixture& f) {
                 // The new file has the same chats and ids, because it is filled in the same
                 // order, but different unread counts and no index. Ids alone would not show that
                 // this is another database.
                 const QString path = f.home.iMessagePath();
                 const QString other = path + QStringLiteral(".new");
                 UnreadFixture fresh;
                 fresh.fill(other, false);
                 fresh.setRead(fresh.messages[5][1], true);
                 fresh.add(2);
                 // Both connections are closed before the files are swapped, so no writer stays
                 // attached to the file that goes away. The fixture is then opened on the new
                 // file, where the later add() calls must write; its stored ids still hold there.
                 fresh.db.reset();
                 f.db.reset();
                 QVERIFY(QFile::remove(path));
                 QVERIFY(QFile::rename(other, path));
                 f.db = std::make_unique<IMessageDatabase>(path, IMessageDatabase::Existing{});
             },
             true, false},
            {"one marked unread again", [](UnreadFixture& f) { f.setRead(f.messages[5][0], false); }, false, true},
        };
        for (const bool indexed : {true, false}) {
            for (const auto& c : cases) {
                // A case marked as needing the index gets only its indexed row, so the 11 cases
                // make 21 rows.
                if (c.needsIndex && !indexed)
                    continue;
                QTest::addRow("%s, %s", indexed ? "index" : "no index", c.name) << indexed << c.change << c.readsWhole;
            }
        }
    }
    void unreadCountsFollowEachChange()
    {
        QFETCH(bool, indexed);
        QFETCH(UnreadChange, change);
        QFETCH(bool, readsWhole);
        UnreadFixture f;
        f.fill(f.home.iMessagePath(), indexed);
        const QString path = f.home.iMessagePath();
        IMessageConversations kept;
        const auto same = [&](bool whole) { return keptIsTheStatements(kept, path, f.home.path(), whole); };
        QVERIFY(same(true));
        // The newest chat is known to have two unread messages. Checking the number itself
        // matters, since the helper only compares two readers, which would also agree if both
        // counted nothing.
        QCOMPARE(rowsOf(readIMessageConversations(3, path, f.home.path())).first().unread, 2);
        change(f);
        QVERIFY(same(readsWhole));
        // A message for chat 5 and one for chat 1, which then becomes the newest. Whatever the
        // change was, even one that forced a whole read, the counts kept after it must be good
        // enough to go on from the changes alone.
        f.add(5);
        f.add(1);
        QVERIFY(same(false));
    }

    // Messages holding its database for longer than a reader waits: the readers say it is locked,
    // never that access is refused nor that there is nothing.
    void aDatabaseHeldByItsWriterIsLocked()
    {
        ChatHome home;
        IMessageDatabase db(home.iMessagePath());
        const qint64 chat = db.addChat("g", "+33611");
        db.addMessage(chat, {.text = QStringLiteral("bonjour"), .date = kSecond});
        // One read before the lock shows that the database and the path are right, so the refusals
        // that follow come from the lock.
        QCOMPARE(readIMessageConversations(20, home.iMessagePath(), home.path())->size(), 1);
        // An exclusive transaction keeps other connections from reading as long as the file isn't
        // in WAL mode, and this database is made without it. In WAL mode readers would go on and
        // the test would show nothing. Each call below waits out its own delay before it gives up.
        db.exec("BEGIN EXCLUSIVE");
        QCOMPARE(probeSource(MessageSource::IMessage, home.path()), MessagesAvailability::Locked);
        QCOMPARE(readIMessageConversations(20, home.iMessagePath(), home.path()).error(), MessagesAvailability::Locked);
        QCOMPARE(readIMessageThread(chat, 40, home.iMessagePath(), home.path()).error(), MessagesAvailability::Locked);
        db.exec("COMMIT");
        QCOMPARE(rowsOf(readIMessageThread(chat, 40, home.iMessagePath(), home.path())).size(), 1);
    }

    // A folder named with URI characters is the folder it names: "%41" must not read as "A".
    void pathsAreNotReadAsURIs()
    {
        // Both folders are made, each with its database. A reader that decoded "%41" would open
        // the other one and list "decoy", so the mistake would show as a wrong conversation rather
        // than as a missing file.
        QTemporaryDir root;
        const QString home = root.filePath("p%41q");
        const QString decoyHome = root.filePath("pAq");
        for (const auto& [where, name] : {std::pair{home, "right"}, std::pair{decoyHome, "decoy"}}) {
            IMessageDatabase db(databasePath(MessageSource::IMessage, where));
            const qint64 chat = db.addChat("g", name);
            db.addMessage(chat, {.text = QStringLiteral("x"), .date = kSecond});
        }
        const QList<Conversation> read = rowsOf(readIMessageConversations(20, databasePath(MessageSource::IMessage, home), home));
        QCOMPARE(titles(read), QStringList{"right"});
        QCOMPARE(probeIMessageDatabase(home), MessagesAvailability::Ready);
    }

    void iMessageConversations()
    {
        ChatHome home;
        IMessageDatabase db(home.iMessagePath());
        const qint64 alice = db.addChat("iMessage;-;+33611", "+33611");
        const qint64 group = db.addChat("iMessage;+;chat9", "chat9", QStringLiteral("Les voisins"));
        const qint64 bob = db.addChat("iMessage;-;bob@x.fr", "bob@x.fr");
        const qint64 old = db.addChat("iMessage;-;old", "old");
        db.addMessage(old, {.text = QStringLiteral("ancien"), .date = 1 * kSecond});
        // Alice: two unread incoming, one read, one unread of the user's own (not counted).
        db.addMessage(alice, {.text = QStringLiteral("un"), .date = 10 * kSecond, .isRead = false});
        db.addMessage(alice, {.text = QStringLiteral("deux"), .date = 11 * kSecond, .isRead = false});
        db.addMessage(alice, {.text = QStringLiteral("lu"), .date = 12 * kSecond});
        // The user's own message is Alice's latest, so it gives the preview, and it is stored as
        // unread without adding to the count of 2.
        db.addMessage(alice, {.text = QStringLiteral("moi"), .date = 13 * kSecond, .fromMe = true, .isRead = false});
        // The group: the latest message's text is only in its body, and it has two attachments.
        const qint64 latest = db.addMessage(group, {.text = std::nullopt,
                                                    .attributedBody = body("\x07" "Bonjour"),
                                                    .date = 20 * kSecond,
                                                    .hasAttachments = 1});
        db.addAttachment(latest, QStringLiteral("~/Library/a.jpg"), QStringLiteral("image/jpeg"), QStringLiteral("a.jpg"));
        db.addAttachment(latest, QStringLiteral("/b.pdf"), QStringLiteral("application/pdf"), QStringLiteral("b.pdf"));
        // Bob: a latest message of only an object replacement, a PDF named in capitals, no MIME type.
        const qint64 file = db.addMessage(bob, {.text = QStringLiteral("\uFFFC"), .date = 30 * kSecond, .hasAttachments = 1});
        // The file name and the MIME type are NULL, so the transfer name alone must show that this
        // is a PDF and give the label.
        db.addAttachment(file, std::nullopt, std::nullopt, QStringLiteral("Devis.PDF"));

        const QList<Conversation> all = rowsOf(readIMessageConversations(20, home.iMessagePath(), home.path()));
        // The order follows the latest messages, at 30, 20, 13 and 1 seconds, and not the order in
        // which the chats were added.
        QCOMPARE(titles(all), (QStringList{"bob@x.fr", "chat9", "+33611", "old"}));
        const Conversation& b = all[0];
        QCOMPARE(b.preview, QStringLiteral("📄 Devis.PDF"));
        QVERIFY(b.hasAttachment);
        QCOMPARE(b.date, 30.0);
        const Conversation& g = all[1];
        QCOMPARE(g.groupName, QStringLiteral("Les voisins"));
        // The message has a photo as well, but the text found in its attributed body comes before
        // any attachment label.
        QCOMPARE(g.preview, QStringLiteral("Bonjour"));
        QCOMPARE(g.guid, QStringLiteral("iMessage;+;chat9"));
        QVERIFY(g.hasAttachment);
        const Conversation& a = all[2];
        QCOMPARE(a.groupName, QString());
        QCOMPARE(a.unread, 2);
        QCOMPARE(a.preview, QStringLiteral("moi"));
        QVERIFY(a.isFromMe);
        QCOMPARE(all[3].unread, 0);

        // The limit picks the latest chats.
        QCOMPARE(titles(rowsOf(readIMessageConversations(2, home.iMessagePath(), home.path()))),
                 (QStringList{"bob@x.fr", "chat9"}));
    }

    void iMessageNulls()
    {
        ChatHome home;
        IMessageDatabase db(home.iMessagePath());
        // The id is above what 32 bits can hold: cut to them, 5000000000 would become 705032704.
        // The rows are written in plain SQL so that the nullable columns can really be NULL.
        db.exec("INSERT INTO chat (ROWID, guid, chat_identifier, display_name) VALUES (5000000000, NULL, NULL, NULL)");
        db.exec("INSERT INTO message (ROWID, text, attributedBody, date, is_from_me, is_read, cache_has_attachments, "
                "handle_id) VALUES (7, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        db.exec("INSERT INTO chat_message_join VALUES (5000000000, 7, NULL)");
        // A chat whose latest message has neither text nor flag.
        const QList<Conversation> list = rowsOf(readIMessageConversations(20, home.iMessagePath(), home.path()));
        QCOMPARE(list.size(), 0); // a NULL latest date joins no message
        // With a date in the join table the chat is listed, and each NULL column must read as an
        // empty string, 0 or false. The message's own date is still NULL and gives 0.0.
        db.exec("UPDATE chat_message_join SET message_date = 0");
        const QList<Conversation> joined = rowsOf(readIMessageConversations(20, home.iMessagePath(), home.path()));
        QCOMPARE(joined.size(), 1);
        QCOMPARE(joined[0].id, Q_INT64_C(5000000000));
        QCOMPARE(joined[0].guid, QString());
        QCOMPARE(joined[0].date, 0.0);
        QCOMPARE(joined[0].preview, QString());
        QVERIFY(!joined[0].hasAttachment);
    }

    void iMessageThread()
    {
        ChatHome home;
        IMessageDatabase db(home.iMessagePath());
        const qint64 chat = db.addChat("g", "h");
        const qint64 other = db.addChat("o", "o");
        const qint64 alice = db.addHandle("+33611");
        // Its date falls between those of the thread read below, so it would turn up in the middle
        // if the chat were not filtered on.
        db.addMessage(other, {.text = QStringLiteral("ailleurs"), .date = 5 * kSecond});
        const qint64 first = db.addMessage(chat, {.text = QStringLiteral("premier"), .date = 1 * kSecond, .handle = alice});
        // Same date: the smaller id comes first once the thread runs oldest first.
        const qint64 tieA = db.addMessage(chat, {.text = QStringLiteral("a"), .date = 2 * kSecond, .fromMe = true});
        const qint64 tieB = db.addMessage(chat, {.text = QStringLiteral("b"), .date = 2 * kSecond});
        db.addMessage(chat, {.text = QStringLiteral(" \uFFFC "), .date = 3 * kSecond}); // empty, no flag: skipped
        // The text is only the placeholder of an attachment, so it must be cleaned to an empty
        // string, and the message is kept for its attachments. The one before it has neither text
        // nor attachments, and is dropped.
        const qint64 photos = db.addMessage(chat, {.text = QStringLiteral("\uFFFC"), .date = 4 * kSecond, .hasAttachments = 1});
        db.addAttachment(photos, QStringLiteral("~/p2.jpg"), QStringLiteral("image/jpeg"), QStringLiteral("p2.jpg"));
        db.addAttachment(photos, QString(), QStringLiteral("image/jpeg"), QStringLiteral("p3.jpg"));
        db.addAttachment(photos, QStringLiteral("relative.jpg"), QStringLiteral("image/jpeg"), QStringLiteral("r.jpg"));
        const qint64 bodyOnly = db.addMessage(chat, {.attributedBody = body("\x03" "fin"), .date = 6 * kSecond});

        const QList<StoredMessage> thread = rowsOf(readIMessageThread(chat, 40, home.iMessagePath(), home.path()));
        QCOMPARE(ids(thread), (QList<qint64>{first, tieA, tieB, photos, bodyOnly}));
        QCOMPARE(thread[0].sender, QStringLiteral("+33611"));
        QCOMPARE(thread[0].date, 1.0);
        QVERIFY(thread[1].isFromMe);
        QCOMPARE(thread[3].text, QString());
        // In attachment order; an empty or relative name names no file.
        QCOMPARE(thread[3].attachments.size(), 3);
        // The "~" stands for the home folder given to the reader, not for that of the user running
        // the tests.
        QCOMPARE(thread[3].attachments[0].url, QUrl::fromLocalFile(home.path() + "/p2.jpg"));
        QCOMPARE(thread[3].attachments[0].transferName, QStringLiteral("p2.jpg"));
        QCOMPARE(thread[3].attachments[1].url, QUrl());
        QCOMPARE(thread[3].attachments[2].url, QUrl());
        QCOMPARE(thread[4].text, QStringLiteral("fin"));
        QVERIFY(thread[4].attachments.isEmpty());

        // The limit keeps the newest, still oldest first.
        QCOMPARE(ids(rowsOf(readIMessageThread(chat, 2, home.iMessagePath(), home.path()))), (QList<qint64>{photos, bodyOnly}));
        QVERIFY(rowsOf(readIMessageThread(other + 100, 40, home.iMessagePath(), home.path())).isEmpty());
    }

    // A writer in WAL mode still has its connection open: what it committed is read.
    void walDatabase()
    {
        ChatHome home;
        IMessageDatabase db(home.iMessagePath(), true);
        const qint64 chat = db.addChat("g", "wal");
        // In WAL mode a commit may still be only in the log beside the database. With the writer's
        // connection open, a reader that looked at the main file alone could miss this message.
        db.addMessage(chat, {.text = QStringLiteral("x"), .date = kSecond, .isRead = false});
        QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::Ready);
        const QList<Conversation> list = rowsOf(readIMessageConversations(20, home.iMessagePath(), home.path()));
        QCOMPARE(titles(list), QStringList{"wal"});
        QCOMPARE(list[0].unread, 1);
        WhatsAppDatabase whatsApp(home.whatsAppPath(), true);
        const qint64 session = whatsApp.addSession({.jid = QStringLiteral("336@s.whatsapp.net"), .lastMessageDate = 3});
        whatsApp.addMessage(session, {.text = QStringLiteral("w"), .date = 3});
        QCOMPARE(rowsOf(loadConversations(20, MessageSource::WhatsApp, home.path())).size(), 1);
    }

    void whatsAppConversations()
    {
        ChatHome home;
        WhatsAppDatabase db(home.whatsAppPath());
        // The session and its message are written together, and the session's id is returned for
        // the checks that need it.
        const auto session = [&](const WhatsAppDatabase::Session& s, const WhatsAppDatabase::Message& m) {
            const qint64 id = db.addSession(s);
            db.addMessage(id, m);
            return id;
        };
        const qint64 deleted = session({.jid = QStringLiteral("33611@s.whatsapp.net"), .partnerName = QStringLiteral("Alice"),
                                        .lastMessageDate = 100.5, .unread = 3, .type = 0},
                                       {.text = std::nullopt, .date = 100.5, .type = 14});
        // The negative unread count must be shown as 0. The type is 1, and the partner name then
        // serves as the group's name; for the session of type 0 above, it is not used.
        session({.jid = QStringLiteral("12036@g.us"), .partnerName = QStringLiteral("Famille"), .lastMessageDate = 90,
                 .unread = -2, .type = 1},
                {.text = QStringLiteral("  "), .date = 90, .fromMe = 1, .type = 1});
        const qint64 document = db.addMediaItem(QStringLiteral("Devis"));
        // The label's name comes from the media item, and the handle "Bob" from the partner name,
        // since the JID ends in "@lid".
        session({.jid = QStringLiteral("99@lid"), .partnerName = QStringLiteral("Bob"), .lastMessageDate = 80, .type = 4},
                {.date = 80, .type = 8, .mediaItem = document});
        // Never listed: hidden, removed, another type, no date.
        session({.jid = QStringLiteral("h@s"), .lastMessageDate = 200, .hidden = 1}, {.text = QStringLiteral("x")});
        // Like its neighbours, this session is dated 200, later than the 100.5 of the newest one
        // listed. If a condition failed to leave it out, it would come first in the list.
        session({.jid = QStringLiteral("r@s"), .lastMessageDate = 200, .removed = 1}, {.text = QStringLiteral("x")});
        session({.jid = QStringLiteral("t@s"), .lastMessageDate = 200, .type = 3}, {.text = QStringLiteral("x")});
        session({.jid = QStringLiteral("n@s"), .lastMessageDate = std::nullopt}, {.text = QStringLiteral("x")});
        // NULL flags count as none.
        session({.jid = QStringLiteral("z@s"), .partnerName = QStringLiteral("Zoé"), .lastMessageDate = 70,
                 .unread = std::nullopt, .hidden = std::nullopt, .removed = std::nullopt},
                {.text = QStringLiteral("salut"), .date = 70, .fromMe = std::nullopt, .type = std::nullopt});

        const QList<Conversation> list = rowsOf(readWhatsAppConversations(20, home.whatsAppPath()));
        QCOMPARE(titles(list), (QStringList{"33611", "12036", "Bob", "z"}));
        QCOMPARE(list[0].id, deleted);
        QCOMPARE(list[0].guid, QStringLiteral("33611@s.whatsapp.net"));
        QCOMPARE(list[0].groupName, QString()); // type 0, even with a partner name
        QCOMPARE(list[0].preview, QString::fromUtf8("\u21A9\uFE0E Message supprimé"));
        QCOMPARE(list[0].unread, 3);
        QCOMPARE(list[0].date, 100.5);
        // A deleted message counts as an attachment here, as its type isn't 0. In the last session
        // a NULL type reads as 0, a plain text, so the flag is off.
        QVERIFY(list[0].hasAttachment);
        QCOMPARE(list[1].groupName, QStringLiteral("Famille"));
        QCOMPARE(list[1].preview, QString()); // blanks are a text: no label
        QCOMPARE(list[1].unread, 0);
        QVERIFY(list[1].isFromMe);
        QCOMPARE(list[2].groupName, QStringLiteral("Bob"));
        QCOMPARE(list[2].preview, QStringLiteral("📎 Devis"));
        QCOMPARE(list[3].preview, QStringLiteral("salut"));
        QCOMPARE(list[3].unread, 0);
        QVERIFY(!list[3].hasAttachment);
        QCOMPARE(rowsOf(readWhatsAppConversations(1, home.whatsAppPath())).size(), 1);
    }

    void whatsAppThread()
    {
        ChatHome home;
        WhatsAppDatabase db(home.whatsAppPath());
        const qint64 chat = db.addSession({.jid = QStringLiteral("g@g.us"), .lastMessageDate = 10, .type = 1});
        // The member has no contact name, so the sender falls to the JID.
        const qint64 member = db.addGroupMember(std::nullopt, QStringLiteral("336@s.whatsapp.net"));
        const qint64 a = db.addMessage(chat, {.text = QStringLiteral(" bonjour "), .date = 1, .groupMember = member});
        db.addMessage(chat, {.text = QStringLiteral("   "), .date = 2, .type = 0}); // skipped
        // The blank text of a photo gives way to its label in a thread. In the list of
        // conversations, the same type with a blank text keeps an empty preview: the two readers
        // differ here, and each has its own check.
        const qint64 photo = db.addMessage(chat, {.text = QStringLiteral(" \n"), .date = 3, .fromMe = 1, .type = 1});
        db.addMessage(chat, {.text = QStringLiteral("sans date"), .date = std::nullopt});
        const qint64 pushed = db.addMessage(chat, {.text = QStringLiteral("hé"), .date = 4, .pushName = QStringLiteral("Zed")});
        const QList<StoredMessage> thread = rowsOf(readWhatsAppThread(chat, 40, home.whatsAppPath()));
        QCOMPARE(ids(thread), (QList<qint64>{a, photo, pushed}));
        QCOMPARE(thread[0].text, QStringLiteral("bonjour"));
        QCOMPARE(thread[0].sender, QStringLiteral("336@s.whatsapp.net"));
        QCOMPARE(thread[1].text, QStringLiteral("📷 Photo"));
        QVERIFY(thread[1].isFromMe);
        QCOMPARE(thread[2].sender, QStringLiteral("Zed"));
        QCOMPARE(thread[2].date, 4.0);
        // A limit of 1 leaves the newest message, not the first of the thread.
        QCOMPARE(ids(rowsOf(readWhatsAppThread(chat, 1, home.whatsAppPath()))), QList<qint64>{pushed});
    }

    void savedSource_data()
    {
        // The flag is what the caller already knows about the installation. When it is set it
        // decides alone; when it isn't, the desktop entry is looked for. Only the exact value
        // "whatsapp" can choose WhatsApp: "WhatsApp", even with the flag true, does not.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<std::optional<bool>>("installedFlag");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("whatsApp");
        QTest::newRow("absent") << QVariant() << std::optional<bool>() << true << false;
        QTest::newRow("imessage") << QVariant("imessage") << std::optional<bool>() << true << false;
        QTest::newRow("other") << QVariant("WhatsApp") << std::optional<bool>(true) << true << false;
        QTest::newRow("whatsapp, caller says not installed") << QVariant("whatsapp") << std::optional(false) << true << false;
        QTest::newRow("whatsapp, caller says installed") << QVariant("whatsapp") << std::optional(true) << false << true;
        QTest::newRow("whatsapp, entry found") << QVariant("whatsapp") << std::optional<bool>() << true << true;
        QTest::newRow("whatsapp, entry gone") << QVariant("whatsapp") << std::optional<bool>() << false << false;
    }
    void savedSource()
    {
        QFETCH(QVariant, stored);
        QFETCH(std::optional<bool>, installedFlag);
        QFETCH(bool, entry);
        QFETCH(bool, whatsApp);
        QTemporaryDir folder;
        // The entry is made only for the rows that ask for it, in a folder of their own, and that
        // folder is the only one searched. An application installed on the machine can't change
        // the result. The file is written out when `file` is destroyed at the end of this block.
        if (entry) {
            QFile file(folder.filePath("whatsapp.desktop"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nName=WhatsApp\nExec=true\n");
        }
        TestDefaults defaults;
        defaults->set("messages.source", stored);
        QCOMPARE(savedSourceIsWhatsApp(*defaults, installedFlag, {folder.path()}), whatsApp);
        // Finding the application depends on the entry alone, whatever source was saved and
        // whatever the caller said.
        QCOMPARE(applicationURL(MessageSource::WhatsApp, {folder.path()}).has_value(), entry);
    }

    // The send link goes to the application the desktop registered for "whatsapp" links; with none,
    // nothing can answer.
    void sendWhatsAppThroughTheDesktopsHandler()
    {
        QTemporaryDir data;
        QTemporaryDir config;
        // The folders for data and configuration, the user's and the system's, all point into
        // temporary ones, so no handler registered on the machine can answer. The variables stay
        // changed for the rest of the process; no other test function follows this one.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_DATA_DIRS", data.filePath("none").toUtf8());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", config.filePath("none").toUtf8());

        // Two refusals with different messages: a handle without digits gives no link to send,
        // while a good number gives a link that nothing has registered to open.
        QCOMPARE(sendWhatsApp("Salut", "Maman"), std::optional(QStringLiteral("Ce correspondant n'a pas de numéro utilisable.")));
        QCOMPARE(sendWhatsApp("Salut", "+33 6 11"), std::optional(QStringLiteral("WhatsApp n'a pas répondu.")));

        const QString received = data.filePath("received");
        QDir(data.path()).mkpath("applications");
        QFile script(data.filePath("handler.sh"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and then renames the file. The test waits for the
        // file to exist and reads it at once, so it must appear under its final name only when
        // complete.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" '" + received.toUtf8() + "'\n");
        // Closing writes the script out before anyone runs it. It also matters because Linux may
        // refuse to execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile entry(data.filePath("applications/chat-links.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The MimeType line is what ties the entry to "whatsapp" links, and %u is replaced with
        // the link. The script's path is quoted, as a temporary folder's name may hold spaces.
        entry.write("[Desktop Entry]\nType=Application\nName=Links\nExec=\"" + script.fileName().toUtf8()
                    + "\" %u\nMimeType=x-scheme-handler/whatsapp;\n");
        entry.close();

        // An empty optional means that no error was found. The handler runs as a process of its
        // own, so its file appears some time after the call returns, and the next line polls for
        // it.
        QVERIFY(!sendWhatsApp("a & b", "+33 6 11"));
        QTRY_VERIFY(QFile::exists(received));
        QFile got(received);
        QVERIFY(got.open(QIODevice::ReadOnly));
        // The link must reach the handler still encoded: decoded on the way, the "&" of the text
        // would start a new parameter.
        QCOMPARE(got.readAll(), QByteArray("whatsapp://send?phone=33611&text=a%20%26%20b"));
    }
};

// This main() makes an application object without a graphical interface, so the tests need no
// display. The include after it brings in the code moc generates, which a Q_OBJECT class declared
// in a .cpp file requires.
QTEST_GUILESS_MAIN(TestMessagesReaders)
#include "tst_messagesreaders.moc"
