/*
 * Describes the recent files' placeholder and hands it its store.
 */
#include "modules/standins/FileStandIns.h"

namespace zarn::standins {

RecentsModule::RecentsModule(std::unique_ptr<RecentsStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("recents"), QT_TRANSLATE_NOOP("Modules", "Récents"),
                                 QT_TRANSLATE_NOOP("Modules", "Fichiers ouverts récemment"),
                                 QStringLiteral("clock.arrow.circlepath"), ModulePlacement::Dock, TileSize::Small, 168,
                                 true),
                        parent)
{
    // The caller's pointer was moved into the parameter and moves on from here, so the store has
    // one owner throughout.
    own(std::move(store));
}

} // namespace zarn::standins
