#pragma once

#include "modules/music/MusicController.h"
#include "registry/ZarnModule.h"

namespace zarn {

// The now-playing module under the identifier "spotify", over the application's one music
// controller. Its title is the chosen player's name and follows it. Showing the panel reads the
// player at the foreground pace; hiding it goes back to the background pace.
class MusicModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::MusicController* controller READ controllerForQml CONSTANT)
public:
    explicit MusicModule(MusicController& controller, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    QUrl headerAccessory() const override;
    void activate() override { m_controller.start(MusicController::Cadence::Foreground); }
    void deactivate() override { m_controller.rest(); }

    MusicController& controller() const { return m_controller; }
    MusicController* controllerForQml() const { return &m_controller; }

private:
    MusicController& m_controller;
};

} // namespace zarn
