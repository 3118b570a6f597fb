/*
 * Shows the Inbox of Evolution by reading the SQLite summaries it keeps on disk, and drives the
 * program itself through its command line. A reading first checks that the program is installed
 * and running, then takes the unread count and newest messages of each store and merges them into
 * one list. Message ids carry the store, the folder and the uid, which opening a message takes
 * apart to find its file and the Message-ID in it. The databases are opened read-only, and the
 * callbacks given at construction may be unset, so each use tests them first.
 */
#include "platform/mail/EvolutionMail.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace zarn {

namespace {

struct CloseDatabase {
    // The v2 form tolerates statements not yet finalized; in readStore they are declared after the
    // database and so go first anyway.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Copies the text, since SQLite's pointer lasts only until the next step. The byte count is asked
// for after the text, so that it measures the UTF-8 form. SQL NULL gives a null string.
QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// A table name can't be a bound parameter, so it is put in the SQL as a quoted identifier with
// inner quotes doubled: a"b becomes "a""b".
QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

EvolutionMail::EvolutionMail(Dependencies dependencies) : m_d(std::move(dependencies)) {}

QString EvolutionMail::name() const { return QStringLiteral("Evolution"); }

// Local mail lives under the data directory, the accounts' under the cache directory, one
// subdirectory each. Only those with a summary database are returned, local first and then by
// name. The list is made anew at each call, so a new account appears without a restart.
QList<EvolutionMail::Store> EvolutionMail::stores() const
{
    QList<Store> out;
    const QString local = QDir(m_d.dataHome).filePath(QStringLiteral("evolution/mail/local"));
    if (QFileInfo(QDir(local).filePath(QStringLiteral("folders.db"))).isFile())
        out.append({QStringLiteral("local"), QDir(local).filePath(QStringLiteral("folders.db")), local});
    const QDir cache(QDir(m_d.cacheHome).filePath(QStringLiteral("evolution/mail")));
    for (const QString& account : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The search folders hold no mail of their own.
        if (account == u"vfolder" || account == u"local")
            continue;
        const QString database = QDir(cache.filePath(account)).filePath(QStringLiteral("folders.db"));
        if (QFileInfo(database).isFile())
            out.append({account, database, cache.filePath(account)});
    }
    return out;
}

std::expected<std::pair<int, QList<MailSummaryMessage>>, QString> EvolutionMail::readStore(const Store& store, int limit)
{
    sqlite3* raw = nullptr;
    const QByteArray uri = QUrl::fromLocalFile(store.database).toEncoded() + "?mode=ro";
    const int opened = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Owned before the result is checked, because SQLite usually gives a handle even when opening
    // fails, and it must be closed. The handle also holds the error's text; without one, the code
    // alone is translated.
    const Database db(raw);
    if (opened != SQLITE_OK)
        return std::unexpected(QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)));
    // Evolution writes its summary while it runs: a read waits for a write to end.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    const auto prepare = [&](const QString& sql) -> std::expected<Statement, QString> {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return std::unexpected(QString::fromUtf8(sqlite3_errmsg(raw)));
        return Statement(statement);
    };
    // Reads the connection's latest error, so it must be called right after the step that failed.
    const auto failed = [&] { return QString::fromUtf8(sqlite3_errmsg(raw)); };

    auto folders = prepare(QStringLiteral("SELECT folder_name FROM folders"));
    if (!folders)
        return std::unexpected(folders.error());
    std::optional<QString> inbox;
    for (int step; (step = sqlite3_step(folders->get())) != SQLITE_DONE;) {
        // Neither a row nor the end: an error, such as a database still locked once the busy
        // timeout is over. Stopping here keeps a partial result from passing for a whole one.
        if (step != SQLITE_ROW)
            return std::unexpected(failed());
        const QString name = columnText(folders->get(), 0);
        // The name is kept as the store spells it, since it names the table below and becomes part
        // of the message ids.
        if (name.compare(u"inbox", Qt::CaseInsensitive) == 0)
            inbox = name;
    }
    // A store without an Inbox (an account still being set up) has nothing to show.
    if (!inbox)
        return std::pair{0, QList<MailSummaryMessage>()};

    const QString table = quotedName(*inbox);
    // The count and the list share this condition, so that both leave out deleted and junk mail.
    // The count has no limit: 40 unread messages are counted as 40 even when 5 are listed.
    const QString shown = QStringLiteral(" FROM %1 WHERE deleted = 0 AND junk = 0").arg(table);
    auto count = prepare(QStringLiteral("SELECT COUNT(*)") + shown + QStringLiteral(" AND read = 0"));
    if (!count)
        return std::unexpected(count.error());
    if (sqlite3_step(count->get()) != SQLITE_ROW)
        return std::unexpected(failed());
    const int unread = sqlite3_column_int(count->get(), 0);

    // The uid settles equal times, so that the limit cuts at the same place at each reading.
    auto rows = prepare(QStringLiteral("SELECT uid, read, subject, mail_from, dreceived") + shown
                        + QStringLiteral(" ORDER BY dreceived DESC, uid DESC LIMIT ?"));
    if (!rows)
        return std::unexpected(rows.error());
    sqlite3_bind_int(rows->get(), 1, limit);
    QList<MailSummaryMessage> messages;
    for (int step; (step = sqlite3_step(rows->get())) != SQLITE_DONE;) {
        if (step != SQLITE_ROW)
            return std::unexpected(failed());
        // Columns are numbered from 0 in the order of the SELECT, while the bound parameter above
        // is numbered from 1. A missing or zero time becomes an invalid date, which sorts after
        // all valid ones in read.
        const qint64 received = sqlite3_column_int64(rows->get(), 4);
        messages.append({
            .id = store.key + u':' + *inbox + u':' + columnText(rows->get(), 0),
            .subject = columnText(rows->get(), 2),
            .sender = columnText(rows->get(), 3),
            .received = received > 0 ? QDateTime::fromSecsSinceEpoch(received) : QDateTime(),
            .isUnread = sqlite3_column_int(rows->get(), 1) == 0,
        });
    }
    return std::pair{unread, messages};
}

