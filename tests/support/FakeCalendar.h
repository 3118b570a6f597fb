#pragma once

// The system's calendars as a test scripts them: the access they answer, the events they hold, the
// change notices they send, and reads that are held until the test lets them finish, in any order.
#include "modules/calendar/CalendarReader.h"
#include "platform/SystemCalendars.h"
#include "support/LaterTurns.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zarn::test {

// The calendars' side: what `access` and `events` answer (from any thread), how often they were
// asked, and whether someone watches. `hold()` makes every read wait until `release()`.
class FakeCalendars final : public SystemCalendars {
public:
    using SystemCalendars::SystemCalendars;

    void setAccess(CalendarAccess access)
    {
        const std::lock_guard lock(m_mutex);
        m_access = std::move(access);
    }
    void setEvents(QList<CalendarEvent> events)
    {
        const std::lock_guard lock(m_mutex);
        m_events = std::move(events);
    }
    // The accounts `accounts` answers; none answers that they could not be read.
    void setAccounts(std::optional<QList<CalendarAccount>> accounts)
    {
        const std::lock_guard lock(m_mutex);
        m_accounts = std::move(accounts);
    }
    // These calendars can't be read, each for its reason: `eventsOf` reads the others.
    void setUnreadable(QHash<QString, CalendarReadFailure> failures)
    {
        const std::lock_guard lock(m_mutex);
        m_unreadable = std::move(failures);
    }
    // While failing, `events` and `eventsOf` answer that the calendars could not be reached at all.
    void setFailing(bool failing)
    {
        const std::lock_guard lock(m_mutex);
        m_failing = failing;
    }
    // The calendars each `eventsOf` was asked for, oldest first.
    QList<QStringList> calendarReads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_calendarReads;
    }
    // Sends a change notice, as the calendars do when something changed; only while watched.
    void sendChange()
    {
        if (m_watching)
            emit changed();
    }
    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_wake.notify_all();
    }

    int reads() const { return m_reads; }
    bool isWatching() const { return m_watching; }
    int watchStarts() const { return m_watchStarts; }

    CalendarAccess access() override
    {
        const std::lock_guard lock(m_mutex);
        m_last = m_access.status;
        return m_access;
    }
    std::optional<QList<CalendarEvent>> events(const QDateTime& from, const QDateTime& to) override
    {
        std::unique_lock lock(m_mutex);
        ++m_reads;
        m_wake.wait(lock, [this] { return !m_held; });
        if (m_failing)
            return std::nullopt;
        QList<CalendarEvent> found;
        for (const CalendarEvent& event : std::as_const(m_events)) {
            if (event.start < to && event.end > from)
                found.append(event);
        }
        return found;
    }
    std::optional<QList<CalendarAccount>> accounts() override
    {
        const std::lock_guard lock(m_mutex);
        return m_accounts;
    }
    std::optional<EventsOfCalendars> eventsOf(const QDateTime& from, const QDateTime& to,
                                            const QStringList& calendars) override
    {
        QHash<QString, CalendarReadFailure> unreadable;
        {
            const std::lock_guard lock(m_mutex);
            m_calendarReads.append(calendars);
            if (m_failing)
                return std::nullopt;
            unreadable = m_unreadable;
        }
        std::optional<EventsOfCalendars> reading = SystemCalendars::eventsOf(from, to, calendars);
        if (!reading)
            return reading;
        for (auto it = unreadable.cbegin(); it != unreadable.cend(); ++it) {
            if (calendars.contains(it.key())) {
                reading->failures.insert(it.key(), it.value());
                reading->events.removeIf([&](const CalendarEvent& event) { return event.calendarID == it.key(); });
            }
        }
        return reading;
    }
    AccessStatus lastAccess() const override { return m_last; }
    void startWatching() override
    {
        if (!m_watching)
            ++m_watchStarts;
        m_watching = true;
    }
    void stopWatching() override { m_watching = false; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<QList<CalendarAccount>> m_accounts = QList<CalendarAccount>();
    bool m_failing = false;
    QHash<QString, CalendarReadFailure> m_unreadable;
    QList<QStringList> m_calendarReads;
    CalendarAccess m_access{AccessStatus::Authorized, {}};
    QList<CalendarEvent> m_events;
    bool m_held = false;
    std::atomic<int> m_reads = 0;
    std::atomic<AccessStatus> m_last = AccessStatus::NotDetermined;
    bool m_watching = false;
    int m_watchStarts = 0;
};

// A reader on the main thread whose reads wait until the test finishes them, in any order, with
// what the calendars hold then; or at once with `answersAtOnce`. Reads still waiting when the reader
// goes fail, as the real reader's would.
class FakeCalendarReader final : public CalendarReader {
public:
    explicit FakeCalendarReader(FakeCalendars& calendars) : CalendarReader(calendars), m_fake(calendars) {}
    ~FakeCalendarReader() override
    {
        for (const Pending& read : std::as_const(pending))
            endUnanswered(read.promise, CalendarReading{.failed = true});
    }

    struct Pending {
        QDateTime from;
        QDateTime to;
        std::shared_ptr<QPromise<CalendarReading>> promise;
    };

    bool answersAtOnce = false;
    // Reads begun and not finished, oldest first.
    QList<Pending> pending;
    int begun = 0;

    QCoro::Task<CalendarReading> read(QDateTime from, QDateTime to) override
    {
        ++begun;
        if (answersAtOnce)
            co_return readNow(m_fake, from, to);
        auto promise = std::make_shared<QPromise<CalendarReading>>();
        QFuture<CalendarReading> future = promise->future();
        promise->start();
        pending.append({from, to, promise});
        co_return co_await future;
    }

    // Finishes the read at `index` of `pending` with what the calendars answer now.
    void finish(qsizetype index = 0)
    {
        const Pending read = pending.takeAt(index);
        read.promise->addResult(readNow(m_fake, read.from, read.to));
        read.promise->finish();
    }

private:
    FakeCalendars& m_fake;
};

} // namespace zarn::test
