/*
 * Starts the application at login through a desktop entry in the autostart folder, where the file
 * itself is the only state. registerItem() writes it, unregisterItem() removes it, and status()
 * reads it back and compares its command with the one this executable would get, so both sides
 * must quote the path the same way.
 */
#include "platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace zarn {

namespace {

// Exec values quote arguments that hold spaces or reserved characters.
QString quotedExec(const QString& path)
{
    QString escaped = path;
    // Backslashes are doubled first: done later, that would also double the ones the other
    // replacements add. /opt/a$b becomes "/opt/a\$b", quotes included.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'`', QStringLiteral("\\`")).replace(u'$', QStringLiteral("\\$"));
    return u'"' + escaped + u'"';
}

} // namespace

XdgAutostart::XdgAutostart(QString executable, QString configFolder)
    : m_executable(std::move(executable)), m_configFolder(std::move(configFolder))
{
    if (m_configFolder.isEmpty())
        m_configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString XdgAutostart::entryPath() const
{
    return m_configFolder + QStringLiteral("/autostart/zarnplus.desktop");
}

LoginItem::Status XdgAutostart::status() const
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return Status::NotRegistered;
    bool execMatches = false;
    while (!entry.atEnd()) {
        const QByteArray line = entry.readLine().trimmed();
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            return Status::NotRegistered;
        // An entry that starts another path, say after the program moved, counts as not
        // registered.
        if (line.startsWith("Exec="))
            execMatches = QString::fromUtf8(line.mid(5)) == quotedExec(m_executable);
    }
    return execMatches ? Status::Enabled : Status::NotRegistered;
}

std::expected<void, QString> XdgAutostart::registerItem()
{
    if (!QDir().mkpath(m_configFolder + QStringLiteral("/autostart")))
        return std::unexpected(QStringLiteral("impossible de créer le dossier autostart"));
    // QSaveFile replaces the entry only at commit(), so a failed write leaves the earlier one
    // whole.
    QSaveFile entry(entryPath());
    if (!entry.open(QIODevice::WriteOnly))
        return std::unexpected(entry.errorString());
    entry.write("[Desktop Entry]\nType=Application\nName=Zarn+\nExec=" + quotedExec(m_executable).toUtf8()
                + "\nTerminal=false\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n");
    if (!entry.commit())
        return std::unexpected(entry.errorString());
    return {};
}

std::expected<void, QString> XdgAutostart::unregisterItem()
{
    QFile entry(entryPath());
    // An entry that is already absent counts as success.
    if (entry.exists() && !entry.remove())
        return std::unexpected(entry.errorString());
    return {};
}

} // namespace zarn
