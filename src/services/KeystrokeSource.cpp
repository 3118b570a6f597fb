/*
 * Installs and removes a keystroke tap through two replaceable functions: one tells whether
 * listening is allowed, the other makes the tap and returns the function that removes it. That
 * returned function is also the armed state, so an attempt that yields an empty one leaves the
 * object unarmed and a later setListening(true) tries again.
 */
#include "services/KeystrokeSource.h"

#include "platform/InputAccess.h"
#include "platform/X11KeystrokeTap.h"

#include <memory>

namespace zarn {

KeyboardKeystrokes::KeyboardKeystrokes(std::function<bool()> canListen, Arm arm)
    : m_canListen(canListen ? std::move(canListen) : x11CanListen), m_arm(arm ? std::move(arm) : armX11Tap)
{
}

KeyboardKeystrokes::~KeyboardKeystrokes() { disarm(); }

bool KeyboardKeystrokes::x11CanListen() { return checkX11InputAccess() == InputAccess::Granted; }

KeyboardKeystrokes::Disarm KeyboardKeystrokes::armX11Tap(std::function<void()> handler)
{
    std::unique_ptr<X11KeystrokeTap> tap = X11KeystrokeTap::create(std::move(handler));
    if (!tap)
        return {};
    // The handler may be what disarms, from inside the tap's own dispatch: stop at once, delete later.
    std::shared_ptr<X11KeystrokeTap> shared(tap.release(), [](X11KeystrokeTap* t) {
        t->stop();
        t->deleteLater();
    });
    // std::function needs a copyable callable, hence the shared pointer. Resetting the last
    // reference runs the deleter above.
    return [shared]() mutable { shared.reset(); };
}

void KeyboardKeystrokes::start(std::function<void()> onKeystroke)
{
    // The old tap holds its own copy of the previous handler, so it has to go before the new one
    // is stored.
    disarm();
    m_onKeystroke = std::move(onKeystroke);
    if (m_canListen())
        arm();
}

void KeyboardKeystrokes::stop()
{
    disarm();
    m_onKeystroke = nullptr;
}

void KeyboardKeystrokes::setListening(bool listening)
{
    if (!m_onKeystroke)
        return;
    if (isArmed() && !listening)
        disarm();
    else if (!isArmed() && listening)
        arm();
}

void KeyboardKeystrokes::arm()
{
    if (!m_onKeystroke || isArmed())
        return;
    m_disarm = m_arm(m_onKeystroke);
}

void KeyboardKeystrokes::disarm()
{
    // The member is emptied before the call, so isArmed is already false and a nested disarm does
    // nothing while the tap is being removed.
    if (m_disarm)
        std::exchange(m_disarm, nullptr)();
}

} // namespace zarn
