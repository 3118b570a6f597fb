#pragma once

// What the Evolution Data Server libraries of this application give: the calendars, the task lists
// and the address books of the desktop's source registry, behind plain interfaces that bring in no
// GLib. The libraries are opened on first use (see EdsLibrary.h): EDS and the thirty-odd libraries
// it needs (NSS, libsoup, libxml2…) stay out of the application's start. The address books have a
// library of their own: reading contacts brings EDS's book libraries, libphonenumber and protobuf,
// which the calendars and task lists don't need.

#include "platform/AddressBook.h"
#include "platform/SystemCalendars.h"
#include "platform/SystemTaskLists.h"

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace zarn::eds {

// Reads every contact of every enabled address book of `registry` (an ESourceRegistry), each book
// read whole; false when one could not be read. The thread that reads.
using BookReader = bool (*)(void* registry, ContactFields fields,
                            const std::function<void(AddressBookContact&&)>& visit);

// The registry's calendars, and its address books, which share the connection. Each member does
// what EdsCalendars says of it; `access` answers Unavailable with `reason` when EDS doesn't answer.
// Destroying the store closes it: nothing runs any more and no `access` waits.
class CalendarStore {
public:
    virtual ~CalendarStore() = default;
    virtual CalendarAccess access(const QString& reason) = 0;
    virtual AccessStatus lastAccess() const = 0;
    virtual std::optional<QList<CalendarEvent>> events(const QDateTime& from, const QDateTime& to) = 0;
    virtual std::optional<EventsOfCalendars> eventsOf(const QDateTime& from, const QDateTime& to,
                                                    const QStringList& calendars) = 0;
    virtual std::optional<QList<CalendarAccount>> accounts() = 0;
    // Every contact of every enabled address book, read by `read` from the store's registry; false
    // when one could not be read. Nothing to read before the registry has answered.
    virtual bool enumerateContacts(BookReader read, ContactFields fields,
                                   const std::function<void(AddressBookContact&&)>& visit) = 0;
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;
};

// The registry's task lists; each member does what EdsTaskLists says of it.
class TaskStore {
public:
    virtual ~TaskStore() = default;
    virtual CalendarAccess access(const QString& reason) = 0;
    virtual AccessStatus lastAccess() const = 0;
    virtual TaskReading incompleteTasks() = 0;
    virtual TaskAddition add(const QString& title) = 0;
    virtual TaskCompletion complete(const QString& identifier) = 0;
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;
};

// The stores' makers. A store reaches EDS only at its first `access` or `startWatching`; `changed`
// then runs on the thread of `context` (the main thread) while watching, and never once `context`
// is gone. `answerWithin` bounds how long a silent EDS is waited for.
struct Factories {
    std::unique_ptr<CalendarStore> (*makeCalendars)(std::chrono::milliseconds answerWithin, QObject* context,
                                                    std::function<void()> changed);
    std::unique_ptr<TaskStore> (*makeTaskLists)(std::chrono::milliseconds answerWithin, QObject* context,
                                                std::function<void()> changed);
};

// The stores' library's one export, under the name "zarnEdsFactories".
using FactoriesEntry = const Factories* (*)();

// The address books' library's one export, under the name "zarnEdsBookReader".
using BookReaderEntry = BookReader (*)();

} // namespace zarn::eds
