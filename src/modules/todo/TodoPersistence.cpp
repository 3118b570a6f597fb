#include "modules/todo/TodoPersistence.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcTodo, "zarn.todo", QtWarningMsg)

namespace zarn {

namespace {

QByteArray digestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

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

std::expected<files::FileStamp, QString> TodoFileLayer::writeAtomically(
    const QString& path, const QByteArray& bytes, const std::function<std::expected<void, QString>()>& beforeRename) const
{
    return files::replaceFile(path, bytes, std::nullopt, beforeRename);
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
                                 std::optional<QString> fallbackFolder)
    : m_file(std::move(file)),
      m_files(std::move(files)),
      m_fallbackFolder(std::move(fallbackFolder)),
      m_known(std::make_shared<Known>())
{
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

std::optional<QString> TodoPersistence::defaultFallbackFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty())
        return std::nullopt;
    return folder + QStringLiteral("/Zarn+");
}

std::optional<TodoPersistence> TodoPersistence::atDefaultLocation()
{
    const auto file = defaultFileURL();
    return file ? std::optional(TodoPersistence(*file, TodoFileLayer::system(), defaultFallbackFolder()))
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
    QStringList folders{info.absolutePath()};
    if (m_fallbackFolder)
        folders << *m_fallbackFolder;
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
    const QString suffix = QStringLiteral("secours-%1").arg(QDateTime::currentSecsSinceEpoch());
    const QFileInfo info(m_file);
    QStringList places{siblingURL(suffix)};
    if (m_fallbackFolder)
        places << *m_fallbackFolder + u'/' + info.completeBaseName() + u'-' + suffix + QStringLiteral(".json");
    QString errors;
    for (const QString& place : std::as_const(places)) {
        QDir().mkpath(QFileInfo(place).absolutePath());
        const QString base = place.chopped(5); // without ".json"
        const auto written = files::placeUnderFreeName(
            [&](int attempt) { return attempt == 1 ? place : base + u'-' + QString::number(attempt) + QStringLiteral(".json"); },
            [&](const QString& target) { return m_files->createNoReplace(target, bytes); },
            [&](const QString& target) { return m_files->exists(target); });
        if (written)
            return *written;
        errors += (errors.isEmpty() ? QString() : QStringLiteral("; ")) + place + QStringLiteral(": ") + written.error();
    }
    return std::unexpected(errors);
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

std::expected<void, QString> TodoPersistence::keepWhatIsOnDisk() const
{
    Known& known = *m_known;
    const auto current = m_files->stamp(m_file);
    if (!current)
        return std::unexpected(QStringLiteral("cannot look at %1: %2").arg(m_file, current.error()));
    if (!*current)
        return {}; // nothing there to lose
    if (known.looked && known.stamp == **current && !known.backupOwed)
        return {};

    const auto content = m_files->read(m_file);
    if (content && known.looked && known.stamp && !known.backupOwed && digestOf(content->bytes) == known.digest) {
        known.stamp = content->stamp; // touched or copied over with the same bytes
        return {};
    }
    const std::optional<qint64> version = content ? todoJson::declaredVersion(content->bytes) : std::nullopt;
    if (version && *version >= 2) {
        const auto kept = backUp(content->bytes, *version);
        if (!kept)
            return std::unexpected(QStringLiteral("the version %1 file %2 has no backup: %3")
                                       .arg(*version)
                                       .arg(m_file, kept.error()));
        qCWarning(lcTodo) << "the version" << *version << "file" << m_file << "is kept as" << *kept << "before it is replaced";
        return {};
    }
    // Another copy of the document, or something unreadable, took the file's place since it was
    // loaded: it goes aside, as an unreadable file does at load, so both sides' tasks stay.
    const QString tag = version == 1 ? QStringLiteral("conflit") : QStringLiteral("illisible");
    const auto location = setAside(tag);
    if (!location)
        return std::unexpected(QStringLiteral("%1 changed on disk and cannot be moved aside").arg(m_file));
    qCWarning(lcTodo) << m_file << "changed on disk since it was loaded; moved to" << *location;
    return {};
}

std::expected<void, QString> TodoPersistence::save(const TodoDocument& document) const
{
    const QByteArray bytes = todoJson::encode(document);
    std::lock_guard lock(m_known->mutex);
    if (const auto kept = keepWhatIsOnDisk(); !kept)
        return kept;
    // Another program may put its file there while this one is being written (a large document
    // takes a while, and so does its flush): the file is looked at again just before the rename,
    // and what came meanwhile is kept as above, so that only the rename itself is left open.
    const auto settled = m_files->stamp(m_file);
    const auto written = m_files->writeAtomically(m_file, bytes, [&]() -> std::expected<void, QString> {
        if (settled && m_files->stamp(m_file) == settled)
            return {};
        return keepWhatIsOnDisk();
    });
    if (!written)
        return std::unexpected(written.error());
    m_known->remember(*written, bytes);
    return {};
}

} // namespace zarn
