/*
 * Reads chat lists and threads out of WhatsApp's SQLite file, and hands outgoing texts to the
 * WhatsApp application as a link. Both readers open the file, prepare one query, bind its
 * parameters and step through the rows; an ending other than a clean one discards what was
 * collected and returns the database's failure. Rows without text get a label chosen by message
 * type. Sending does not touch the database: the link is built from the handle, then passed to an
 * opener. The last three functions choose between these readers and the iMessage ones by source.
 */
#include "modules/messages/WhatsAppReader.h"

#include "modules/messages/IMessageReader.h"
#include "platform/DesktopEntryLauncher.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace zarn::messages {

// readWhatsAppConversations reads these columns by position, so moving one means changing its
// index there too. The left joins keep a chat whose last message or media row is missing; COALESCE
// then turns the absent values into empty text or 0.
const char* const kWhatsAppConversationsQuery = "SELECT s.Z_PK, COALESCE(s.ZCONTACTJID, ''), COALESCE(s.ZPARTNERNAME, ''),\n"
                                                "       COALESCE(m.ZTEXT, ''), s.ZLASTMESSAGEDATE,\n"
                                                "       COALESCE(s.ZUNREADCOUNT, 0), s.ZSESSIONTYPE,\n"
                                                "       COALESCE(m.ZISFROMME, 0), COALESCE(m.ZMESSAGETYPE, 0),\n"
                                                "       COALESCE(i.ZTITLE, '')\n"
                                                "FROM ZWACHATSESSION s\n"
                                                "LEFT JOIN ZWAMESSAGE m ON m.Z_PK = s.ZLASTMESSAGE\n"
                                                "LEFT JOIN ZWAMEDIAITEM i ON i.Z_PK = m.ZMEDIAITEM\n"
                                                "WHERE s.ZSESSIONTYPE IN (?, ?, ?)\n"
                                                "  AND COALESCE(s.ZHIDDEN, 0) = 0\n"
                                                "  AND COALESCE(s.ZREMOVED, 0) = 0\n"
                                                "  AND s.ZLASTMESSAGEDATE IS NOT NULL\n"
                                                "ORDER BY s.ZLASTMESSAGEDATE DESC\n"
                                                "LIMIT ?";

// Sorting newest first lets LIMIT keep the latest messages; readWhatsAppThread turns them round
// afterwards. The sender is the first value present of the group member's contact name, its JID
// and the message's push name, so a message with no group member falls through to the push name.
const char* const kWhatsAppThreadQuery = "SELECT m.Z_PK, COALESCE(m.ZTEXT, ''), m.ZMESSAGEDATE, COALESCE(m.ZISFROMME, 0),\n"
                                         "       COALESCE(g.ZCONTACTNAME, g.ZMEMBERJID, m.ZPUSHNAME, ''),\n"
                                         "       COALESCE(m.ZMESSAGETYPE, 0), COALESCE(i.ZTITLE, '')\n"
                                         "FROM ZWAMESSAGE m\n"
                                         "LEFT JOIN ZWAGROUPMEMBER g ON g.Z_PK = m.ZGROUPMEMBER\n"
                                         "LEFT JOIN ZWAMEDIAITEM i ON i.Z_PK = m.ZMEDIAITEM\n"
                                         "WHERE m.ZCHATSESSION = ?\n"
                                         "  AND m.ZMESSAGEDATE IS NOT NULL\n"
                                         "ORDER BY m.ZMESSAGEDATE DESC\n"
                                         "LIMIT ?";

// Naming the session table makes the statement fail to prepare in a database that lacks it, and
// LIMIT 1 stops at the first row.
const char* const kWhatsAppProbe = "SELECT 1 FROM ZWACHATSESSION LIMIT 1";


MessagesAvailability probeWhatsAppDatabase(const QString& databasePath)
{
    return probeDatabase(databasePath, kWhatsAppProbe);
}

