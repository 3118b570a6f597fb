/*
 * Registers this object's id with the timer once the component is complete and while it is
 * revealed, moves it when the timer is replaced, and withdraws it on destruction.
 */
#include "modules/focus/FocusTimerDisplay.h"

#include "modules/focus/FocusTimer.h"

namespace zarn {

FocusTimerDisplay::FocusTimerDisplay(QObject* parent) : QObject(parent) {}

FocusTimerDisplay::~FocusTimerDisplay()
{
    unregisterWatcher();
}

void FocusTimerDisplay::setTimer(FocusTimer* timer)
{
    if (m_timer == timer)
        return;
    // Runs before m_timer changes, because afterwards the old timer could not be reached and would
    // keep this id among its watchers.
    unregisterWatcher();
    m_timer = timer;
    if (m_onScreen && m_revealed)
        registerWatcher();
    emit timerChanged();
}

void FocusTimerDisplay::setRevealed(bool revealed)
{
    if (m_revealed == revealed)
        return;
    m_revealed = revealed;
    if (m_onScreen) {
        if (revealed)
            registerWatcher();
        else
            unregisterWatcher();
    }
    emit revealedChanged();
}

void FocusTimerDisplay::componentComplete()
{
    m_onScreen = true;
    if (m_revealed)
        registerWatcher();
}

void FocusTimerDisplay::registerWatcher()
{
    if (m_timer)
        m_timer->addWatcher(m_id);
}

void FocusTimerDisplay::unregisterWatcher()
{
    if (m_timer)
        m_timer->removeWatcher(m_id);
}

} // namespace zarn
