/*
 * Finds and opens the desktop's online-accounts settings. Both unavailableReason() and open() try
 * the panel's own desktop entry first, then the control centre program, so the reason is empty
 * when either is found.
 */
#include "platform/OnlineAccounts.h"

#include "platform/DesktopEntryLauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace zarn::onlineAccounts {

namespace {

const QString kPanelEntry = QStringLiteral("gnome-online-accounts-panel");
const QString kControlCentre = QStringLiteral("gnome-control-center");

std::optional<QString> controlCentre(const QString& path)
{
    // A null path searches the process's own PATH; otherwise only the folders given are searched,
    // "/a:/b" meaning /a, then /b.
    const QString found = path.isNull() ? QStandardPaths::findExecutable(kControlCentre)
                                        : QStandardPaths::findExecutable(kControlCentre, path.split(u':'));
    return found.isEmpty() ? std::nullopt : std::optional(found);
}

} // namespace

QString unavailableReason(const QStringList& folders, const QString& path)
{
    if (desktopEntries::find({kPanelEntry}, folders) || controlCentre(path))
        return {};
    return QCoreApplication::translate("PermissionProbe", "Les comptes en ligne ne se règlent pas sur ce bureau.");
}

QString unavailableReason() { return unavailableReason(desktopEntries::applicationFolders(), QString()); }

bool open()
{
    if (const std::optional<QString> entry = desktopEntries::find({kPanelEntry}))
        return desktopEntries::launch(*entry);
    if (const std::optional<QString> program = controlCentre(QString()))
        return QProcess::startDetached(*program, {QStringLiteral("online-accounts")});
    return false;
}

} // namespace zarn::onlineAccounts
