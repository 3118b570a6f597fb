#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zarn {

// Whether a chat database can be read: it may be missing, present and refused, held by its
// application's writer for longer than a reader waits (it is read again later), or not a database
// that can be read (damaged, cut short, or of another layout). Where the conversations are the
// phone's, read through KDE Connect, the last four say why the phone can't be read: its daemon is
// not running, no phone is paired, the paired phone is out of reach, or the daemon did not answer.
enum class MessagesAvailability {
    NoDatabase,
    PermissionDenied,
    Ready,
    Locked,
    Damaged,
    PhoneDaemonNotRunning,
    NoPhonePaired,
    PhoneUnreachable,
    PhoneNotAnswering,
};

// What a failed SQLite call (its primary or extended result code) says about the database: busy or
// locked → Locked; refused (can't open, no permission) → PermissionDenied; anything else (not a
// database, corrupt, an I/O error, a statement that doesn't fit) → Damaged.
MessagesAvailability availabilityOfFailure(int sqliteCode);

// The database's place under a home folder: "Library/Messages/chat.db".
QString messagesDatabasePath(const QString& homeDirectory);

// An open SQLite connection, closed when it goes, or once its last statement is finalized when one
// still lives (a plain close would fail then and leave the file open for good).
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

// How long a read waits for the application writing its database before it gives up (Locked).
inline constexpr int kBusyTimeoutMs = 1000;

// Opens another application's database read-only (SQLite's read-only and URI flags), waiting up to
// kBusyTimeoutMs whenever its writer holds it; null when it can't be opened, with the SQLite
// result code in `failure` when asked. Nothing is ever written through it.
SqliteConnection openReadOnly(const QString& path, int* failure = nullptr);

// Opens a database read-only, prepares `probe` and closes it again, without running it.
// NoDatabase when the file is missing; PermissionDenied when this account may not read it;
// Locked while its writer holds it; Damaged when it is no database the statement fits; Ready
// otherwise.
MessagesAvailability probeDatabase(const QString& path, const char* probe);

// The Messages database under a home folder, probed with a query against its message table.
// Blocking; any thread.
MessagesAvailability probeIMessageDatabase(const QString& homeDirectory = QDir::homePath());

} // namespace zarn
