/*
 * Turns occurrences read from the desktop's calendars into GoogleEvent values, words their times
 * for the interface, and holds the rules for which accounts count as Google and how the lists are
 * ordered. An event enters through fromEvent(); groupByDay(), dayTitle(), whenText() and
 * countdownText() then derive what is shown. The current time is passed in rather than read here,
 * so one `now` can serve a whole refresh. The user's choices travel separately, as a
 * GoogleCalendarSelection written to JSON and read back from it.
 */
#include "modules/calendar/GoogleCalendar.h"

#include "modules/calendar/Appointment.h"
#include "platform/LocaleFormats.h"
#include "platform/SystemCalendars.h"

#include <QCollator>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zarn {

namespace {

// Only the identifier, start and all-day flag are filled in; the rest keeps its defaults.
// calendarURL() and whenText() work on this partial copy, so a field that calendarLink() or
// timeText() comes to need must be copied here too.
Appointment asAppointment(const GoogleEvent& event)
{
    Appointment appointment;
    appointment.identifier = event.eventIdentifier;
    appointment.start = event.start;
    appointment.isAllDay = event.isAllDay;
    return appointment;
}

const QString kAccounts = QStringLiteral("accounts");
const QString kHidden = QStringLiteral("hiddenCalendars");

} // namespace

const QString GoogleCalendarSelection::kDefaultsKey = QStringLiteral("googleCalendar.selection");

GoogleEvent GoogleEvent::fromEvent(const CalendarEvent& event)
{
    const Appointment appointment = Appointment::fromEvent(event);
    return {
        .id = appointment.id,
        .eventIdentifier = appointment.identifier,
        .title = appointment.title,
        .start = appointment.start,
        .end = appointment.end,
        .isAllDay = appointment.isAllDay,
        .location = appointment.location,
        .meetingURL = appointment.meetingURL,
        .calendarTitle = event.calendarTitle,
        .tint = event.calendarColor,
    };
}

std::optional<QUrl> GoogleEvent::calendarURL() const
{
    const QUrl link = asAppointment(*this).calendarLink();
    return link.isValid() ? std::optional(link) : std::nullopt;
}

QString GoogleEvent::whenText(const QDateTime& now, const QTimeZone& zone, const QLocale& locale) const
{
    const QString base = asAppointment(*this).timeText(locale, zone);
    // Both days are read in `zone`: 23:30 UTC is already the next day in a zone one hour ahead,
    // which decides between the bare time and "Demain".
    const QDate day = start.toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    // An event begun on an earlier day and still running gets no weekday, since it is shown as
    // part of today.
    if (isInProgress(now) || day == today)
        return base;
    if (day == today.addDays(1))
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Demain")) + u' ' + base;
    return formatSkeleton(start, locale, "EEE", zone) + u' ' + base;
}

std::optional<QString> GoogleEvent::countdownText(const QDateTime& now) const
{
    // Tested first, because a running event has its start at or before now and would otherwise
    // come out as none or as "maintenant".
    if (isInProgress(now))
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "en cours"));
    // Whole minutes, the fraction dropped toward zero.
    const qint64 minutes = now.msecsTo(start) / 60000;
    if (minutes < 0)
        return std::nullopt;
    if (minutes == 0)
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "maintenant"));
    if (minutes < 60)
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "dans %1 min")).arg(minutes);
    // Whole hours, also rounded down: 90 minutes gives "dans 1 h", 719 gives "dans 11 h", and 720
    // falls through to none.
    if (minutes < 720)
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "dans %1 h")).arg(minutes / 60);
    return std::nullopt;
}

QList<GoogleEvent::DayGroup> GoogleEvent::groupByDay(const QList<GoogleEvent>& events, const QDateTime& now,
                                                     const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    QList<DayGroup> groups;
    for (const GoogleEvent& event : events) {
        // The later of the two dates wins: with today a Wednesday, an event begun on Monday gets
        // Wednesday as its key.
        const QDate key = std::max(event.start.toTimeZone(zone).date(), today);
        // Only the last group is looked at, so unsorted input could give one day two groups, and
        // upcomingRows() would then make two rows with the same key.
        if (!groups.isEmpty() && groups.last().day == key)
            groups.last().events.append(event);
        else
            groups.append({key, {event}});
    }
    return groups;
}

QString GoogleEvent::dayTitle(const QDate& day, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    const QDate today = now.toTimeZone(zone).date();
    if (day == today)
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Aujourd'hui"));
    if (day == today.addDays(1))
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Demain"));
    return formatDaySkeleton(day, locale, "EEEEdMMMM");
}

QByteArray GoogleCalendarSelection::toJson() const
{
    QJsonObject chosen;
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        chosen.insert(it.key(), it.value());
    // The array follows the hash order of the set, so equal selections can give different bytes.
    // Compare parsed selections, not their text.
    QJsonArray hidden;
    for (const QString& id : hiddenCalendars)
        hidden.append(id);
    return QJsonDocument(QJsonObject{{kAccounts, chosen}, {kHidden, hidden}}).toJson(QJsonDocument::Compact);
}

std::optional<GoogleCalendarSelection> GoogleCalendarSelection::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing member reads as undefined and fails the type test, so it is refused like a wrong
    // type.
    if (!object.value(kAccounts).isObject() || !object.value(kHidden).isArray())
        return std::nullopt;
    GoogleCalendarSelection selection;
    const QJsonObject chosen = object.value(kAccounts).toObject();
    for (auto it = chosen.begin(); it != chosen.end(); ++it) {
        // One bad entry refuses the whole selection; a number or the text "true" is not a boolean
        // here.
        if (!it.value().isBool())
            return std::nullopt;
        selection.accounts.insert(it.key(), it.value().toBool());
    }
    for (const QJsonValue& id : object.value(kHidden).toArray()) {
        if (!id.isString())
            return std::nullopt;
        selection.hiddenCalendars.insert(id.toString());
    }
    return selection;
}

bool isGoogleTitle(const QString& title)
{
    QString folded = title.toLower();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // A title of blanks only moves `first` up to `last`, which leaves an empty string and the
    // answer false.
    qsizetype first = 0;
    qsizetype last = folded.size();
    while (first < last && blank(folded.at(first)))
        ++first;
    while (last > first && blank(folded.at(last - 1)))
        --last;
    folded = folded.mid(first, last - first);
    // Trimming matters to the two endings only, which a trailing space would hide. "google" may
    // stand anywhere, also inside a longer word.
    return folded.contains(u"google") || folded.endsWith(u"@gmail.com") || folded.endsWith(u"@googlemail.com");
}

namespace {

// The interface's comparison of titles: numbers by value, case ignored.
QCollator titleCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

void sortCalendars(QList<GoogleCalendarInfo>& calendars, const QLocale& locale)
{
    const QCollator collator = titleCollator(locale);
    std::stable_sort(calendars.begin(), calendars.end(), [&](const GoogleCalendarInfo& a, const GoogleCalendarInfo& b) {
        return collator.compare(a.title, b.title) < 0;
    });
}

void sortAccounts(QList<GoogleCalendarAccount>& accounts, const QLocale& locale)
{
    const QCollator collator = titleCollator(locale);
    std::stable_sort(accounts.begin(), accounts.end(),
                     [&](const GoogleCalendarAccount& a, const GoogleCalendarAccount& b) {
                         if (a.isDetectedGoogle != b.isDetectedGoogle)
                             return a.isDetectedGoogle;
                         return collator.compare(a.title, b.title) < 0;
                     });
}

} // namespace zarn
