#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn::files {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool lexists(const QByteArray& path)
{
    struct stat info{};
    return ::lstat(path.constData(), &info) == 0;
}

FileStamp stampOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The process's file creation mask, read without changing it (umask() would, for every thread).
mode_t creationMask()
{
    static const mode_t mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Umask:"))
                    return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
            }
        }
        return mode_t(022);
    }();
    return mask;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A temporary file beside `target` holding bytes, flushed to the disk. On success gives its name
// and leaves its descriptor open in `fd`.
std::expected<QByteArray, QString> temporaryBeside(const QString& target, const QByteArray& bytes, mode_t mode,
                                                   int& fd)
{
    const QFileInfo info(target);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(errnoText(errno));
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        return std::unexpected(errnoText(error));
    }
    return name;
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permissions, mode_t> bits[] = {
        {QFileDevice::ReadOwner | QFileDevice::ReadUser, S_IRUSR},
        {QFileDevice::WriteOwner | QFileDevice::WriteUser, S_IWUSR},
        {QFileDevice::ExeOwner | QFileDevice::ExeUser, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto& [flags, bit] : bits) {
        if (permissions & flags)
            mode |= bit;
    }
    return mode;
}

} // namespace

QString supportFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Zarn+");
    QDir().mkpath(path);
    return path;
}

std::expected<std::optional<FileStamp>, QString> stamp(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return stampOf(info);
    if (errno == ENOENT || errno == ENOTDIR)
        return std::optional<FileStamp>();
    return std::unexpected(errnoText(errno));
}

std::expected<FileContent, QString> readRegular(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(errnoText(errno));
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return std::unexpected(errnoText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::unexpected(QStringLiteral("not a regular file"));
    }
    FileContent content;
    content.bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return std::unexpected(errnoText(error));
        }
        if (got == 0)
            break;
        content.bytes.append(buffer, qsizetype(got));
    }
    // The stamp after the read: a writer that changed the file meanwhile changes it too.
    ::fstat(fd, &info);
    content.stamp = stampOf(info);
    ::close(fd);
    return content;
}

namespace {

// The file a chain of symbolic links at path ends on (path itself when it is no link), so that a
// write replaces that file and leaves every link of the chain in place. A target named relative
// to its link is taken from the link's folder; a loop gives up after as many hops as the system.
std::expected<QString, QString> endOfLinks(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(at);
        struct stat info{};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return at;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return std::unexpected(errnoText(errno));
        target.truncate(length);
        const QString next = QFile::decodeName(target);
        at = QDir::cleanPath(QDir::isAbsolutePath(next) ? next : QFileInfo(at).absolutePath() + u'/' + next);
    }
    return std::unexpected(errnoText(ELOOP));
}

} // namespace

std::expected<FileStamp, QString> replaceFile(const QString& path, const QByteArray& bytes,
                                              std::optional<QFileDevice::Permissions> permissions,
                                              const std::function<std::expected<void, QString>()>& beforeRename)
{
    const auto resolved = endOfLinks(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    const QString& target = *resolved;
    // The path's own missing folders are made; a link's target's never are: a link that points
    // nowhere fails here with the reason, rather than making folders where it happens to point.
    if (target == QFileInfo(path).absoluteFilePath())
        QDir().mkpath(QFileInfo(target).absolutePath());
    struct stat existing{};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    const mode_t mode = permissions ? modeOf(*permissions)
                        : exists    ? (existing.st_mode & 07777)
                                    : (0666 & ~creationMask());
    int fd = -1;
    const auto temporary = temporaryBeside(target, bytes, mode, fd);
    if (!temporary)
        return std::unexpected(temporary.error());
    // The stamp is taken before the rename, which keeps inode and modification time: it is that of
    // this very file even if another replaces it a moment later.
    struct stat written{};
    ::fstat(fd, &written);
    ::close(fd);
    // The last look before the rename: the temporary write took its time, and what lies at the
    // target may have changed meanwhile.
    if (beforeRename) {
        if (const auto allowed = beforeRename(); !allowed) {
            ::unlink(temporary->constData());
            return std::unexpected(allowed.error());
        }
    }
    if (::rename(temporary->constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary->constData());
        return std::unexpected(errnoText(error));
    }
    return stampOf(written);
}

QStringList leftoverTemporaries(const QString& path)
{
    const QFileInfo info(path);
    // mkostemp's six characters, from its alphabet of letters and digits.
    const QString prefix = u'.' + info.fileName() + u'.';
    QStringList found;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
        const QStringView tail = QStringView(name).mid(prefix.size());
        if (std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            found << folder.filePath(name);
    }
    return found;
}

std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes,
                                             std::optional<QFileDevice::Permissions> permissions)
{
    const auto written = replaceFile(path, bytes, permissions);
    if (!written)
        return std::unexpected(written.error());
    return {};
}

