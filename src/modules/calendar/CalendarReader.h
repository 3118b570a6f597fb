#pragma once

#include "modules/calendar/Appointment.h"
#include "platform/SystemCalendars.h"

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

class SerialQueue;

// What one read found: the access the calendars gave and, with full access, the appointments in
// ascending start (equal starts in the calendars' own order). `failed`: the calendars gave access
// but their events could not be read, and the list is empty for that reason alone.
struct CalendarReading {
    CalendarAccess access;
    QList<Appointment> appointments;
    bool failed = false;
    bool operator==(const CalendarReading&) const = default;
};

// Reads the system's calendars off the main thread, on the serial queue "zarnplus.calendar.read"
// (its work on the shared workers): the access, the occurrences of the window, their order and their
// meeting links. No access is an empty list; a read that failed says so.
class CalendarReader {
public:
    explicit CalendarReader(SystemCalendars& calendars);
    virtual ~CalendarReader();

    // Resumes on the main thread once the queue has read; overlapping reads run one after the other.
    virtual QCoro::Task<CalendarReading> read(QDateTime from, QDateTime to);

    // The read itself, on the calling thread: what `read` runs on the queue.
    static CalendarReading readNow(SystemCalendars& calendars, const QDateTime& from, const QDateTime& to);

    SystemCalendars& calendars() const { return m_calendars; }

private:
    SystemCalendars& m_calendars;
    // Made with the first read.
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace zarn
