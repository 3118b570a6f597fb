#pragma once

#include "modules/todo/TodoJson.h"
#include "platform/Files.h"

#include <QLoggingCategory>

#include <expected>
#include <memory>
#include <variant>

Q_DECLARE_LOGGING_CATEGORY(lcTodo)

namespace zarn {

// How the error of a save begins when the file is a symbolic link into a folder that does not
// exist (a synced folder not mounted, say); where the link leads follows.
inline const QString kTodoLinkLeadsNowhere = QStringLiteral("the link leads nowhere: ");
// How the error of a save begins when another file took the list's place and cannot be kept aside
// (so that it is not replaced).
inline const QString kTodoFileInTheWay = QStringLiteral("another file is in the way: ");

// The file operations the to-do file needs. None of them ever replaces an existing file except
// the atomic write of the document itself. Tests replace single operations to make them fail.
class TodoFileLayer {
public:
    virtual ~TodoFileLayer() = default;

    virtual bool exists(const QString& path) const;
    // The stamp of the file at path; none when nothing lies there.
    virtual std::expected<std::optional<files::FileStamp>, QString> stamp(const QString& path) const;
    // Reads a regular file without ever waiting on its open; anything else is an error.
    virtual std::expected<files::FileContent, QString> read(const QString& path) const;
    // Renames; fails when something already lies at `to`.
    virtual std::expected<void, QString> moveNoReplace(const QString& from, const QString& to) const;
    // Makes a new file holding bytes; fails when something already lies at `path`.
    virtual std::expected<void, QString> createNoReplace(const QString& path, const QByteArray& bytes) const;
    // A new hidden file beside path (".todo.json.XXXXXX") holding bytes, flushed to the disk, with
    // exactly `mode`, or else what the creation mask allows. Its folder must exist. Gives its path and stamp.
    virtual std::expected<std::pair<QString, files::FileStamp>, QString> writeTemporary(
        const QString& path, const QByteArray& bytes, std::optional<unsigned> mode) const;
    // Swaps what lies at the two paths in one step; both must exist. Fails with EINVAL's text on a
    // file system that cannot.
    virtual std::expected<void, QString> exchange(const QString& a, const QString& b) const;
    // Removes a file.
    virtual bool remove(const QString& path) const;

    static std::shared_ptr<const TodoFileLayer> system();
};

// Whether every task of a copy is in the document as it stands in the copy.
bool todoCopyIsCovered(const TodoDocument& copy, const TodoDocument& document);

// The file was read.
struct TodoLoaded {
    TodoDecoded decoded;
    // For a file of a newer format: where its backup belongs, when that copy could not be made.
    // The file is not replaced until a copy of it exists.
    QString owedBackup;
    bool operator==(const TodoLoaded&) const = default;
};
// The file could not be read and was moved to `location`; none when it could not be moved.
struct TodoSetAside {
    std::optional<QString> location;
    bool operator==(const TodoSetAside&) const = default;
};
// There was no file.
struct TodoMissing {
    // The file is a symbolic link that leads nowhere: where it leads. A save writes there only if
    // that folder exists.
    std::optional<QString> linkTarget;
    bool operator==(const TodoMissing&) const = default;
};
using TodoLoadResult = std::variant<TodoLoaded, TodoSetAside, TodoMissing>;

// The to-do document's file: reading with recovery, atomic writing that never replaces a file it
// does not know. Copies share what they know of the file on disk (the version last loaded or
// written), so a copy may load on one thread and others save on another, one at a time.
class TodoPersistence {
public:
    // `fallbackFolders` are where the document goes, in that order, when neither its file nor its
    // own folder takes it; empty: only its own folder is tried.
    explicit TodoPersistence(QString file,
                             std::shared_ptr<const TodoFileLayer> files = TodoFileLayer::system(),
                             QStringList fallbackFolders = {});

    // $XDG_DATA_HOME/Zarn+/todo.json; none when there is no data folder. Creates nothing.
    static std::optional<QString> defaultFileURL();
    // $XDG_CACHE_HOME/Zarn+, then $XDG_RUNTIME_DIR/Zarn+ (memory-backed, so it takes a copy when
    // the disk is full), each when known. Creates nothing.
    static QStringList defaultFallbackFolders();
    // The path lies in the session's runtime folder, which the session's end empties (often held in
    // memory): a copy there does not outlive a logout.
    static bool isSessionBound(const QString& path);
    // The persistence of the default file; none when there is no data folder.
    static std::optional<TodoPersistence> atDefaultLocation();

