#include "platform/SignalLamp.h"

#include "platform/Defaults.h"

#include <QCoreApplication>

namespace zarn {

QString UnavailableLampHardware::reason() const
{
    return QCoreApplication::translate("SignalLamp", "La LED du clavier n'est pas encore pilotée.");
}

SignalLamp::SignalLamp(Defaults* defaults, Clock& clock, HardwareFactory factory, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_factory(std::move(factory))
{
    if (m_defaults)
        m_enabled = m_defaults->boolean(kEnabledKey).value_or(false);
}

SignalLamp::~SignalLamp() = default;

void SignalLamp::setEnabled(bool on)
{
    if (m_defaults)
        m_defaults->set(kEnabledKey, on);
    if (std::exchange(m_enabled, on) != on)
        emit isEnabledChanged();
}

LampHardware& SignalLamp::hardware()
{
    if (!m_hardware) {
        if (m_factory)
            m_hardware = m_factory();
        if (!m_hardware)
            m_hardware = std::make_unique<UnavailableLampHardware>();
    }
    return *m_hardware;
}

bool SignalLamp::canLight() { return hardware().canLight(); }

QString SignalLamp::hardwareReason() { return hardware().reason(); }

bool SignalLamp::flash()
{
    if (!m_enabled || !canLight())
        return false;
    m_off.cancel();
    setGlowing(true);
    m_off = m_clock.schedule(kFlashOff, [this] { setGlowing(false); });
    return true;
}

void SignalLamp::setGlowing(bool on)
{
    m_glowing = on;
    hardware().setGlowing(on);
}

void SignalLamp::shutDown()
{
    m_off.cancel();
    if (m_hardware && m_glowing)
        setGlowing(false);
}

} // namespace zarn
