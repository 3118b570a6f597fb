/*
 * Runs a sampling loop while the monitor is wanted, the screens are awake and the session is
 * active, and publishes each result as a snapshot and a load history. Demand changes and energy
 * signals both end in demandChanged, which starts or stops the loop. The cancel source in m_loop
 * marks a running loop, and resetting it makes the coroutine drop its pending result. After a stop
 * the last figures stay for a while, until a scheduled task clears them or a new start cancels
 * that task.
 */
#include "modules/system/MonitorStore.h"

#include "modules/system/MonitorProbe.h"
#include "platform/EnergyEvents.h"

namespace zarn {

// The four energy signals, connected while it lives.
class MonitorStore::ScreenWatch {
public:
    ScreenWatch(EnergyEvents& events, MonitorStore* store)
    {
        // Builds a slot with its signal value fixed in advance, so four argument-free slots lead
        // to one handler.
        const auto forward = [store](MonitorScreenSignal signal) {
            return [store, signal] { store->handleScreenSignal(signal); };
        };
        m_connections = {
            connect(&events, &EnergyEvents::screensDidSleep, store,
                forward(MonitorScreenSignal::screens(true))),
            connect(&events, &EnergyEvents::screensDidWake, store,
                forward(MonitorScreenSignal::screens(false))),
            connect(&events, &EnergyEvents::sessionDidResignActive, store,
                forward(MonitorScreenSignal::session(false))),
            connect(&events, &EnergyEvents::sessionDidBecomeActive, store,
                forward(MonitorScreenSignal::session(true))),
        };
    }
    ~ScreenWatch()
    {
        // The store usually outlives the watch, so Qt would not drop these connections by itself
        // when demand ends.
        for (const QMetaObject::Connection& connection : std::as_const(m_connections))
            QObject::disconnect(connection);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

private:
    QList<QMetaObject::Connection> m_connections;
};

MonitorStore::MonitorStore(Dependencies d, QObject* parent)
    : WidgetDemandTarget(parent)
    , m_clock(d.clock)
    , m_source(std::move(d.source))
    , m_energy(d.energy)
    , m_isConserving(std::move(d.isConserving))
    , m_prefersFahrenheit(std::move(d.prefersFahrenheit))
{
}

// The loop's token is cancelled first, so a sample still on its way finds the store gone.
MonitorStore::~MonitorStore()
{
    m_loop.reset();
    // The scheduled callback captures this, so it must not run after the store is gone.
    m_forgetting.cancel();
}

// Can be called repeatedly in any state, because starting a running loop and stopping a stopped
// one both return early.
void MonitorStore::demandChanged()
{
    if (demand().isWanted()) {
        // Without an energy source there is no watch, and demand alone decides.
        if (!m_screenWatch && m_energy)
            m_screenWatch = std::make_unique<ScreenWatch>(*m_energy, this);
        if (!m_screensAsleep && !m_sessionInactive)
            startSampling();
        else
            stopSampling();
        return;
    }
    // With the watch gone, a later wake signal would go unheard. The flags are cleared so that an
    // old sleep state cannot block the next demand.
    m_screenWatch.reset();
    setScreensAsleep(false);
    setSessionInactive(false);
    stopSampling();
}

void MonitorStore::handleScreenSignal(MonitorScreenSignal signal)
{
    // The two values have opposite senses: true means asleep for the screens but active for the
    // session, hence the negation.
    if (signal.kind == MonitorScreenSignal::Kind::Screens)
        setScreensAsleep(signal.value);
    else
        setSessionInactive(!signal.value);
    demandChanged();
}

// Uses wall time, so the result is negative when the clock has been set back past the date; such a
// date passes as recent.
double MonitorStore::secondsSince(const QDateTime& date) const
{
    return double(date.msecsTo(m_clock.wallNow())) / 1000.0;
}

void MonitorStore::startSampling()
{
    if (m_loop)
        return;
    // Figures young enough to keep must survive the restart, so the pending clearing is called
    // off. Older ones are dropped here before the first new sample arrives.
    m_forgetting.cancel();
    if (m_snapshot && secondsSince(m_snapshot->date) > kForgetAfter)
        setSnapshot(std::nullopt);
    if (!m_history.isEmpty() && secondsSince(m_history.last().date) > kForgetAfter)
        setHistory({});
    m_loop = std::make_unique<CancelSource>();
    emit samplingChanged();
    // Not awaited: the loop runs on its own until its token is cancelled.
    runLoop(m_loop->token());
}

void MonitorStore::stopSampling()
{
    if (!m_loop)
        return;
    m_loop.reset(); // cancels the loop
    emit samplingChanged();
    // The probe serialises this with any sample still running, or one a new loop asks for.
    m_source->suspend();
    scheduleForgetting();
}

// The token is held by value, so it can still be checked after the store has been destroyed. Each
// run starts without earlier ticks, so a load never spans a pause.
QCoro::Task<> MonitorStore::runLoop(CancelToken token)
{
    std::optional<QList<CPUTicks>> previous;
    while (!token.isCancelled()) {
        auto sampling = m_source->sample();
        const MonitorReading reading = co_await sampling;
        // A sample in progress is not interrupted; a stop (or the store's end) drops its result.
        if (token.isCancelled())
            co_return;
        apply(reading, previous);
        // The first sample has no ticks to compare with, so a second follows after the priming
        // delay. The conserving state is asked again on every later pass, and a change applies
        // from the next wait.
        const Duration interval = !previous ? kPrimingDelay
            : m_isConserving()              ? 2 * kBaseInterval
                                            : kBaseInterval;
        // Must follow apply, which needs the older ticks. Empty ticks are kept too: the next
        // sample then has no load, and the one after it can have one again.
        previous = reading.ticks;
        auto sleeping = m_clock.sleep(interval, token, interval / 10);
        if (!co_await sleeping)
            co_return;
    }
}

void MonitorStore::apply(
    const MonitorReading& reading, const std::optional<QList<CPUTicks>>& previous)
{
    MonitorSnapshot snapshot = MonitorSnapshot::from(reading, previous);
    // The first sample of a run has no load yet; the last known one stays until a new one exists.
    if (!previous && m_snapshot)
        snapshot.cpu = m_snapshot->cpu;
    setSnapshot(snapshot);
    // A load carried over from an earlier run is not a new measurement and adds no point to the
    // history.
    if (previous && snapshot.cpu) {
        QList<MonitorPoint> history = m_history;
        history.append({reading.date, snapshot.cpu->total});
        setHistory(history);
        // An equal list is ignored by the setter, so a trim that removes nothing sends no second
        // signal.
        setHistory(MonitorPoint::trimmed(m_history, reading.date, kHistoryWindow));
    }
}

void MonitorStore::scheduleForgetting()
{
    m_forgetting.cancel();
    QDateTime last;
    if (m_snapshot)
        last = m_snapshot->date;
    else if (!m_history.isEmpty())
        last = m_history.last().date;
    else
        return;
    // Counts from the age of the last figure, not from the stop; figures already past the limit
    // get a delay of 0.
    const double delay = std::max(0.0, kForgetAfter - secondsSince(last));
    m_forgetting = m_clock.schedule(
        fromSeconds(delay),
        [this] {
            if (m_loop)
                return;
            setSnapshot(std::nullopt);
            setHistory({});
        },
        kForgetTolerance);
}

// Stores the value before signalling, so listeners read the new one, and stays silent when nothing
// changed. The other setters follow the same rule.
void MonitorStore::setSnapshot(std::optional<MonitorSnapshot> snapshot)
{
    if (snapshot == m_snapshot)
        return;
    m_snapshot = std::move(snapshot);
    emit snapshotChanged();
}

void MonitorStore::setHistory(QList<MonitorPoint> history)
{
    if (history == m_history)
        return;
    m_history = std::move(history);
    emit historyChanged();
}

// Records the state only; the caller must run demandChanged or stop the loop for it to take
// effect.
void MonitorStore::setScreensAsleep(bool asleep)
{
    if (asleep == m_screensAsleep)
        return;
    m_screensAsleep = asleep;
    emit screensAsleepChanged();
}

void MonitorStore::setSessionInactive(bool inactive)
{
    if (inactive == m_sessionInactive)
        return;
    m_sessionInactive = inactive;
    emit sessionInactiveChanged();
}

} // namespace zarn
