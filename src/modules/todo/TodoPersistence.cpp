#include "modules/todo/TodoPersistence.h"

#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTodo, "zarn.todo", QtWarningMsg)

namespace zarn {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool lexists(const QByteArray& path)
{
    struct stat info{};
    return ::lstat(path.constData(), &info) == 0;
}

} // namespace

// TodoFileLayer

bool TodoFileLayer::exists(const QString& path) const { return lexists(QFile::encodeName(path)); }

std::expected<QByteArray, QString> TodoFileLayer::read(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(file.errorString());
    return bytes;
}

std::expected<void, QString> TodoFileLayer::moveNoReplace(const QString& from, const QString& to) const
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return std::unexpected(errnoText(error));
    // A file system without RENAME_NOREPLACE: a hard link refuses an existing name, as the
    // rename would; a folder cannot be linked, so it falls back to a checked rename.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return {};
    }
    if (errno == EEXIST || lexists(target))
        return std::unexpected(errnoText(EEXIST));
    if (::rename(source.constData(), target.constData()) == 0)
        return {};
    return std::unexpected(errnoText(errno));
}

std::expected<void, QString> TodoFileLayer::copyNoReplace(const QString& from, const QString& to) const
{
    if (exists(to))
        return std::unexpected(errnoText(EEXIST));
    QFile source(from);
    // QFile::copy writes a temporary file and renames it into place, and refuses an existing target.
    if (!source.copy(to))
        return std::unexpected(source.errorString());
    return {};
}

std::expected<void, QString> TodoFileLayer::writeAtomically(const QString& path, const QByteArray& bytes) const
{
    return files::writeAtomically(path, bytes);
}

std::shared_ptr<const TodoFileLayer> TodoFileLayer::system()
{
    static const auto layer = std::make_shared<const TodoFileLayer>();
    return layer;
}

// TodoPersistence

TodoPersistence::TodoPersistence(QString file, std::shared_ptr<const TodoFileLayer> files)
    : m_file(std::move(file)), m_files(std::move(files))
{
}

std::optional<QString> TodoPersistence::defaultFileURL()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        return std::nullopt;
    return folder + QStringLiteral("/Zarn+/todo.json");
}

std::optional<TodoPersistence> TodoPersistence::atDefaultLocation()
{
    const auto file = defaultFileURL();
    return file ? std::optional(TodoPersistence(*file)) : std::nullopt;
}

QString TodoPersistence::siblingURL(const QString& suffix) const
{
    const QFileInfo info(m_file);
    return info.dir().filePath(info.completeBaseName() + u'-' + suffix + QStringLiteral(".json"));
}

std::optional<QString> TodoPersistence::setAside(const QString& tag) const
{
    return setAside(tag, QDateTime::currentSecsSinceEpoch());
}

std::optional<QString> TodoPersistence::setAside(const QString& tag, qint64 secondsSince1970) const
{
    const QString stamp = tag + u'-' + QString::number(secondsSince1970);
    // A copy set aside earlier in the same second keeps its name: this one takes the next free one.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target =
            siblingURL(attempt == 1 ? stamp : stamp + u'-' + QString::number(attempt));
        const auto moved = m_files->moveNoReplace(m_file, target);
        if (moved)
            return target;
        if (!m_files->exists(target)) {
            qCWarning(lcTodo) << "cannot move" << m_file << "aside:" << moved.error();
            return std::nullopt;
        }
    }
    qCWarning(lcTodo) << "no free name to move" << m_file << "aside";
    return std::nullopt;
}

TodoLoadResult TodoPersistence::load() const
{
    if (!m_files->exists(m_file))
        return TodoMissing{};
    const auto bytes = m_files->read(m_file);
    if (!bytes) {
        qCWarning(lcTodo) << "cannot read" << m_file << ":" << bytes.error();
        return TodoSetAside{setAside(QStringLiteral("illisible"))};
    }
    auto decoded = todoJson::decode(*bytes);
    if (!decoded) {
        qCWarning(lcTodo) << "unreadable to-do file" << m_file;
        return TodoSetAside{setAside(QStringLiteral("illisible"))};
    }
    TodoLoaded loaded{std::move(*decoded), {}};
    if (loaded.decoded.sourceVersion >= 2) {
        // The newer format may hold more than this version reads: keep the file as it was, once.
        const QString backup =
            siblingURL(u'v' + QString::number(loaded.decoded.sourceVersion) + QStringLiteral("-sauvegarde"));
        if (!m_files->exists(backup)) {
            if (const auto copied = m_files->copyNoReplace(m_file, backup); !copied) {
                qCWarning(lcTodo) << "cannot back up" << m_file << "to" << backup << ":" << copied.error();
                loaded.owedBackup = backup;
            }
        }
    }
    return loaded;
}

std::expected<void, QString> TodoPersistence::save(const TodoDocument& document) const
{
    const QByteArray bytes = todoJson::encode(document);
    if (!m_requiredBackup.isEmpty() && !m_files->exists(m_requiredBackup) && m_files->exists(m_file)) {
        if (const auto copied = m_files->copyNoReplace(m_file, m_requiredBackup); !copied)
            return std::unexpected(QStringLiteral("the backup %1 of a newer-format file is missing: %2")
                                       .arg(m_requiredBackup, copied.error()));
    }
    return m_files->writeAtomically(m_file, bytes);
}

} // namespace zarn
