#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn {
class MessagesController;
}

namespace zarn::standins {

// The conversations module over the one messages controller, until its views exist: its card and
// page say that it is not available yet. Showing the panel starts the controller's foreground
// polling and hiding it stops it, so the notch's unread count stays fresh while the panel is open.
class MessagesModule final : public PlaceholderModule {
    Q_OBJECT
public:
    explicit MessagesModule(MessagesController& controller, QObject* parent = nullptr);

    MessagesController& controller() const { return m_controller; }

    void activate() override;
    void deactivate() override;

private:
    MessagesController& m_controller;
};

} // namespace zarn::standins
