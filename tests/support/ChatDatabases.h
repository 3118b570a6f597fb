#pragma once

// Chat databases as Messages and WhatsApp lay them out, holding exactly the tables and columns the
// readers use, under a temporary home folder. Each builder keeps its connection open until it goes.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

struct sqlite3;

namespace zarn::test {

// A temporary home folder; its name may hold characters that a URI would read otherwise.
class ChatHome {
public:
    explicit ChatHome(const QString& namePattern = QStringLiteral("home-XXXXXX"));
    QString path() const { return m_folder.path(); }
    QString iMessagePath() const;
    QString whatsAppPath() const;
    bool isValid() const { return m_folder.isValid(); }

private:
    QTemporaryDir m_folder;
};

class SqliteFile {
public:
    // Creates the file (and its folders) and runs the schema; in WAL mode when asked.
    SqliteFile(const QString& path, const char* schema, bool wal);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs SQL; fails the test's expectations loudly through qFatal when it doesn't run.
    void exec(const QByteArray& sql);
    void begin() { exec("BEGIN"); }
    void commit() { exec("COMMIT"); }
    // Closes the connection (a WAL database then folds its log back).
    void close();
    sqlite3* handle() const { return m_db; }

protected:
    qint64 insert(const char* sql, const QList<QVariant>& values);

private:
    sqlite3* m_db = nullptr;
};

// Messages' "chat.db": chat, chat_message_join, message, handle, message_attachment_join,
// attachment.
class IMessageDatabase : public SqliteFile {
public:
    explicit IMessageDatabase(const QString& path, bool wal = false);
    // The database already at `path`, for more writes.
    struct Existing {};
    IMessageDatabase(const QString& path, Existing);

    struct Message {
        std::optional<QString> text;
        QByteArray attributedBody; // empty: NULL
        qint64 date = 0; // nanoseconds since 2001
        bool fromMe = false;
        bool isRead = true;
        std::optional<int> hasAttachments = 0; // none: NULL
        qint64 handle = 0;
        // The date the join row carries; the message's own date when none.
        std::optional<qint64> joinDate;
    };
    qint64 addChat(const QString& guid, const QString& identifier, const std::optional<QString>& displayName = {});
    qint64 addHandle(const QString& id);
    qint64 addMessage(qint64 chat, const Message& message);
    qint64 addAttachment(qint64 message, const std::optional<QString>& filename, const std::optional<QString>& mimeType,
                         const std::optional<QString>& transferName);
};

// WhatsApp's "ChatStorage.sqlite": ZWACHATSESSION, ZWAMESSAGE, ZWAMEDIAITEM, ZWAGROUPMEMBER.
class WhatsAppDatabase : public SqliteFile {
public:
    explicit WhatsAppDatabase(const QString& path, bool wal = false);

    struct Session {
        std::optional<QString> jid;
        std::optional<QString> partnerName;
        std::optional<double> lastMessageDate; // seconds since 2001
        std::optional<int> unread = 0;
        int type = 0;
        std::optional<int> hidden = 0;
        std::optional<int> removed = 0;
    };
    struct Message {
        std::optional<QString> text;
        std::optional<double> date; // seconds since 2001
        std::optional<int> fromMe = 0;
        std::optional<int> type = 0;
        qint64 mediaItem = 0; // 0: none
        qint64 groupMember = 0;
        std::optional<QString> pushName;
    };
    qint64 addSession(const Session& session);
    // Adds a message to the session; `latest` makes it the session's last message.
    qint64 addMessage(qint64 session, const Message& message, bool latest = true);
    qint64 addMediaItem(const std::optional<QString>& title);
    qint64 addGroupMember(const std::optional<QString>& name, const std::optional<QString>& jid);
};

} // namespace zarn::test
