#include "services/ScriptedApplications.h"

#include "platform/DesktopEntryLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zarn {

std::shared_ptr<ScriptedApplications> ScriptedApplications::standard()
{
    static const std::shared_ptr<ScriptedApplications> applications = std::make_shared<DesktopScriptedApplications>();
    return applications;
}

DesktopScriptedApplications::DesktopScriptedApplications(std::optional<QStringList> folders, QString processes)
    : m_folders(std::move(folders)), m_processes(std::move(processes))
{
}

std::optional<QString> DesktopScriptedApplications::entryOf(const QString& identifier) const
{
    return m_folders ? desktopEntries::find({identifier}, *m_folders) : desktopEntries::find({identifier});
}

bool DesktopScriptedApplications::isInstalled(const QString& identifier) const
{
    return entryOf(identifier).has_value();
}

QString DesktopScriptedApplications::programOf(const QByteArray& commandLine)
{
    const qsizetype end = commandLine.indexOf('\0');
    const QString program = QString::fromLocal8Bit(end < 0 ? commandLine : commandLine.left(end));
    return program.isEmpty() ? QString() : QFileInfo(program).fileName();
}

bool DesktopScriptedApplications::isRunning(const QString& identifier) const
{
    const std::optional<QString> entry = entryOf(identifier);
    if (!entry)
        return false;
    const QString program = QFileInfo(desktopEntries::command(*entry).value(0)).fileName();
    if (program.isEmpty())
        return false;
    const QStringList pids = QDir(m_processes).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        QFile file(m_processes + u'/' + pid + QStringLiteral("/cmdline"));
        // Processes come and go while the list is read: one that went is simply not running.
        if (file.open(QIODevice::ReadOnly) && programOf(file.read(4096)) == program)
            return true;
    }
    return false;
}

bool DesktopScriptedApplications::open(const QString& identifier)
{
    const std::optional<QString> entry = entryOf(identifier);
    return entry && desktopEntries::launch(*entry);
}

bool DesktopScriptedApplications::openHidden(const QString& identifier) { return open(identifier); }

} // namespace zarn
