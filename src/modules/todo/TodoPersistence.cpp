#include "modules/todo/TodoPersistence.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTodo, "zarn.todo", QtWarningMsg)

namespace zarn {

namespace {

QByteArray digestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

files::FileStamp stampOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool isLink(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Where the chain of symbolic links at path ends (path itself when it is no link). A save replaces
// that file and leaves the links in place; a target named relative to its link is taken from the
// link's folder.
std::expected<QString, QString> endOfLinks(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        if (!isLink(at))
            return at;
        const QString next = QFile::symLinkTarget(at);
        if (next.isEmpty())
            return std::unexpected(errnoText(errno ? errno : EINVAL));
        at = QDir::cleanPath(next);
    }
    return std::unexpected(errnoText(ELOOP));
}

// mkdir -p that never makes a folder through a symbolic link: a link in the way that leads nowhere
// (a synced folder that is not mounted) is an error, not a reason to make its target.
std::expected<void, QString> makeFolders(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    qsizetype at = 0;
    while (at < absolute.size()) {
        qsizetype next = absolute.indexOf(u'/', at + 1);
        if (next < 0)
            next = absolute.size();
        const QString folder = absolute.left(next);
        at = next;
        if (folder.isEmpty() || folder == u"/")
            continue;
        const QByteArray name = QFile::encodeName(folder);
        struct stat info{};
        if (::stat(name.constData(), &info) == 0) {
            if (S_ISDIR(info.st_mode))
                continue;
            return std::unexpected(errnoText(ENOTDIR));
        }
        if (isLink(folder))
            return std::unexpected(kTodoLinkLeadsNowhere + QFile::symLinkTarget(folder));
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return std::unexpected(errnoText(errno));
    }
    return {};
}

} // namespace

// TodoFileLayer

bool TodoFileLayer::exists(const QString& path) const
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

std::expected<std::optional<files::FileStamp>, QString> TodoFileLayer::stamp(const QString& path) const
{
    return files::stamp(path);
}

std::expected<files::FileContent, QString> TodoFileLayer::read(const QString& path) const
{
    return files::readRegular(path);
}

std::expected<void, QString> TodoFileLayer::moveNoReplace(const QString& from, const QString& to) const
{
    return files::moveNoReplace(from, to);
}

std::expected<void, QString> TodoFileLayer::createNoReplace(const QString& path, const QByteArray& bytes) const
{
    return files::createNoReplace(path, bytes);
}

std::expected<std::pair<QString, files::FileStamp>, QString> TodoFileLayer::writeTemporary(
    const QString& path, const QByteArray& bytes, std::optional<unsigned> mode) const
{
    const QFileInfo info(path);
    // The name leftover temporaries are known by: six letters or digits after the file's name.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tail;
        for (int i = 0; i < 6; ++i)
            tail += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' + tail;
        const QByteArray encoded = QFile::encodeName(name);
        // Without a given mode the creation mask decides, as for any new file of the user's.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::unexpected(errnoText(errno));
        }
        bool whole = !mode || ::fchmod(fd, mode_t(*mode)) == 0;
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (whole && left > 0) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            whole = written > 0;
            data += written;
            left -= written;
        }
        struct stat written{};
        whole = whole && ::fdatasync(fd) == 0 && ::fstat(fd, &written) == 0;
        const int error = errno;
        ::close(fd);
        if (!whole) {
            ::unlink(encoded.constData());
            return std::unexpected(errnoText(error ? error : EIO));
        }
        return std::pair(name, stampOf(written));
    }
    return std::unexpected(errnoText(EEXIST));
}

std::expected<void, QString> TodoFileLayer::exchange(const QString& a, const QString& b) const
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                    RENAME_EXCHANGE)
        == 0)
        return {};
    return std::unexpected(errnoText(errno));
}

bool TodoFileLayer::remove(const QString& path) const
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

