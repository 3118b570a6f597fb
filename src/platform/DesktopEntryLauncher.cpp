#include "platform/DesktopEntryLauncher.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zarn::desktopEntries {

namespace {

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

std::optional<QString> handlerFor(const QString& mimeType)
{
    const QStringList folders = applicationFolders();
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    for (const QString& folder : folders)
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    lists.removeDuplicates();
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

} // namespace zarn::desktopEntries
