#pragma once

#include "modules/todo/TodoJson.h"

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
    virtual std::expected<QByteArray, QString> read(const QString& path) const;
    // Renames; fails when something already lies at `to`.
    virtual std::expected<void, QString> moveNoReplace(const QString& from, const QString& to) const;
    // Copies; fails when something already lies at `to`.
    virtual std::expected<void, QString> copyNoReplace(const QString& from, const QString& to) const;
    // Creates the folder when missing, then replaces the file in one step.
    virtual std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes) const;

    static std::shared_ptr<const TodoFileLayer> system();
};

// The file was read.
struct TodoLoaded {
    TodoDecoded decoded;
    // For a file of a newer format: where its one-time backup belongs, when that copy could not
    // be made. The file must not be replaced until the copy exists.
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

// The to-do document's file: reading with recovery, atomic writing. A plain value, safe to copy to
// any thread.
class TodoPersistence {
public:
    explicit TodoPersistence(QString file,
                             std::shared_ptr<const TodoFileLayer> files = TodoFileLayer::system());

    // $XDG_DATA_HOME/Zarn+/todo.json; none when there is no data folder. Creates nothing.
    static std::optional<QString> defaultFileURL();
    // The persistence of the default file; none when there is no data folder.
    static std::optional<TodoPersistence> atDefaultLocation();

    const QString& file() const { return m_file; }

    // Reads the document. An unreadable file is moved aside as "todo-illisible-SECONDS.json"; a
    // file of a newer format is copied once to "todo-vN-sauvegarde.json" before anything replaces it.
    TodoLoadResult load() const;

    // Writes the whole document atomically, creating the folder. Refuses while a newer-format file
    // still lacks its backup and that copy cannot be made now.
    std::expected<void, QString> save(const TodoDocument& document) const;

    // Moves the file to "todo-TAG-SECONDS.json" (then "-2", "-3"… when that name is taken), never
    // replacing anything. Gives the new location, or none when the file could not be moved.
    std::optional<QString> setAside(const QString& tag) const;
    std::optional<QString> setAside(const QString& tag, qint64 secondsSince1970) const;

    // Beside the file: "todo-SUFFIX.json" for "todo.json".
    QString siblingURL(const QString& suffix) const;

    // The backup that `save` must make (or find) before replacing the file; empty for none.
    void requireBackup(const QString& backupPath) { m_requiredBackup = backupPath; }
    const QString& requiredBackup() const { return m_requiredBackup; }

private:
    QString m_file;
    QString m_requiredBackup;
    std::shared_ptr<const TodoFileLayer> m_files;
};

} // namespace zarn
