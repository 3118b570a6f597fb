#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zarn {

// Whether a chat database can be read: it may be missing, or present and refused.
enum class MessagesAvailability { NoDatabase, PermissionDenied, Ready };

// The database's place under a home folder: "Library/Messages/chat.db".
QString messagesDatabasePath(const QString& homeDirectory);

// An open SQLite connection, closed when it goes.
struct SqliteClose {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteClose>;

// A prepared statement, finalized when it goes.
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;
// The whole of `sql` prepared on `db`; null when it doesn't prepare (a schema it doesn't fit).
SqliteStatement prepareStatement(sqlite3* db, const char* sql);

// The URI that opens the file at `path` read-only. The path is percent-encoded, so a folder named
// with '%', '?' or '#' still names that folder rather than a query or another file.
QByteArray readOnlyDatabaseUri(const QString& path);

// Opens another application's database read-only (SQLite's read-only and URI flags); null when it
// can't be opened. Nothing is ever written through it.
SqliteConnection openReadOnly(const QString& path);

// Opens a database read-only, prepares `probe` and closes it again, without running it.
// NoDatabase when the file is missing; PermissionDenied when it can't be opened or the statement
// doesn't prepare (the file is protected, damaged or of another schema); Ready otherwise.
MessagesAvailability probeDatabase(const QString& path, const char* probe);

// The Messages database under a home folder, probed with a query against its message table.
// Blocking; any thread.
MessagesAvailability probeIMessageDatabase(const QString& homeDirectory = QDir::homePath());

} // namespace zarn