ConversationsRead readWhatsAppConversations(int limit, const QString& databasePath)
{
    QList<Conversation> conversations;
    auto opened = openForReading(databasePath);
    if (!opened)
        return std::unexpected(opened.error());
    // Declared before the statement because locals are destroyed in reverse order: the statement
    // must be finalized while its connection is still open.
    const SqliteConnection db = std::move(*opened);
    const SqliteStatement statement = prepareStatement(db.get(), kWhatsAppConversationsQuery);
    if (!statement)
        return readFailure(db.get());
    // Borrowed from `statement`, which keeps ownership. SQLite numbers bound parameters from 1 but
    // result columns from 0.
    sqlite3_stmt* row = statement.get();
    // One-to-one chats and the two kinds of group.
    sqlite3_bind_int(row, 1, 0);
    sqlite3_bind_int(row, 2, 1);
    sqlite3_bind_int(row, 3, 4);
    // SQLite takes a negative LIMIT as no limit at all, and 0 as no rows.
    sqlite3_bind_int(row, 4, limit);
    // Kept outside the loop so that its last value can tell the end of the rows from an error.
    int stepped = SQLITE_DONE;
    while ((stepped = sqlite3_step(row)) == SQLITE_ROW) {
        Conversation c;
        c.id = sqlite3_column_int64(row, 0);
        c.guid = columnText(row, 1);
        const QString partner = columnText(row, 2);
        c.handle = whatsAppHandle(c.guid, partner);
        const qint64 type = sqlite3_column_int64(row, 6);
        // Only the group types 1 and 4 carry a group name; a one-to-one chat (type 0) leaves it
        // empty and is known by its handle.
        c.groupName = type == 1 || type == 4 ? partner : QString();
        c.date = sqlite3_column_double(row, 4);
        c.unread = std::max(0, sqlite3_column_int(row, 5));
        c.isFromMe = sqlite3_column_int64(row, 7) == 1;
        const int messageType = sqlite3_column_int(row, 8);
        // Decided by type alone, so a photo (type 1) with a caption counts too. A chat whose last
        // message row is missing reads as type 0 and has none.
        c.hasAttachment = messageType != 0;
        // A text of blanks alone is a text: its preview is empty, not a label.
        const QString text = columnText(row, 3);
        c.preview = !text.isEmpty() ? previewText(text, {}, false)
                                    : previewText(whatsAppLabel(messageType, columnText(row, 9)), {}, false);
        conversations << c;
    }
    // An error halfway drops the rows already read, so a shortened list is not taken for the
    // complete one.
    if (stepped != SQLITE_DONE)
        return readFailure(db.get());
    return conversations;
}

// Differs from the chat list in testing the text after cleaning, so one that cleans down to
// nothing falls back to its label. A row with neither is skipped but has already counted towards
// `limit`: with a limit of 50 and 3 such rows, 47 messages come back.
ThreadRead readWhatsAppThread(qint64 chatId, int limit, const QString& databasePath)
{
    QList<StoredMessage> thread;
    auto opened = openForReading(databasePath);
    if (!opened)
        return std::unexpected(opened.error());
    const SqliteConnection db = std::move(*opened);
    const SqliteStatement statement = prepareStatement(db.get(), kWhatsAppThreadQuery);
    if (!statement)
        return readFailure(db.get());
    sqlite3_stmt* row = statement.get();
    sqlite3_bind_int64(row, 1, chatId);
    sqlite3_bind_int(row, 2, limit);
    int stepped = SQLITE_DONE;
    while ((stepped = sqlite3_step(row)) == SQLITE_ROW) {
        QString text = cleaned(columnText(row, 1));
        if (text.isEmpty())
            text = whatsAppLabel(sqlite3_column_int(row, 5), columnText(row, 6));
        if (text.isEmpty())
            continue;
        // Filled by position, so the order must follow the fields of StoredMessage.
        thread << StoredMessage{sqlite3_column_int64(row, 0), text, sqlite3_column_double(row, 2),
                                sqlite3_column_int64(row, 3) == 1, columnText(row, 4), {}};
    }
    if (stepped != SQLITE_DONE)
        return readFailure(db.get());
    std::reverse(thread.begin(), thread.end());
    return thread;
}

