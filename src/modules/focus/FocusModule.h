#pragma once

#include "modules/focus/FocusTimer.h"
#include "registry/ZarnModule.h"

#include <QtQml/qqmlregistration.h>

namespace zarn {

class HapticFeedback;
class SoundPlayer;

// The focus timer's page, reached by its identifier "focus": the dial and the rows, with today's
// totals and the sound toggle beside the title. The timer is the application's one timer, which
// runs on its own, so the module has nothing to start or stop with the panel.
class FocusModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::FocusTimer* timer READ timer CONSTANT)
public:
    FocusModule(FocusTimer& timer, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;
    QUrl headerAccessory() const override;

    FocusTimer* timer() const { return &m_timer; }
    // The ticks of the buttons and the dial; silent unless set.
    HapticFeedback* haptics = nullptr;
    // The preview of the end-of-phase sound; the desktop's theme unless set.
    SoundPlayer* sounds = nullptr;

    // A tick of the alignment pattern, for the buttons and switches.
    Q_INVOKABLE void tap() const;
    // A tick of the level-change pattern, for the dial's steps.
    Q_INVOKABLE void levelTick() const;
    HapticFeedback& haptic() const;
    // The sound toggle: inverts the mute switch (saved with the other settings, clamped), and
    // plays "Glass" once when the sound comes back.
    Q_INVOKABLE void toggleMute();

private:
    ModuleDescriptor m_descriptor;
    FocusTimer& m_timer;
};

} // namespace zarn
