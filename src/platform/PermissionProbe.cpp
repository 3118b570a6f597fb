/*
 * Answers, for Linux, which personal data and input the application can reach, and why not. Access
 * to events, reminders and contacts comes from functions supplied from outside, which status(),
 * requestAccess() and unavailableReason() consult; a missing function means unavailable.
 * requestAccess() may first reach a store that has not answered yet, then asks again. Automation,
 * change observation and settings panes have fixed answers here.
 */
#include "platform/PermissionProbe.h"

#include "platform/AddressBook.h"
#include "platform/Logging.h"
#include "platform/SystemCalendars.h"
#include "platform/SystemTaskLists.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn {

QString LinuxPermissionProbe::unavailableReason(PermissionFacility facility) const
{
    switch (facility) {
    case PermissionFacility::Automation:
        return QCoreApplication::translate("PermissionProbe",
                                           "Ce système ne permet pas de piloter vos applications.");
    case PermissionFacility::Contacts:
        // An empty reason means the facility can be used or at least asked for: NotDetermined
        // gives none either. Only a missing function or Unavailable leads to the explanation.
        if (contactsAccess && contactsAccess() != AccessStatus::Unavailable)
            return {};
        return addressBookUnavailableReason();
    case PermissionFacility::Calendar:
        if (m_eventsAccess && m_eventsAccess() != AccessStatus::Unavailable)
            return {};
        return calendarsUnavailableReason();
    case PermissionFacility::Reminders:
        if (m_remindersAccess && m_remindersAccess() != AccessStatus::Unavailable)
            return {};
        return taskListsUnavailableReason();
    case PermissionFacility::FullDisk:
        return QCoreApplication::translate("PermissionProbe", "Messages n'est pas installé sur ce système.");
    case PermissionFacility::InputMonitoring:
        // The X server shows every client the keys or none: nobody can be asked, so a refusal is a
        // reason, not a button.
        switch (inputAccess()) {
        case InputAccess::Granted:
            return {};
        case InputAccess::Denied:
            return QCoreApplication::translate(
                "PermissionProbe", "Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.");
        case InputAccess::Unknown:
            break;
        }
        return QCoreApplication::translate(
            "PermissionProbe", "Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.");
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return {};
}

LinuxPermissionProbe::LinuxPermissionProbe(std::function<AccessStatus()> eventsAccess,
                                           std::function<AccessStatus()> remindersAccess)
    : m_eventsAccess(std::move(eventsAccess)), m_remindersAccess(std::move(remindersAccess))
{
}

const std::function<AccessStatus()>& LinuxPermissionProbe::answerFor(PersonalStore store) const
{
    // The result is a reference, so the empty fallback has to outlive the call; a local one would
    // dangle.
    static const std::function<AccessStatus()> none;
    switch (store) {
    case PersonalStore::Events:
        return m_eventsAccess;
    case PersonalStore::Reminders:
        return m_remindersAccess;
    case PersonalStore::Contacts:
        return contactsAccess;
    }
    return none;
}

AccessStatus LinuxPermissionProbe::status(PersonalStore store) const
{
    if (const auto& answer = answerFor(store))
        return answer();
    return AccessStatus::Unavailable;
}

QCoro::Task<bool> LinuxPermissionProbe::requestAccess(PersonalStore store)
{
    // The calendar service and the address books grant nothing: they answer or they don't. One that
    // has not been reached yet is reached now, so that asking gives its answer.
    const std::function<AccessStatus()> answer = answerFor(store);
    if (!answer) {
        qCInfo(lcPlatform) << "permissions: no personal-information store to ask for here";
        co_return false;
    }
    // Contacts have nothing to reach, so their request only reports the current answer.
    const std::function<AccessStatus()> reach = store == PersonalStore::Events      ? eventsRequest
                                                : store == PersonalStore::Reminders ? remindersRequest
                                                                                    : nullptr;
    // Reaching a store may take time, so it runs on a pool thread while the coroutine waits. A
    // store that already gave a definite answer is not reached again.
    if (reach && answer() == AccessStatus::NotDetermined) {
        QFuture<AccessStatus> reached = QtConcurrent::run(reach);
        co_await reached;
    }
    // The status is asked afresh because reaching the store may have changed it; the result of the
    // run itself is not used. Anything but Authorized, a still undetermined store included, gives
    // false.
    co_return answer() == AccessStatus::Authorized;
}

InputAccess LinuxPermissionProbe::inputAccess() const { return checkX11InputAccess(); }

// The X server grants or refuses raw key events on its own; there is no dialog to show.
void LinuxPermissionProbe::requestInputAccess() {}

AutomationAnswer LinuxPermissionProbe::determineAutomation(const QByteArray&, bool)
{
    // The same answer for whatever target, in line with the Automation case of
    // unavailableReason(), which always gives a reason.
    return AutomationAnswer::Unavailable;
}

// No observer is registered and the callback is dropped. The empty result tells the caller there
// is no token, which leaves stopObserving() nothing to undo.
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
    // The folder is tested first, so an empty path is never handed to the desktop; either failure
    // ends in the same warning.
    if (folder.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        qCWarning(lcPlatform) << "permissions: could not show the application folder" << folder;
}

} // namespace zarn
