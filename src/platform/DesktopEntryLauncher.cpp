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

QStringList command(const QString& entryPath)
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

bool launch(const QString& entryPath)
{
    QStringList words = command(entryPath);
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

} // namespace zarn::desktopEntries
