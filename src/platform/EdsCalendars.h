#pragma once

#include "platform/EdsLibrary.h"
#include "platform/SystemCalendars.h"

#include <chrono>

namespace zarn {

// The desktop's calendars through Evolution Data Server: every enabled calendar source of its
// registry, their colours, their events' occurrences, and its change signals. EDS asks for no
// permission: the registry answering means full access; EDS missing, or silent for longer than
// `answerWithin`, means none, unavailable, and the next `access` asks again. Nothing is asked of
// EDS before the first `access` or `startWatching`, so an agenda nobody opens starts no service,
// and the library that reaches EDS is opened only then (its texts say so when it can't be).
//
// The registry and the views that watch for changes are made on the main thread, whose GLib
// context is Qt's, so their signals arrive there. The readers' clients are made and used on the
// thread that reads.
class EdsCalendars final : public SystemCalendars {
    Q_OBJECT
public:
    explicit EdsCalendars(std::chrono::milliseconds answerWithin = std::chrono::milliseconds(4000),
                          QObject* parent = nullptr);
    ~EdsCalendars() override;

    CalendarAccess access() override;
    std::optional<QList<CalendarEvent>> events(const QDateTime& from, const QDateTime& to) override;
    // The registry's enabled collections (the online accounts) with their enabled calendar children.
    std::optional<QList<CalendarAccount>> accounts() override;
    std::optional<EventsOfCalendars> eventsOf(const QDateTime& from, const QDateTime& to,
                                            const QStringList& calendars) override;
    AccessStatus lastAccess() const override;
    void startWatching() override;
    void stopWatching() override;

    // Every contact of the registry's enabled address books, each book read whole; false when one
    // could not be read or the address books' library can't be opened, true with nothing read
    // before the registry has answered. The desktop's address books (EdsAddressBook) are reached
    // through the calendars' connection rather than a connection of their own. Blocking.
    bool enumerateContacts(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit);

private:
    eds::LazyStore<eds::CalendarStore> m_store;
};

} // namespace zarn
