/*
 * Builds SQLite files laid out like an iMessage and a WhatsApp chat store and fills them row by
 * row for tests. The base class opens the file, runs a schema and puts rows in through one
 * prepared-statement insert; the two derived classes map their structs onto columns and tie rows
 * together by the ids insert returns. So a chat or session is added before its messages, and a
 * message before its attachments. A failure to open, to run SQL or to insert ends the program
 * through qFatal, so callers have no error to check.
 */
#include "support/ChatDatabases.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

#include <sqlite3.h>

namespace zarn::test {

namespace {

// The join table carries its own copy of the message date, so its index can give one chat's
// messages in date order without reading the message table.
const char* const kIMessageSchema = R"(
CREATE TABLE chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT, chat_identifier TEXT, display_name TEXT);
CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER, message_date INTEGER);
CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT, attributedBody BLOB, date INTEGER,
                      is_from_me INTEGER, is_read INTEGER, cache_has_attachments INTEGER, handle_id INTEGER);
CREATE TABLE handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT);
CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);
CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, filename TEXT, mime_type TEXT, transfer_name TEXT);
CREATE INDEX chat_message_join_chat ON chat_message_join (chat_id, message_date);
CREATE INDEX chat_message_join_message ON chat_message_join (message_id);
CREATE INDEX message_attachment_join_message ON message_attachment_join (message_id);
)";

// Z_PK is an alias of SQLite's rowid, which is why the id insert returns can be stored in
// ZCHATSESSION, ZLASTMESSAGE, ZMEDIAITEM or ZGROUPMEMBER.
const char* const kWhatsAppSchema = R"(
CREATE TABLE ZWACHATSESSION (Z_PK INTEGER PRIMARY KEY, ZCONTACTJID VARCHAR, ZPARTNERNAME VARCHAR, ZLASTMESSAGE INTEGER,
                             ZLASTMESSAGEDATE TIMESTAMP, ZUNREADCOUNT INTEGER, ZSESSIONTYPE INTEGER, ZHIDDEN INTEGER,
                             ZREMOVED INTEGER);
CREATE TABLE ZWAMESSAGE (Z_PK INTEGER PRIMARY KEY, ZCHATSESSION INTEGER, ZTEXT VARCHAR, ZMESSAGEDATE TIMESTAMP,
                         ZISFROMME INTEGER, ZMESSAGETYPE INTEGER, ZMEDIAITEM INTEGER, ZGROUPMEMBER INTEGER,
                         ZPUSHNAME VARCHAR);
CREATE TABLE ZWAMEDIAITEM (Z_PK INTEGER PRIMARY KEY, ZTITLE VARCHAR);
CREATE TABLE ZWAGROUPMEMBER (Z_PK INTEGER PRIMARY KEY, ZCONTACTNAME VARCHAR, ZMEMBERJID VARCHAR);
CREATE INDEX ZWAMESSAGE_SESSION ON ZWAMESSAGE (ZCHATSESSION, ZMESSAGEDATE);
)";

// An absent value becomes an invalid QVariant, which insert binds as NULL; a present but empty
// string stays a string and is stored as ''.
QVariant text(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }
QVariant number(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
QVariant real(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

ChatHome::ChatHome(const QString& namePattern) : m_folder(QDir::tempPath() + u'/' + namePattern) {}

QString ChatHome::iMessagePath() const { return m_folder.filePath(QStringLiteral("Library/Messages/chat.db")); }

QString ChatHome::whatsAppPath() const
{
    return m_folder.filePath(
        QStringLiteral("Library/Group Containers/group.net.whatsapp.WhatsApp.shared/ChatStorage.sqlite"));
}

SqliteFile::SqliteFile(const QString& path, const char* schema, bool wal)
{
    // SQLite creates a missing file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        qFatal("cannot create %s", qPrintable(path));
    // A reader of the application under test may hold the file for a moment: wait for it.
    sqlite3_busy_timeout(m_db, 5000);
    // WAL mode is recorded in the file itself, so it outlasts this connection; with `wal` false
    // the file keeps the mode it has.
    if (wal)
        exec("PRAGMA journal_mode=WAL");
    exec(schema);
}

SqliteFile::~SqliteFile() { close(); }

void SqliteFile::close()
{
    // The destructor closes again after an explicit close, so the handle is cleared to make the
    // second call do nothing.
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

void SqliteFile::exec(const QByteArray& sql)
{
    char* error = nullptr;
    // Runs all the statements in the string, which lets a whole schema go through in one call.
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("SQL failed: %s: %s", error ? error : "", sql.constData());
}

// Values bind to the question marks in order. The result is the connection's last inserted rowid,
// so after an UPDATE it is still the id of an earlier insert.
qint64 SqliteFile::insert(const char* sql, const QList<QVariant>& values)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("cannot prepare %s: %s", sql, sqlite3_errmsg(m_db));
    // SQLite counts parameters from 1: values[0] goes to the first question mark as index 1.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(statement, i + 1);
            break;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy; `utf8` is gone at the end of this
            // case, before the statement is stepped.
            sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // Empty bytes are stored as NULL, not as a zero-length blob, so a message without an
            // attributed body has none in its row.
            if (bytes.isEmpty())
                sqlite3_bind_null(statement, i + 1);
            else
                sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Double:
            sqlite3_bind_double(statement, i + 1, value.toDouble());
            break;
        default:
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        }
    }
    // Outside an explicit transaction each row is committed by this step, so other connections can
    // see it at once.
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("insert failed: %s: %s", sql, sqlite3_errmsg(m_db));
    // sqlite3_close refuses while a statement is still open, so each one is finalized here.
    sqlite3_finalize(statement);
    return sqlite3_last_insert_rowid(m_db);
}

