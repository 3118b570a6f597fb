#include "modules/standins/MessagesStandIn.h"

namespace zarn::standins {

MessagesModule::MessagesModule(MessagesController&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("messages"), QT_TRANSLATE_NOOP("Modules", "Messages"),
                                 QT_TRANSLATE_NOOP("Modules", "Conversations"), QStringLiteral("message.fill"),
                                 ModulePlacement::Card, TileSize::Large, 168, true),
                        parent)
{
}

} // namespace zarn::standins
