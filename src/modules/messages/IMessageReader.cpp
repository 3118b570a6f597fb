#include "modules/messages/IMessageReader.h"

#include "services/MessagesDatabaseProbe.h"

#include <sqlite3.h>

namespace zarn::messages {

const char* const kIMessageConversationsQuery = "WITH latest AS (\n"
                                                "    SELECT c.ROWID AS chat_id,\n"
                                                "           (SELECT MAX(j.message_date) FROM chat_message_join j\n"
                                                "             WHERE j.chat_id = c.ROWID) AS last_date\n"
                                                "    FROM chat c\n"
                                                "    ORDER BY last_date DESC\n"
                                                "    LIMIT ?\n"
                                                "),\n"
                                                "unread AS (\n"
                                                "    SELECT j2.chat_id AS chat_id, COUNT(*) AS unread_count\n"
                                                "    FROM message m2\n"
                                                "    JOIN chat_message_join j2 ON j2.message_id = m2.ROWID\n"
                                                "    WHERE m2.is_read = 0 AND m2.is_from_me = 0\n"
                                                "    GROUP BY j2.chat_id\n"
                                                ")\n"
                                                "SELECT c.ROWID, c.guid, c.chat_identifier, COALESCE(c.display_name, ''),\n"
                                                "       COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,\n"
                                                "       COALESCE(m.cache_has_attachments, 0),\n"
                                                "       COALESCE(u.unread_count, 0),\n"
                                                "       COALESCE((SELECT a.filename FROM message_attachment_join maj\n"
                                                "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                                "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),\n"
                                                "       COALESCE((SELECT a.mime_type FROM message_attachment_join maj\n"
                                                "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                                "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),\n"
                                                "       COALESCE((SELECT a.transfer_name FROM message_attachment_join maj\n"
                                                "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                                "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), '')\n"
                                                "FROM latest l\n"
                                                "JOIN chat c ON c.ROWID = l.chat_id\n"
                                                "JOIN chat_message_join j ON j.chat_id = l.chat_id AND j.message_date = l.last_date\n"
                                                "JOIN message m ON m.ROWID = j.message_id\n"
                                                "LEFT JOIN unread u ON u.chat_id = l.chat_id\n"
                                                "GROUP BY c.ROWID\n"
                                                "ORDER BY l.last_date DESC";

const char* const kIMessageThreadQuery = "SELECT m.ROWID, COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,\n"
                                         "       COALESCE(h.id, ''), COALESCE(m.cache_has_attachments, 0)\n"
                                         "FROM chat_message_join j\n"
                                         "JOIN message m ON m.ROWID = j.message_id\n"
                                         "LEFT JOIN handle h ON h.ROWID = m.handle_id\n"
                                         "WHERE j.chat_id = ?\n"
                                         "ORDER BY j.message_date DESC, j.message_id DESC\n"
                                         "LIMIT ?";