IMessageDatabase::IMessageDatabase(const QString& path, bool wal) : SqliteFile(path, kIMessageSchema, wal) {}

// Leaves out kIMessageSchema, whose plain CREATE TABLE statements would fail on tables that are
// already there.
IMessageDatabase::IMessageDatabase(const QString& path, Existing) : SqliteFile(path, "", false) {}

qint64 IMessageDatabase::addChat(const QString& guid, const QString& identifier, const std::optional<QString>& displayName)
{
    return insert("INSERT INTO chat (guid, chat_identifier, display_name) VALUES (?, ?, ?)",
                  {guid, identifier, text(displayName)});
}

qint64 IMessageDatabase::addHandle(const QString& id) { return insert("INSERT INTO handle (id) VALUES (?)", {id}); }

qint64 IMessageDatabase::addMessage(qint64 chat, const Message& m)
{
    const qint64 id = insert("INSERT INTO message (text, attributedBody, date, is_from_me, is_read, "
                             "cache_has_attachments, handle_id) VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {text(m.text), m.attributedBody, m.date, int(m.fromMe), int(m.isRead),
                              number(m.hasAttachments), m.handle});
    // Without a joinDate both rows agree; with date 100 and joinDate 50 the message keeps 100 and
    // the join row gets 50, which lets a test make them differ.
    insert("INSERT INTO chat_message_join (chat_id, message_id, message_date) VALUES (?, ?, ?)",
           {chat, id, m.joinDate.value_or(m.date)});
    return id;
}

// Leaves the message's cache_has_attachments as addMessage wrote it; a test that wants the flag
// sets it there.
qint64 IMessageDatabase::addAttachment(qint64 message, const std::optional<QString>& filename,
                                       const std::optional<QString>& mimeType, const std::optional<QString>& transferName)
{
    const qint64 id = insert("INSERT INTO attachment (filename, mime_type, transfer_name) VALUES (?, ?, ?)",
                             {text(filename), text(mimeType), text(transferName)});
    insert("INSERT INTO message_attachment_join (message_id, attachment_id) VALUES (?, ?)", {message, id});
    return id;
}

WhatsAppDatabase::WhatsAppDatabase(const QString& path, bool wal) : SqliteFile(path, kWhatsAppSchema, wal) {}

// ZLASTMESSAGE starts as NULL because no message exists yet; addMessage fills it in when told the
// message is the latest.
qint64 WhatsAppDatabase::addSession(const Session& s)
{
    return insert("INSERT INTO ZWACHATSESSION (ZCONTACTJID, ZPARTNERNAME, ZLASTMESSAGE, ZLASTMESSAGEDATE, ZUNREADCOUNT, "
                  "ZSESSIONTYPE, ZHIDDEN, ZREMOVED) VALUES (?, ?, NULL, ?, ?, ?, ?, ?)",
                  {text(s.jid), text(s.partnerName), real(s.lastMessageDate), number(s.unread), s.type,
                   number(s.hidden), number(s.removed)});
}

qint64 WhatsAppDatabase::addMessage(qint64 session, const Message& m, bool latest)
{
    // A media item or group member of 0 means none and is stored as NULL.
    const qint64 id = insert("INSERT INTO ZWAMESSAGE (ZCHATSESSION, ZTEXT, ZMESSAGEDATE, ZISFROMME, ZMESSAGETYPE, "
                             "ZMEDIAITEM, ZGROUPMEMBER, ZPUSHNAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             {session, text(m.text), real(m.date), number(m.fromMe), number(m.type),
                              m.mediaItem ? QVariant(m.mediaItem) : QVariant(),
                              m.groupMember ? QVariant(m.groupMember) : QVariant(), text(m.pushName)});
    // Only the pointer moves: ZLASTMESSAGEDATE keeps what addSession gave it, whatever this
    // message's date.
    if (latest)
        insert("UPDATE ZWACHATSESSION SET ZLASTMESSAGE = ? WHERE Z_PK = ?", {id, session});
    return id;
}

qint64 WhatsAppDatabase::addMediaItem(const std::optional<QString>& title)
{
    return insert("INSERT INTO ZWAMEDIAITEM (ZTITLE) VALUES (?)", {text(title)});
}

qint64 WhatsAppDatabase::addGroupMember(const std::optional<QString>& name, const std::optional<QString>& jid)
{
    return insert("INSERT INTO ZWAGROUPMEMBER (ZCONTACTNAME, ZMEMBERJID) VALUES (?, ?)", {text(name), text(jid)});
}

} // namespace zarn::test
