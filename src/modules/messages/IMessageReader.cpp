/*
 * Reads conversations, threads and attachments from the chat database through SQLite, on a
 * connection opened for the call. IMessageConversations::read() picks one of two paths inside one
 * transaction: readWhole() runs the full conversations statement and records the list, the dates
 * and the unread messages behind it, and readChanges() builds on that record to ask about the
 * listed chats and those with new messages. When the record no longer holds, readChanges() gives
 * nothing and the whole read follows. read() holds m_mutex throughout, since both paths use and
 * replace the record. readIMessageThread() keeps no state between calls.
 */
#include "modules/messages/IMessageReader.h"

#include "services/MessagesDatabaseProbe.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include <sqlite3.h>
#include <sys/stat.h>

namespace zarn::messages {

// `latest` picks the newest chats by the join table's date, and the outer join then finds the
// message with that date. Two messages with the same date would give two rows, which GROUP BY
// folds into one. A chat without messages has a NULL date, which equals nothing, so it drops out.
// The three attachment subqueries share one order, so they describe the same attachment.
// conversationOfRow() reads the columns by position.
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

// Newest first, so that LIMIT keeps the latest messages; message_id settles equal dates. The LEFT
// JOIN keeps messages without a handle row, with an empty sender.
const char* const kIMessageThreadQuery = "SELECT m.ROWID, COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,\n"
                                         "       COALESCE(h.id, ''), COALESCE(m.cache_has_attachments, 0)\n"
                                         "FROM chat_message_join j\n"
                                         "JOIN message m ON m.ROWID = j.message_id\n"
                                         "LEFT JOIN handle h ON h.ROWID = m.handle_id\n"
                                         "WHERE j.chat_id = ?\n"
                                         "ORDER BY j.message_date DESC, j.message_id DESC\n"
                                         "LIMIT ?";

// The message ids go between this and the suffix, since their number differs from call to call.
// Ordering by the attachment's ROWID keeps a message's attachments in a steady order.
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
    // 1,500,000,000 gives 1.5. A double can't hold every present-day nanosecond count exactly,
    // which is why readChanges() compares the raw integers instead.
    return double(sqlite3_column_int64(statement, column)) / 1'000'000'000.0;
}

// The view points into memory owned by the statement, so it must be used before the next step,
// reset or finalize. SQLite gives a null pointer for NULL and for an empty blob alike.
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
    // The text is fetched before its byte count, because fetching may convert the value to UTF-8
    // and the count has to describe the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// The plain text column wins; the blob is decoded just when that column is NULL or empty. A blob
// that yields no text gives an empty string, so callers can't tell it from a message without text.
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

// Takes the connection's latest error code, so it must run before another SQLite call on that
// connection replaces it. In read() the returned value is built before the transaction's
// destructor runs its COMMIT.
std::unexpected<MessagesAvailability> readFailure(sqlite3* db)
{
    return std::unexpected(availabilityOfFailure(sqlite3_extended_errcode(db)));
}

std::expected<SqliteConnection, MessagesAvailability> openForReading(const QString& path)
{
    // Checked apart from the open, so that a missing file is reported as NoDatabase and not as a
    // failure to open.
    if (!QFileInfo::exists(path))
        return std::unexpected(MessagesAvailability::NoDatabase);
    // Gives the code a defined value before its address is handed out.
    int failure = SQLITE_CANTOPEN;
    SqliteConnection db = openReadOnly(path, &failure);
    if (!db)
        return std::unexpected(availabilityOfFailure(failure));
    return db;
}

