/*
 * Supplies the calendar reads that need no service: a per-calendar read built by filtering one
 * read of everything, and the reason text for a desktop without calendars.
 */
#include "platform/SystemCalendars.h"

#include <QCoreApplication>

namespace zarn {

QString calendarsUnavailableReason()
{
    return QCoreApplication::translate("PermissionProbe", "Aucun agenda n'est accessible ici.");
}

std::optional<EventsOfCalendars> SystemCalendars::eventsOf(const QDateTime& from, const QDateTime& to,
                                                         const QStringList& calendars)
{
    std::optional<QList<CalendarEvent>> found = events(from, to);
    if (!found)
        return std::nullopt;
    EventsOfCalendars reading{.events = std::move(*found)};
    // `failures` stays empty: `events` answers for all calendars or for none, so a named calendar
    // with no match just adds nothing.
    reading.events.removeIf([&](const CalendarEvent& event) { return !calendars.contains(event.calendarID); });
    return reading;
}

UnavailableCalendars::UnavailableCalendars(QString reason, QObject* parent)
    : SystemCalendars(parent), m_reason(reason.isEmpty() ? calendarsUnavailableReason() : std::move(reason))
{
}

} // namespace zarn
