#pragma once

#include "modules/calendar/Appointment.h"
#include "modules/calendar/CalendarReader.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "services/Permissions.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zarn {

// Today's appointments of every calendar and the access the user gave, kept current while the
// panel is shown: one read at start, one 15 s after the previous polled read finished, and one
// 0.25 s after the last of a burst of change notices. The last refresh begun is the one whose
// outcome counts, whatever the order in which reads finish. Main thread.
class CalendarStore final : public QObject {
    Q_OBJECT
    // True exactly when the calendars can be read in full.
    Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY isAuthorizedChanged)
    // False until the first refresh has applied its outcome.
    Q_PROPERTY(bool hasChecked READ hasChecked NOTIFY hasCheckedChanged)
public:
    static constexpr Duration kPollInterval = 15s;
    static constexpr Duration kChangeDelay = 250ms;
    // How far back the window reaches: appointments that ended this recently stay listed.
    static constexpr qint64 kLookBackSeconds = 1800;

    struct Dependencies {
        Clock& clock;
        SystemCalendars& calendars;
        // None: a reader over the calendars on its own queue.
        std::unique_ptr<CalendarReader> reader = {};
        // Opens the system's privacy settings for calendars; false when there are none.
        std::function<bool()> openPrivacySettings = {};
        // The zone the day is read in; the system's own when empty.
        std::function<QTimeZone()> timeZone = {};
    };

    explicit CalendarStore(Dependencies dependencies, QObject* parent = nullptr);
    ~CalendarStore() override;

    const QList<Appointment>& appointments() const { return m_appointments; }
    bool isAuthorized() const { return m_isAuthorized; }
    Permissions::EventAccess grant() const { return m_grant; }
    bool hasChecked() const { return m_hasChecked; }
    // Why no calendar can be reached here; empty while they can, or before the first outcome.
    QString unavailableReason() const { return m_unavailableReason; }
    // The calendars are listed but their service did not answer the last read: the appointments
    // are those of the last good read (none when there was none), not today's as they stand.
    bool readFailed() const { return m_readFailed; }
    qint64 generation() const { return m_generation; }
    bool isStarted() const { return m_polling != nullptr; }

    // The first appointment in progress at `now`, else the first still to start, else none.
    std::optional<Appointment> currentOrNext(const QDateTime& now) const;

    // Idempotent; a stop keeps the last outcome for the views.
    void start();
    void stop();
    // Reads the access and, with full access, today's appointments; resumes once applied or dropped.
    QCoro::Task<> refresh();
    // There is nothing to ask on this desktop: the calendars answer or they don't. Refreshes.
    QCoro::Task<> requestAccess();
    void openPrivacySettings();

    // Records an outcome in one step, each field only when it differs.
    void apply(const CalendarAccess& access, const QList<Appointment>& appointments, bool readFailed = false);

    // From half an hour before `now` to 23:59:59 of its day in `zone` (the first such time when
    // the clocks go back, the next existing one when they skip it).
    static std::pair<QDateTime, QDateTime> readingWindow(const QDateTime& now,
                                                         const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The wall time and the zone the day is read in, as the views read them.
    QDateTime now() const { return m_clock.wallNow(); }
    QTimeZone timeZone() const;

signals:
    void appointmentsChanged();
    void isAuthorizedChanged();
    void grantChanged();
    void hasCheckedChanged();
    void unavailableReasonChanged();
    void readFailedChanged();

private:
    QCoro::Task<> pollLoop(CancelToken token);
    void calendarsChanged();

    Clock& m_clock;
    SystemCalendars& m_calendars;
    std::unique_ptr<CalendarReader> m_reader;
    std::function<bool()> m_openPrivacySettings;
    std::function<QTimeZone()> m_timeZone;

    QList<Appointment> m_appointments;
    bool m_isAuthorized = false;
    Permissions::EventAccess m_grant = Permissions::EventAccess::None;
    bool m_hasChecked = false;
    QString m_unavailableReason;
    bool m_readFailed = false;
    qint64 m_generation = 0;

    // Set while started: cancelling it ends the polling loop.
    std::unique_ptr<CancelSource> m_polling;
    Scheduled m_changeTask;
    QMetaObject::Connection m_changeObserver;
};

} // namespace zarn
