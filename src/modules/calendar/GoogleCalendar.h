#pragma once

#include "services/Permissions.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <optional>

namespace zarn {

// The Google calendars' texts in the interface language.
inline QString googleCalendarText(const char* text) { return QCoreApplication::translate("GoogleCalendar", text); }

struct CalendarEvent;

// One occurrence of an event of the Google calendars' week, as the card and the page show it.
struct GoogleEvent {
    // `eventIdentifier`, "@" and the start in whole seconds since 1970 UTC: the occurrences of a
    // repeating event share the identifier but not the id.
    QString id;
    // The event's own identifier; a new UUID when it has none (such an event gets a new id at every
    // read).
    QString eventIdentifier;
    // "Sans titre" when the event has no title.
    QString title;
    // An all-day event runs from the local midnight of its first day to the one after its last.
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    // Empty when the event has none.
    QString location;
    std::optional<QUrl> meetingURL;
    // The name of the event's calendar and its colour (none without one).
    QString calendarTitle;
    std::optional<QColor> tint;

    bool operator==(const GoogleEvent&) const = default;

    // The event of an occurrence read from the calendars, with its meeting link. Any thread.
    static GoogleEvent fromEvent(const CalendarEvent& event);

    // Started at or before now and not yet ended.
    bool isInProgress(const QDateTime& now) const { return start <= now && now < end; }

    // The link that shows the event in a calendar application; none when it cannot be formed.
    std::optional<QUrl> calendarURL() const;

    // The time column of a row: "Toute la journée" or the short start time; after "Demain" for an
    // event of tomorrow, after the abbreviated weekday for a later one. Read in `zone`.
    QString whenText(const QDateTime& now, const QTimeZone& zone, const QLocale& locale) const;
    // "en cours", "maintenant", "dans 5 min", "dans 3 h"; none for an event that started and ended,
    // or that starts twelve hours or more from now.
    std::optional<QString> countdownText(const QDateTime& now) const;

    struct DayGroup {
        // The day, read in the zone the events were grouped in.
        QDate day;
        QList<GoogleEvent> events;
        bool operator==(const DayGroup&) const = default;
    };
    // Events already in start order, grouped by the day of their start in `zone`; an event that
    // began before today is put under today. Only neighbours share a group: the input order decides.
    static QList<DayGroup> groupByDay(const QList<GoogleEvent>& events, const QDateTime& now, const QTimeZone& zone);
    // "Aujourd'hui", "Demain", or the day written out ("mercredi 16 décembre") as the locale orders it.
    static QString dayTitle(const QDate& day, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);
};

// A calendar of an account, as the calendars list shows it.
struct GoogleCalendarInfo {
    QString id;
    QString title;
    std::optional<QColor> tint;
    // False when the user hid it.
    bool isShown = true;
    // Why its events could not be read at the last read; empty when they were (or were not asked
    // for: a hidden calendar, or one of an account switched off).
    QString problem;
    bool operator==(const GoogleCalendarInfo&) const = default;
};

// An account of the desktop's online accounts and its calendars, sorted by title.
struct GoogleCalendarAccount {
    QString id;
    // As the desktop names it (the address of a Google account).
    QString title;
    // The title passes the Google test (`isGoogleTitle`).
    bool isDetectedGoogle = false;
    // The user's choice when there is one, else whether it was detected as Google.
    bool isEnabled = false;
    QList<GoogleCalendarInfo> calendars;
    bool operator==(const GoogleCalendarAccount&) const = default;
};

// What one read found.
struct GoogleCalendarSnapshot {
    Permissions::EventAccess access = Permissions::EventAccess::None;
    // The user has not been asked for calendar access yet.
    bool canAsk = false;
    // Why no calendar can be reached on this desktop; empty while they can.
    QString unavailableReason;
    QList<GoogleCalendarAccount> accounts;
    QList<GoogleEvent> events;
    // The read failed: this is the last good one standing in for it, which the store shows while
    // it reads again soon.
    bool isStale = false;
    bool operator==(const GoogleCalendarSnapshot&) const = default;
};

// What the user changed of the detected defaults: accounts switched away from their default, and
// hidden calendars (never pruned, also when a calendar goes away).
struct GoogleCalendarSelection {
    QHash<QString, bool> accounts;
    QSet<QString> hiddenCalendars;
    bool operator==(const GoogleCalendarSelection&) const = default;

    // The settings key of the stored selection.
    static const QString kDefaultsKey;

    // One compact JSON object with both members, "accounts" (identifier → true or false) and
    // "hiddenCalendars" (an array of identifiers, in no particular order).
    QByteArray toJson() const;
    // Both members are required, with exactly those types; anything else gives none.
    static std::optional<GoogleCalendarSelection> fromJson(const QByteArray& json);
};

// The Google test: the title, lower-cased and trimmed of spaces and tabs (not line breaks), holds
// "google" or ends with an address at one of Google's consumer mail domains.
bool isGoogleTitle(const QString& title);

// Google accounts first, then the others, each group by title in the interface's order of words
// and numbers (case ignored); equal titles keep their order.
void sortAccounts(QList<GoogleCalendarAccount>& accounts, const QLocale& locale = QLocale());
// Calendars by title in the same order.
void sortCalendars(QList<GoogleCalendarInfo>& calendars, const QLocale& locale = QLocale());

} // namespace zarn