namespace {

// One row of the conversations statement (or of the one-chat statement, whose columns are the
// same) as a conversation; its unread count is column 9.
Conversation conversationOfRow(sqlite3_stmt* row, const QString& home)
{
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
    // The statements turn a missing attachment into three empty strings, so one filled column is
    // enough to show that a row was there. The message's own flag goes to previewText()
    // separately, as it can be set without such a row.
    if (!filename.isEmpty() || !mimeType.isEmpty() || !transferName.isEmpty())
        attachments << MessageAttachment{attachmentURL(filename, home), mimeType, transferName};
    c.preview = previewText(text, attachments, c.hasAttachment);
    return c;
}

ConversationsRead runConversationsStatement(sqlite3* db, int limit, const QString& home)
{
    const SqliteStatement statement = prepareStatement(db, kIMessageConversationsQuery);
    if (!statement)
        return readFailure(db);
    sqlite3_stmt* row = statement.get();
    sqlite3_bind_int(row, 1, limit);
    QList<Conversation> conversations;
    int stepped = SQLITE_DONE;
    while ((stepped = sqlite3_step(row)) == SQLITE_ROW)
        conversations << conversationOfRow(row, home);
    // A read that stopped early (a page that can't be read, a writer that held on) is no list.
    if (stepped != SQLITE_DONE)
        return readFailure(db);
    return conversations;
}

// The latest message of one chat, with the columns of the conversations statement (the unread
// count left 0) and the join's date last.
const char* const kOneChatQuery = "SELECT c.ROWID, c.guid, c.chat_identifier, COALESCE(c.display_name, ''),\n"
                                  "       COALESCE(m.text, ''), m.attributedBody, m.date, m.is_from_me,\n"
                                  "       COALESCE(m.cache_has_attachments, 0),\n"
                                  "       0,\n"
                                  "       COALESCE((SELECT a.filename FROM message_attachment_join maj\n"
                                  "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                  "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),\n"
                                  "       COALESCE((SELECT a.mime_type FROM message_attachment_join maj\n"
                                  "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                  "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),\n"
                                  "       COALESCE((SELECT a.transfer_name FROM message_attachment_join maj\n"
                                  "          JOIN attachment a ON a.ROWID = maj.attachment_id\n"
                                  "         WHERE maj.message_id = m.ROWID ORDER BY a.ROWID LIMIT 1), ''),\n"
                                  "       j.message_date\n"
                                  "FROM chat c\n"
                                  "JOIN chat_message_join j ON j.chat_id = c.ROWID\n"
                                  "JOIN message m ON m.ROWID = j.message_id\n"
                                  "WHERE c.ROWID = ?\n"
                                  "ORDER BY j.message_date DESC\n"
                                  "LIMIT 1";
// The unread counts of every chat, as the conversations statement counts them.
const char* const kUnreadQuery = "SELECT j2.chat_id AS chat_id, COUNT(*) AS unread_count\n"
                                 "FROM message m2\n"
                                 "JOIN chat_message_join j2 ON j2.message_id = m2.ROWID\n"
                                 "WHERE m2.is_read = 0 AND m2.is_from_me = 0\n"
                                 "GROUP BY j2.chat_id";
// Whether the message table has an index whose first column is the read status (Messages keeps
// one; a copy of the database may not).
const char* const kReadStatusIndexQuery = "SELECT COUNT(*) FROM pragma_index_list('message') l\n"
                                          "JOIN pragma_index_info(l.name) i\n"
                                          "WHERE l.partial = 0 AND i.seqno = 0 AND i.name = 'is_read'";
// The unread messages not from me past a message, with their chats, as the unread counts count them.
const char* const kUnreadPastQuery = "SELECT m.ROWID, j.chat_id FROM message m\n"
                                     "JOIN chat_message_join j ON j.message_id = m.ROWID\n"
                                     "WHERE m.ROWID > ? AND m.is_read = 0 AND m.is_from_me = 0";
// Which of the given messages are still there and unread: the ids, joined by commas, and ")".
const char* const kStillUnreadPrefix = "SELECT ROWID FROM message\n"
                                       "WHERE is_read = 0 AND is_from_me = 0 AND ROWID IN (";
// Bounds the length of one statement: 1200 kept messages are asked for in three, of 500, 500 and
// 200 ids.
constexpr qsizetype kStillUnreadBatch = 500;
// An empty table gives 0 instead of NULL, which keeps it apart from the -1 that marks a missing
// record in m_lastRowid.
const char* const kLastRowidQuery = "SELECT COALESCE(MAX(ROWID), 0) FROM message";
// From the message table's own key, so that only the new messages are visited.
const char* const kChatsPastQuery = "SELECT j.chat_id FROM message m\n"
                                    "JOIN chat_message_join j ON j.message_id = m.ROWID\n"
                                    "WHERE m.ROWID > ?";
// An aggregate without GROUP BY returns one row in any case; for a chat without messages its NULL
// reads as 0.
const char* const kLastDateQuery = "SELECT MAX(message_date) FROM chat_message_join WHERE chat_id = ?";