    const QString& file() const { return m_file; }
    const QStringList& fallbackFolders() const { return m_fallbackFolders; }

    // Reads the document. An unreadable file (or anything but a regular file) is moved aside as
    // "todo-illisible-SECONDS.json"; a file of a newer format, or one that names a member twice
    // (of which only one would be kept), is copied to "todo-vN-sauvegarde.json" (or the next free
    // "-2", "-3"… name) unless a copy of those very bytes is already there. Before that, what an
    // interrupted write left beside the file is kept as "todo-recupere-SECONDS.json" when it is
    // readable and newer than the file, and removed otherwise. Such a copy, or a fallback copy,
    // whose every task the file holds already is removed rather than named.
    TodoLoadResult load() const;

    // Writes the whole document atomically, creating the folder (never through a link). A file
    // that is not the version last loaded or written here (a sync tool, another copy of the
    // application) is kept first: a newer format is backed up, anything else moved aside as
    // "todo-conflit-SECONDS.json". The old file is exchanged out in the same step that puts the
    // new one in place and looked at, so one that landed at the last moment is kept too. Refuses,
    // writing nothing, while that cannot be done. A success removes this session's fallback copy,
    // which the file now covers.
    std::expected<void, QString> save(const TodoDocument& document) const;

    // Writes the document to a "todo-secours-SECONDS.json" beside the file or, when that fails,
    // in the first fallback folder that takes it, and reads it back. The session keeps one such
    // copy: a new one replaces the last, and the same document is not written twice. Gives where
    // it is; an error names every place tried.
    std::expected<QString, QString> saveFallback(const TodoDocument& document) const;
    // Removes this session's fallback copy (its tasks are back in the list).
    void dropSessionFallback() const;

    // The copies made since the last call (set aside, backed up, recovered, or fallback copies of
    // an earlier session still newer than the file), oldest first; each is given once.
    QStringList takeKeptCopies() const;

    // Moves the file to "todo-TAG-SECONDS.json" (then "-2", "-3"… when that name is taken), never
    // replacing anything. Gives the new location, or none when the file could not be moved.
    std::optional<QString> setAside(const QString& tag) const;
    std::optional<QString> setAside(const QString& tag, qint64 secondsSince1970) const;

    // Beside the file: "todo-SUFFIX.json" for "todo.json".
    QString siblingURL(const QString& suffix) const;

private:
    struct Known;
    // Puts something beside the file as "todo-SUFFIX.json", or the first free "-2", "-3"… name;
    // `place` must fail when its target is taken.
    std::expected<QString, QString> placeAsSibling(
        const QString& suffix, const std::function<std::expected<void, QString>(const QString&)>& place) const;
    // Keeps bytes of a version-N file under a backup name; gives where they are.
    std::expected<QString, QString> backUp(const QByteArray& bytes, qint64 version) const;
    // Makes sure replacing the file loses nothing that is not kept elsewhere. Gives the stamp of
    // the file it found fit to replace; none when nothing lies there any more.
    std::expected<std::optional<files::FileStamp>, QString> keepWhatIsOnDisk() const;
    // Keeps a file that came while a save looked away and now lies at `path`, out of the way.
    std::expected<QString, QString> keepStranger(const QString& path) const;
    // Puts the bytes written at `temporary` in place of the file at `target` (the end of the file's
    // links), which must still be `fit` (none: nothing there).
    std::expected<void, QString> install(const QString& target, const QString& temporary,
                                         std::optional<files::FileStamp> fit) const;
    // Moves what lies at `from` beside the file as "todo-TAG-SECONDS.json".
    std::expected<QString, QString> moveAside(const QString& from, const QString& tag) const;
    // Keeps or removes the temporaries of writes that never finished.
    void recoverLeftovers() const;
    // Names the fallback copies of an earlier session that are newer than the file.
    void noteNewerFallbacks() const;
    void noteCopy(const QString& path) const;
    // Removes, from the disk and the copies to name, this program's own copies that hold nothing
    // the document lacks.
    void dropCoveredCopies(const TodoDocument& document) const;

    QString m_file;
    std::shared_ptr<const TodoFileLayer> m_files;
    QStringList m_fallbackFolders;
    std::shared_ptr<Known> m_known;
};

} // namespace zarn