std::shared_ptr<const TodoFileLayer> TodoFileLayer::system()
{
    static const auto layer = std::make_shared<const TodoFileLayer>();
    return layer;
}

// What this process last knew to be on disk: the file it loaded or last wrote, so that a save
// can tell that file from one put there by someone else.
struct TodoPersistence::Known {
    std::mutex mutex;
    // Whether a load or a save has looked at the file; until then any file there is a stranger.
    bool looked = false;
    // The file as last loaded or written, with the digest of its bytes; none when there was none.
    std::optional<files::FileStamp> stamp;
    QByteArray digest;
    // The file on disk is of a newer format and no copy of it exists yet.
    bool backupOwed = false;
    // This session's fallback copy and the digest of its bytes; empty while there is none. A lock
    // of their own: a quit writes the fallback while a load that never ends holds the other.
    std::mutex fallbackMutex;
    QString sessionFallback;
    QByteArray sessionFallbackDigest;
    // The copies made that nobody has been told of yet.
    std::mutex copiesMutex;
    QStringList copies;

    void remember(const files::FileStamp& written, const QByteArray& bytes)
    {
        looked = true;
        stamp = written;
        digest = digestOf(bytes);
        backupOwed = false;
    }
    void rememberNoFile()
    {
        looked = true;
        stamp.reset();
        digest.clear();
        backupOwed = false;
    }
};

// TodoPersistence

TodoPersistence::TodoPersistence(QString file, std::shared_ptr<const TodoFileLayer> files,
                                 QStringList fallbackFolders)
    : m_file(std::move(file)),
      m_files(std::move(files)),
      m_fallbackFolders(std::move(fallbackFolders)),
      m_known(std::make_shared<Known>())
{
}

bool todoCopyIsCovered(const TodoDocument& copy, const TodoDocument& document)
{
    QHash<QUuid, const TodoTask*> tasks;
    for (const TodoList& list : document.lists) {
        for (const TodoTask& task : list.tasks)
            tasks.insert(task.id, &task);
    }
    for (const TodoList& list : copy.lists) {
        for (const TodoTask& task : list.tasks) {
            const TodoTask* there = tasks.value(task.id);
            if (!there || *there != task)
                return false;
        }
    }
    return true;
}

void TodoPersistence::dropCoveredCopies(const TodoDocument& document) const
{
    std::lock_guard lock(m_known->copiesMutex);
    QStringList& copies = m_known->copies;
    for (auto it = copies.begin(); it != copies.end();) {
        const QString name = QFileInfo(*it).fileName();
        // Only the copies this program made of its own writes: a conflict's or a backup's file
        // was someone else's, and stays.
        const bool own = name.contains(QStringLiteral("-recupere-")) || name.contains(QStringLiteral("-secours-"));
        bool covered = false;
        if (own) {
            if (const auto content = m_files->read(*it)) {
                const auto decoded = todoJson::decode(content->bytes);
                covered = decoded && todoCopyIsCovered(decoded->document, document);
            }
        }
        if (covered && m_files->remove(*it)) {
            qCInfo(lcTodo) << "the copy" << *it << "holds nothing the list lacks: removed";
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

void TodoPersistence::noteCopy(const QString& path) const
{
    std::lock_guard lock(m_known->copiesMutex);
    m_known->copies << path;
}

QStringList TodoPersistence::takeKeptCopies() const
{
    std::lock_guard lock(m_known->copiesMutex);
    return std::exchange(m_known->copies, {});
}

std::optional<QString> TodoPersistence::defaultFileURL()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        return std::nullopt;
    return folder + QStringLiteral("/Zarn+/todo.json");
}

QStringList TodoPersistence::defaultFallbackFolders()
{
    QStringList folders;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/Zarn+");
    // Read directly: Qt's runtime location would make a folder in /tmp when the session has none.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        folders << QDir::cleanPath(runtime) + QStringLiteral("/Zarn+");
    return folders;
}

bool TodoPersistence::isSessionBound(const QString& path)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime) || !QDir::isAbsolutePath(path))
        return false;
    const QString folder = QDir::cleanPath(runtime) + u'/';
    return QDir::cleanPath(path).startsWith(folder);
}

