/*
 * Finds out whether a chat database can be read by opening it read-only and preparing one
 * statement, and turns SQLite failures into an availability. The probe looks at the file first,
 * then opens it, then prepares; the first step that fails decides the answer. Connections and
 * statements sit in owning pointers, so an early return releases them too.
 */
#include "services/MessagesDatabaseProbe.h"

#include "platform/Logging.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace zarn {

QString messagesDatabasePath(const QString& homeDirectory)
{
    return QDir(homeDirectory).filePath(QStringLiteral("Library/Messages/chat.db"));
}

void SqliteClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteFinalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStatement prepareStatement(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owned before the result is checked, so neither return has to finalize it by hand.
    SqliteStatement statement(raw);
    if (prepared != SQLITE_OK)
        return nullptr;
    return statement;
}

QByteArray readOnlyDatabaseUri(const QString& path)
{
    return QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
}

MessagesAvailability availabilityOfFailure(int sqliteCode)
{
    // The low byte is the primary code, so an extended code is sorted with its family: 517 & 0xff
    // is 5, SQLITE_BUSY, hence Locked.
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MessagesAvailability::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return MessagesAvailability::PermissionDenied;
    default:
        return MessagesAvailability::Damaged;
    }
}

SqliteConnection openReadOnly(const QString& path, int* failure)
{
    sqlite3* raw = nullptr;
    const int opened
        = sqlite3_open_v2(readOnlyDatabaseUri(path).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it here closes it on that
    // path too, after its message and code have been read.
    SqliteConnection db(raw);
    if (opened != SQLITE_OK) {
        qCInfo(lcServices) << "chat database: cannot open" << path << (raw ? sqlite3_errmsg(raw) : "");
        if (failure)
            *failure = raw ? sqlite3_extended_errcode(raw) : opened;
        return nullptr;
    }
    // Messages and WhatsApp write their databases while they run: a read waits for a commit to end
    // rather than failing at once.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

MessagesAvailability probeDatabase(const QString& path, const char* probe)
{
    const QFileInfo file(path);
    if (!file.exists())
        return MessagesAvailability::NoDatabase;
    if (!file.isReadable())
        return MessagesAvailability::PermissionDenied;
    int failure = SQLITE_CANTOPEN;
    const SqliteConnection db = openReadOnly(path, &failure);
    if (!db)
        return availabilityOfFailure(failure);
    // Prepared only: never run.
    if (!prepareStatement(db.get(), probe)) {
        qCInfo(lcServices) << "chat database: cannot read" << path << sqlite3_errmsg(db.get());
        return availabilityOfFailure(sqlite3_extended_errcode(db.get()));
    }
    return MessagesAvailability::Ready;
}

MessagesAvailability probeIMessageDatabase(const QString& homeDirectory)
{
    return probeDatabase(messagesDatabasePath(homeDirectory), "SELECT 1 FROM message LIMIT 1");
}

} // namespace zarn
