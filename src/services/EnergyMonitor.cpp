/*
 * Folds screen, session and power-saving events into two flags. The screen and session handlers
 * store their input first, then every event ends in update, which derives both flags anew and
 * reports only differences, so a repeated event stays silent.
 */
#include "services/EnergyMonitor.h"

namespace zarn {

EnergyMonitor::EnergyMonitor(EnergyEvents& events, QObject* parent) : QObject(parent), m_events(events) {}

EnergyMonitor::~EnergyMonitor() { stop(); }

void EnergyMonitor::start()
{
    if (m_started)
        return;
    m_started = true;
    // Connected before the source starts, so an event emitted during its start is already heard.
    m_connections = {
        connect(&m_events, &EnergyEvents::powerStateChanged, this, &EnergyMonitor::update),
        connect(&m_events, &EnergyEvents::screensDidSleep, this, [this] { setScreensAsleep(true); }),
        connect(&m_events, &EnergyEvents::screensDidWake, this, [this] { setScreensAsleep(false); }),
        connect(&m_events, &EnergyEvents::sessionDidResignActive, this, [this] { setSessionInactive(true); }),
        connect(&m_events, &EnergyEvents::sessionDidBecomeActive, this, [this] { setSessionInactive(false); }),
    };
    m_events.start();
    update();
}

void EnergyMonitor::stop()
{
    // The exchange makes a second stop harmless, such as the destructor's after an explicit one.
    if (!std::exchange(m_started, false))
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_events.stop();
}

void EnergyMonitor::setScreensAsleep(bool asleep)
{
    m_screensAreAsleep = asleep;
    update();
}

void EnergyMonitor::setSessionInactive(bool inactive)
{
    m_sessionIsInactive = inactive;
    update();
}

void EnergyMonitor::update()
{
    const bool unwatched = m_screensAreAsleep || m_sessionIsInactive;
    // Power-saving mode is not asked while unwatched: the answer is conserving either way.
    const bool conserving = unwatched || m_events.isLowPowerModeEnabled();
    // Each flag is stored before it is reported, so a listener reading the property sees the new
    // value. Example: with power saving off, sleeping screens turn both flags true; if the session
    // then goes inactive nothing is reported, and waking the screens alone changes nothing either.
    if (unwatched != m_isUnwatched) {
        m_isUnwatched = unwatched;
        emit isUnwatchedChanged();
        if (onUnwatchedChanged)
            onUnwatchedChanged(unwatched);
    }
    if (conserving != m_isConserving) {
        m_isConserving = conserving;
        emit isConservingChanged();
        if (onConservingChanged)
            onConservingChanged(conserving);
    }
}

} // namespace zarn
