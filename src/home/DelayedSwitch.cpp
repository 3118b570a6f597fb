/*
 * Funnels changes of the wanted state and the end of QML creation into follow(), which either sets
 * the value at once or schedules it.
 */
#include "home/DelayedSwitch.h"

#include "ui/ViewEnvironment.h"

#include <chrono>

namespace zarn {

// Starts incomplete, so QML can set its properties in any order before componentComplete() acts on
// them; the other constructor is ready at once.
DelayedSwitch::DelayedSwitch(QObject* parent)
    : QObject(parent), m_clock(ViewEnvironment::instance().clock()), m_complete(false)
{
}

DelayedSwitch::DelayedSwitch(Clock& clock, QObject* parent) : QObject(parent), m_clock(&clock) {}

void DelayedSwitch::setWanted(bool wanted)
{
    if (m_wanted == wanted)
        return;
    m_wanted = wanted;
    emit wantedChanged();
    if (m_complete)
        follow(true);
}

void DelayedSwitch::setDelay(double seconds)
{
    if (m_delay == seconds)
        return;
    // A wait already under way keeps its old length.
    m_delay = seconds;
    emit delayChanged();
}

void DelayedSwitch::setDelaysFirst(bool delays)
{
    if (m_delaysFirst == delays)
        return;
    m_delaysFirst = delays;
    emit delaysFirstChanged();
}

void DelayedSwitch::componentComplete()
{
    m_complete = true;
    follow(m_delaysFirst);
}

void DelayedSwitch::follow(bool waits)
{
    // Dropping the pending turn-on first lets the callback below set true without checking the
    // wanted state again.
    m_pending.cancel();
    if (!m_wanted || !waits || m_delay <= 0) {
        setValue(m_wanted);
        return;
    }
    const auto delay = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(m_delay));
    m_pending = m_clock->schedule(delay, [this] { setValue(true); });
}

void DelayedSwitch::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace zarn
