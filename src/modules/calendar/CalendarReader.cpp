#include "modules/calendar/CalendarReader.h"

#include "platform/SerialQueue.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace zarn {

CalendarReader::CalendarReader(SystemCalendars& calendars) : m_calendars(calendars) {}

CalendarReader::~CalendarReader() = default;

CalendarReading CalendarReader::readNow(SystemCalendars& calendars, const QDateTime& from, const QDateTime& to)
{
    CalendarReading reading;
    reading.access = calendars.access();
    if (reading.access.status != AccessStatus::Authorized)
        return reading;
    std::optional<QList<CalendarEvent>> read = calendars.events(from, to);
    if (!read) {
        reading.failed = true;
        return reading;
    }
    QList<CalendarEvent>& events = *read;
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
    reading.appointments.reserve(events.size());
    for (const CalendarEvent& event : std::as_const(events)) {
        // An occurrence without both ends cannot be placed in the day.
        if (event.start.isValid() && event.end.isValid())
            reading.appointments.append(Appointment::fromEvent(event));
    }
    return reading;
}

QCoro::Task<CalendarReading> CalendarReader::read(QDateTime from, QDateTime to)
{
    auto promise = std::make_shared<QPromise<CalendarReading>>();
    QFuture<CalendarReading> future = promise->future();
    promise->start();
    // On the shared workers, which end once the read is done: the agenda holds no thread of its own
    // from one reveal to the next. Each read opens what it needs through the calendars, whose
    // clients no thread owns.
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QStringLiteral("zarnplus.calendar.read"), SerialQueue::Workers::Shared);
    m_queue->post([promise, &calendars = m_calendars, from, to] {
        promise->addResult(readNow(calendars, from, to));
        promise->finish();
    });
    co_return co_await future;
}

} // namespace zarn
