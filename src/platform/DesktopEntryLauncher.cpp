#include "platform/DesktopEntryLauncher.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>

namespace zarn::desktopEntries {

namespace {

// What one file or folder looked like when an answer was read from it: a list written anew has
// another inode, one edited in place another size or time, and a folder is known by its names.
struct Stamp {
    QString path;
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    size_t names = 0;    // a folder's: a hash of its entries' names
    bool operator==(const Stamp&) const = default;
};

Stamp fileStamp(const QString& path)
{
    Stamp stamp{.path = path};
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

// A folder's time moves by the clock's tick, so an entry added within one tick of a reading would
// go unseen by it: the names themselves are compared instead.
Stamp folderStamp(const QString& path)
{
    Stamp stamp{.path = path};
    DIR* folder = ::opendir(QFile::encodeName(path).constData());
    if (!folder)
        return stamp;
    stamp.exists = true;
    QStringList names;
    while (const dirent* entry = ::readdir(folder))
        names << QFile::decodeName(entry->d_name);
    ::closedir(folder);
    names.sort();
    stamp.names = qHash(names);
    return stamp;
}

// Each type's handler as last read, with what it was read from. Finding one reads every entry
// of the folders when no list names it, which the mail card asks at every look: the answer is
// read again only when a list, a folder's names or the chosen entry itself changed.
struct Answer {
    QList<Stamp> sources;
    std::optional<QString> entry;
    Stamp entryStamp;
};
std::mutex answersMutex;
QHash<QString, Answer> answers;

} // namespace

QString field(const QString& entryPath, const QString& key)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + u'=';
    bool inEntry = false;
    for (int lines = 0; !file.atEnd() && lines < 1000; ++lines) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

QStringList applicationFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    folders.removeDuplicates();
    return folders;
}

std::optional<QString> find(const QStringList& ids, const QStringList& folders)
{
    for (const QString& id : ids) {
        if (id.isEmpty() || id.contains(u'/'))
            continue;
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(id + QStringLiteral(".desktop"));
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return std::nullopt;
}

QStringList command(const QString& entryPath, const QStringList& arguments)
{
    const QString exec = field(entryPath, QStringLiteral("Exec"));
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == u'%' && i + 1 < exec.size()) {
            // Field codes stand for files, URLs, icons and names this launch doesn't pass.
            const QChar code = exec[++i];
            if (code == u'%') {
                word += u'%';
                inWord = true;
            } else if ((code == u'u' || code == u'f') && !arguments.isEmpty()) {
                word += arguments.first();
                inWord = true;
            } else if ((code == u'U' || code == u'F') && !arguments.isEmpty()) {
                if (inWord)
                    words << word;
                words << arguments;
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words << word;
    return words;
}

bool launch(const QString& entryPath) { return launchWith(entryPath, {}); }

bool launchWith(const QString& entryPath, const QStringList& arguments)
{
    QStringList words = command(entryPath, arguments);
    if (words.isEmpty()) {
        qCWarning(lcPlatform) << "the desktop entry" << entryPath << "has no command to run";
        return false;
    }
    const QString program = words.takeFirst();
    if (!QProcess::startDetached(program, words)) {
        qCWarning(lcPlatform) << "could not start" << program << "from" << entryPath;
        return false;
    }
    return true;
}

namespace {

std::optional<QString> readHandlerFor(const QString& mimeType, const QStringList& lists, const QStringList& folders)
{
    // The desktop ids a group of the lists gives for the type, in the lists' order.
    const auto associated = [&](const QString& group) -> std::optional<QString> {
        for (const QString& list : lists) {
            QFile file(list);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            bool inGroup = false;
            for (int lines = 0; !file.atEnd() && lines < 10000; ++lines) {
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                if (line.startsWith(u'[')) {
                    inGroup = line == group;
                    continue;
                }
                const qsizetype equals = line.indexOf(u'=');
                if (!inGroup || equals < 0 || line.left(equals).trimmed() != mimeType)
                    continue;
                for (QString id : line.mid(equals + 1).split(u';', Qt::SkipEmptyParts)) {
                    id = id.trimmed();
                    if (id.endsWith(QStringLiteral(".desktop")))
                        id.chop(8);
                    if (const auto entry = find({id}, folders))
                        return entry;
                }
            }
        }
        return std::nullopt;
    };
    if (const auto entry = associated(QStringLiteral("[Default Applications]")))
        return entry;
    if (const auto entry = associated(QStringLiteral("[Added Associations]")))
        return entry;
    for (const QString& folder : folders) {
        const QFileInfoList entries
            = QDir(folder).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (field(entry.filePath(), QStringLiteral("MimeType")).split(u';').contains(mimeType))
                return entry.filePath();
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> handlerFor(const QString& mimeType)
{
    const QStringList folders = applicationFolders();
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    for (const QString& folder : folders)
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    lists.removeDuplicates();
    // Stamped before the reading: a change made while it reads is seen by the next question.
    QList<Stamp> sources;
    for (const QString& list : std::as_const(lists))
        sources << fileStamp(list);
    for (const QString& folder : folders)
        sources << folderStamp(folder);
    {
        const std::lock_guard lock(answersMutex);
        const auto known = answers.constFind(mimeType);
        if (known != answers.cend() && known->sources == sources
            && (!known->entry || fileStamp(*known->entry) == known->entryStamp))
            return known->entry;
    }
    Answer answer{.sources = std::move(sources), .entry = readHandlerFor(mimeType, lists, folders)};
    if (answer.entry)
        answer.entryStamp = fileStamp(*answer.entry);
    const std::lock_guard lock(answersMutex);
    answers.insert(mimeType, answer);
    return answer.entry;
}

} // namespace zarn::desktopEntries
