#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <functional>
#include <memory>

namespace zarn {

class Defaults;

// The light behind the signal lamp (a keyboard LED). Main thread only.
class LampHardware {
public:
    virtual ~LampHardware() = default;
    // Whether the light can be lit at all; when not, `reason` says why.
    virtual bool canLight() const = 0;
    virtual QString reason() const { return {}; }
    virtual void setGlowing(bool on) = 0;
};

// No light is driven yet: the hardware answers that it cannot light.
class UnavailableLampHardware final : public LampHardware {
public:
    bool canLight() const override { return false; }
    QString reason() const override;
    void setGlowing(bool) override {}
};

// The keyboard-LED signal that other parts ask to flash. Its switch is the setting "lamp.enabled"
// (off when absent); its hardware is opened on first use through the factory.
class SignalLamp : public QObject {
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("lamp.enabled");
    // A flash keeps the light on this long after its last call.
    static constexpr Duration kFlashOff = 35ms;

    using HardwareFactory = std::function<std::unique_ptr<LampHardware>()>;
    // `defaults` none: the switch is off. `factory` none: no light can be lit.
    SignalLamp(Defaults* defaults, Clock& clock, HardwareFactory factory = {}, QObject* parent = nullptr);
    ~SignalLamp() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Whether the hardware can light; opens it on first use.
    bool canLight();
    // Why it cannot light, when it cannot.
    QString hardwareReason();
    // Lights the lamp and restarts its 35 ms off timer; nothing when the switch is off or the
    // hardware cannot light. Answers whether it lit.
    bool flash();
    void setGlowing(bool on);
    bool isGlowing() const { return m_glowing; }

    // What the application delegate calls while the lamp module does not exist yet.
    bool isUnwatched = false;
    void updateWatch() {}
    void refresh(bool /*reopenHardware*/) {}
    // Darkens the light and drops the off timer.
    void shutDown();

signals:
    void isEnabledChanged();

private:
    LampHardware& hardware();

    Defaults* m_defaults;
    Clock& m_clock;
    HardwareFactory m_factory;
    std::unique_ptr<LampHardware> m_hardware;
    bool m_enabled = false;
    bool m_glowing = false;
    Scheduled m_off;
};

} // namespace zarn
