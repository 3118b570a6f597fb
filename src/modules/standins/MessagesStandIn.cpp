#include "modules/standins/MessagesStandIn.h"

namespace zarn::standins {

MessagesModule::MessagesModule(MessagesController&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("messages"), QT_TRANSLATE_NOOP("Modules", "Messages"),
                                 QT_TRANSLATE_NOOP("Modules", "Conversations"), QStringLiteral("message.fill"),
                                 ModulePlacement::Card, TileSize::Large, 168, true),
                        parent)
{
}

ContactsModule::ContactsModule(std::unique_ptr<ContactsStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("contacts"), QT_TRANSLATE_NOOP("Modules", "Contacts"),
                                 QT_TRANSLATE_NOOP("Modules", "Appeler, écrire, FaceTime"),
                                 QStringLiteral("person.crop.circle"), ModulePlacement::Dock, TileSize::Small, 168,
                                 true),
                        parent)
{
    own(std::move(store));
}

} // namespace zarn::standins
