#pragma once

// The month store in fake time over scripted calendars, and a reader whose reads wait until the
// test finishes them (or answer at once).
#include "modules/month/MonthEventReader.h"
#include "modules/month/MonthStore.h"
#include "platform/Clock.h"
#include "support/FakeCalendar.h"
#include "support/TestDefaults.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace zarn::test {

class FakeMonthReader final : public MonthEventReader {
public:
    using MonthEventReader::MonthEventReader;

    struct Pending {
        DateInterval window;
        MonthCalendar calendar;
        bool withEvents = false;
        std::shared_ptr<QPromise<MonthReading>> promise;
    };

    bool answersAtOnce = true;
    // Reads begun and not finished, oldest first.
    QList<Pending> pending;
    int begun = 0;
    DateInterval lastWindow;
    bool lastWithEvents = false;

    QCoro::Task<MonthReading> read(DateInterval window, MonthCalendar calendar, bool withEvents) override
    {
        ++begun;
        lastWindow = window;
        lastWithEvents = withEvents;
        if (answersAtOnce)
            co_return readNow(calendars(), window, calendar, withEvents);
        auto promise = std::make_shared<QPromise<MonthReading>>();
        QFuture<MonthReading> future = promise->future();
        promise->start();
        pending.append({window, calendar, withEvents, promise});
        co_return co_await future;
    }

    // Finishes the read at `index` of `pending` with what the calendars answer now.
    void finish(qsizetype index = 0)
    {
        const Pending read = pending.takeAt(index);
        read.promise->addResult(readNow(calendars(), read.window, read.calendar, read.withEvents));
        read.promise->finish();
    }
};

inline QTimeZone paris() { return QTimeZone("Europe/Paris"); }

inline QDateTime parisTime(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), paris());
}

// An event of the calendars from `start` to `end`.
inline CalendarEvent busy(const QDateTime& start, const QDateTime& end)
{
    CalendarEvent event;
    event.identifier = QStringLiteral("busy-%1").arg(start.toSecsSinceEpoch());
    event.title = QStringLiteral("Occupé");
    event.start = start;
    event.end = end;
    return event;
}

// The store over scripted calendars in Paris, 10 February 2026 at noon, in French.
struct MonthWorld {
    ManualClock clock;
    FakeCalendars calendars;
    TestDefaults defaults;
    FakeMonthReader* reader = nullptr;
    // Whether the reader made at the first read holds its reads until `finish`.
    bool holdsReads = false;
    std::unique_ptr<MonthStore> store;

    explicit MonthWorld(const QLocale& locale = QLocale(QStringLiteral("fr_FR")))
    {
        clock.setWallTime(parisTime(2026, 2, 10));
        store = make(locale);
    }

    std::unique_ptr<MonthStore> make(const QLocale& locale = QLocale(QStringLiteral("fr_FR")))
    {
        return std::make_unique<MonthStore>(MonthStore::Dependencies{
            .clock = clock,
            .calendars = &calendars,
            .defaults = defaults.get(),
            .makeReader =
                [this](SystemCalendars& c) {
                    auto made = std::make_unique<FakeMonthReader>(c);
                    made->answersAtOnce = !holdsReads;
                    reader = made.get();
                    return made;
                },
            .locale = locale,
            .timeZone = paris(),
        });
    }

    int reads() const { return reader ? reader->begun : 0; }
};

} // namespace zarn::test