const char* const kIMessageAttachmentsPrefix = "SELECT maj.message_id, COALESCE(a.filename, ''),\n"
                                               "       COALESCE(a.mime_type, ''), COALESCE(a.transfer_name, '')\n"
                                               "FROM message_attachment_join maj\n"
                                               "JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                               "WHERE maj.message_id IN (";
const char* const kIMessageAttachmentsSuffix = ")\nORDER BY a.ROWID";

namespace {

// Nanoseconds since the reference date, as seconds.
double nanosecondsDate(sqlite3_stmt* statement, int column)
{
    return double(sqlite3_column_int64(statement, column)) / 1'000'000'000.0;
}

QByteArrayView columnBlob(sqlite3_stmt* statement, int column)
{
    const void* bytes = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (!bytes || size <= 0)
        return {};
    return QByteArrayView(static_cast<const char*>(bytes), size);
}

} // namespace

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

QString messageText(sqlite3_stmt* statement, int textColumn, int blobColumn)
{
    QString text = columnText(statement, textColumn);
    if (!text.isEmpty())
        return text;
    const QByteArrayView blob = columnBlob(statement, blobColumn);
    if (blob.isEmpty())
        return {};
    return attributedBodyText(blob).value_or(QString());
}

QList<Conversation> readIMessageConversations(int limit, const QString& databasePath, const QString& home)
{
    QList<Conversation> conversations;
    const SqliteConnection db = openReadOnly(databasePath);
    if (!db)
        return conversations;
    const SqliteStatement statement = prepareStatement(db.get(), kIMessageConversationsQuery);
    if (!statement)
        return conversations;
    sqlite3_stmt* row = statement.get();
    sqlite3_bind_int(row, 1, limit);
    while (sqlite3_step(row) == SQLITE_ROW) {
        Conversation c;
        c.id = sqlite3_column_int64(row, 0);
        c.guid = columnText(row, 1);
        c.handle = columnText(row, 2);
        c.groupName = columnText(row, 3);
        const QString text = messageText(row, 4, 5);
        c.date = nanosecondsDate(row, 6);
        c.isFromMe = sqlite3_column_int64(row, 7) == 1;
        c.hasAttachment = sqlite3_column_int64(row, 8) == 1;
        c.unread = sqlite3_column_int(row, 9);
        const QString filename = columnText(row, 10);
        const QString mimeType = columnText(row, 11);
        const QString transferName = columnText(row, 12);
        QList<MessageAttachment> attachments;
        if (!filename.isEmpty() || !mimeType.isEmpty() || !transferName.isEmpty())
            attachments << MessageAttachment{attachmentURL(filename, home), mimeType, transferName};
        c.preview = previewText(text, attachments, c.hasAttachment);
        conversations << c;
    }
    return conversations;
}

QHash<qint64, QList<MessageAttachment>> readIMessageAttachments(sqlite3* db, const QList<qint64>& messageIds,
                                                                const QString& home)
{
    QHash<qint64, QList<MessageAttachment>> attachments;
    QByteArray sql(kIMessageAttachmentsPrefix);
    for (qsizetype i = 0; i < messageIds.size(); ++i) {
        if (i > 0)
            sql += ',';
        sql += QByteArray::number(messageIds[i]);
    }
    sql += kIMessageAttachmentsSuffix;
    const SqliteStatement statement = prepareStatement(db, sql.constData());
    if (!statement)
        return attachments;
    sqlite3_stmt* row = statement.get();
    while (sqlite3_step(row) == SQLITE_ROW) {
        attachments[sqlite3_column_int64(row, 0)]
            << MessageAttachment{attachmentURL(columnText(row, 1), home), columnText(row, 2), columnText(row, 3)};
    }
    return attachments;
}

QList<StoredMessage> readIMessageThread(qint64 chatId, int limit, const QString& databasePath, const QString& home)
{
    QList<StoredMessage> thread;
    const SqliteConnection db = openReadOnly(databasePath);
    if (!db)
        return thread;
    const SqliteStatement statement = prepareStatement(db.get(), kIMessageThreadQuery);
    if (!statement)
        return thread;
    sqlite3_stmt* row = statement.get();
    sqlite3_bind_int64(row, 1, chatId);
    sqlite3_bind_int(row, 2, limit);
    QList<qint64> flagged;
    while (sqlite3_step(row) == SQLITE_ROW) {
        const QString text = cleaned(messageText(row, 1, 2));
        const bool hasAttachments = sqlite3_column_int64(row, 6) == 1;
        if (text.isEmpty() && !hasAttachments)
            continue;
        const qint64 id = sqlite3_column_int64(row, 0);
        if (hasAttachments)
            flagged << id;
        thread << StoredMessage{id, text, nanosecondsDate(row, 3), sqlite3_column_int64(row, 4) == 1,
                                columnText(row, 5), {}};
    }
    if (!flagged.isEmpty()) {
        const auto attachments = readIMessageAttachments(db.get(), flagged, home);
        for (StoredMessage& message : thread) {
            if (const auto found = attachments.constFind(message.id); found != attachments.constEnd())
                message.attachments = *found;
        }
    }
    std::reverse(thread.begin(), thread.end());
    return thread;
}

} // namespace zarn::messages
