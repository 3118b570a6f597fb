#pragma once

#include "platform/PermissionProbe.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn {

// One occurrence of an event of the system's calendars, as the store holds it. A repeating event
// gives one occurrence per repetition, all with the same identifier.
struct CalendarEvent {
    // The event's own identifier (its iCalendar UID); empty when it has none.
    QString identifier;
    // None when the event has no title; an empty title stays empty.
    std::optional<QString> title;
    // An all-day event runs from the local midnight of its first day to the local midnight after
    // its last (the end is exclusive).
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    std::optional<QString> location;
    // The event's own link, as written; none without one.
    std::optional<QString> url;
    // The event's description; none without one.
    std::optional<QString> notes;
    // The calendar the event belongs to: its identifier, its name and its colour (none when the
    // calendar has no colour, or the event no calendar).
    QString calendarID;
    QString calendarTitle;
    std::optional<QColor> calendarColor;

    bool operator==(const CalendarEvent&) const = default;
};

// A calendar as an account lists it: its identifier, its name and its colour (none without one).
struct CalendarSource {
    QString identifier;
    QString title;
    std::optional<QColor> color;
    bool operator==(const CalendarSource&) const = default;
};

// An account the desktop's online accounts added (a collection of calendars): its identifier, its
// name as the desktop shows it (the address for a mail account) and its enabled calendars.
struct CalendarAccount {
    QString identifier;
    QString title;
    QList<CalendarSource> calendars;
    bool operator==(const CalendarAccount&) const = default;
};

// Why a calendar named for reading could not be read.
enum class CalendarReadFailure {
    // The calendar service could not open it (its account or its backend is broken).
    CannotOpen,
    // It was opened but did not answer.
    NoAnswer,
    // It is no longer among the calendars.
    Missing,
};

// What reading some calendars found: the occurrences of those that answered, and the ones that
// could not be read, each with why.
struct EventsOfCalendars {
    QList<CalendarEvent> events;
    QHash<QString, CalendarReadFailure> failures;
    bool operator==(const EventsOfCalendars&) const = default;
};

// What the system's calendars answer about access. Authorized: every enabled calendar can be
// read. Unavailable: there are no calendars to reach on this desktop, and `reason` says why in a
// short French text a view can show.
struct CalendarAccess {
    AccessStatus status = AccessStatus::NotDetermined;
    QString reason;
    bool operator==(const CalendarAccess&) const = default;
};

// The system's calendars. `access` and `events` block and must run off the main thread (the
// readers call them on their own serial queue); `lastAccess` may be read from any thread. The
// change notice comes on the main thread, only while watching.
class SystemCalendars : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reaches the calendars when they have not answered yet (waiting a few seconds at most) and
    // says what may be read.
    virtual CalendarAccess access() = 0;
    // The occurrences that overlap [from, to) in every enabled calendar, in no particular order;
    // empty without access; none when the calendars could not be read (their service went away), so
    // that a failure never reads as an empty day. Blocking.
    virtual std::optional<QList<CalendarEvent>> events(const QDateTime& from, const QDateTime& to) = 0;
    // The accounts and their enabled calendars, in no particular order; none when they could not be
    // read. Blocking. Calendars that belong to no account are not listed.
    virtual std::optional<QList<CalendarAccount>> accounts() { return QList<CalendarAccount>(); }
    // The occurrences that overlap [from, to) in the calendars named, in no particular order, with
    // the calendars that could not be read, so that one of them failing never reads as an empty
    // week nor hides the others; none when the calendars could not be reached at all. Blocking.
    virtual std::optional<EventsOfCalendars> eventsOf(const QDateTime& from, const QDateTime& to,
                                                    const QStringList& calendars);
    // The answer of the last `access`: NotDetermined before the first. Any thread.
    virtual AccessStatus lastAccess() const = 0;

    // While watching, `changed` follows every change of the calendars and their events. Main
    // thread; each is idempotent.
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;

signals:
    void changed();
};

// A desktop without a calendar service: no access, for the reason given, and no events.
class UnavailableCalendars final : public SystemCalendars {
    Q_OBJECT
public:
    explicit UnavailableCalendars(QString reason = QString(), QObject* parent = nullptr);

    CalendarAccess access() override { return {AccessStatus::Unavailable, m_reason}; }
    std::optional<QList<CalendarEvent>> events(const QDateTime&, const QDateTime&) override
    {
        return QList<CalendarEvent>();
    }
    AccessStatus lastAccess() const override { return AccessStatus::Unavailable; }
    void startWatching() override {}
    void stopWatching() override {}

private:
    QString m_reason;
};

// Why no calendar is reachable, as the views show it.
QString calendarsUnavailableReason();

} // namespace zarn
