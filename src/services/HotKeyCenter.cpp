/*
 * Holds a key through the grab object and passes presses on to onTrigger. m_holdsKey tells whether
 * there is a key to give back, while m_isRegistered is the value observers see, signalled only
 * when it changes.
 */
#include "services/HotKeyCenter.h"

#include <QPointer>

namespace zarn {

HotKeyCenter::HotKeyCenter(HotKeyGrab& grab, QObject* parent) : QObject(parent), m_grab(grab) {}

HotKeyCenter::~HotKeyCenter() { unregisterHotKey(); }

void HotKeyCenter::registerHotKey()
{
    if (m_holdsKey)
        return;
    if (!m_grab.hasHandler())
        m_grab.installHandler([self = QPointer(this)] {
            if (self && self->onTrigger)
                self->onTrigger();
        });
    m_holdsKey = m_grab.registerKey();
    setRegistered(m_holdsKey);
}

void HotKeyCenter::unregisterHotKey()
{
    if (m_holdsKey)
        m_grab.unregisterKey();
    // Removed even when no key is held, because registration installs the handler before asking
    // and the key may have been refused.
    m_grab.removeHandler();
    m_holdsKey = false;
    setRegistered(false);
}

void HotKeyCenter::setRegistered(bool registered)
{
    if (m_isRegistered == registered)
        return;
    m_isRegistered = registered;
    emit isRegisteredChanged();
}

} // namespace zarn
