/*
 * Describes the account module's placeholder; the store and the sync are accepted but not kept, so
 * the module sets no demand on how long they live.
 */
#include "modules/standins/AccountStandIn.h"

namespace zarn::standins {

AccountModule::AccountModule(AccountStore&, SettingsSync&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("account"), QT_TRANSLATE_NOOP("Modules", "Compte"),
                                 QT_TRANSLATE_NOOP("Modules", "Connexion et synchronisation"),
                                 QStringLiteral("person.crop.circle.badge.checkmark"), ModulePlacement::Dock,
                                 TileSize::Small, 164, true),
                        parent)
{
}

} // namespace zarn::standins