std::optional<TodoPersistence> TodoPersistence::atDefaultLocation()
{
    const auto file = defaultFileURL();
    return file ? std::optional(TodoPersistence(*file, TodoFileLayer::system(), defaultFallbackFolders()))
                : std::nullopt;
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

std::expected<QString, QString> TodoPersistence::placeAsSibling(
    const QString& suffix, const std::function<std::expected<void, QString>(const QString&)>& place) const
{
    return files::placeUnderFreeName(
        [&](int attempt) { return siblingURL(attempt == 1 ? suffix : suffix + u'-' + QString::number(attempt)); },
        place, [&](const QString& target) { return m_files->exists(target); });
}

std::expected<QString, QString> TodoPersistence::moveAside(const QString& from, const QString& tag) const
{
    const QString stamp = tag + u'-' + QString::number(QDateTime::currentSecsSinceEpoch());
    const auto moved = placeAsSibling(stamp, [&](const QString& target) { return m_files->moveNoReplace(from, target); });
    if (moved)
        noteCopy(*moved);
    return moved;
}

std::optional<QString> TodoPersistence::setAside(const QString& tag, qint64 secondsSince1970) const
{
    const QString stamp = tag + u'-' + QString::number(secondsSince1970);
    // A copy set aside earlier in the same second keeps its name: this one takes the next free one.
    const auto moved = placeAsSibling(stamp, [&](const QString& target) { return m_files->moveNoReplace(m_file, target); });
    if (!moved) {
        qCWarning(lcTodo) << "cannot move" << m_file << "aside:" << moved.error();
        return std::nullopt;
    }
    noteCopy(*moved);
    return *moved;
}

std::expected<QString, QString> TodoPersistence::backUp(const QByteArray& bytes, qint64 version) const
{
    const QString suffix = u'v' + QString::number(version) + QStringLiteral("-sauvegarde");
    // A backup name already taken (a copy of another file of that version, from an earlier
    // downgrade, or a folder) is never replaced: these bytes go under the next free name, unless
    // one of those names already holds exactly them.
    bool made = false;
    const auto kept = placeAsSibling(suffix, [&](const QString& target) -> std::expected<void, QString> {
        if (m_files->exists(target)) {
            const auto there = m_files->read(target);
            if (there && there->bytes == bytes)
                return {};
            return std::unexpected(QStringLiteral("taken"));
        }
        auto created = m_files->createNoReplace(target, bytes);
        made = created.has_value();
        return created;
    });
    // A copy made at an earlier launch was told of then.
    if (kept && made)
        noteCopy(*kept);
    return kept;
}

void TodoPersistence::recoverLeftovers() const
{
    const auto current = m_files->stamp(m_file);
    const std::optional<files::FileStamp> file = current ? *current : std::nullopt;
    for (const QString& leftover : files::leftoverTemporaries(m_file)) {
        const auto content = m_files->read(leftover);
        // A write cut off before its rename: when it came after the file it may be the only copy
        // of the last edits, and is kept; an older one, or one that is not whole, is only litter.
        const bool newer = content && (!file || content->stamp.modifiedNs > file->modifiedNs);
        if (newer && todoJson::decode(content->bytes)) {
            const auto moved = placeAsSibling(QStringLiteral("recupere-%1").arg(content->stamp.modifiedNs / 1'000'000'000),
                                              [&](const QString& target) { return m_files->moveNoReplace(leftover, target); });
            if (moved) {
                qCWarning(lcTodo) << "an interrupted write of" << m_file << "is kept as" << *moved;
                noteCopy(*moved);
            } else {
                qCWarning(lcTodo) << "cannot keep the interrupted write" << leftover << ":" << moved.error();
            }
            continue;
        }
        if (!m_files->remove(leftover))
            qCWarning(lcTodo) << "cannot remove the interrupted write" << leftover;
    }
}

void TodoPersistence::noteNewerFallbacks() const
{
    const auto current = m_files->stamp(m_file);
    const std::optional<files::FileStamp> file = current ? *current : std::nullopt;
    const QFileInfo info(m_file);
    const QStringList folders = QStringList{info.absolutePath()} + m_fallbackFolders;
    const QString pattern = info.completeBaseName() + QStringLiteral("-secours-*.json");
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
            const auto stamp = m_files->stamp(dir.filePath(name));
            if (stamp && *stamp && (!file || (*stamp)->modifiedNs > file->modifiedNs))
                noteCopy(dir.filePath(name));
        }
    }
}

