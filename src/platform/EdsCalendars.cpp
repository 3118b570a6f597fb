/*
 * Passes calendar questions to a store that is made from the EDS library on first need and then
 * kept. Reading makes the store and may wait for it, while `lastAccess` and `stopWatching` only
 * use one already made. Contacts take a second library, whose reader is handed to the same store
 * so that both use one registry.
 */
#include "platform/EdsCalendars.h"

#include "platform/Logging.h"

namespace zarn {

EdsCalendars::EdsCalendars(std::chrono::milliseconds answerWithin, QObject* parent)
    : SystemCalendars(parent),
      m_store([this, answerWithin](const eds::Factories& library) {
          // The store's callback becomes this object's `changed` signal; `this` is also the
          // context after whose end it no longer runs.
          return library.makeCalendars(answerWithin, this, [this] { emit changed(); });
      })
{
}

EdsCalendars::~EdsCalendars() = default;

CalendarAccess EdsCalendars::access() { return m_store.access(calendarsUnavailableReason()); }

AccessStatus EdsCalendars::lastAccess() const { return m_store.lastAccess(); }

std::optional<QList<CalendarEvent>> EdsCalendars::events(const QDateTime& from, const QDateTime& to)
{
    // Null when the library can't be opened, which the caller sees as no answer rather than an
    // empty list.
    eds::CalendarStore* store = m_store.get();
    return store ? store->events(from, to) : std::nullopt;
}

std::optional<EventsOfCalendars> EdsCalendars::eventsOf(const QDateTime& from, const QDateTime& to,
                                                      const QStringList& calendars)
{
    eds::CalendarStore* store = m_store.get();
    return store ? store->eventsOf(from, to, calendars) : std::nullopt;
}

std::optional<QList<CalendarAccount>> EdsCalendars::accounts()
{
    eds::CalendarStore* store = m_store.get();
    return store ? store->accounts() : std::nullopt;
}

bool EdsCalendars::enumerateContacts(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit)
{
    eds::CalendarStore* store = m_store.get();
    if (!store)
        return false;
    const auto read = eds::bookReader();
    if (!read) {
        qCWarning(lcPlatform) << "contacts:" << read.error();
        return false;
    }
    return store->enumerateContacts(*read, fields, visit);
}

void EdsCalendars::startWatching() { m_store.startWatching(this); }

void EdsCalendars::stopWatching() { m_store.stopWatching(); }

} // namespace zarn
