/*
 * Finds an installed desktop entry from a list of ids and starts the program that its Exec line
 * names. A launch goes from id to file path, from path to raw Exec text, and from that text to a
 * program with arguments; a stage that yields nothing ends it. Only the id list is kept between
 * calls, so an entry installed or removed later counts at the next call.
 */
#include "modules/system/ProcessViewerLauncher.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zarn {

namespace {

// The Exec value of the entry's main group; none when it has none or is hidden.
std::optional<QString> execOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inMain = false;
    std::optional<QString> exec;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A later Exec line replaces an earlier one, while Hidden=true anywhere in the group
        // discards the entry, even after an Exec was found.
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Hidden")
                 && value == QLatin1String("true"))
            return std::nullopt;
    }
    return exec;
}

} // namespace

QStringList ProcessViewerLauncher::defaultEntries()
{
    return {QStringLiteral("gnome-system-monitor"), QStringLiteral("org.gnome.SystemMonitor"),
            QStringLiteral("org.kde.plasma-systemmonitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager"),
            QStringLiteral("org.xfce.taskmanager"), QStringLiteral("lxtask")};
}

ProcessViewerLauncher::ProcessViewerLauncher(QStringList entryIds) : m_entryIds(std::move(entryIds)) {}

std::optional<QString> ProcessViewerLauncher::installedEntry() const
{
    for (const QString& id : m_entryIds) {
        const QString path
            = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + QStringLiteral(".desktop"));
        // The file must also yield an Exec value: an entry that is hidden or has none is passed
        // over and the next id gets its turn.
        if (!path.isEmpty() && execOf(path))
            return path;
    }
    return std::nullopt;
}

QStringList ProcessViewerLauncher::commandOf(const QString& exec)
{
    // The field codes go ("%%" is a percent sign): none of them has a file to stand for here.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        // "viewer %U" becomes "viewer ", which splits into one part. A single % at the very end
        // has no code after it and is kept.
        if (exec[i] == u'%' && i + 1 < exec.size()) {
            ++i;
            if (exec[i] == u'%')
                value += u'%';
            continue;
        }
        value += exec[i];
    }
    const QStringList parts = QProcess::splitCommand(value);
    if (parts.isEmpty() || parts.first().isEmpty())
        return {};
    return parts;
}

bool ProcessViewerLauncher::launch() const
{
    const std::optional<QString> path = installedEntry();
    if (!path)
        return false;
    // The entry is read a second time here; if it no longer gives an Exec value, the empty string
    // leads to an empty command and nothing starts.
    const QStringList command = commandOf(execOf(*path).value_or(QString()));
    if (command.isEmpty())
        return false;
    return QProcess::startDetached(command.first(), command.mid(1));
}

} // namespace zarn
