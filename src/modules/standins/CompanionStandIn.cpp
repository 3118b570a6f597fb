/*
 * Looks for the companion application's desktop entry and describes the placeholder module, which
 * takes over the bridge.
 */
#include "modules/standins/CompanionStandIn.h"

#include "platform/DesktopEntryLauncher.h"

namespace zarn::standins {

bool NimboPlusBridge::probeInstalled()
{
    // Looked up again on each call and not remembered here, so an application installed meanwhile
    // can be found without a restart.
    return desktopEntries::find({QStringLiteral("com.skyloom.app")}).has_value();
}

NimboPlusModule::NimboPlusModule(std::unique_ptr<NimboPlusBridge> bridge, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("nimboplus"), QT_TRANSLATE_NOOP("Modules", "Nimbo+"),
                                 QT_TRANSLATE_NOOP("Modules", "Scènes et palettes du bureau"),
                                 QStringLiteral("sparkles.rectangle.stack"), ModulePlacement::Dock, TileSize::Small,
                                 158, true),
                        parent)
{
    own(std::move(bridge));
}

} // namespace zarn::standins
