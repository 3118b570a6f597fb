#pragma once

#include "modules/messages/MessageModel.h"

#include <QDir>
#include <QHash>

#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace zarn::messages {

// The statements read Messages' own "chat.db", whose schema belongs to Messages: they are kept
// exactly as they are, and nothing is ever written.
extern const char* const kIMessageConversationsQuery;
extern const char* const kIMessageThreadQuery;
// The attachments query is this prefix, the message ids joined by commas, and the suffix.
extern const char* const kIMessageAttachmentsPrefix;
extern const char* const kIMessageAttachmentsSuffix;

// Every reader opens the database read-only, answers, and closes it; a database that can't be
// opened, is held by its writer past the wait, or doesn't fit the statements gives the reason
// instead of rows, never a list cut short. `home` expands the "~" of attachment names. Blocking;
// any thread.

// The `limit` most recent conversations, newest first.
ConversationsRead readIMessageConversations(int limit, const QString& databasePath,
                                            const QString& home = QDir::homePath());
// The newest `limit` messages of one chat, oldest first, with their attachments.
ThreadRead readIMessageThread(qint64 chatId, int limit, const QString& databasePath,
                              const QString& home = QDir::homePath());
// The attachments of the given messages, each list in attachment order; empty when the statement
// fails. Uses the caller's connection.
QHash<qint64, QList<MessageAttachment>> readIMessageAttachments(sqlite3* db, const QList<qint64>& messageIds,
                                                                const QString& home = QDir::homePath());
// A row's text: the text column, else the attributed body's text, else empty (not yet cleaned).
QString messageText(sqlite3_stmt* statement, int textColumn, int blobColumn);

// A text column as UTF-8; NULL is the empty text.
QString columnText(sqlite3_stmt* statement, int column);

// The database at `path` opened for reading, or why it can't be: NoDatabase when there is no file,
// else what SQLite said.
std::expected<SqliteConnection, MessagesAvailability> openForReading(const QString& path);
// Why the last call on `db` failed.
std::unexpected<MessagesAvailability> readFailure(sqlite3* db);

// The recent conversations of one "chat.db", read again only where it changed. The first read (and
// any read after the file was replaced or lost messages) runs the conversations statement; later
// reads take the messages past the last one seen, and the listed and newly written chats are read
// again one by one, with the unread counts. The answer is the statement's. One per database; reads
// are serialised.
// Unread counts: where the message table has an index led by its read status, they are counted
// again at each read (the index keeps that cheap and exact). Without one, counting would go over
// the whole table: the messages that were unread are kept instead, and each read asks only those
// again, by their key, with the messages past the last one seen. A message marked unread again
// after it was read is then seen at the next whole read only.
class IMessageConversations {
public:
    ConversationsRead read(int limit, const QString& databasePath, const QString& home = QDir::homePath());
    // Whether the last read took the statement (true) or the changes (false).
    bool lastReadWasWhole() const { return m_lastWhole; }

private:
    ConversationsRead readWhole(sqlite3* db, int limit, const QString& home);
    std::optional<ConversationsRead> readChanges(sqlite3* db, int limit, const QString& home, qint64 lastRowid);
    // The unread counts by chat, from the index or from the kept messages; nothing when a statement
    // failed. `unread` is what the kept messages become.
    std::optional<QHash<qint64, int>> unreadCounts(sqlite3* db, QMultiHash<qint64, qint64>& unread) const;

    std::mutex m_mutex;
    QString m_path;
    quint64 m_inode = 0;
    int m_limit = 0;
    // The highest message ROWID read; -1 before the first read.
    qint64 m_lastRowid = -1;
    QList<Conversation> m_list;
    // The listed chats' latest join date (nanoseconds), as the statement orders them.
    QHash<qint64, qint64> m_lastDates;
    bool m_lastWhole = true;
    // Whether the message table has an index led by its read status.
    bool m_countByIndex = false;
    // Without that index: the unread messages not from me at the last read, each with its chat.
    QMultiHash<qint64, qint64> m_unread;
};

} // namespace zarn::messages
