#pragma once

// Mail as the fake script engine plays it: an inbox the test fills, whether Mail runs, refuses
// automation or lets its reads time out, and what the action scripts asked of it. It knows the
// reader's inbox script by its exact text and the action scripts by their lines; it answers the inbox
// script as the script would, subjects and senders with their tabs and line breaks made spaces.
#include "modules/mail/MailReader.h"
#include "support/FakeScriptEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <mutex>

namespace zarn::test {

class FakeMail {
public:
    struct Message {
        qint64 id = 0;
        bool isRead = false;
        QString subject;
        QString sender;
        // As the script writes it: "yyyy-MM-dd HH:mm", or "" when Mail can't give the date.
        QString received;
    };

    // Registers its answers with the engine, which must not outlive it.
    explicit FakeMail(FakeScriptEngine& engine)
    {
        engine.addResponder([this](const QString& source) { return respond(source); });
    }

    void setInbox(QList<Message> inbox)
    {
        const std::lock_guard lock(m_mutex);
        m_inbox = std::move(inbox);
    }
    // The unread count Mail reports; none: the unread messages of the inbox.
    void setUnreadCount(std::optional<int> count)
    {
        const std::lock_guard lock(m_mutex);
        m_unreadCount = count;
    }
    void setRunning(bool running) { const std::lock_guard lock(m_mutex); m_running = running; }
    void setRefused(bool refused) { const std::lock_guard lock(m_mutex); m_refused = refused; }
    void setTimesOut(bool timesOut) { const std::lock_guard lock(m_mutex); m_timesOut = timesOut; }
    QList<Message> inbox() const { const std::lock_guard lock(m_mutex); return m_inbox; }
    // "mark all read", "activate", "open <id>", in the order the scripts ran.
    QStringList actions() const { const std::lock_guard lock(m_mutex); return m_actions; }
    int inboxReads() const { const std::lock_guard lock(m_mutex); return m_reads; }

private:
    static QString flat(QString text)
    {
        return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    }

    std::optional<FakeScriptEngine::Answer> respond(const QString& source)
    {
        static const QRegularExpression openScript(QStringLiteral(
            "^tell application \"Mail\"\n    set matches to \\(messages of inbox whose id is (-?\\d+)\\)\n"
            "    if matches is not \\{\\} then\n        open \\(item 1 of matches\\)\n        activate\n    else\n"
            "        activate\n    end if\nend tell$"));
        const std::lock_guard lock(m_mutex);
        QString action;
        if (source == u"tell application \"Mail\" to set read status of (messages of inbox) to true")
            action = QStringLiteral("mark all read");
        else if (source == u"tell application \"Mail\" to activate")
            action = QStringLiteral("activate");
        else if (const QRegularExpressionMatch match = openScript.match(source); match.hasMatch())
            action = QStringLiteral("open ") + match.captured(1);
        else if (source != MailReader::inboxScript())
            return std::nullopt;

        if (m_refused)
            return FakeScriptEngine::Answer::failing(-1743, QStringLiteral("Not authorized to send Apple events to Mail."));
        if (!m_running)
            return FakeScriptEngine::Answer::failing(-600, QStringLiteral("Application isn't running."));
        if (!action.isEmpty()) {
            m_actions << action;
            if (action == u"mark all read") {
                for (Message& message : m_inbox)
                    message.isRead = true;
            }
            return FakeScriptEngine::Answer::of(QString());
        }
        ++m_reads;
        if (m_timesOut)
            return FakeScriptEngine::Answer::failing(-1712, QStringLiteral("Mail got an error: AppleEvent timed out."));
        int unread = 0;
        for (const Message& message : std::as_const(m_inbox))
            unread += message.isRead ? 0 : 1;
        QString reply = QString::number(m_unreadCount.value_or(unread)) + u'\n';
        for (const Message& message : m_inbox.mid(0, 12))
            reply += QString::number(message.id) + u'\t' + (message.isRead ? QStringLiteral("read") : QStringLiteral("unread")) + u'\t'
                + flat(message.subject) + u'\t' + flat(message.sender) + u'\t' + message.received + u'\n';
        return FakeScriptEngine::Answer::of(reply);
    }

