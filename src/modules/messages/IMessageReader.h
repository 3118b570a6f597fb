#pragma once

#include "modules/messages/MessageModel.h"

#include <QDir>
#include <QHash>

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
// opened or doesn't fit the statements gives an empty answer. `home` expands the "~" of attachment
// names. Blocking; any thread.

// The `limit` most recent conversations, newest first.
QList<Conversation> readIMessageConversations(int limit, const QString& databasePath,
                                              const QString& home = QDir::homePath());
// The newest `limit` messages of one chat, oldest first, with their attachments.
QList<StoredMessage> readIMessageThread(qint64 chatId, int limit, const QString& databasePath,
                                        const QString& home = QDir::homePath());
// The attachments of the given messages, each list in attachment order; empty when the statement
// fails. Uses the caller's connection.
QHash<qint64, QList<MessageAttachment>> readIMessageAttachments(sqlite3* db, const QList<qint64>& messageIds,
                                                                const QString& home = QDir::homePath());
// A row's text: the text column, else the attributed body's text, else empty (not yet cleaned).
QString messageText(sqlite3_stmt* statement, int textColumn, int blobColumn);

// A text column as UTF-8; NULL is the empty text.
QString columnText(sqlite3_stmt* statement, int column);

} // namespace zarn::messages
