#pragma once

// The agenda's store in fake time over scripted calendars, at 12:00 on 10 March 2026 in Paris.
#include "modules/calendar/CalendarStore.h"
#include "support/FakeCalendar.h"

#include <QCoreApplication>

#include <memory>

namespace zarn::test {

inline const QTimeZone kParis("Europe/Paris");

inline QDateTime at(int hour, int minute) { return QDateTime(QDate(2026, 3, 10), QTime(hour, minute), kParis); }

// An event titled and identified `title`, lasting `minutes`.
inline CalendarEvent makeEvent(const QString& title, const QDateTime& start, int minutes, bool allDay = false)
{
    CalendarEvent made;
    made.identifier = title;
    made.title = title;
    made.start = start;
    made.end = start.addSecs(60 * minutes);
    made.isAllDay = allDay;
    return made;
}

struct CalendarWorld {
    ManualClock clock;
    FakeCalendars calendars;
    FakeCalendarReader* reader = nullptr;
    std::unique_ptr<CalendarStore> store;

    // With `answersAtOnce`, reads finish as they begin; otherwise when the test finishes them.
    explicit CalendarWorld(bool answersAtOnce = false)
    {
        clock.setWallTime(at(12, 0));
        auto fake = std::make_unique<FakeCalendarReader>(calendars);
        fake->answersAtOnce = answersAtOnce;
        reader = fake.get();
        store = std::make_unique<CalendarStore>(CalendarStore::Dependencies{
            .clock = clock, .calendars = calendars, .reader = std::move(fake), .timeZone = [] { return kParis; }});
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
        while (!reader->pending.isEmpty())
            reader->finish();
        settle();
    }
    // The calendars now hold `events` with this access, and the store has read them.
    void read(QList<CalendarEvent> events, AccessStatus status = AccessStatus::Authorized)
    {
        calendars.setEvents(std::move(events));
        calendars.setAccess({status, status == AccessStatus::Unavailable ? calendarsUnavailableReason() : QString()});
        store->refresh();
        finishAll();
    }
};

} // namespace zarn::test
