#pragma once

#include "platform/InputAccess.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zarn {

// The personal-information stores whose access the system grants.
enum class PersonalStore { Contacts, Events, Reminders };

// What the system answers for one store. Authorized means full access (for events and reminders,
// write-only access is WriteOnly). Unavailable: this desktop has no such store to grant.
enum class AccessStatus { NotDetermined, Restricted, Denied, Authorized, Limited, WriteOnly, Unavailable };

// The answer of an automation permission check for one target application.
enum class AutomationAnswer {
    Permitted,
    WouldRequireConsent, // the user has not decided yet
    NotPermitted,        // the user refused
    ProcessNotFound,     // the target is not running
    Unavailable,         // this desktop cannot drive other applications by script
};

// The facilities behind the permission rows, for saying which of them this desktop lacks.
enum class PermissionFacility { Automation, Contacts, Calendar, Reminders, InputMonitoring, FullDisk };

// What the system says about the application's permissions, and how to ask for them. Status reads
// and the automation check may run on any thread and block; the rest runs on the main thread.
class PermissionProbe {
public:
    virtual ~PermissionProbe() = default;

    // Why the facility does not exist here, in a short French text a view can show; empty when it
    // does.
    virtual QString unavailableReason(PermissionFacility facility) const = 0;

    virtual AccessStatus status(PersonalStore store) const = 0;
    // Shows the system's request dialog for the store and waits for the user's answer.
    virtual QCoro::Task<bool> requestAccess(PersonalStore store) = 0;

    // The in-process answer for listening to the keyboard.
    virtual InputAccess inputAccess() const = 0;
    // Shows the system's request for keyboard listening, when the system has one.
    virtual void requestInputAccess() = 0;

    // Whether this application may send events to the application with this bundle identifier
    // (given as its UTF-8 bytes). With askUserIfNeeded the system may ask the user and wait.
    virtual AutomationAnswer determineAutomation(const QByteArray& bundleID, bool askUserIfNeeded) = 0;

    // Follows the system's notice that a privacy setting changed: handler runs on the main thread.
    // Returns a registration to pass to stopObserving, or none when the system has no such notice.
    virtual std::optional<int> observeChanges(std::function<void()> handler) = 0;
    virtual void stopObserving(int registration) = 0;

    // Opens a pane of the system's settings; false when it could not be opened.
    virtual bool openSettings(const QUrl& url) = 0;
    // Shows the application itself in the file manager.
    virtual void revealApplication() = 0;
};

// This desktop: keyboard listening is whatever the X server allows, and says why when it is not
// allowed; the calendars, the task lists and the address books are granted in full when the
// desktop's calendar service answers (nothing asks the user: a request reaches the service when it
// has not been reached yet), and unavailable when it doesn't; there is no scripting of other
// applications, no privacy notices and no privacy panes, and each of those says so.
class LinuxPermissionProbe final : public PermissionProbe {
public:
    // `eventsAccess` and `remindersAccess` are the calendar service's last answers for the
    // calendars and the task lists (any thread); without one, its store is unavailable.
    explicit LinuxPermissionProbe(std::function<AccessStatus()> eventsAccess = {},
                                  std::function<AccessStatus()> remindersAccess = {});

    QString unavailableReason(PermissionFacility facility) const override;
    AccessStatus status(PersonalStore store) const override;
    QCoro::Task<bool> requestAccess(PersonalStore store) override;
    InputAccess inputAccess() const override;
    void requestInputAccess() override;
    AutomationAnswer determineAutomation(const QByteArray& bundleID, bool askUserIfNeeded) override;
    std::optional<int> observeChanges(std::function<void()> handler) override;
    void stopObserving(int registration) override;
    bool openSettings(const QUrl& url) override;
    void revealApplication() override;

    // The address books' last answer (any thread); empty: there are none to read here.
    std::function<AccessStatus()> contactsAccess;
    // Reach the calendar service for the calendars and the task lists and give its answer: what a
    // request runs while the store's last answer is NotDetermined. Blocking, any thread but the
    // main one. Empty: a request only reads the last answer.
    std::function<AccessStatus()> eventsRequest;
    std::function<AccessStatus()> remindersRequest;

private:
    // The answer for a store, or none when nothing answers for it here.
    const std::function<AccessStatus()>& answerFor(PersonalStore store) const;

    std::function<AccessStatus()> m_eventsAccess;
    std::function<AccessStatus()> m_remindersAccess;
};

} // namespace zarn