// Runs a statement whose rows are two integers; false when it fails.
bool integerRows(sqlite3* db, const char* sql, std::optional<qint64> bound,
                 const std::function<void(qint64, qint64)>& each)
{
    // Rows reach `each` as they are stepped, so some may have been handed over before a failure
    // shows. Callers therefore collect into locals and let go of them when this returns false.
    const SqliteStatement statement = prepareStatement(db, sql);
    if (!statement)
        return false;
    sqlite3_stmt* row = statement.get();
    if (bound)
        sqlite3_bind_int64(row, 1, *bound);
    int stepped = SQLITE_DONE;
    // A statement with a single column passes 0 as the second integer.
    while ((stepped = sqlite3_step(row)) == SQLITE_ROW)
        each(sqlite3_column_int64(row, 0), sqlite3_column_count(row) > 1 ? sqlite3_column_int64(row, 1) : 0);
    return stepped == SQLITE_DONE;
}

// Tells apart two files that held the same path one after the other. 0 stands for a file that
// couldn't be looked at.
quint64 inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// Holds one read transaction over the reads of a pass, so they see one state of the database.
class ReadTransaction {
public:
    // A plain BEGIN takes no snapshot yet; the first read after it does. If it fails, the reads
    // still run, each seeing the state of its own moment, and there is nothing to commit.
    explicit ReadTransaction(sqlite3* db) : m_db(db) { m_open = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK; }
    ~ReadTransaction()
    {
        if (m_open)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    bool m_open = false;
};

} // namespace

// Reads the list once without keeping a record. A single statement already sees one state of the
// database, so no transaction is needed.
ConversationsRead readIMessageConversations(int limit, const QString& databasePath, const QString& home)
{
    auto db = openForReading(databasePath);
    if (!db)
        return std::unexpected(db.error());
    return runConversationsStatement(db->get(), limit, home);
}

ConversationsRead IMessageConversations::read(int limit, const QString& databasePath, const QString& home)
{
    const std::lock_guard lock(m_mutex);
    auto db = openForReading(databasePath);
    if (!db)
        return std::unexpected(db.error());
    const quint64 inode = inodeOf(databasePath);
    // Opened before the last ROWID is read, so that the ROWID and the list belong to one state. A
    // message committed later lies past the recorded ROWID and is found by the next pass. Declared
    // after `db`, it also ends before the connection closes.
    const ReadTransaction transaction(db->get());
    qint64 lastRowid = -1;
    if (!integerRows(db->get(), kLastRowidQuery, std::nullopt, [&](qint64 id, qint64) { lastRowid = id; }))
        return readFailure(db->get());
    bool countByIndex = false;
    if (!integerRows(db->get(), kReadStatusIndexQuery, std::nullopt, [&](qint64 count, qint64) { countByIndex = count > 0; }))
        return readFailure(db->get());
    // The same file, the same request, and no message gone since: only what changed is read.
    if (databasePath == m_path && inode == m_inode && limit == m_limit && m_lastRowid >= 0 && lastRowid >= m_lastRowid
        && countByIndex == m_countByIndex) {
        // An empty optional means the record can't be built on, and the whole read below takes
        // over. A filled one is final, even when it holds an error; the record then stays as it
        // was for the next pass.
        if (std::optional<ConversationsRead> changed = readChanges(db->get(), limit, home, lastRowid)) {
            m_lastWhole = false;
            return *changed;
        }
    }
    m_lastWhole = true;
    // Voids the record before the whole read. If that read fails, the next pass finds -1 and reads
    // everything again, instead of building on an old list beside a new m_countByIndex.
    m_lastRowid = -1;
    // Set before readWhole(), which looks at it to decide whether to gather the unread messages.
    m_countByIndex = countByIndex;
    ConversationsRead whole = readWhole(db->get(), limit, home);
    if (whole) {
        m_path = databasePath;
        m_inode = inode;
        m_limit = limit;
        m_lastRowid = lastRowid;
    }
    return whole;
}

ConversationsRead IMessageConversations::readWhole(sqlite3* db, int limit, const QString& home)
{
    ConversationsRead read = runConversationsStatement(db, limit, home);
    if (!read)
        return read;
    QHash<qint64, qint64> lastDates;
    for (const Conversation& conversation : *read) {
        // Keeps the raw join dates of the listed chats, against which readChanges() checks that no
        // date has gone back. The conversation's own date won't do: it comes from the message
        // table and is already a rounded double.
        if (!integerRows(db, kLastDateQuery, conversation.id, [&](qint64 date, qint64) { lastDates[conversation.id] = date; }))
            return readFailure(db);
    }
    QMultiHash<qint64, qint64> unread;
    // Without the index, finding unread messages means going through the message table, so it is
    // done here once and later passes ask by key. The bound of -1 lets ROWIDs from 0 up through.
    if (!m_countByIndex
        && !integerRows(db, kUnreadPastQuery, qint64(-1), [&](qint64 message, qint64 chat) { unread.insert(message, chat); }))
        return readFailure(db);
    // Replaced together once every read has succeeded, so a failure above leaves no mixture of old
    // and new.
    m_list = *read;
    m_lastDates = std::move(lastDates);
    m_unread = std::move(unread);
    return read;
}