std::expected<void, QString> keepToOwner(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? std::expected<void, QString>() : std::unexpected(errnoText(errno));
    if ((info.st_mode & 077) == 0)
        return {};
    if (::chmod(name.constData(), info.st_mode & 07700) != 0)
        return std::unexpected(errnoText(errno));
    return {};
}

std::expected<void, QString> makeFolders(const QString& path, QFileDevice::Permissions permissions)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const mode_t mode = modeOf(permissions);
    // Walks down from the root: each missing folder is made, then given its mode (mkdir's mode
    // passes through the creation mask).
    qsizetype at = 0;
    while (at < absolute.size()) {
        qsizetype next = absolute.indexOf(u'/', at + 1);
        if (next < 0)
            next = absolute.size();
        const QByteArray folder = QFile::encodeName(absolute.left(next));
        at = next;
        if (folder.isEmpty() || folder == "/")
            continue;
        if (::mkdir(folder.constData(), mode) == 0) {
            if (::chmod(folder.constData(), mode) != 0)
                return std::unexpected(errnoText(errno));
            continue;
        }
        const int error = errno;
        struct stat info{};
        if (error == EEXIST && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        return std::unexpected(error == EEXIST ? errnoText(ENOTDIR) : errnoText(error));
    }
    return {};
}

std::expected<void, QString> moveNoReplace(const QString& from, const QString& to)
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

std::expected<void, QString> createNoReplace(const QString& path, const QByteArray& bytes)
{
    if (lexists(QFile::encodeName(path)))
        return std::unexpected(errnoText(EEXIST));
    QDir().mkpath(QFileInfo(path).absolutePath());
    int fd = -1;
    const auto temporary = temporaryBeside(path, bytes, 0666 & ~creationMask(), fd);
    if (!temporary)
        return std::unexpected(temporary.error());
    ::close(fd);
    const auto moved = moveNoReplace(QFile::decodeName(*temporary), path);
    if (!moved)
        ::unlink(temporary->constData());
    return moved;
}

std::expected<QString, QString> placeUnderFreeName(const std::function<QString(int attempt)>& nameFor,
                                                   const std::function<std::expected<void, QString>(const QString&)>& place,
                                                   const std::function<bool(const QString&)>& isTaken)
{
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target = nameFor(attempt);
        const auto placed = place(target);
        if (placed)
            return target;
        if (!isTaken(target))
            return std::unexpected(placed.error());
    }
    return std::unexpected(QStringLiteral("no free name"));
}

std::expected<QString, QString> setAside(const QString& path, const QString& tag)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + u'.' + tag + u'-' + stamp;
    return placeUnderFreeName(
        [&](int attempt) { return attempt == 1 ? base : base + u'-' + QString::number(attempt - 1); },
        [&](const QString& target) { return moveNoReplace(path, target); },
        [](const QString& target) { return lexists(QFile::encodeName(target)); });
}

} // namespace zarn::files
