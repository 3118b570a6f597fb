#pragma once

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <optional>

namespace zarn {

struct CalendarEvent;

// One occurrence of an event of today's agenda, as the card, the page and search show it.
struct Appointment {
    // The event's identifier, "@" and the start in whole seconds since 1970 UTC: every occurrence
    // of a repeating event shares the identifier, and the window can hold two of them (a daily
    // 23:00–01:00 event seen at 00:10), so the identifier alone would not tell the rows apart.
    QString id;
    // The event's own identifier (a new UUID when it has none), for the link to the calendar.
    QString identifier;
    // "Sans titre" when the event has no title; an empty title stays empty.
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    // Empty when the event has none.
    QString location;
    std::optional<QUrl> meetingURL;
    // The colour of the event's calendar; none without one.
    std::optional<QColor> tint;

    bool operator==(const Appointment&) const = default;

    // Builds the appointment of an occurrence, finding its meeting link. Any thread.
    static Appointment fromEvent(const CalendarEvent& event);

    // Started at or before now and not yet ended; an all-day appointment of today is in progress
    // all day.
    bool isInProgress(const QDateTime& now) const { return start <= now && now < end; }

    // "Toute la journée", or the start's short time in the locale, read in `zone`.
    QString timeText(const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
    // "en cours", "maintenant", "dans 5 min", "dans 2 h" or "terminé", seen from now.
    QString relativeText(const QDateTime& now) const;
    // The link that shows the event in a calendar application: "ical://ekevent/", the start in UTC
    // as 20260101T133000Z, "/", the encoded identifier, "?method=show&options=more". Invalid when
    // it cannot be formed.
    QUrl calendarLink() const;
};

} // namespace zarn
