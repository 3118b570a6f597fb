#pragma once

#include "services/MessagesDatabaseProbe.h"

#include <QString>

#include <map>
#include <mutex>
#include <optional>

namespace zarn::messages {

// How a database looks from outside, with the version SQLite counts for it: two equal stamps mean
// nothing was committed in between, so a pass can be skipped.
struct DatabaseStamp {
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // The write-ahead log beside it; 0 when there is none.
    qint64 logSize = 0;
    qint64 logModifiedNs = 0;
    // SQLite's data version, as seen by a connection kept open between stamps; -1 for a file that
    // opens but can't be asked (damaged).
    qint64 dataVersion = 0;
    bool operator==(const DatabaseStamp&) const = default;
};

// Stamps of the chat databases. One read-only connection per file stays open between stamps, since
// SQLite's data version only moves for a connection that saw the commit happen; it holds no lock
// while idle. Blocking but cheap (two stats and one pragma); any thread, one at a time.
class DatabaseStamps {
public:
    // None when the file is missing or can't be opened: the caller reads it all again.
    std::optional<DatabaseStamp> stamp(const QString& path);

private:
    struct Kept {
        quint64 inode = 0;
        SqliteConnection connection;
    };
    std::mutex m_mutex;
    std::map<QString, Kept> m_kept;
};

} // namespace zarn::messages