std::expected<QString, QString> TodoPersistence::saveFallback(const TodoDocument& document) const
{
    const QByteArray bytes = todoJson::encode(document);
    std::lock_guard lock(m_known->fallbackMutex);
    Known& known = *m_known;
    // A quit that flushes twice, or saves failing again with nothing changed: the copy is there.
    if (!known.sessionFallback.isEmpty() && known.sessionFallbackDigest == digestOf(bytes)) {
        const auto there = files::readRegular(known.sessionFallback);
        if (there && there->bytes == bytes)
            return known.sessionFallback;
    }
    const QString name = QFileInfo(m_file).completeBaseName() + QStringLiteral("-secours-%1").arg(QDateTime::currentSecsSinceEpoch());
    QStringList folders{QFileInfo(m_file).absolutePath()};
    folders += m_fallbackFolders;
    QStringList errors;
    for (const QString& folder : std::as_const(folders)) {
        const auto written = [&]() -> std::expected<QString, QString> {
            if (const auto made = makeFolders(folder); !made)
                return std::unexpected(made.error());
            const QString base = folder + u'/' + name;
            const auto placed = files::placeUnderFreeName(
                [&](int attempt) { return (attempt == 1 ? base : base + u'-' + QString::number(attempt)) + QStringLiteral(".json"); },
                [&](const QString& target) { return m_files->createNoReplace(target, bytes); },
                [&](const QString& target) { return m_files->exists(target); });
            if (!placed)
                return placed;
            // What the disk gives back is what counts: a copy that does not read back whole is none.
            const auto back = files::readRegular(*placed);
            if (back && back->bytes == bytes)
                return placed;
            m_files->remove(*placed);
            return std::unexpected(back ? QStringLiteral("the copy did not read back whole") : back.error());
        }();
        if (!written) {
            errors << folder + QStringLiteral(": ") + written.error();
            continue;
        }
        if (!known.sessionFallback.isEmpty() && known.sessionFallback != *written)
            m_files->remove(known.sessionFallback);
        known.sessionFallback = *written;
        known.sessionFallbackDigest = digestOf(bytes);
        return *written;
    }
    return std::unexpected(errors.join(QStringLiteral("; ")));
}

void TodoPersistence::dropSessionFallback() const
{
    std::lock_guard lock(m_known->fallbackMutex);
    if (m_known->sessionFallback.isEmpty())
        return;
    m_files->remove(m_known->sessionFallback);
    m_known->sessionFallback.clear();
    m_known->sessionFallbackDigest.clear();
}

