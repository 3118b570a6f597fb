#include "modules/month/MonthStore.h"

#include "modules/month/MonthGrid.h"
#include "platform/Defaults.h"
#include "platform/Logging.h"

#include <QPointer>

#include <algorithm>

namespace zarn {

namespace {

MonthCalendar monthCalendarFor(const QLocale& locale, const QTimeZone& zone, WeekStart start)
{
    return MonthCalendar(locale, zone, firstWeekdayOf(start));
}

} // namespace

MonthStore::MonthStore(Dependencies d, QObject* parent)
    : QObject(parent),
      m_clock(d.clock),
      m_calendars(d.calendars),
      m_defaults(d.defaults),
      m_makeReader(std::move(d.makeReader)),
      m_locale(std::move(d.locale)),
      m_zone(d.timeZone.isValid() ? std::move(d.timeZone) : QTimeZone::systemTimeZone())
{
    if (m_defaults) {
        // A value of another type counts as absent.
        m_showsEvents = m_defaults->boolean(QString::fromLatin1(kShowsEventsKey)).value_or(true);
        const auto raw = m_defaults->string(QString::fromLatin1(kWeekStartKey));
        m_weekStart = raw ? weekStartFromRaw(*raw).value_or(WeekStart::System) : WeekStart::System;
    }
    m_calendar = monthCalendarFor(m_locale, m_zone, m_weekStart);
}

MonthStore::~MonthStore() { stopObserving(); }

QList<int> MonthStore::eventDayList() const
{
    QList<int> days(m_eventDays.begin(), m_eventDays.end());
    std::sort(days.begin(), days.end());
    return days;
}

QString MonthStore::accessName() const { return Permissions::toRaw(m_access); }

void MonthStore::setShowsEvents(bool shows)
{
    if (shows == m_showsEvents)
        return;
    m_showsEvents = shows;
    if (m_defaults)
        m_defaults->set(QString::fromLatin1(kShowsEventsKey), shows);
    emit showsEventsChanged();
    if (shows) {
        if (isWatched())
            scheduleRefresh(kSettleDelay);
        return;
    }
    // A read under way must not bring the dots back.
    raiseGeneration();
    setEventDays({});
}

void MonthStore::setWeekStart(WeekStart start)
{
    if (start == m_weekStart)
        return;
    m_weekStart = start;
    m_calendar = monthCalendarFor(m_locale, m_zone, start);
    if (m_defaults)
        m_defaults->set(QString::fromLatin1(kWeekStartKey), toRaw(start));
    emit weekStartChanged();
    if (isWatched())
        scheduleRefresh(kSettleDelay);
}

void MonthStore::addWatcher(const QUuid& watcher)
{
    const bool wasEmpty = m_watchers.isEmpty();
    if (m_watchers.contains(watcher))
        return;
    m_watchers.insert(watcher);
    if (!wasEmpty)
        return;
    emit watchersChanged();
    if (m_isInjected)
        return;
    scheduleRefresh(Duration::zero());
}

void MonthStore::removeWatcher(const QUuid& watcher)
{
    if (!m_watchers.remove(watcher) || !m_watchers.isEmpty())
        return;
    emit watchersChanged();
    m_pending.cancel();
    raiseGeneration();
    stopObserving();
    // The days and the access stay: a view that comes back shows them until the next read.
}

void MonthStore::scheduleRefresh(Duration delay)
{
    m_pending.cancel();
    if (delay <= Duration::zero()) {
        // Not kept: the read's generation decides whether its outcome still counts.
        refresh();
        return;
    }
    m_pending = m_clock.schedule(delay, [this] { refresh(); });
}

QCoro::Task<> MonthStore::refresh()
{
    if (m_isInjected)
        co_return;
    raiseGeneration();
    const qint64 token = m_generation;
    const bool withEvents = m_showsEvents;
    if (!m_calendars) {
        if (isWatched()) {
            applyAccess({AccessStatus::Unavailable, calendarsUnavailableReason()});
            setEventDays({});
        }
        co_return;
    }
    if (!m_reader)
        m_reader = m_makeReader ? m_makeReader(*m_calendars) : std::make_unique<MonthEventReader>(*m_calendars);
    const MonthCalendar calendar = m_calendar;
    // The six weeks the current month's grid shows.
    const DateInterval window = MonthGrid::visibleInterval(m_clock.wallNow(), calendar);

    QPointer<MonthStore> self(this);
    const MonthReading reading = co_await m_reader->read(window, calendar, withEvents);
    // A newer read, the dots turned off or the last watcher gone: this outcome no longer counts.
    if (!self || m_generation != token || !isWatched())
        co_return;
    // Unreachable calendars are followed too: when they come, they are read at once, not at the
    // next reveal.
    if (reading.access.status == AccessStatus::Authorized || reading.access.status == AccessStatus::Unavailable)
        observeStoreChanges();
    // A failed read is not a month without events, nor missing access: what was last read stands,
    // and the page says the calendars' service did not answer (it used to ask for access).
    if (reading.failed) {
        qCWarning(lcPlatform) << "month: the calendars' events could not be read; the last read stands in";
        applyAccess(reading.access, true);
        // A service that comes back may tell of no change: it is asked again.
        m_pending = m_clock.schedule(kRetryAfterFailure, [this] { refresh(); });
        co_return;
    }
    if (withEvents && reading.access.status == AccessStatus::Authorized)
        m_hasRead = true;
    applyAccess(reading.access);
    setEventDays(withEvents && reading.access.status == AccessStatus::Authorized ? reading.days : QSet<int>());
}

void MonthStore::storeDidChange()
{
    if (isWatched())
        scheduleRefresh(kSettleDelay);
}

void MonthStore::dayDidChange()
{
    if (isWatched())
        scheduleRefresh(Duration::zero());
}

void MonthStore::setEventDays(const QSet<int>& days)
{
    if (days == m_eventDays)
        return;
    m_eventDays = days;
    emit eventDaysChanged();
}

void MonthStore::applyAccess(const CalendarAccess& access, bool readFailed)
{
    const Permissions::EventAccess level = Permissions::eventAccess(access.status);
    const QString reason = access.status == AccessStatus::Unavailable ? access.reason : QString();
    readFailed = readFailed && level == Permissions::EventAccess::Full;
    if (level == m_access && reason == m_unavailableReason && readFailed == m_readFailed)
        return;
    m_access = level;
    m_unavailableReason = reason;
    m_readFailed = readFailed;
    emit accessChanged();
}

void MonthStore::observeStoreChanges()
{
    if (m_changeObserver || !m_calendars)
        return;
    m_changeObserver = connect(m_calendars, &SystemCalendars::changed, this, &MonthStore::storeDidChange);
    m_calendars->startWatching();
}

void MonthStore::stopObserving()
{
    if (!m_changeObserver)
        return;
    disconnect(m_changeObserver);
    m_changeObserver = {};
    m_calendars->stopWatching();
}

} // namespace zarn
