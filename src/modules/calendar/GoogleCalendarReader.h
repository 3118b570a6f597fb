#pragma once

#include "modules/calendar/GoogleCalendar.h"
#include "platform/SystemCalendars.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zarn {

class SerialQueue;

// What the Google calendar store reads from: one snapshot of the access, the accounts and the
// events of a window, for a selection. None when the read failed and there is no earlier good one
// to stand in for it.
class GoogleCalendarReading {
public:
    virtual ~GoogleCalendarReading() = default;
    virtual QCoro::Task<std::optional<GoogleCalendarSnapshot>> snapshot(QDateTime from, QDateTime to,
                                                                        GoogleCalendarSelection selection) = 0;
};

// Reads the accounts of the desktop's online accounts and the events of their enabled, shown
// calendars on its own serial queue "zarnplus.googlecalendar.read": reads requested one after
// another run in that order. A calendar that can't be read is listed with why (its `problem`) and
// the others are read all the same. A read that fails as a whole (the calendar service gone) is
// answered with the last good snapshot of the session, marked stale, so that it never reads as an
// empty week or a missing account.
class GoogleCalendarReader final : public GoogleCalendarReading {
public:
    explicit GoogleCalendarReader(SystemCalendars& calendars);
    ~GoogleCalendarReader() override;

    // Resumes on the main thread once the queue has read.
    QCoro::Task<std::optional<GoogleCalendarSnapshot>> snapshot(QDateTime from, QDateTime to,
                                                                GoogleCalendarSelection selection) override;

    // What the calendars list says of a calendar that could not be read.
    static QString problemText(CalendarReadFailure failure);

    // The read itself, on the calling thread: what `snapshot` runs on the queue.
    std::optional<GoogleCalendarSnapshot> readSnapshot(const QDateTime& from, const QDateTime& to,
                                                       const GoogleCalendarSelection& selection);

private:
    SystemCalendars& m_calendars;
    // Made with the first read.
    std::unique_ptr<SerialQueue> m_queue;
    // The last read that succeeded with full access; the queue's alone.
    std::optional<GoogleCalendarSnapshot> m_lastGood;
};

} // namespace zarn
