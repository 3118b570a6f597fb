/*
 * Keeps the week's state for the views and decides when it is read again. Demand starts or stops a
 * loop of reads; the loop, change notices and selection edits all lead to refresh(), which asks
 * the reader for a snapshot and hands it to apply(). Each refresh takes a new generation number,
 * and an answer whose number is no longer the latest is dropped. The coroutines may be suspended
 * when the store is destroyed, so they hold it through a QPointer and check it on resuming.
 */
#include "modules/calendar/GoogleCalendarStore.h"

#include "platform/Defaults.h"
#include "platform/Logging.h"
#include "platform/SystemCalendars.h"

#include <algorithm>

namespace zarn {

GoogleCalendarStore::GoogleCalendarStore(Dependencies d, QObject* parent)
    : WidgetDemandTarget(parent),
      m_clock(d.clock),
      m_reader(std::move(d.reader)),
      m_defaults(d.defaults),
      m_isConserving(std::move(d.isConserving)),
      m_changes(d.changes),
      m_openUrl(std::move(d.openUrl)),
      m_openInternetAccounts(std::move(d.openInternetAccounts)),
      m_openPrivacySettings(std::move(d.openPrivacySettings)),
      m_timeZone(std::move(d.timeZone))
{
    // Missing or damaged data leaves the default selection in place, and the stored bytes stay
    // untouched until saveSelection() next writes.
    if (m_defaults) {
        if (const std::optional<QByteArray> stored = m_defaults->data(GoogleCalendarSelection::kDefaultsKey)) {
            if (std::optional<GoogleCalendarSelection> selection = GoogleCalendarSelection::fromJson(*stored))
                m_selection = std::move(*selection);
            else
                qCWarning(lcModules) << "google calendar: the stored selection is damaged; the defaults apply until the next choice";
        }
    }
}

GoogleCalendarStore::~GoogleCalendarStore() { stopWatching(); }

QTimeZone GoogleCalendarStore::timeZone() const
{
    return m_timeZone ? m_timeZone() : QTimeZone::systemTimeZone();
}

void GoogleCalendarStore::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

GoogleCalendarStore::Phase GoogleCalendarStore::phase() const
{
    // Tested first, because m_access starts as None and would pass for a refusal before the first
    // snapshot is applied.
    if (!m_hasChecked)
        return Phase::Reading;
    if (m_access != Permissions::EventAccess::Full)
        return Phase::NoAccess;
    const bool anyEnabled = std::any_of(m_accounts.begin(), m_accounts.end(),
                                        [](const GoogleCalendarAccount& account) { return account.isEnabled; });
    return anyEnabled ? Phase::Ready : Phase::NoGoogleAccount;
}

QList<GoogleEvent> GoogleCalendarStore::upcomingEvents() const
{
    const QDateTime at = now();
    QList<GoogleEvent> upcoming;
    for (const GoogleEvent& event : m_events)
        if (event.end > at)
            upcoming.append(event);
    return upcoming;
}

QList<GoogleEvent> GoogleCalendarStore::todayEvents() const
{
    const QDateTime at = now();
    const QTimeZone zone = timeZone();
    const QDate today = at.toTimeZone(zone).date();
    QList<GoogleEvent> found;
    // The second test keeps an event that began before midnight: one from 23:00 to 01:00 still
    // counts at 00:30.
    for (const GoogleEvent& event : upcomingEvents())
        if (event.start.toTimeZone(zone).date() == today || event.isInProgress(at))
            found.append(event);
    return found;
}

std::optional<GoogleEvent> GoogleCalendarStore::nextEvent() const
{
    const QDateTime at = now();
    // Relies on the start order of m_events. A running event counts as next: at 10:15, one from
    // 10:00 to 11:00 comes before one at 10:30.
    for (const GoogleEvent& event : m_events)
        if (event.end > at)
            return event;
    return std::nullopt;
}

QList<GoogleCalendarAccount> GoogleCalendarStore::otherAccounts() const
{
    QList<GoogleCalendarAccount> others;
    for (const GoogleCalendarAccount& account : m_accounts)
        if (!account.isDetectedGoogle)
            others.append(account);
    return others;
}

QList<GoogleCalendarInfo> GoogleCalendarStore::unreadCalendars() const
{
    QList<GoogleCalendarInfo> unread;
    for (const GoogleCalendarAccount& account : m_accounts)
        for (const GoogleCalendarInfo& calendar : account.calendars)
            if (!calendar.problem.isEmpty())
                unread.append(calendar);
    return unread;
}

// For an account detected as Google, switching off stores false and switching on again removes the
// entry. Its isEnabled in m_accounts changes only once a later read is applied.
void GoogleCalendarStore::setAccount(const GoogleCalendarAccount& account, bool enabled)
{
    // Only choices that differ from the detected default are kept.
    if (enabled != account.isDetectedGoogle)
        m_selection.accounts.insert(account.id, enabled);
    else
        m_selection.accounts.remove(account.id);
    emit selectionChanged();
    saveSelection();
}

void GoogleCalendarStore::setCalendar(const QString& calendarID, bool shown)
{
    if (shown)
        m_selection.hiddenCalendars.remove(calendarID);
    else
        m_selection.hiddenCalendars.insert(calendarID);
    emit selectionChanged();
    saveSelection();
}

// Starting the read raises m_generation at once, so an answer still on its way for the former
// selection is dropped.
void GoogleCalendarStore::saveSelection()
{
    if (m_defaults)
        m_defaults->set(GoogleCalendarSelection::kDefaultsKey, m_selection.toJson());
    // Also while idle: the choice shows once read.
    refresh();
}

void GoogleCalendarStore::openInCalendar(const GoogleEvent& event)
{
    const std::optional<QUrl> link = event.calendarURL();
    if (link && m_openUrl)
        m_openUrl(*link);
}

void GoogleCalendarStore::openPrivacySettings()
{
    if (!m_openPrivacySettings || !m_openPrivacySettings())
        qCInfo(lcModules) << "google calendar: this desktop has no privacy settings for calendars";
}

bool GoogleCalendarStore::openInternetAccounts()
{
    if (m_openInternetAccounts && m_openInternetAccounts())
        return true;
    qCInfo(lcModules) << "google calendar: this desktop has no online-accounts settings to open";
    return false;
}

// MARK: - Watching

void GoogleCalendarStore::demandChanged()
{
    if (isWanted())
        startWatching();
    else
        stopWatching();
}

void GoogleCalendarStore::startWatching()
{
    if (m_loop)
        return;
    if (m_changes) {
        m_changeObserver = connect(m_changes, &SystemCalendars::changed, this, &GoogleCalendarStore::eventStoreDidChange);
        m_changes->startWatching();
    }
    m_loop = std::make_unique<CancelSource>();
    // The task runs at once up to its first wait, so the first read begins within this call. The
    // loop takes a QPointer because it may still be suspended when the store goes.
    runLoop(QPointer<GoogleCalendarStore>(this), m_loop->token());
}

// A read already under way is not cancelled: its snapshot is still applied if the store lives and
// no later read began, and the loop ends at its next check.
void GoogleCalendarStore::stopWatching()
{
    m_loop.reset(); // cancels the loop
    m_changeTask.cancel();
    // The connection doubles as the record that startWatching() was called on m_changes, so each
    // stop answers one start. The QPointer may have become null since.
    if (m_changeObserver) {
        disconnect(m_changeObserver);
        m_changeObserver = {};
        if (m_changes)
            m_changes->stopWatching();
    }
}

// Notices at 0 and 200 ms give a single read at 500 ms.
void GoogleCalendarStore::eventStoreDidChange()
{
    // Replacing the handle cancels the pending read: a burst gives one, after its last notice.
    m_changeTask = m_clock.schedule(kChangeDelay, [this] { refresh(); });
}

QCoro::Task<> GoogleCalendarStore::runLoop(QPointer<GoogleCalendarStore> store, CancelToken cancel)
{
    for (;;) {
        if (cancel.isCancelled() || !store)
            co_return;
        co_await store->refresh();
        if (cancel.isCancelled() || !store)
            co_return;
        const bool conserving = store->m_isConserving && store->m_isConserving();
        Duration wait = conserving ? 2 * kInterval : kInterval;
        // Replaces the energy-saving wait too. The first failure gives index 0 and 2 s, the second
        // 5 s, the third 15 s, later ones 30 s; std::max keeps the index from falling below zero.
        if (store->m_readFailed)
            wait = kRetryDelays[std::min<std::size_t>(std::max(store->m_failedReads, 1) - 1, kRetryDelays.size() - 1)];
        // Taken out before the wait, because the store may be destroyed during it; the top of the
        // loop checks before using the store again.
        Clock& clock = store->m_clock;
        if (!co_await clock.sleep(wait, cancel))
            co_return;
    }
}

// MARK: - Reading

std::pair<QDateTime, QDateTime> GoogleCalendarStore::readingWindow(const QDateTime& now, const QTimeZone& zone)
{
    // At 14:30 on the 3rd the window runs from 14:00 that day to midnight at the start of the
    // 10th. If that midnight is not a valid time in the zone, the end is 168 hours, seven times
    // 24, after now.
    const QDate day = now.toTimeZone(zone).date();
    QDateTime end(day.addDays(7), QTime(0, 0), zone);
    if (!end.isValid())
        end = now.addSecs(168 * 3600);
    return {now.addSecs(-kLookBackSeconds), end};
}

QCoro::Task<> GoogleCalendarStore::refresh()
{
    QPointer<GoogleCalendarStore> self(this);
    // If read 2 begins while read 1 is waiting, m_generation is 2 and the answer with token 1 is
    // dropped, without touching the failure count.
    const qint64 token = ++m_generation;
    const auto [from, to] = readingWindow(now(), timeZone());
    const std::optional<GoogleCalendarSnapshot> snapshot = co_await m_reader->snapshot(from, to, m_selection);
    // A later read has begun: its snapshot counts.
    if (!self || m_generation != token)
        co_return;
    // A failed read keeps what is shown (the last good week stands in for it, or nothing was read
    // yet) and says so; the loop reads again soon. The store used to be handed the last good week
    // as if it were new, and waited a whole minute.
    const bool failed = !snapshot || snapshot->isStale;
    m_failedReads = failed ? m_failedReads + 1 : 0;
    if (failed != m_readFailed) {
        m_readFailed = failed;
        emit readFailedChanged();
    }
    if (snapshot)
        apply(*snapshot);
}

void GoogleCalendarStore::apply(const GoogleCalendarSnapshot& snapshot)
{
    // Each signal goes out as its field is written, so a directly connected slot sees the later
    // fields still with their old values.
    const auto write = [this](auto& field, const auto& value, auto changed) {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    };
    write(m_access, snapshot.access, &GoogleCalendarStore::accessChanged);
    write(m_canAsk, snapshot.canAsk, &GoogleCalendarStore::canAskChanged);
    write(m_unavailableReason, snapshot.unavailableReason, &GoogleCalendarStore::unavailableReasonChanged);
    write(m_accounts, snapshot.accounts, &GoogleCalendarStore::accountsChanged);
    write(m_events, snapshot.events, &GoogleCalendarStore::eventsChanged);
    // Written after the other fields, so that phase() leaves Reading only once access, accounts
    // and events are in place.
    write(m_hasChecked, true, &GoogleCalendarStore::hasCheckedChanged);
    emit applied();
}

} // namespace zarn
