#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

namespace zarn::files {

// The application's own data folder, $XDG_DATA_HOME/Zarn+; made when missing.
QString supportFolder();

// What tells one version of a file from another: a file replaced by a rename gets another inode,
// one rewritten in place another size or modification time.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since 1970, in nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// The stamp of what lies at path, following a link; none when nothing does.
std::expected<std::optional<FileStamp>, QString> stamp(const QString& path);

struct FileContent {
    QByteArray bytes;
    FileStamp stamp; // of the file these bytes were read from
};

// Reads a whole regular file. The open never waits: a FIFO, a device or a folder at the path is
// refused with an error rather than read (or waited on for a writer that never comes).
std::expected<FileContent, QString> readRegular(const QString& path);

// Replaces the file at path with bytes in one step: readers see the old content or the new, never
// a mix, and a failed write leaves the old file untouched. A link at path is followed. An existing
// file's permissions are kept, unless `permissions` are given: the new file then has exactly
// those, set on it before it takes the path's place, so it is never open to others even for a
// moment, and a failure to set them leaves the old file in place. A chain of links is followed to
// its end: the links all stay, the file they lead to is replaced. `beforeRename`, when given, runs
// once the new bytes are on disk, just before they take the path's place: its error leaves the old
// file as it is and is given back. Gives the stamp of the file written.
std::expected<FileStamp, QString> replaceFile(const QString& path, const QByteArray& bytes,
                                              std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                                              const std::function<std::expected<void, QString>()>& beforeRename = {});
std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes,
                                             std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Takes from an existing file (a link is followed) every right of its group and of others, so that
// a private store written before its writes were private is the user's alone. Nothing at path is
// no failure.
std::expected<void, QString> keepToOwner(const QString& path);

// Makes the folder at path and any missing parent, each with exactly `permissions` whatever the
// process's creation mask. Folders that exist are left as they are.
std::expected<void, QString> makeFolders(const QString& path, QFileDevice::Permissions permissions);

// The temporaries that replaceFile made for path and that are still there: a write that was cut
// off (the process killed, the machine down) before its rename leaves one.
QStringList leftoverTemporaries(const QString& path);

// Renames, failing when anything already lies at `to`.
std::expected<void, QString> moveNoReplace(const QString& from, const QString& to);
// Makes a new file at path holding bytes, whole or not at all, failing when anything already lies
// there.
std::expected<void, QString> createNoReplace(const QString& path, const QByteArray& bytes);

// The set-aside rule: puts something under the first free name of `nameFor(1)`, `nameFor(2)`…
// and never in place of anything. `place` must fail when its target is taken; a failure on a name
// that `isTaken` then confirms moves on to the next name, any other failure ends the search.
// Gives the name used.
std::expected<QString, QString> placeUnderFreeName(const std::function<QString(int attempt)>& nameFor,
                                                   const std::function<std::expected<void, QString>(const QString&)>& place,
                                                   const std::function<bool(const QString&)>& isTaken);

// Moves an unreadable file out of the way under "<name>.<tag>-<yyyyMMdd-HHmmss>[-n]" beside it,
// never replacing an existing file (earlier set-aside copies survive). Returns the new path.
std::expected<QString, QString> setAside(const QString& path, const QString& tag);

} // namespace zarn::files
