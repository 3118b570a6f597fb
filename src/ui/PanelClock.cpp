/*
 * Keeps a current time that changes at each minute or midnight, sleeping in between instead of
 * polling. start() opens the gate, and from then on restart() replaces the running loop whenever
 * the step or visibility changes. The loop in run() reads the clock, sleeps to the next boundary
 * and publishes the new time through setNow().
 */
#include "ui/PanelClock.h"

#include "ui/ViewEnvironment.h"

#include <cmath>

namespace zarn {

qint64 delayToNextBoundary(const QDateTime& now, PanelClockStep step, const QTimeZone& zone)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    qint64 boundaryMs;
    if (step == PanelClockStep::Minute) {
        // Whole minutes since the epoch fall on whole minutes since any reference a whole number of
        // minutes away, so the epoch serves.
        const qint64 minute = 60'000;
        // Rounds down for times before 1970 too, where plain division would round towards zero: -1
        // ms gives -1, so the boundary is 0.
        const qint64 floor = nowMs >= 0 ? nowMs / minute : -((-nowMs + minute - 1) / minute);
        boundaryMs = floor * minute + minute;
    } else {
        const QDateTime local = now.toTimeZone(zone);
        // Asks the calendar instead of adding 24 hours, as a day with a clock change can last 23
        // or 25.
        const QDateTime midnight = local.date().addDays(1).startOfDay(zone);
        boundaryMs = midnight.isValid() ? midnight.toMSecsSinceEpoch() : nowMs + 86'400'000;
    }
    // The extra 50 ms land the wake just past the boundary. At 90,000 ms the next minute is
    // 120,000, so the delay is 30,050.
    return std::max<qint64>(0, boundaryMs - nowMs) + 50;
}

PanelClock::PanelClock(QObject* parent)
    : PanelClock(ViewEnvironment::instance().clock(), QTimeZone::systemTimeZone(), parent)
{
}

PanelClock::PanelClock(Clock* clock, QTimeZone zone, QObject* parent)
    : QObject(parent), m_clock(clock), m_zone(std::move(zone)), m_now(clock->wallNow())
{
}

PanelClock::~PanelClock() = default;

void PanelClock::componentComplete() { start(); }

void PanelClock::start()
{
    m_started = true;
    restart();
}

void PanelClock::restart()
{
    // Property setters that run before start() only store their values.
    if (!m_started)
        return;
    m_cancel = std::make_unique<CancelSource>();
    // A cancelled run returns without clearing this flag, so it is cleared here, before run() may
    // set it again.
    m_waiting = false;
    run(m_cancel->token());
}

QCoro::Task<> PanelClock::run(CancelToken token)
{
    // While hidden no loop runs, so nothing wakes; being revealed restarts it and refreshes the
    // time at once.
    if (!m_revealed)
        co_return;
    setNow(m_clock->wallNow());
    while (!token.isCancelled()) {
        // Measured afresh each turn, so late wakes do not add up.
        const qint64 delay = delayToNextBoundary(m_clock->wallNow(), m_step, m_zone);
        m_waiting = true;
        const bool slept = co_await m_clock->sleep(std::chrono::milliseconds(delay), token,
                                                   fromSeconds(m_tolerance));
        // Cancelled: the owner has moved on (or is gone), so touch nothing.
        if (!slept || token.isCancelled())
            co_return;
        m_waiting = false;
        setNow(m_clock->wallNow());
    }
}

void PanelClock::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    emit nowChanged();
}

void PanelClock::setStep(PanelClockStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
    // The sleep under way aims at the old step's boundary.
    restart();
}

void PanelClock::setAnimatesTick(bool animates)
{
    if (animates == m_animatesTick)
        return;
    m_animatesTick = animates;
    emit animatesTickChanged();
}

void PanelClock::setTolerance(double seconds)
{
    if (seconds == m_tolerance)
        return;
    // No restart: the current sleep keeps its tolerance and the next one takes the new value.
    m_tolerance = seconds;
    emit toleranceChanged();
}

void PanelClock::setRevealed(bool revealed)
{
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    emit isRevealedChanged();
    restart();
}

} // namespace zarn
