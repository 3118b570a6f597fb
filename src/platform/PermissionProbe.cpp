#include "platform/PermissionProbe.h"

#include "platform/AddressBook.h"
#include "platform/Logging.h"
#include "platform/SystemCalendars.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace zarn {

QString LinuxPermissionProbe::unavailableReason(PermissionFacility facility) const
{
    switch (facility) {
    case PermissionFacility::Automation:
        return QCoreApplication::translate("PermissionProbe",
                                           "Ce système ne permet pas de piloter vos applications.");
    case PermissionFacility::Contacts:
        if (contactsAccess && contactsAccess() != AccessStatus::Unavailable)
            return {};
        return addressBookUnavailableReason();
    case PermissionFacility::Calendar:
        if (m_eventsAccess && m_eventsAccess() != AccessStatus::Unavailable)
            return {};
        return calendarsUnavailableReason();
    case PermissionFacility::Reminders:
        return QCoreApplication::translate("PermissionProbe", "Aucune liste de rappels n'est accessible ici.");
    case PermissionFacility::FullDisk:
        return QCoreApplication::translate("PermissionProbe", "Messages n'est pas installé sur ce système.");
    case PermissionFacility::InputMonitoring:
        break;
    }
    return {};
}

LinuxPermissionProbe::LinuxPermissionProbe(std::function<AccessStatus()> eventsAccess)
    : m_eventsAccess(std::move(eventsAccess))
{
}

AccessStatus LinuxPermissionProbe::status(PersonalStore store) const
{
    if (store == PersonalStore::Events && m_eventsAccess)
        return m_eventsAccess();
    if (store == PersonalStore::Contacts && contactsAccess)
        return contactsAccess();
    return AccessStatus::Unavailable;
}

QCoro::Task<bool> LinuxPermissionProbe::requestAccess(PersonalStore store)
{
    // The calendar service grants nothing: it answers or it doesn't.
    if (store == PersonalStore::Events && m_eventsAccess)
        co_return m_eventsAccess() == AccessStatus::Authorized;
    // Nor do the address books.
    if (store == PersonalStore::Contacts && contactsAccess)
        co_return contactsAccess() == AccessStatus::Authorized;
    qCInfo(lcPlatform) << "permissions: no personal-information store to ask for here";
    co_return false;
}

InputAccess LinuxPermissionProbe::inputAccess() const { return checkX11InputAccess(); }

// The X server grants or refuses raw key events on its own; there is no dialog to show.
void LinuxPermissionProbe::requestInputAccess() {}

AutomationAnswer LinuxPermissionProbe::determineAutomation(const QByteArray&, bool)
{
    return AutomationAnswer::Unavailable;
}

std::optional<int> LinuxPermissionProbe::observeChanges(std::function<void()>) { return std::nullopt; }

void LinuxPermissionProbe::stopObserving(int) {}

bool LinuxPermissionProbe::openSettings(const QUrl& url)
{
    qCInfo(lcPlatform) << "permissions: this desktop has no settings pane for" << url.toString();
    return false;
}

void LinuxPermissionProbe::revealApplication()
{
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    if (folder.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        qCWarning(lcPlatform) << "permissions: could not show the application folder" << folder;
}

} // namespace zarn
