#pragma once

#include "registry/ZarnModule.h"
#include "services/SignalLamp.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

class HapticFeedback;

// The signal lamp's page ("phare"), reached from the dock: the lamp as a large button mirroring the
// LED, its switch, and a status row naming what is missing with its remedy. Each reveal of the
// panel refreshes the lamp.
class SignalsModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::SignalLamp* lamp READ lamp CONSTANT)
public:
    explicit SignalsModule(SignalLamp& lamp, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;

    SignalLamp* lamp() const { return &m_lamp; }
    // The button's and the switch's ticks; silent unless set.
    HapticFeedback* haptics = nullptr;

    // The lamp toggle of the button and the switch: the switch set, and one flash to answer it
    // when the lamp works.
    Q_INVOKABLE void toggle(bool on);
    // The caption under the lamp ("En sommeil", "La frappe éclaire", …).
    Q_INVOKABLE QString caption() const;
    // The status row of a status name: {symbol, message, remedy (empty: none), warm (the ready
    // check's colour)}; empty for "off". Refused keyboards show the back end's reason.
    Q_INVOKABLE QVariantMap statusRow(const QString& status) const;

private:
    ModuleDescriptor m_descriptor;
    SignalLamp& m_lamp;
};

} // namespace zarn