// Only type 0 yields an empty label, which is what makes readWhatsAppThread drop a row; unlisted
// types fall to the generic attachment label and stay visible. The literals are also translation
// keys, so editing one detaches it from its translations.
QString whatsAppLabel(int messageType, const QString& mediaTitle)
{
    switch (messageType) {
    case 0:
        return {};
    case 1:
        return QCoreApplication::translate("Messages", "📷 Photo");
    case 2:
        return QCoreApplication::translate("Messages", "🎤 Audio");
    case 3:
        return QCoreApplication::translate("Messages", "🎬 Vidéo");
    case 5:
        return QCoreApplication::translate("Messages", "📍 Position");
    case 8:
        if (!mediaTitle.isEmpty())
            return QStringLiteral("📎 ") + mediaTitle;
        return QCoreApplication::translate("Messages", "📎 Pièce jointe");
    case 11:
    case 15:
        return QCoreApplication::translate("Messages", "🙂 Autocollant");
    case 14:
        // U+21A9 with U+FE0E: the arrow as text, not as an emoji.
        return QCoreApplication::translate("Messages", "\u21A9\uFE0E Message supprimé");
    default:
        return QCoreApplication::translate("Messages", "📎 Pièce jointe");
    }
}

QString whatsAppHandle(const QString& jid, const QString& partnerName)
{
    const qsizetype at = jid.indexOf(u'@');
    if (at < 0)
        return jid.isEmpty() ? partnerName : jid;
    if (jid.mid(at + 1).startsWith(QLatin1String("lid")) && !partnerName.isEmpty())
        return partnerName;
    return jid.left(at);
}

QString whatsAppSenderHandle(const QString& sender)
{
    // Only this exact ending is cut, so a JID of another domain keeps its "@" part.
    static const QLatin1String kMemberDomain("@s.whatsapp.net");
    if (sender.endsWith(kMemberDomain, Qt::CaseInsensitive))
        return sender.chopped(kMemberDomain.size());
    return sender;
}

std::optional<QUrl> whatsAppSendURL(const QString& text, const QString& handle)
{
    const QString digits = text::numericCharacters(handle);
    if (digits.isEmpty())
        return std::nullopt;
    // Every value is percent-encoded whole, so "&", "#" or "+" in the text stay in the text.
    QByteArray link = "whatsapp://send?phone=" + QUrl::toPercentEncoding(digits);
    if (!text.isEmpty())
        link += "&text=" + QUrl::toPercentEncoding(text);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool openWithSchemeHandler(const QUrl& link)
{
    // Asked first: opening through the desktop would report success as soon as its opener started,
    // whether or not anything handles the link.
    const std::optional<QString> handler = desktopEntries::handlerFor(QStringLiteral("x-scheme-handler/") + link.scheme());
    if (!handler)
        return false;
    // The encoded form is passed on so that a "%26" in the text does not turn back into a
    // separator.
    return desktopEntries::launchWith(*handler, {QString::fromUtf8(link.toEncoded())});
}

// The result is inverted: a value is the error to show, none is success. Success means the opener
// reported a start, not that a message was sent. An empty `open` is tested first, since calling an
// empty std::function throws.
std::optional<QString> sendWhatsApp(const QString& text, const QString& handle, const LinkOpener& open)
{
    const std::optional<QUrl> link = whatsAppSendURL(text, handle);
    if (!link)
        return QCoreApplication::translate("Messages", "Ce correspondant n'a pas de numéro utilisable.");
    if (open && open(*link))
        return std::nullopt;
    return QCoreApplication::translate("Messages", "WhatsApp n'a pas répondu.");
}

void openWhatsApp()
{
    if (const auto url = applicationURL(MessageSource::WhatsApp))
        desktopEntries::launch(url->toLocalFile());
}

MessagesAvailability probeSource(MessageSource source, const QString& home)
{
    if (source == MessageSource::WhatsApp)
        return probeWhatsAppDatabase(databasePath(source, home));
    return probeIMessageDatabase(home);
}

ConversationsRead loadConversations(int limit, MessageSource source, const QString& home)
{
    const QString path = databasePath(source, home);
    if (source == MessageSource::WhatsApp)
        return readWhatsAppConversations(limit, path);
    return readIMessageConversations(limit, path, home);
}

// The id is a row key in one source's database, so it must come from a conversation loaded with
// the same `source` and `home`.
ThreadRead loadThread(qint64 conversationId, int limit, MessageSource source, const QString& home)
{
    const QString path = databasePath(source, home);
    if (source == MessageSource::WhatsApp)
        return readWhatsAppThread(conversationId, limit, path);
    return readIMessageThread(conversationId, limit, path, home);
}

} // namespace zarn::messages