    mutable std::mutex m_mutex;
    QList<Message> m_inbox;
    std::optional<int> m_unreadCount;
    bool m_running = true;
    bool m_refused = false;
    bool m_timesOut = false;
    QStringList m_actions;
    int m_reads = 0;
};

inline bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A hand-written Thunderbird summary of tests/platform/mail/thunderbird/.
inline QByteArray thunderbirdFixture(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("../platform/mail/thunderbird/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Thunderbird profile in `home` (profiles.ini in the XDG folder): the local Inbox's summary of
// committed.msf, an IMAP account's of encoded.msf, and a Sent folder's. Returns the profile.
inline QString writeThunderbirdHome(const QString& home)
{
    const QString base = home + QStringLiteral("/.config/thunderbird");
    writeFile(base + QStringLiteral("/profiles.ini"),
              "[Profile0]\nName=default-release\nIsRelative=1\nPath=ab12.default-release\n\n"
              "[General]\nStartWithLastProfile=1\nVersion=2\n\n"
              "[InstallFDC34C9F024745EB]\nDefault=ab12.default-release\nLocked=1\n");
    const QString profile = base + QStringLiteral("/ab12.default-release");
    writeFile(profile + QStringLiteral("/Mail/Local Folders/Inbox.msf"), thunderbirdFixture(QStringLiteral("committed.msf")));
    writeFile(profile + QStringLiteral("/ImapMail/imap.example.org/INBOX.msf"), thunderbirdFixture(QStringLiteral("encoded.msf")));
    writeFile(profile + QStringLiteral("/Mail/Local Folders/Sent.msf"), thunderbirdFixture(QStringLiteral("base.msf")));
    return profile;
}

// The profile's lock as the running client holds it, naming process `pid`.
inline bool lockThunderbirdProfile(const QString& profile, qint64 pid)
{
    const QString lock = profile + QStringLiteral("/lock");
    QFile::remove(lock);
    return ::symlink(QByteArray("127.0.1.1:+" + QByteArray::number(pid)).constData(), QFile::encodeName(lock).constData()) == 0;
}

inline bool execSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A store's summary as Evolution's mail library lays it out: the folders table, and a table per
// folder named after it. Its Inbox, "inboxName", holds three messages (two unread, one without
// subject, one with a tab in its subject, received 19 to 21 November 2026), one deleted and one
// junk; Drafts holds one.
inline bool writeEvolutionStore(const QString& path, const QString& inboxName)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    const QByteArray inbox = inboxName.toUtf8();
    const QByteArray sql = "CREATE TABLE folders (folder_name TEXT PRIMARY KEY, version REAL, flags INTEGER, "
                           "nextuid INTEGER, time NUMERIC, saved_count INTEGER, unread_count INTEGER, "
                           "deleted_count INTEGER, junk_count INTEGER, visible_count INTEGER, jnd_count INTEGER, bdata TEXT);"
                           "INSERT INTO folders VALUES ('Drafts', 14, 0, 1, 0, 0, 0, 0, 0, 0, 0, '');"
                           "INSERT INTO folders VALUES ('" + inbox + "', 14, 0, 9, 0, 6, 2, 1, 1, 4, 0, '');"
                           "CREATE TABLE 'Drafts' (uid TEXT PRIMARY KEY, flags INTEGER, msg_type INTEGER, read INTEGER, "
                           "deleted INTEGER, replied INTEGER, important INTEGER, junk INTEGER, attachment INTEGER, "
                           "dirty INTEGER, size INTEGER, dsent NUMERIC, dreceived NUMERIC, subject TEXT, mail_from TEXT, "
                           "mail_to TEXT, mail_cc TEXT, mlist TEXT, followup_flag TEXT, followup_completed_on TEXT, "
                           "followup_due_by TEXT, part TEXT, labels TEXT, usertags TEXT, cinfo TEXT, bdata TEXT, "
                           "userheaders TEXT, preview TEXT, created TEXT, modified TEXT);"
                           "CREATE TABLE '" + inbox + "' AS SELECT * FROM 'Drafts' WHERE 0;"
                           "INSERT INTO 'Drafts' (uid, read, deleted, junk, dreceived, subject, mail_from) "
                           "VALUES ('d1', 0, 0, 0, 1795000000, 'Brouillon', 'Moi <me@example.org>');";
    bool ok = execSql(db, sql.constData());
    // uid, read, deleted, junk, received (UTC seconds), subject, sender
    const char* rows[][7] = {
        {"1718000001.1_1.host", "0", "0", "0", "1795168800", "Devis du toit", "Léa Martin <lea@example.org>"},
        {"1718000002.2_1.host", "1", "0", "0", "1795078800", "", "Bob <bob@example.org>"},
        {"1718000003.3_1.host", "0", "0", "0", "1795255200", "Sujet\tavec tabulation", "Zélie <zelie@example.org>"},
        {"1718000004.4_1.host", "0", "1", "0", "1795300000", "Effacé", "X <x@example.org>"},
        {"1718000005.5_1.host", "0", "0", "1", "1795300001", "Indésirable", "Spam <spam@example.org>"},
    };
    for (const auto& row : rows) {
        sqlite3_stmt* insert = nullptr;
        const QByteArray statement = "INSERT INTO '" + inbox
            + "' (uid, read, deleted, junk, dreceived, subject, mail_from, flags, msg_type, replied, important, "
              "attachment, dirty, size, dsent) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 100, 0)";
        ok = ok && sqlite3_prepare_v2(db, statement.constData(), -1, &insert, nullptr) == SQLITE_OK;
        for (int i = 0; ok && i < 7; ++i)
            ok = sqlite3_bind_text(insert, i + 1, row[i], -1, SQLITE_TRANSIENT) == SQLITE_OK;
        ok = ok && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);
    return ok;
}


// Stand-ins for the clients' programs, first on PATH while this lives: each writes its name and
// arguments, one line per start.
class StandInMailClients {
public:
    StandInMailClients()
    {
        m_record = m_bin.filePath(QStringLiteral("record"));
        for (const char* name : {"thunderbird", "evolution"}) {
            const QString path = m_bin.filePath(QString::fromLatin1(name));
            m_ready = m_ready
                && writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"" + QByteArray(name) + " $*\" >> '" + QFile::encodeName(m_record) + "'\n")
                && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    ~StandInMailClients() { qputenv("PATH", m_path); }

    bool isReady() const { return m_ready && m_bin.isValid(); }
    void clear() { QFile::remove(m_record); }
    QStringList recorded() const
    {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_bin;
    QString m_record;
    QByteArray m_path;
    bool m_ready = true;
};

// A mail client the test plays: the inbox it gives, the files it names for the watch, why it
// can't mark mail read, and the actions it was handed, in order ("launch", "open <id>",
// "compose <address>", "mark all read").
class FakeMailClient final : public MailClient {
public:
    void setInbox(MailInbox inbox) { const std::lock_guard lock(m_mutex); m_inbox = std::move(inbox); }
    void setWatched(QStringList paths) { const std::lock_guard lock(m_mutex); m_watched = std::move(paths); }
    void setMarkAllReadProblem(std::optional<QString> problem) { const std::lock_guard lock(m_mutex); m_problem = std::move(problem); }
    QStringList actions() const { const std::lock_guard lock(m_mutex); return m_actions; }
    int reads() const { const std::lock_guard lock(m_mutex); return m_reads; }

    QString name() const override { return QStringLiteral("Thunderbird"); }
    MailInbox read(int limit) override
    {
        const std::lock_guard lock(m_mutex);
        ++m_reads;
        MailInbox inbox = m_inbox;
        if (inbox.messages)
            inbox.messages = inbox.messages->mid(0, limit);
        return inbox;
    }
    QStringList watchedPaths() const override { const std::lock_guard lock(m_mutex); return m_watched; }
    std::optional<QString> markAllReadProblem() const override { const std::lock_guard lock(m_mutex); return m_problem; }
    bool markAllRead() override { return record(QStringLiteral("mark all read")); }
    bool launch() override { return record(QStringLiteral("launch")); }
    bool openMessage(const QString& id) override { return record(QStringLiteral("open ") + id); }
    bool compose(const QString& address) override { return record(QStringLiteral("compose ") + address); }

private:
    bool record(const QString& action)
    {
        const std::lock_guard lock(m_mutex);
        m_actions << action;
        return true;
    }

    mutable std::mutex m_mutex;
    MailInbox m_inbox;
    QStringList m_watched;
    std::optional<QString> m_problem;
    QStringList m_actions;
    int m_reads = 0;
};

} // namespace zarn::test