TodoLoadResult TodoPersistence::load() const
{
    std::lock_guard lock(m_known->mutex);
    Known& known = *m_known;
    recoverLeftovers();
    noteNewerFallbacks();
    if (!m_files->exists(m_file)) {
        known.rememberNoFile();
        return TodoMissing{};
    }
    // A link that leads nowhere is no copy of anything: it stays, and the store says where it leads.
    if (const auto end = endOfLinks(m_file); end && *end != QFileInfo(m_file).absoluteFilePath() && !m_files->exists(*end)) {
        known.rememberNoFile();
        return TodoMissing{*end};
    }
    const auto content = m_files->read(m_file);
    if (!content && !m_files->exists(m_file)) {
        known.rememberNoFile(); // gone between the two looks
        return TodoMissing{};
    }
    std::optional<TodoDecoded> decoded;
    if (!content) {
        qCWarning(lcTodo) << "cannot read" << m_file << ":" << content.error();
    } else if (auto read = todoJson::decode(content->bytes)) {
        decoded = std::move(*read);
    } else {
        qCWarning(lcTodo) << "unreadable to-do file" << m_file;
    }
    if (!decoded) {
        const auto location = setAside(QStringLiteral("illisible"));
        if (location)
            known.rememberNoFile();
        return TodoSetAside{location};
    }

    known.remember(content->stamp, content->bytes);
    TodoLoaded loaded{std::move(*decoded), {}};
    dropCoveredCopies(loaded.decoded.document);
    if (loaded.decoded.sourceVersion >= 2 || loaded.decoded.repeatsAMember) {
        // The newer format may hold more than this version reads, and of a member named twice only
        // one is read: the bytes are kept before anything replaces them.
        if (const auto kept = backUp(content->bytes, loaded.decoded.sourceVersion); !kept) {
            loaded.owedBackup = siblingURL(u'v' + QString::number(loaded.decoded.sourceVersion)
                                           + QStringLiteral("-sauvegarde"));
            known.backupOwed = true;
            qCWarning(lcTodo) << "cannot back up" << m_file << "to" << loaded.owedBackup << ":" << kept.error();
        }
    }
    return loaded;
}

std::expected<std::optional<files::FileStamp>, QString> TodoPersistence::keepWhatIsOnDisk() const
{
    Known& known = *m_known;
    const auto current = m_files->stamp(m_file);
    if (!current)
        return std::unexpected(QStringLiteral("cannot look at %1: %2").arg(m_file, current.error()));
    if (!*current)
        return std::nullopt; // nothing there to lose
    if (known.looked && known.stamp == **current && !known.backupOwed)
        return *current;

    const auto content = m_files->read(m_file);
    if (content && known.looked && known.stamp && !known.backupOwed && digestOf(content->bytes) == known.digest) {
        known.stamp = content->stamp; // touched or copied over with the same bytes
        return content->stamp;
    }
    const std::optional<qint64> version = content ? todoJson::declaredVersion(content->bytes) : std::nullopt;
    if (version && *version >= 2) {
        const auto kept = backUp(content->bytes, *version);
        if (!kept)
            return std::unexpected(kTodoFileInTheWay + QStringLiteral("the version %1 file %2 has no backup: %3")
                                                           .arg(*version)
                                                           .arg(m_file, kept.error()));
        qCWarning(lcTodo) << "the version" << *version << "file" << m_file << "is kept as" << *kept << "before it is replaced";
        return content->stamp;
    }
    // Another copy of the document, or something unreadable, took the file's place since it was
    // loaded: it goes aside, as an unreadable file does at load, so both sides' tasks stay.
    const QString tag = version == 1 ? QStringLiteral("conflit") : QStringLiteral("illisible");
    const auto location = setAside(tag);
    if (!location)
        return std::unexpected(kTodoFileInTheWay + QStringLiteral("%1 changed on disk and cannot be moved aside").arg(m_file));
    qCWarning(lcTodo) << m_file << "changed on disk since it was loaded; moved to" << *location;
    return std::nullopt;
}

std::expected<QString, QString> TodoPersistence::keepStranger(const QString& path) const
{
    const auto content = m_files->read(path);
    const std::optional<qint64> version = content ? todoJson::declaredVersion(content->bytes) : std::nullopt;
    if (version && *version >= 2) {
        const auto kept = backUp(content->bytes, *version);
        if (kept)
            m_files->remove(path);
        return kept;
    }
    return moveAside(path, version == 1 ? QStringLiteral("conflit") : QStringLiteral("illisible"));
}

