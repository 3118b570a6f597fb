/*
 * Finds which days of a window hold events without blocking the caller. read() posts readNow to a
 * serial queue and awaits a future the job completes; readNow checks access, fetches the events
 * and has MonthGrid reduce their spans to day keys.
 */
#include "modules/month/MonthEventReader.h"

#include "platform/SerialQueue.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace zarn {

MonthEventReader::MonthEventReader(SystemCalendars& calendars) : m_calendars(calendars) {}

MonthEventReader::~MonthEventReader() = default;

MonthReading MonthEventReader::readNow(SystemCalendars& calendars, const DateInterval& window,
                                       const MonthCalendar& calendar, bool withEvents)
{
    MonthReading reading;
    reading.access = calendars.access();
    if (!withEvents || reading.access.status != AccessStatus::Authorized)
        return reading;
    const std::optional<QList<CalendarEvent>> read = calendars.events(window.start, window.end);
    if (!read) {
        reading.failed = true;
        return reading;
    }
    const QList<CalendarEvent>& events = *read;
    QList<DateInterval> spans;
    spans.reserve(events.size());
    for (const CalendarEvent& event : events) {
        // An event without both ends can't be placed on a day.
        if (!event.start.isValid() || !event.end.isValid())
            continue;
        // An end before its start is raised to the start, so 10:00 to 09:00 becomes an empty span
        // at 10:00.
        spans.append({event.start, std::max(event.start, event.end)});
    }
    reading.days = MonthGrid::eventDayKeys(spans, window, calendar);
    return reading;
}

QCoro::Task<MonthReading> MonthEventReader::read(DateInterval window, MonthCalendar calendar, bool withEvents)
{
    // Shared because both the coroutine and the queued job hold it.
    auto promise = std::make_shared<QPromise<MonthReading>>();
    QFuture<MonthReading> future = promise->future();
    promise->start();
    // On the shared workers, which end once the read is done: a month shown once holds no thread
    // of its own afterwards.
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QString::fromLatin1(kQueueLabel), SerialQueue::Workers::Shared);
    // Window and calendar are copied into the job, but the calendars are held by reference and
    // must outlive it.
    m_queue->post([promise, &calendars = m_calendars, window, calendar, withEvents] {
        promise->addResult(readNow(calendars, window, calendar, withEvents));
        // The result has to be added before finishing, which is what completes the awaited future.
        promise->finish();
    });
    co_return co_await future;
}

} // namespace zarn