MailInbox EvolutionMail::read(int limit)
{
    // An unset callback counts as a no, so the reading ends here or at the next check without
    // touching the disk.
    if (!m_d.isInstalled || !m_d.isInstalled(kProgram))
        return {MailInbox::State::NotInstalled, 0, QList<MailSummaryMessage>()};
    if (!m_d.isRunning || !m_d.isRunning(kProgram))
        return {MailInbox::State::NotRunning, 0, QList<MailSummaryMessage>()};
    int unread = 0;
    QList<MailSummaryMessage> messages;
    for (const Store& store : stores()) {
        // Each store is asked for the full limit, as one alone may hold all the newest messages.
        // With a limit of 5 and two stores, up to 10 are merged, sorted and cut back to 5.
        const auto found = readStore(store, limit);
        if (!found) {
            qCWarning(lcPlatform) << "mail: cannot read" << store.database << found.error();
            // One unreadable store makes the count and the list unknown rather than too small:
            // what was gathered from the others is discarded.
            return {MailInbox::State::Ready, std::nullopt, std::nullopt};
        }
        unread += found->first;
        messages.append(found->second);
    }
    // Stable, so messages received in the same second keep the order of their stores and of the
    // query.
    std::stable_sort(messages.begin(), messages.end(), [](const MailSummaryMessage& a, const MailSummaryMessage& b) {
        return a.received > b.received;
    });
    return {MailInbox::State::Ready, unread, messages.mid(0, limit)};
}

QStringList EvolutionMail::watchedPaths() const
{
    QStringList paths;
    for (const Store& store : stores())
        paths << store.database;
    return paths;
}

// Always has a problem to tell, in words meant for the user.
std::optional<QString> EvolutionMail::markAllReadProblem() const
{
    return QCoreApplication::translate(
        "Mail", "Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.");
}

bool EvolutionMail::launch() { return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("-c"), QStringLiteral("mail")}); }

// Returns the Message-ID without its angle brackets, or none when the file can't be opened or its
// header has no usable one.
std::optional<QString> EvolutionMail::messageIdOf(const QString& messageFile)
{
    QFile file(messageFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The header block only: it ends at the first empty line, and is not read past 64 KiB.
    QByteArray field;
    qint64 total = 0;
    const auto idOf = [](const QByteArray& header) -> std::optional<QString> {
        if (!header.toLower().startsWith("message-id:"))
            return std::nullopt;
        // Eleven is the length of "message-id:". The spaces left by folding are trimmed, so
        // "Message-ID:  <a@b>" gives "a@b"; a value with a space still inside is refused.
        QByteArray value = header.mid(11).simplified();
        if (value.startsWith('<') && value.endsWith('>'))
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty() || value.contains(' '))
            return std::nullopt;
        return QString::fromLatin1(value);
    };
    while (total < 64 * 1024) {
        QByteArray line = file.readLine(8192);
        // A blank line still holds its line ending here, so an empty result means the end of the
        // file or a read error.
        if (line.isEmpty())
            break;
        total += line.size();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A line starting with a space or tab continues the field before it. A field is therefore
        // complete, and tested, only when the next one begins: "Message-ID:" followed by " <a@b>"
        // is joined first.
        if (!line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t')) {
            field += ' ' + line.trimmed();
            continue;
        }
        // Tested before the blank line ends the search, because the header's last field is still
        // waiting in `field`.
        if (const std::optional<QString> id = idOf(field))
            return id;
        if (line.isEmpty())
            return std::nullopt;
        field = line;
    }
    // The loop can end without a blank line, with the last field not yet tested.
    return idOf(field);
}

bool EvolutionMail::openMessage(const QString& id)
{
    const QStringList parts = id.split(u':');
    // An id needs a store, a folder and a uid, and the first two may not contain a slash;
    // otherwise Evolution is just opened on its mail.
    if (parts.size() < 3 || parts.at(0).isEmpty() || parts.at(0).contains(u'/') || parts.at(1).contains(u'/'))
        return launch();
    // Only the first two colons separate: "local:Inbox:7:x" gives the uid "7:x".
    const QString storeKey = parts.at(0), folder = parts.at(1), uid = parts.mid(2).join(u':');
    // Evolution finds a message by its Message-ID, which its summary does not keep: the header of
    // the message's file has it (a local maildir's file is named "<uid>:2,<flags>", a cached
    // one "<uid>").
    for (const Store& store : stores()) {
        if (store.key != storeKey)
            continue;
        QDirIterator files(store.folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString fileName = files.fileName();
            // The colon is part of the prefix, so that uid 12 matches "12:2,S" but not "123:2,S".
            if (fileName != uid && !fileName.startsWith(uid + u':') && fileName != uid + u'.')
                continue;
            // A matching file without a usable Message-ID does not end the search; the next files
            // are still tried.
            if (const std::optional<QString> messageId = messageIdOf(path))
                return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("mid:") + *messageId});
        }
    }
    // Without it, the Inbox itself.
    return m_d.launcher
        && m_d.launcher(kProgram, {QStringLiteral("folder://%1/%2").arg(storeKey, QString::fromUtf8(QUrl::toPercentEncoding(folder)))});
}

// True is the launcher's word that the program was started; without a launcher the answer is
// false.
bool EvolutionMail::compose(const QString& address)
{
    return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("mailto:") + address});
}

} // namespace zarn
