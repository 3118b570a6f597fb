#pragma once

#include "modules/month/MonthCalendar.h"
#include "modules/month/MonthGrid.h"
#include "platform/SystemCalendars.h"

#include <QSet>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

class SerialQueue;

// What one read found: the access the calendars gave and, when events were asked for and may be
// read, the keys of the window's days that hold at least one event. `failed`: the events could not
// be read, and the days are empty for that reason alone.
struct MonthReading {
    CalendarAccess access;
    QSet<int> days;
    bool failed = false;
    bool operator==(const MonthReading&) const = default;
};

// Reads the busy days of the month widget off the main thread, on the serial queue
// "zarnplus.widgets.month" (its work on the shared workers): every enabled calendar's events of the
// window, each marking the days it covers. No access is an empty set; a read that failed says so.
class MonthEventReader {
public:
    static constexpr char kQueueLabel[] = "zarnplus.widgets.month";

    explicit MonthEventReader(SystemCalendars& calendars);
    virtual ~MonthEventReader();

    // Resumes on the main thread once the queue has read; overlapping reads run one after the
    // other. Without `withEvents` only the access is asked.
    virtual QCoro::Task<MonthReading> read(DateInterval window, MonthCalendar calendar, bool withEvents);

    // The read itself, on the calling thread: what `read` runs on the queue.
    static MonthReading readNow(SystemCalendars& calendars, const DateInterval& window, const MonthCalendar& calendar,
                                bool withEvents);

    SystemCalendars& calendars() const { return m_calendars; }

private:
    SystemCalendars& m_calendars;
    // Made with the first read.
    std::unique_ptr<SerialQueue> m_queue;
};

} // namespace zarn