// Counts unread messages per chat, by the index where there is one, else from the messages
// remembered. Say 10 and 11 were unread in chat 1 and 12 in chat 2. If 11 has been read since and
// 13 has arrived in chat 2, then 10, 12 and 13 remain, and the counts are 1 and 2. `unread`
// receives the new set without touching m_unread, which is still being read; with the index it is
// left as passed.
std::optional<QHash<qint64, int>> IMessageConversations::unreadCounts(sqlite3* db, QMultiHash<qint64, qint64>& unread) const
{
    QHash<qint64, int> counts;
    if (m_countByIndex) {
        if (!integerRows(db, kUnreadQuery, std::nullopt, [&](qint64 chat, qint64 count) { counts[chat] = int(count); }))
            return std::nullopt;
        return counts;
    }
    // The messages that were unread, asked again by their key: those read or deleted since drop out.
    unread.clear();
    // A message that belongs to several chats has several entries here but needs asking about
    // once.
    const QList<qint64> kept = m_unread.uniqueKeys();
    for (qsizetype from = 0; from < kept.size(); from += kStillUnreadBatch) {
        QByteArray sql(kStillUnreadPrefix);
        const qsizetype to = std::min(kept.size(), from + kStillUnreadBatch);
        for (qsizetype i = from; i < to; ++i) {
            if (i > from)
                sql += ',';
            sql += QByteArray::number(kept[i]);
        }
        sql += ')';
        const bool ran = integerRows(db, sql.constData(), std::nullopt, [&](qint64 message, qint64) {
            // Brings back each chat the message was recorded under, so it goes on counting in all
            // of them.
            for (const qint64 chat : m_unread.values(message))
                unread.insert(message, chat);
        });
        if (!ran)
            return std::nullopt;
    }
    // m_lastRowid is still the previous pass's value. The remembered messages lie at or below it
    // and these lie above, so none is counted twice.
    if (!integerRows(db, kUnreadPastQuery, m_lastRowid, [&](qint64 message, qint64 chat) { unread.insert(message, chat); }))
        return std::nullopt;
    for (auto entry = unread.cbegin(); entry != unread.cend(); ++entry)
        ++counts[*entry];
    return counts;
}

// Rebuilds the list from a few lookups by key. Gives an empty optional when a listed chat has no
// message left or its newest date went back, an error when a statement fails, and otherwise the
// new list. The record changes just in the last case.
std::optional<ConversationsRead> IMessageConversations::readChanges(sqlite3* db, int limit, const QString& home,
                                                                    qint64 lastRowid)
{
    // The listed chats and every chat with a message past the last one seen: no other chat can have
    // come up among the newest, since the listed chats' dates only grow (checked below).
    QList<qint64> candidates;
    // Listed chats come first, in their present order, which the stable sort below relies on for
    // equal dates.
    for (const Conversation& conversation : std::as_const(m_list))
        candidates << conversation.id;
    if (!integerRows(db, kChatsPastQuery, m_lastRowid, [&](qint64 chat, qint64) {
            if (!candidates.contains(chat))
                candidates << chat;
        }))
        return readFailure(db);
    QMultiHash<qint64, qint64> unreadMessages;
    const std::optional<QHash<qint64, int>> unread = unreadCounts(db, unreadMessages);
    if (!unread)
        return readFailure(db);
    const SqliteStatement statement = prepareStatement(db, kOneChatQuery);
    if (!statement)
        return readFailure(db);
    sqlite3_stmt* row = statement.get();
    struct Candidate {
        Conversation conversation;
        qint64 lastDate;
        qsizetype order;
    };
    QList<Candidate> read;
    QHash<qint64, qint64> lastDates;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const qint64 chat = candidates[i];
        // The previous step stopped on a row, and SQLite refuses to bind to a statement that is
        // still running, so it is reset before the next chat is bound.
        sqlite3_reset(row);
        sqlite3_bind_int64(row, 1, chat);
        const int stepped = sqlite3_step(row);
        if (stepped == SQLITE_DONE) {
            // A listed chat lost its messages or went: the newest chats are read again whole.
            if (m_lastDates.contains(chat))
                return std::nullopt;
            continue;
        }
        if (stepped != SQLITE_ROW)
            return readFailure(db);
        Conversation conversation = conversationOfRow(row, home);
        // The one-chat statement has a constant 0 in the unread column, so the count is filled in
        // here. A chat missing from the hash has no unread messages and gets 0.
        conversation.unread = unread->value(chat);
        const qint64 lastDate = sqlite3_column_int64(row, 13);
        // Once a listed chat moves back, one outside the list may deserve its place. With a limit
        // of 2, listed dates 90 and 80 and an unlisted chat at 70, a drop from 80 to 60 would call
        // for the unlisted chat, which is not among the candidates.
        if (const auto before = m_lastDates.constFind(chat); before != m_lastDates.cend() && lastDate < *before)
            return std::nullopt;
        read.append({std::move(conversation), lastDate, i});
    }
    std::stable_sort(read.begin(), read.end(), [](const Candidate& a, const Candidate& b) { return a.lastDate > b.lastDate; });
    // With 50 chats listed, a limit of 50 and messages in 3 others, there are 53 candidates, and
    // the 3 oldest fall out.
    if (read.size() > limit)
        read.resize(limit);
    QList<Conversation> list;
    for (Candidate& candidate : read) {
        lastDates.insert(candidate.conversation.id, candidate.lastDate);
        list.append(std::move(candidate.conversation));
    }
    // The record moves forward here, after the last step that can fail. Moving m_lastRowid any
    // earlier would let a failed pass skip the messages it had not yet taken in.
    m_list = list;
    m_lastDates = std::move(lastDates);
    m_lastRowid = lastRowid;
    m_unread = std::move(unreadMessages);
    return ConversationsRead(std::move(list));
}

