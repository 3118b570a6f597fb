#include "modules/messages/DatabaseStamps.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

namespace zarn::messages {

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

qint64 modifiedNs(const struct stat& info) { return qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec; }

} // namespace

std::optional<DatabaseStamp> DatabaseStamps::stamp(const QString& path)
{
    const std::optional<struct stat> file = statOf(path);
    if (!file) {
        const std::lock_guard lock(m_mutex);
        m_kept.erase(path);
        return std::nullopt;
    }
    DatabaseStamp stamp{.inode = quint64(file->st_ino), .size = qint64(file->st_size), .modifiedNs = modifiedNs(*file)};
    if (const std::optional<struct stat> log = statOf(path + QStringLiteral("-wal"))) {
        stamp.logSize = qint64(log->st_size);
        stamp.logModifiedNs = modifiedNs(*log);
    }
    const std::lock_guard lock(m_mutex);
    Kept& kept = m_kept[path];
    // A file put in the old one's place is another database: its own connection.
    if (!kept.connection || kept.inode != stamp.inode) {
        kept.connection = openReadOnly(path);
        kept.inode = stamp.inode;
    }
    if (!kept.connection)
        return std::nullopt;
    const SqliteStatement version = prepareStatement(kept.connection.get(), "PRAGMA data_version");
    if (!version || sqlite3_step(version.get()) != SQLITE_ROW) {
        kept.connection.reset();
        // A file that opens but answers nothing (damaged, or not a database at all) is stamped by
        // its look alone: read again only once it changes, not whole at every poll.
        stamp.dataVersion = -1;
        return stamp;
    }
    stamp.dataVersion = sqlite3_column_int64(version.get(), 0);
    return stamp;
}

} // namespace zarn::messages
