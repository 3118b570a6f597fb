#include "modules/calendar/CalendarStore.h"

#include "platform/Logging.h"

#include <QPointer>

namespace zarn {

CalendarStore::CalendarStore(Dependencies d, QObject* parent)
    : QObject(parent),
      m_clock(d.clock),
      m_calendars(d.calendars),
      m_reader(d.reader ? std::move(d.reader) : std::make_unique<CalendarReader>(d.calendars)),
      m_openPrivacySettings(std::move(d.openPrivacySettings)),
      m_timeZone(std::move(d.timeZone))
{
}

CalendarStore::~CalendarStore() { stop(); }

QTimeZone CalendarStore::timeZone() const { return m_timeZone ? m_timeZone() : QTimeZone::systemTimeZone(); }

std::optional<Appointment> CalendarStore::currentOrNext(const QDateTime& now) const
{
    for (const Appointment& appointment : m_appointments) {
        if (appointment.isInProgress(now))
            return appointment;
    }
    for (const Appointment& appointment : m_appointments) {
        if (appointment.start > now)
            return appointment;
    }
    return std::nullopt;
}

void CalendarStore::start()
{
    if (m_polling)
        return;
    // Not kept: a stop does not cancel the read it began.
    refresh();
    m_changeObserver = connect(&m_calendars, &SystemCalendars::changed, this, &CalendarStore::calendarsChanged);
    m_calendars.startWatching();
    m_polling = std::make_unique<CancelSource>();
    pollLoop(m_polling->token());
}

void CalendarStore::stop()
{
    m_polling.reset(); // cancels the loop
    m_changeTask.cancel();
    if (m_changeObserver) {
        disconnect(m_changeObserver);
        m_changeObserver = {};
        m_calendars.stopWatching();
    }
}

void CalendarStore::calendarsChanged()
{
    // Replacing the handle cancels the pending read: a burst gives one, after its last notice.
    m_changeTask = m_clock.schedule(kChangeDelay, [this] { refresh(); });
}

QCoro::Task<> CalendarStore::pollLoop(CancelToken token)
{
    QPointer<CalendarStore> self(this);
    while (!token.isCancelled()) {
        if (!co_await m_clock.sleep(kPollInterval, token))
            co_return;
        if (!self)
            co_return;
        co_await refresh();
    }
}

QCoro::Task<> CalendarStore::refresh()
{
    QPointer<CalendarStore> self(this);
    const qint64 token = ++m_generation;
    const auto [from, to] = readingWindow(m_clock.wallNow(), timeZone());
    const CalendarReading reading = co_await m_reader->read(from, to);
    // A later refresh has begun: its outcome counts.
    if (!self || m_generation != token)
        co_return;
    if (reading.failed) {
        // A failed read is not an empty day, nor missing access: the appointments last read stand,
        // those still in the window, and the views say the calendars' service did not answer.
        // (With none read yet, the card said "Lecture…" for good and the page offered an access
        // that could not help.)
        qCWarning(lcPlatform) << "calendar: today's events could not be read; the last read stands in";
        QList<Appointment> kept = m_isAuthorized ? m_appointments : QList<Appointment>();
        kept.removeIf([start = from, end = to](const Appointment& a) { return !(a.start <= end && a.end > start); });
        apply(reading.access, kept, true);
        co_return;
    }
    apply(reading.access, reading.appointments);
}

QCoro::Task<> CalendarStore::requestAccess() { co_await refresh(); }

void CalendarStore::openPrivacySettings()
{
    if (!m_openPrivacySettings || !m_openPrivacySettings())
        qCInfo(lcPlatform) << "calendar: this desktop has no privacy settings for calendars";
}

void CalendarStore::apply(const CalendarAccess& access, const QList<Appointment>& appointments, bool readFailed)
{
    const Permissions::EventAccess grant = Permissions::eventAccess(access.status);
    const bool authorized = grant == Permissions::EventAccess::Full;
    const QString reason = access.status == AccessStatus::Unavailable ? access.reason : QString();
    const QList<Appointment> listed = authorized ? appointments : QList<Appointment>();

    // Every field first, then the notices, so that views see the outcome as one.
    const bool checkedChanged = !std::exchange(m_hasChecked, true);
    const bool grantChanged = std::exchange(m_grant, grant) != grant;
    const bool authorizedChanged = std::exchange(m_isAuthorized, authorized) != authorized;
    const bool listChanged = m_appointments != listed;
    if (listChanged)
        m_appointments = listed;
    const bool reasonChanged = m_unavailableReason != reason;
    if (reasonChanged)
        m_unavailableReason = reason;
    const bool failedChanged = std::exchange(m_readFailed, readFailed && authorized) != (readFailed && authorized);

    if (checkedChanged)
        emit hasCheckedChanged();
    if (grantChanged)
        emit this->grantChanged();
    if (authorizedChanged)
        emit isAuthorizedChanged();
    if (reasonChanged)
        emit unavailableReasonChanged();
    if (failedChanged)
        emit readFailedChanged();
    if (listChanged)
        emit appointmentsChanged();
}

std::pair<QDateTime, QDateTime> CalendarStore::readingWindow(const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime start = now.addSecs(-kLookBackSeconds);
    const QDate day = now.toTimeZone(zone).date();
    // Qt moves a time that falls in a skipped hour past the gap, and takes the first of a
    // repeated one: what the day's last second means on a day the clocks change.
    const QDateTime end(day, QTime(23, 59, 59), zone);
    if (!end.isValid())
        return {start, now};
    return {start, end};
}

} // namespace zarn
