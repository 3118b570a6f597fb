/*
 * Turns the desktop's accounts and events into one snapshot for the store, away from the calling
 * thread. A request posts a job to a serial queue and awaits its future; the job checks access,
 * lists the accounts, applies the user's selection, then fetches and sorts the events of the
 * chosen calendars. Missing access is an answer in its own right, while a failed listing or fetch
 * falls back on the last good snapshot. That snapshot has no lock, so reads must stay on the one
 * queue.
 */
#include "modules/calendar/GoogleCalendarReader.h"

#include "platform/Logging.h"
#include "platform/SerialQueue.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace zarn {

GoogleCalendarReader::GoogleCalendarReader(SystemCalendars& calendars) : m_calendars(calendars) {}

// Defined here because the header only forward-declares SerialQueue, and destroying the unique_ptr
// needs the full type.
GoogleCalendarReader::~GoogleCalendarReader() = default;

QCoro::Task<std::optional<GoogleCalendarSnapshot>> GoogleCalendarReader::snapshot(QDateTime from, QDateTime to,
                                                                                  GoogleCalendarSelection selection)
{
    using Answer = std::optional<GoogleCalendarSnapshot>;
    // Shared by this coroutine and the queued job, so the promise lives until the job has finished
    // it.
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    promise->start();
    // On the shared workers, which end once the read is done: a page shown once holds no thread of
    // its own afterwards.
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QStringLiteral("zarnplus.googlecalendar.read"),
                                                SerialQueue::Workers::Shared);
    m_queue->post([this, promise, from, to, selection] {
        promise->addResult(readSnapshot(from, to, selection));
        promise->finish();
    });
    co_return co_await future;
}

QString GoogleCalendarReader::problemText(CalendarReadFailure failure)
{
    switch (failure) {
    case CalendarReadFailure::CannotOpen:
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Cet agenda ne peut pas être ouvert."));
    case CalendarReadFailure::NoAnswer:
        return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Cet agenda ne répond pas."));
    case CalendarReadFailure::Missing:
        break;
    }
    return googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Cet agenda n'existe plus."));
}

std::optional<GoogleCalendarSnapshot> GoogleCalendarReader::readSnapshot(const QDateTime& from, const QDateTime& to,
                                                                         const GoogleCalendarSelection& selection)
{
    // Without authorization the snapshot carries no accounts or events, and m_lastGood is left as
    // it was, so the earlier good week is kept.
    const CalendarAccess access = m_calendars.access();
    if (access.status != AccessStatus::Authorized) {
        return GoogleCalendarSnapshot{
            .access = Permissions::eventAccess(access.status),
            .canAsk = access.status == AccessStatus::NotDetermined,
            .unavailableReason = access.status == AccessStatus::Unavailable ? access.reason : QString(),
        };
    }
    const auto failed = [&](const char* what) {
        qCWarning(lcPlatform) << "google calendar:" << what << (m_lastGood ? "; the last good read stands in" : "");
        std::optional<GoogleCalendarSnapshot> standIn = m_lastGood;
        // Only the copy is marked stale; with no earlier good read the caller gets nullopt.
        if (standIn)
            standIn->isStale = true;
        return standIn;
    };
    // An empty optional is a failure, whereas an empty list is a valid reading with no accounts.
    const std::optional<QList<CalendarAccount>> found = m_calendars.accounts();
    if (!found)
        return failed("the accounts could not be read");

    GoogleCalendarSnapshot snapshot{.access = Permissions::EventAccess::Full};
    // In the order the calendars come, so that events with equal starts keep it.
    QStringList toRead;
    for (const CalendarAccount& source : *found) {
        // An account without a calendar has nothing to show or switch.
        if (source.calendars.isEmpty())
            continue;
        GoogleCalendarAccount account{.id = source.identifier, .title = source.title};
        account.isDetectedGoogle = isGoogleTitle(source.title);
        // A stored choice wins over detection: without an entry an account detected as Google is
        // on and another is off, and an entry of false turns a detected one off.
        account.isEnabled = selection.accounts.value(source.identifier, account.isDetectedGoogle);
        for (const CalendarSource& calendar : source.calendars)
            account.calendars.append({calendar.identifier, calendar.title, calendar.color,
                                      !selection.hiddenCalendars.contains(calendar.identifier)});
        sortCalendars(account.calendars);
        if (account.isEnabled) {
            for (const GoogleCalendarInfo& calendar : std::as_const(account.calendars))
                if (calendar.isShown)
                    toRead.append(calendar.id);
        }
        snapshot.accounts.append(std::move(account));
    }
    sortAccounts(snapshot.accounts);

    // With nothing chosen, no events are asked for, and the read still succeeds with its accounts.
    if (!toRead.isEmpty()) {
        const std::optional<EventsOfCalendars> reading = m_calendars.eventsOf(from, to, toRead);
        if (!reading)
            return failed("the calendars could not be reached");
        for (GoogleCalendarAccount& account : snapshot.accounts) {
            for (GoogleCalendarInfo& calendar : account.calendars) {
                if (const auto failure = reading->failures.constFind(calendar.id); failure != reading->failures.cend()) {
                    qCWarning(lcPlatform) << "google calendar: could not read" << calendar.id << "of" << account.id;
                    calendar.problem = problemText(*failure);
                }
            }
        }
        // The store's upcomingEvents() and nextEvent() walk the events in this order and do not
        // sort them again.
        QList<CalendarEvent> sorted = reading->events;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
        for (const CalendarEvent& event : std::as_const(sorted)) {
            // An occurrence without both ends cannot be placed in the week.
            if (event.start.isValid() && event.end.isValid())
                snapshot.events.append(GoogleEvent::fromEvent(event));
        }
    }
    m_lastGood = snapshot;
    return snapshot;
}

} // namespace zarn