std::expected<void, QString> TodoPersistence::install(const QString& target, const QString& temporary,
                                                      std::optional<files::FileStamp> fit) const
{
    // Whatever comes to the file's place while the bytes are written, or between the last look and
    // the replacement, is put aside, never replaced: the old file is swapped out in the very step
    // that puts the new one in, and looked at once it is out.
    for (int round = 0; round < 10; ++round) {
        // Until the new file is in place, a failure leaves the old one as it was.
        const auto giveUp = [&](const QString& error) -> std::expected<void, QString> {
            m_files->remove(temporary);
            return std::unexpected(error);
        };
        if (!fit) {
            const auto moved = m_files->moveNoReplace(temporary, target);
            if (moved)
                return {};
            if (!m_files->exists(target))
                return giveUp(moved.error());
            // A file came in the meantime.
            if (const auto kept = keepStranger(target); !kept)
                return giveUp(kTodoFileInTheWay + QStringLiteral("%1 came during the save and cannot be kept: %2").arg(target, kept.error()));
            continue;
        }
        if (const auto swapped = m_files->exchange(temporary, target); !swapped) {
            if (swapped.error() != errnoText(EINVAL) && swapped.error() != errnoText(ENOSYS))
                return giveUp(swapped.error());
            // A file system that cannot swap: the last look comes just before a plain rename.
            const auto now = m_files->stamp(target);
            if (!now || !*now || **now != *fit)
                return giveUp(kTodoFileInTheWay + QStringLiteral("%1 changed during the save").arg(target));
            if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
                return giveUp(errnoText(errno));
            return {};
        }
        const auto out = m_files->stamp(temporary);
        if (out && *out && **out == *fit) {
            m_files->remove(temporary);
            return {};
        }
        // Not the file looked at: another program's, which landed at the last moment.
        const auto kept = keepStranger(temporary);
        if (kept) {
            qCWarning(lcTodo) << "a file that came during the save of" << m_file << "is kept as" << *kept;
            return {};
        }
        // It cannot be kept elsewhere: it goes back, and this save gives way. (Should even that
        // fail, it stays at the temporary's name, which the next load looks at.)
        const QString why = kTodoFileInTheWay + QStringLiteral("%1 came during the save and cannot be kept: %2").arg(target, kept.error());
        if (m_files->exchange(temporary, target))
            return giveUp(why);
        return std::unexpected(why);
    }
    m_files->remove(temporary);
    return std::unexpected(kTodoFileInTheWay + QStringLiteral("%1 keeps changing during the save").arg(target));
}

std::expected<void, QString> TodoPersistence::save(const TodoDocument& document) const
{
    const QByteArray bytes = todoJson::encode(document);
    std::lock_guard lock(m_known->mutex);
    const auto fit = keepWhatIsOnDisk();
    if (!fit)
        return std::unexpected(fit.error());
    const auto target = endOfLinks(m_file);
    if (!target)
        return std::unexpected(target.error());
    const QString folder = QFileInfo(*target).absolutePath();
    if (*target != QFileInfo(m_file).absoluteFilePath()) {
        // Through a link only into a folder that exists: its target is someone else's to make.
        if (!QFileInfo(folder).isDir())
            return std::unexpected(kTodoLinkLeadsNowhere + *target);
    } else if (const auto made = makeFolders(folder); !made) {
        return std::unexpected(made.error());
    }
    // The tasks are the user's text: the file is theirs alone (0600), whatever the creation mask;
    // an existing file keeps its owner's rights and loses those of group and others.
    struct stat existing{};
    const bool exists = ::stat(QFile::encodeName(*target).constData(), &existing) == 0;
    const unsigned mode = exists ? unsigned(existing.st_mode & 07700) : 0600u;
    const auto written = m_files->writeTemporary(*target, bytes, mode);
    if (!written)
        return std::unexpected(written.error());
    if (const auto installed = install(*target, written->first, *fit); !installed)
        return installed;
    m_known->remember(written->second, bytes);
    dropSessionFallback();
    return {};
}

} // namespace zarn
