/*
 * Raises the warning and lets a clock callback or reset() lower it; setNeedsRoom signals real
 * changes only, so repeated warnings do not re-notify.
 */
#include "home/ArrangeHint.h"

#include "ui/ViewEnvironment.h"

namespace zarn {

ArrangeHint::ArrangeHint(QObject* parent) : ArrangeHint(*ViewEnvironment::instance().clock(), parent) {}

ArrangeHint::ArrangeHint(Clock& clock, QObject* parent) : QObject(parent), m_clock(&clock) {}

void ArrangeHint::showNeedsRoom()
{
    setNeedsRoom(true);
    m_reset = m_clock->schedule(kHold, [this] { setNeedsRoom(false); });
}

void ArrangeHint::reset()
{
    // Cancelled first, so no earlier callback runs afterwards.
    m_reset.cancel();
    setNeedsRoom(false);
}

void ArrangeHint::setNeedsRoom(bool value)
{
    if (m_needsRoom == value)
        return;
    m_needsRoom = value;
    emit needsRoomChanged();
}

} // namespace zarn
