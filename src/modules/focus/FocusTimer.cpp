/*
 * Runs the focus and break countdown, credits focus time to days and restores both after a
 * restart. A running phase is held as an end date, a paused one as remaining seconds; at most one
 * of the two is set, and with neither the timer is idle. Actions write this state through the
 * setters and then call actionDone(), which saves it, rearms the ticker and publishes progress. A
 * single scheduled wake leads to tick(), which either notifies watchers and handlers or passes the
 * end date to finishPhase(). How often it wakes depends on who is listening and whether the screen
 * can be seen.
 */
#include "modules/focus/FocusTimer.h"

#include "platform/Defaults.h"
#include "platform/EnergyEvents.h"

#include <cmath>
#include <limits>

namespace zarn {

namespace {

// 2001-01-01 00:00:00 UTC in Unix seconds: the stored dates count from there.
constexpr qint64 kReferenceEpoch = 978307200;

// Stays at the maximum, since signed overflow is undefined and a count read from storage may
// already be that large.
qint64 saturatingIncrement(qint64 value)
{
    return value == std::numeric_limits<qint64>::max() ? value : value + 1;
}

} // namespace

// Follows the energy events while a phase runs: screens, session and wake reach the timer.
class FocusTimer::WorkspaceWatch {
public:
    WorkspaceWatch(EnergyEvents* energy, FocusTimer& timer)
    {
        if (!energy)
            return;
        // The timer is the connection's context object, so Qt also drops these connections if the
        // timer is destroyed.
        const auto on = [&](auto signal, WorkspaceSignal kind) {
            m_connections.append(QObject::connect(energy, signal, &timer,
                                                  [&timer, kind] { timer.handleWorkspaceSignal(kind); }));
        };
        on(&EnergyEvents::screensDidSleep, WorkspaceSignal::ScreensAsleep);
        on(&EnergyEvents::screensDidWake, WorkspaceSignal::ScreensAwake);
        on(&EnergyEvents::sessionDidResignActive, WorkspaceSignal::SessionInactive);
        on(&EnergyEvents::sessionDidBecomeActive, WorkspaceSignal::SessionActive);
        on(&EnergyEvents::didWake, WorkspaceSignal::Wake);
    }
    ~WorkspaceWatch()
    {
        // The timer outlives this watch, so connections left behind would deliver each signal
        // twice once the next phase creates a new watch.
        for (const auto& connection : m_connections)
            QObject::disconnect(connection);
    }

private:
    QList<QMetaObject::Connection> m_connections;
};

FocusTimer::FocusTimer(Defaults* defaults, Clock& clock, EnergyEvents* energy, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_energy(energy)
{
    // Every change of the running state also changes what the derived readers answer.
    for (auto signal : {&FocusTimer::phaseChanged, &FocusTimer::completedInCycleChanged, &FocusTimer::beatChanged,
                        &FocusTimer::settingsChanged, &FocusTimer::runningStateChanged})
        connect(this, signal, this, &FocusTimer::timingChanged);
    load();
}

FocusTimer::~FocusTimer() = default;

// MARK: - Readers

FocusDate FocusTimer::now() const
{
    // Subtracted in whole milliseconds first, so whole seconds stay exact.
    return double(m_clock.wallNow().toMSecsSinceEpoch() - kReferenceEpoch * 1000) / 1000.0;
}

qint64 FocusTimer::todayMinutes() const
{
    const double minutes = std::floor(m_today.focusSeconds / 60);
    // The cap lies below the largest qint64, about 9.22e18, so the conversion stays defined even
    // for a damaged total. Partial minutes are dropped: 1799 seconds read 29.
    return std::isfinite(minutes) ? qint64(std::clamp(minutes, 0.0, 9.0e18)) : 0;
}

double FocusTimer::currentLength() const
{
    // A phase under way keeps the length it was started or extended with; changed settings apply
    // to it only while idle.
    return m_activeLength ? *m_activeLength : double(m_settings.seconds(m_phase));
}

std::optional<double> FocusTimer::remainingTime() const
{
    if (m_pausedRemaining)
        return m_pausedRemaining;
    if (!m_endDate)
        return std::nullopt;
    // The end can pass shortly before the ticker handles it, so the difference is held at 0.
    return std::max(0.0, *m_endDate - now());
}

QVariant FocusTimer::remainingTimeValue() const
{
    const auto remaining = remainingTime();
    // An invalid QVariant stands for no countdown; FocusViews::arcFraction tests for it.
    return remaining ? QVariant(*remaining) : QVariant();
}

FocusTimer::Phase FocusTimer::nextPhase() const
{
    if (m_phase != Phase::Focus)
        return Phase::Focus;
    // Counts the current session as already finished, as finishPhase() does before choosing. With
    // 4 sessions per cycle and 3 completed, 3 + 1 reaches 4 and a long break follows.
    return saturatingIncrement(m_completedInCycle) >= m_settings.sessionsPerCycle ? Phase::LongBreak
                                                                                   : Phase::ShortBreak;
}

bool FocusTimer::canExtend() const
{
    return !isIdle() && currentLength() < kMaxLength;
}

QString FocusTimer::clockText(double seconds)
{
    // A damaged length must not overflow the conversion: NaN and negatives read 0, and the
    // largest reading is capped far beyond any real phase.
    constexpr double kLargest = 9.0e15;
    // Rounding up keeps the full length on show during the first second and reaches 00:00 only at
    // the end: 59.2 seconds read 01:00. Minutes are not split into hours, so 5400 seconds read
    // 90:00.
    const double rounded = std::ceil(seconds);
    const qint64 whole = std::isnan(rounded) || rounded <= 0 ? 0 : qint64(std::min(rounded, kLargest));
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// MARK: - Settings

void FocusTimer::setSettings(const Settings& settings)
{
    // Neither clamps nor saves, which lets load() apply stored settings without writing them back;
    // other changes go through updateSettings().
    if (m_settings == settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void FocusTimer::updateSettings(const Settings& settings)
{
    // Clamping comes before the comparison, so a step beyond a bound that ends at the current
    // value neither notifies nor writes.
    const Settings clamped = settings.clamped();
    if (clamped == m_settings)
        return;
    setSettings(clamped);
    saveSettings();
}

void FocusTimer::setLength(Phase phase, int minutes)
{
    Settings s = m_settings;
    const auto [low, high] = Settings::bounds(phase);
    s.minutes(phase) = std::clamp(qint64(minutes), low, high);
    updateSettings(s);
}

void FocusTimer::adjustLength(Phase phase, int delta)
{
    Settings s = m_settings;
    const auto [low, high] = Settings::bounds(phase);
    s.minutes(phase) = std::clamp(s.minutes(phase) + delta, low, high);
    updateSettings(s);
}

void FocusTimer::setAutoStartsNext(bool on)
{
    Settings s = m_settings;
    s.autoStartsNext = on;
    updateSettings(s);
}

void FocusTimer::adjustSessionsPerCycle(int delta)
{
    Settings s = m_settings;
    // The limits are applied by clamped() in updateSettings().
    s.sessionsPerCycle += delta;
    updateSettings(s);
}

// MARK: - Stored state

void FocusTimer::saveSettings()
{
    if (m_defaults)
        m_defaults->set(kSettingsKey, FocusJson::encodeSettings(m_settings));
}

void FocusTimer::saveSession()
{
    // Saving the end date rather than the remaining seconds lets the countdown go on while the
    // application is closed. The undo offer is not part of the snapshot.
    if (m_defaults)
        m_defaults->set(kSessionKey,
                        FocusJson::encodeSnapshot(FocusSnapshot{m_phase, m_completedInCycle, m_activeLength,
                                                                m_endDate, m_pausedRemaining}));
}

void FocusTimer::saveDays()
{
    if (m_defaults)
        m_defaults->set(kDaysKey, FocusJson::encodeDays(m_days));
}

void FocusTimer::load()
{
    if (!m_defaults) {
        refreshToday();
        return;
    }
    // Settings and days must be read before the session: a phase that ended meanwhile goes through
    // finishPhase(), which consults the settings and saves the day table, and would otherwise
    // overwrite the stored days with a nearly empty one.
    if (const auto data = m_defaults->data(kSettingsKey))
        if (const auto settings = FocusJson::decodeSettings(*data))
            setSettings(settings->clamped());
    if (const auto data = m_defaults->data(kDaysKey))
        if (const auto days = FocusJson::decodeDays(*data))
            m_days = *days;
    refreshToday();

    const auto data = m_defaults->data(kSessionKey);
    const auto snapshot = data ? FocusJson::decodeSnapshot(*data) : std::nullopt;
    if (!snapshot)
        return;
    // Phase and count are restored even when the countdown below is rejected, and an idle snapshot
    // stops there too because it has no length.
    setPhase(snapshot->phase);
    setCompletedInCycle(std::max<qint64>(0, snapshot->completedInCycle));
    // A damaged snapshot must not reach the clock text, the counters or the ticker's sleep: a
    // length that is not a finite number of seconds within the longest phase, or an end that is
    // not a finite date, leaves the phase idle like any other inconsistent state.
    const auto& length = snapshot->activeLength;
    const bool lengthSound = length && std::isfinite(*length) && *length > 0 && *length <= kMaxLength;
    const bool endSound = !snapshot->endDate || std::isfinite(*snapshot->endDate);
    // An infinite remainder may pass because the clamp below brings it into 0 to length; NaN would
    // survive the clamp.
    const bool remainderSound = !snapshot->pausedRemaining || !std::isnan(*snapshot->pausedRemaining);
    const bool exactlyOne = snapshot->endDate.has_value() != snapshot->pausedRemaining.has_value();
    if (!lengthSound || !endSound || !remainderSound || !exactlyOne)
        return;
    std::optional<double> remainder;
    if (snapshot->pausedRemaining)
        remainder = std::clamp(*snapshot->pausedRemaining, 0.0, *length);
    setRunning(length, snapshot->endDate, remainder);
    // The phase ended while the application was closed, so it is finished as of its stored end,
    // which credits the day it ended on.
    if (m_endDate && *m_endDate <= now()) {
        finishPhase(*m_endDate);
        return;
    }
    rescheduleTicker();
}

// MARK: - Days

QString FocusTimer::dayKey(FocusDate date)
{
    const qint64 ms = qint64(std::llround((date + double(kReferenceEpoch)) * 1000.0));
    // The user's zone as the C library sees it, so a changed TZ applies at once.
    const QDate day = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).date();
    // Zero padding makes text order equal date order, which the trimming in account() relies on.
    return QString::asprintf("%04d-%02d-%02d", day.isValid() ? day.year() : 0, day.isValid() ? day.month() : 0,
                             day.isValid() ? day.day() : 0);
}

QString FocusTimer::account(bool countsSession, FocusDate at, double seconds)
{
    // The whole amount goes to the day of the given moment, even if the session began before
    // midnight. The key is returned so that stop() can keep it for undoStop().
    const QString key = dayKey(at);
    Day day = m_days.value(key);
    day.focusSeconds += std::max(0.0, seconds);
    if (countsSession)
        day.sessions = saturatingIncrement(day.sessions);
    m_days.insert(key, day);
    // Keys sort in date order, so the first are the oldest.
    while (m_days.size() > kKeptDays)
        m_days.erase(m_days.begin());
    saveDays();
    refreshToday();
    return key;
}

void FocusTimer::unaccount(const QString& key, double seconds)
{
    const auto it = m_days.find(key);
    if (it == m_days.end())
        return;
    // Only seconds are taken back, because stop() credits time without counting a session.
    it->focusSeconds = std::max(0.0, it->focusSeconds - seconds);
    saveDays();
    refreshToday();
}

void FocusTimer::refreshToday()
{
    // The key is worked out again on each call, so the first call after midnight moves the totals
    // to the new day.
    m_todayKey = dayKey(now());
    const Day day = m_days.value(m_todayKey);
    if (day == m_today)
        return;
    m_today = day;
    emit todayChanged();
}

// MARK: - State writes

void FocusTimer::setPhase(Phase phase)
{
    // The member already holds the new value when the signal goes out, so receivers read the new
    // phase.
    if (std::exchange(m_phase, phase) != phase)
        emit phaseChanged();
}

void FocusTimer::setCompletedInCycle(qint64 count)
{
    if (std::exchange(m_completedInCycle, count) != count)
        emit completedInCycleChanged();
}

void FocusTimer::setRunning(std::optional<double> activeLength, std::optional<FocusDate> endDate,
                            std::optional<double> pausedRemaining)
{
    // The three values change together under one signal, so a receiver never sees, for example, an
    // end date beside an old pause remainder.
    if (m_activeLength == activeLength && m_endDate == endDate && m_pausedRemaining == pausedRemaining)
        return;
    m_activeLength = activeLength;
    m_endDate = endDate;
    m_pausedRemaining = pausedRemaining;
    emit runningStateChanged();
}

void FocusTimer::setLastStop(std::optional<StoppedSession> stop)
{
    // Every write notifies, even one that leaves it absent.
    m_lastStop = std::move(stop);
    emit lastStopChanged();
}

void FocusTimer::bumpBeat()
{
    // The beat reaches timingChanged, which makes views read the remaining time again although no
    // stored state changed.
    ++m_beat;
    emit beatChanged();
}

void FocusTimer::actionDone()
{
    // All three steps read the state, so callers finish writing it before they come here.
    saveSession();
    rescheduleTicker();
    publishProgress();
}

// MARK: - Actions

void FocusTimer::start(std::optional<double> length)
{
    if (!isIdle())
        return;
    const double seconds = length.value_or(double(m_settings.seconds(m_phase)));
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    dismissUndo();
    setRunning(seconds, now() + seconds, std::nullopt);
    actionDone();
}

void FocusTimer::pause()
{
    if (!isRunning())
        return;
    // Freezes what is left of the end date, so time spent paused uses up nothing of the phase.
    setRunning(m_activeLength, std::nullopt, std::max(0.0, *m_endDate - now()));
    actionDone();
}

void FocusTimer::resume()
{
    if (!isPaused())
        return;
    // With 300 seconds left, the new end lies 300 seconds from now, however long the pause was.
    setRunning(m_activeLength, now() + *m_pausedRemaining, std::nullopt);
    actionDone();
}

void FocusTimer::extend(double seconds)
{
    if (isIdle() || !(seconds > 0))
        return;
    // Adds only what still fits under kMaxLength. Length and remaining time grow equally, so the
    // elapsed time stays right: 1500 long with 300 left, extended by 300, becomes 1800 with 600
    // left, and 1200 have elapsed either way.
    const double added = std::min(seconds, kMaxLength - currentLength());
    if (!(added > 0))
        return;
    const double length = currentLength() + added;
    if (m_endDate)
        setRunning(length, *m_endDate + added, std::nullopt);
    else
        setRunning(length, std::nullopt, *m_pausedRemaining + added);
    actionDone();
}

void FocusTimer::stop()
{
    if (isIdle())
        return;
    double accounted = 0;
    std::optional<QString> day;
    if (m_phase == Phase::Focus) {
        // Length minus what is left, so pauses do not count: 1500 with 900 left credits 600
        // seconds.
        const double elapsed = currentLength() - remainingTime().value_or(0);
        if (elapsed > 0) {
            day = account(false, now(), elapsed);
            accounted = elapsed;
        }
    }
    const Phase stopped = m_phase;
    // Must be taken before the writes below clear the state. It keeps the credited day's key,
    // because an undo may come after midnight.
    setLastStop(StoppedSession{{m_phase, m_completedInCycle, m_activeLength, m_endDate, m_pausedRemaining}, accounted,
                               day});
    if (stopped == Phase::LongBreak)
        setCompletedInCycle(0);
    setPhase(Phase::Focus);
    setRunning(std::nullopt, std::nullopt, std::nullopt);
    scheduleUndoExpiry();
    actionDone();
}

void FocusTimer::scheduleUndoExpiry()
{
    // Only the offer to undo lapses; the credited time stays.
    m_undoExpiry = m_clock.schedule(kUndoWindow, [this] { setLastStop(std::nullopt); });
}

void FocusTimer::dismissUndo()
{
    // Without the cancel, an old expiry could withdraw the offer of a later stop.
    m_undoExpiry.cancel();
    if (m_lastStop)
        setLastStop(std::nullopt);
}

void FocusTimer::undoStop()
{
    if (!m_lastStop || !isIdle())
        return;
    // A copy is needed because dismissUndo() clears m_lastStop.
    const StoppedSession stopped = *m_lastStop;
    dismissUndo();
    // The resumed session is credited again from its beginning when it ends, so leaving the
    // earlier credit in place would count that time twice.
    if (stopped.accounted > 0 && stopped.day)
        unaccount(*stopped.day, stopped.accounted);
    setPhase(stopped.state.phase);
    setCompletedInCycle(stopped.state.completedInCycle);
    // The old end date returns unchanged, so a phase that was running continues as if never
    // stopped. If that end has passed meanwhile, the check below finishes it.
    setRunning(stopped.state.activeLength, stopped.state.endDate, stopped.state.pausedRemaining);
    if (m_endDate && *m_endDate <= now()) {
        finishPhase(*m_endDate);
        return;
    }
    actionDone();
}

void FocusTimer::skip()
{
    // Remembered now because the state is rewritten before the choice whether to start the next
    // phase.
    const bool active = !isIdle();
    if (active && m_phase == Phase::Focus) {
        const double elapsed = currentLength() - remainingTime().value_or(currentLength());
        if (elapsed > 0)
            account(false, now(), elapsed);
    }
    dismissUndo();
    Phase next = Phase::Focus;
    // A skipped session credits its time but is not counted, so the count is compared as it
    // stands: 3 completed of 4 leads to a short break, where finishing the session would lead to a
    // long one.
    if (m_phase == Phase::Focus)
        next = m_completedInCycle < m_settings.sessionsPerCycle ? Phase::ShortBreak : Phase::LongBreak;
    else if (m_phase == Phase::LongBreak)
        setCompletedInCycle(0);
    setPhase(next);
    if (active && m_settings.autoStartsNext) {
        const double length = double(m_settings.seconds(next));
        // Starts from now, since the skipped phase's end still lies ahead.
        setRunning(length, now() + length, std::nullopt);
    } else {
        setRunning(std::nullopt, std::nullopt, std::nullopt);
    }
    actionDone();
}

void FocusTimer::finishPhase(FocusDate end)
{
    const Phase finished = m_phase;
    const double late = now() - end;
    if (finished == Phase::Focus) {
        // Credits the full length to the day of the end date, not to the day on which a late wake
        // notices it.
        account(true, end, currentLength());
        // Must precede the choice below: the fourth session of four raises the count to 4 and so
        // earns the long break.
        setCompletedInCycle(saturatingIncrement(m_completedInCycle));
    }
    Phase next = Phase::Focus;
    if (finished == Phase::Focus)
        next = m_completedInCycle >= m_settings.sessionsPerCycle ? Phase::LongBreak : Phase::ShortBreak;
    else if (finished == Phase::LongBreak)
        setCompletedInCycle(0);
    setPhase(next);
    // A phase noticed too late, for instance after the computer slept, does not start the next
    // one, and playPhaseEndCue() stays silent for it.
    const bool missed = late > kMissedAfter;
    bool started = false;
    if (m_settings.autoStartsNext && !missed) {
        // Chained to the old end, not to now, so a slightly late tick does not shift the schedule.
        const double length = double(m_settings.seconds(next));
        setRunning(length, end + length, std::nullopt);
        started = true;
    } else {
        setRunning(std::nullopt, std::nullopt, std::nullopt);
    }
    actionDone();
    // Called last, when the new state is saved and the ticker armed, so the callback finds the
    // timer settled and may itself act on it.
    if (onPhaseEnd)
        onPhaseEnd(PhaseEnd{finished, next, started, missed, m_settings.isMuted});
}

// MARK: - Watchers

void FocusTimer::addWatcher(const QUuid& id)
{
    if (m_watchers.contains(id))
        return;
    m_watchers.insert(id);
    // Totals may date from before midnight, so a new watcher gets them refreshed along with an
    // immediate beat.
    refreshToday();
    bumpBeat();
    rescheduleTicker();
}

bool FocusTimer::removeWatcher(const QUuid& id)
{
    if (!m_watchers.remove(id))
        return false;
    // With fewer listeners the ticker may be able to wake less often.
    rescheduleTicker();
    return true;
}

void FocusTimer::setSecondTick(const QUuid& id, std::function<void()> handler)
{
    const bool added = !m_secondTicks.contains(id);
    m_secondTicks.insert(id, std::move(handler));
    // Replacing a handler leaves the wake rate alone, which depends only on whether there are any.
    if (added)
        rescheduleTicker();
}

void FocusTimer::removeSecondTick(const QUuid& id)
{
    if (m_secondTicks.remove(id))
        rescheduleTicker();
}

// MARK: - Ticking

bool FocusTimer::isLowPower() const
{
    return m_energy && m_energy->isLowPowerModeEnabled();
}

double FocusTimer::progressStep() const
{
    // One six-hundredth of the length, between 1 and 15 seconds: 1500 seconds give 2.5, doubled to
    // 5 in low power mode.
    const double step = std::clamp(currentLength() / 600, 1.0, 15.0);
    return isLowPower() ? std::min(step * 2, 30.0) : step;
}

std::optional<FocusTimer::TickDelay> FocusTimer::nextTickDelay() const
{
    if (!m_endDate)
        return std::nullopt;
    const double remaining = *m_endDate - now();
    // An overdue end asks for an immediate wake, whose tick() finishes the phase.
    if (!(remaining > 0))
        return TickDelay{0, 0};
    const bool visible = !m_screensAsleep && !m_sessionInactive;
    const auto secondAligned = [remaining] {
        const double fraction = remaining - std::floor(remaining);
        // Wakes just after the text of clockText() changes: with 90.3 left it sleeps 0.305, and
        // the 89.995 then left round up to 90. From exactly 90 it sleeps 1.005.
        const double delay = fraction > 0 ? fraction + 0.005 : 1.005;
        return TickDelay{std::min(remaining, delay), 0.02};
    };
    TickDelay result{remaining, 0.05};
    // Listeners that need seconds come before progress. While the screen cannot be seen, the
    // ticker aims straight for the end of the phase.
    if (!m_watchers.isEmpty())
        result = visible ? secondAligned() : TickDelay{remaining, 0.05};
    else if (!m_secondTicks.isEmpty() && visible)
        result = secondAligned();
    else if (onProgress && visible) {
        const double step = progressStep();
        result = remaining > step ? TickDelay{step, step * 0.25} : TickDelay{remaining, 0.05};
    }
    // A far end date (a clock set back, a damaged entry) never becomes one enormous sleep.
    result.delay = std::min(result.delay, kLongestSleep);
    return result;
}

void FocusTimer::rescheduleTicker()
{
    m_ticker.cancel();
    // Tells a wake that is still inside tick() that the ticker has been rearmed or stopped, so
    // armTicker()'s callback does not arm a second one.
    ++m_tickerGeneration;
    if (!m_endDate) {
        // Idle and paused phases need no energy events. The flags are reset with the watch, since
        // nothing would keep them current without it.
        m_workspace.reset();
        m_screensAsleep = false;
        m_sessionInactive = false;
        return;
    }
    if (!m_workspace)
        m_workspace = std::make_unique<WorkspaceWatch>(m_energy, *this);
    armTicker();
}

void FocusTimer::armTicker()
{
    const auto next = nextTickDelay();
    if (!next)
        return;
    const quint64 generation = m_tickerGeneration;
    m_ticker = m_clock.schedule(
        fromSeconds(next->delay),
        [this, generation] {
            ++m_tickerWakes;
            tick();
            // A tick that finished the phase has already rescheduled.
            if (generation == m_tickerGeneration)
                armTicker();
        },
        fromSeconds(next->tolerance));
}

void FocusTimer::tick()
{
    if (!m_endDate)
        return;
    const FocusDate current = now();
    if (*m_endDate <= current) {
        finishPhase(*m_endDate);
        return;
    }
    if (!m_watchers.isEmpty())
        bumpBeat();
    // A handler may add or remove handlers: run over a copy.
    const auto handlers = m_secondTicks;
    for (const auto& handler : handlers)
        handler();
    // Without second listeners each wake is itself a progress step. With them, progress goes out
    // only when due: a 2.5 second step is published on about every third tick.
    if ((m_watchers.isEmpty() && m_secondTicks.isEmpty()) || current >= m_nextProgressStep)
        publishProgress();
}

void FocusTimer::publishProgress()
{
    if (onProgress) {
        std::optional<double> fraction;
        // Idle sends an empty value, which differs from the 0 of a phase at its end.
        if (!isIdle()) {
            const double length = currentLength();
            const double remaining = remainingTime().value_or(0);
            const double value = length > 0 ? remaining / length : 0;
            fraction = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
        }
        onProgress(fraction);
    }
    // The slack of 0.05 keeps a slightly early tick from missing its turn: with a 1 second step, a
    // tick 0.98 later still publishes.
    m_nextProgressStep = now() + progressStep() - 0.05;
}

void FocusTimer::handleWorkspaceSignal(WorkspaceSignal signal)
{
    switch (signal) {
    case WorkspaceSignal::ScreensAsleep:
        m_screensAsleep = true;
        break;
    case WorkspaceSignal::ScreensAwake:
        m_screensAsleep = false;
        break;
    case WorkspaceSignal::SessionInactive:
        m_sessionInactive = true;
        break;
    case WorkspaceSignal::SessionActive:
        m_sessionInactive = false;
        break;
    // Changes no flag, but the tick below catches an end that passed during sleep.
    case WorkspaceSignal::Wake:
        break;
    }
    // Makes progress due at once, so the tick publishes it even when second listeners are present.
    m_nextProgressStep = -std::numeric_limits<double>::infinity();
    tick();
    // Visibility decides the length of the wait, so the pending wake must be replaced.
    rescheduleTicker();
}

} // namespace zarn
