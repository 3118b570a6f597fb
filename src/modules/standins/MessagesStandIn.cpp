/*
 * Describes the messages placeholder and ties the controller's polling to the module's activation.
 */
#include "modules/standins/MessagesStandIn.h"

#include "modules/messages/MessagesController.h"

namespace zarn::standins {

// The controller is referenced, not owned, and must outlive the module.
MessagesModule::MessagesModule(MessagesController& controller, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("messages"), QT_TRANSLATE_NOOP("Modules", "Messages"),
                                 QT_TRANSLATE_NOOP("Modules", "Conversations"), QStringLiteral("message.fill"),
                                 ModulePlacement::Card, TileSize::Large, 168, true),
                        parent)
    , m_controller(controller)
{
}

void MessagesModule::activate() { m_controller.start(MessagesController::Cadence::Foreground); }

// Stops the shared controller itself, so its other users lose the polling too.
void MessagesModule::deactivate() { m_controller.stop(); }

} // namespace zarn::standins