// Fetches the attachments of many messages with one statement, grouped by message id. A failure is
// not reported: the hash then holds what was read up to that point, and messages without rows have
// no entry.
QHash<qint64, QList<MessageAttachment>> readIMessageAttachments(sqlite3* db, const QList<qint64>& messageIds,
                                                                const QString& home)
{
    QHash<qint64, QList<MessageAttachment>> attachments;
    QByteArray sql(kIMessageAttachmentsPrefix);
    for (qsizetype i = 0; i < messageIds.size(); ++i) {
        if (i > 0)
            sql += ',';
        // The ids are integers written as digits, so they need no quoting or binding.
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

ThreadRead readIMessageThread(qint64 chatId, int limit, const QString& databasePath, const QString& home)
{
    QList<StoredMessage> thread;
    auto opened = openForReading(databasePath);
    if (!opened)
        return std::unexpected(opened.error());
    // Declared before the statement, so that the statement is finalized before its connection
    // closes.
    const SqliteConnection db = std::move(*opened);
    const SqliteStatement statement = prepareStatement(db.get(), kIMessageThreadQuery);
    if (!statement)
        return readFailure(db.get());
    sqlite3_stmt* row = statement.get();
    sqlite3_bind_int64(row, 1, chatId);
    sqlite3_bind_int(row, 2, limit);
    QList<qint64> flagged;
    int stepped = SQLITE_DONE;
    while ((stepped = sqlite3_step(row)) == SQLITE_ROW) {
        const QString text = cleaned(messageText(row, 1, 2));
        const bool hasAttachments = sqlite3_column_int64(row, 6) == 1;
        // Messages with neither text nor attachments are left out after LIMIT has been applied, so
        // a thread may come back shorter than `limit`.
        if (text.isEmpty() && !hasAttachments)
            continue;
        const qint64 id = sqlite3_column_int64(row, 0);
        if (hasAttachments)
            flagged << id;
        // The attachments stay empty for now; the flagged ids are looked up together after the
        // loop, which saves a query per message.
        thread << StoredMessage{id, text, nanosecondsDate(row, 3), sqlite3_column_int64(row, 4) == 1,
                                columnText(row, 5), {}};
    }
    // A thread cut short by an error is reported as a failure and not returned in part.
    if (stepped != SQLITE_DONE)
        return readFailure(db.get());
    if (!flagged.isEmpty()) {
        const auto attachments = readIMessageAttachments(db.get(), flagged, home);
        for (StoredMessage& message : thread) {
            // A message can carry the flag without having attachment rows; it stays in the thread
            // with an empty list.
            if (const auto found = attachments.constFind(message.id); found != attachments.constEnd())
                message.attachments = *found;
        }
    }
    // The statement returned the newest first for the sake of LIMIT, while the thread is handed
    // out oldest first.
    std::reverse(thread.begin(), thread.end());
    return thread;
}

} // namespace zarn::messages
