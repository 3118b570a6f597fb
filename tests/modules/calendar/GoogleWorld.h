#pragma once

// The Google calendars' store in fake time, at 12:00 on Tuesday 10 March 2026 in Paris, over a
// reader whose reads wait until the test finishes them (or answer at once), over scripted calendars.
#include "modules/calendar/GoogleCalendarStore.h"
#include "support/FakeCalendar.h"
#include "support/TestDefaults.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace zarn::test {

inline const QTimeZone kGoogleZone("Europe/Paris");

inline QDateTime on(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), kGoogleZone);
}

// An occurrence of `calendar`, titled and identified `title`, lasting `minutes`.
inline CalendarEvent googleEvent(const QString& title, const QDateTime& start, int minutes,
                                 const QString& calendar = QStringLiteral("cal-work"), bool allDay = false)
{
    CalendarEvent made;
    made.identifier = title;
    made.title = title;
    made.start = start;
    made.end = start.addSecs(60 * qint64(minutes));
    made.isAllDay = allDay;
    made.calendarID = calendar;
    made.calendarTitle = calendar;
    return made;
}

// A Google account "léa@gmail.com" with "Travail" and "Perso", and a second account "Équipe".
inline QList<CalendarAccount> twoAccounts()
{
    return {
        {QStringLiteral("acc-google"), QStringLiteral("léa@gmail.com"),
         {{QStringLiteral("cal-work"), QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc"))},
          {QStringLiteral("cal-home"), QStringLiteral("Perso"), std::nullopt}}},
        {QStringLiteral("acc-other"), QStringLiteral("Équipe"),
         {{QStringLiteral("cal-team"), QStringLiteral("Équipe"), QColor(QStringLiteral("#cc6633"))}}},
    };
}

// A reader that hands each read to the test: reads wait in `pending` until `finish`, which answers
// through a real reader over the fake calendars (or with none, a failure with nothing to stand in).
class HeldGoogleReader final : public GoogleCalendarReading {
public:
    explicit HeldGoogleReader(FakeCalendars& calendars) : m_reader(calendars) {}

    struct Pending {
        QDateTime from;
        QDateTime to;
        GoogleCalendarSelection selection;
        std::shared_ptr<QPromise<std::optional<GoogleCalendarSnapshot>>> promise;
    };
    bool answersAtOnce = false;
    QList<Pending> pending;
    QList<Pending> begun;

    QCoro::Task<std::optional<GoogleCalendarSnapshot>> snapshot(QDateTime from, QDateTime to,
                                                                GoogleCalendarSelection selection) override
    {
        auto promise = std::make_shared<QPromise<std::optional<GoogleCalendarSnapshot>>>();
        auto future = promise->future();
        promise->start();
        begun.append({from, to, selection, promise});
        if (answersAtOnce) {
            promise->addResult(m_reader.readSnapshot(from, to, selection));
            promise->finish();
        } else {
            pending.append(begun.last());
        }
        co_return co_await future;
    }

    void finish(qsizetype index = 0)
    {
        const Pending read = pending.takeAt(index);
        read.promise->addResult(m_reader.readSnapshot(read.from, read.to, read.selection));
        read.promise->finish();
    }

private:
    GoogleCalendarReader m_reader;
};

struct GoogleWorld {
    ManualClock clock;
    FakeCalendars calendars;
    TestDefaults defaults;
    bool conserving = false;
    HeldGoogleReader* reader = nullptr;
    std::unique_ptr<GoogleCalendarStore> store;
    QList<QUrl> opened;

    explicit GoogleWorld(bool answersAtOnce = false)
    {
        clock.setWallTime(on(10, 12));
        calendars.setAccounts(twoAccounts());
        makeStore(answersAtOnce);
    }
    void makeStore(bool answersAtOnce)
    {
        auto held = std::make_unique<HeldGoogleReader>(calendars);
        held->answersAtOnce = answersAtOnce;
        reader = held.get();
        store = std::make_unique<GoogleCalendarStore>(GoogleCalendarStore::Dependencies{
            .clock = clock,
            .reader = std::move(held),
            .defaults = defaults.get(),
            .isConserving = [this] { return conserving; },
            .changes = &calendars,
            .openUrl = [this](const QUrl& url) { opened.append(url); return true; },
            .timeZone = [] { return kGoogleZone; },
        });
    }
    // Lets finished reads resume their refreshes.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            clock.advance(0s);
            QCoreApplication::processEvents();
        }
    }
    void finishAll()
    {
        settle();
        while (!reader->pending.isEmpty()) {
            reader->finish();
            settle();
        }
    }
    // The calendars now hold `events`, and the store has read them.
    void read(QList<CalendarEvent> events)
    {
        calendars.setEvents(std::move(events));
        store->refresh();
        finishAll();
    }
};

} // namespace zarn::test
