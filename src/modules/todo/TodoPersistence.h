#pragma once

#include "modules/todo/TodoJson.h"
#include "platform/Files.h"

#include <QLoggingCategory>

#include <expected>
#include <memory>
#include <variant>

Q_DECLARE_LOGGING_CATEGORY(lcTodo)

namespace zarn {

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
    // Creates the folder when missing, then replaces the file in one step, once `beforeRename`
    // (when given) agrees. Gives the new file's stamp.
    virtual std::expected<files::FileStamp, QString> writeAtomically(
        const QString& path, const QByteArray& bytes,
        const std::function<std::expected<void, QString>()>& beforeRename = {}) const;
    // Removes a file.
    virtual bool remove(const QString& path) const;

    static std::shared_ptr<const TodoFileLayer> system();
};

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
    bool operator==(const TodoMissing&) const = default;
};
using TodoLoadResult = std::variant<TodoLoaded, TodoSetAside, TodoMissing>;

// The to-do document's file: reading with recovery, atomic writing that never replaces a file it
// does not know. Copies share what they know of the file on disk (the version last loaded or
// written), so a copy may load on one thread and others save on another, one at a time.
class TodoPersistence {
public:
    // `fallbackFolder` is where the document goes at quit when neither its file nor its folder
    // takes it; none: only its own folder is tried.
    explicit TodoPersistence(QString file,
                             std::shared_ptr<const TodoFileLayer> files = TodoFileLayer::system(),
                             std::optional<QString> fallbackFolder = std::nullopt);

    // $XDG_DATA_HOME/Zarn+/todo.json; none when there is no data folder. Creates nothing.
    static std::optional<QString> defaultFileURL();
    // $XDG_CACHE_HOME/Zarn+; none when there is no cache folder. Creates nothing.
    static std::optional<QString> defaultFallbackFolder();
    // The persistence of the default file; none when there is no data folder.
    static std::optional<TodoPersistence> atDefaultLocation();

    const QString& file() const { return m_file; }
    const std::optional<QString>& fallbackFolder() const { return m_fallbackFolder; }

    // Reads the document. An unreadable file (or anything but a regular file) is moved aside as
    // "todo-illisible-SECONDS.json"; a file of a newer format, or one that names a member twice
    // (of which only one would be kept), is copied to "todo-vN-sauvegarde.json" (or the next free
    // "-2", "-3"… name) unless a copy of those very bytes is already there. Before that, what an
    // interrupted write left beside the file is kept as "todo-recupere-SECONDS.json" when it is
    // readable and newer than the file, and removed otherwise.
    TodoLoadResult load() const;

    // Writes the whole document atomically, creating the folder. A file that is not the version
    // last loaded or written here (a sync tool, another copy of the application) is kept first: a
    // newer format is backed up, anything else moved aside as "todo-conflit-SECONDS.json". Refuses,
    // writing nothing, while that cannot be done.
    std::expected<void, QString> save(const TodoDocument& document) const;

    // Writes the document to a new "todo-secours-SECONDS.json" beside the file or, when that
    // fails, in the fallback folder: for a quit whose save failed. Gives where it went.
    std::expected<QString, QString> saveFallback(const TodoDocument& document) const;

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
    // Makes sure replacing the file loses nothing that is not kept elsewhere.
    std::expected<void, QString> keepWhatIsOnDisk() const;
    // Keeps or removes the temporaries of writes that never finished.
    void recoverLeftovers() const;
    // Names the fallback copies of an earlier session that are newer than the file.
    void noteNewerFallbacks() const;
    void noteCopy(const QString& path) const;

    QString m_file;
    std::shared_ptr<const TodoFileLayer> m_files;
    std::optional<QString> m_fallbackFolder;
    std::shared_ptr<Known> m_known;
};

} // namespace zarn
