/*
 * Gives the Shortcuts and quick-settings modules their dock descriptors; they differ in who owns
 * the controller.
 */
#include "modules/standins/ToolStandIns.h"

namespace zarn::standins {

// The controller is neither kept nor owned here: its lifetime stays with the caller.
ShortcutsModule::ShortcutsModule(ShortcutsController&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("shortcuts"), QT_TRANSLATE_NOOP("Modules", "Raccourcis"),
                                 QT_TRANSLATE_NOOP("Modules", "Lancer un raccourci"),
                                 QStringLiteral("square.2.layers.3d"), ModulePlacement::Dock, TileSize::Small, 168,
                                 true),
                        parent)
{
}

// preferredHeight() is static, so it can be called before the base exists; it gives 2 × 44 + 8 + 8
// + 36 + 24 = 164.
SystemModule::SystemModule(std::unique_ptr<SystemController> controller, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("system"), QT_TRANSLATE_NOOP("Modules", "Système"),
                                 QT_TRANSLATE_NOOP("Modules", "Réglages rapides"), QStringLiteral("switch.2"),
                                 ModulePlacement::Dock, TileSize::Small, preferredHeight(), true),
                        parent)
{
    own(std::move(controller));
}

} // namespace zarn::standins
