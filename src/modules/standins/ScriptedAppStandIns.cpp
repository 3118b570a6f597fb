/*
 * Gives the Safari and Apple Notes modules their dock descriptors and ties each controller's
 * lifetime to its module; the views are those of PlaceholderModule.
 */
#include "modules/standins/ScriptedAppStandIns.h"

namespace zarn::standins {

SafariModule::SafariModule(std::unique_ptr<SafariController> controller, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("safari"), QT_TRANSLATE_NOOP("Modules", "Safari"),
                                 QT_TRANSLATE_NOOP("Modules", "Onglets ouverts"), QStringLiteral("safari"),
                                 ModulePlacement::Dock, TileSize::Small, 168, true),
                        parent)
{
    // The reference own() returns is dropped: the controller stays reachable only as a QObject
    // child, and is deleted with the module.
    own(std::move(controller));
}

AppleNotesModule::AppleNotesModule(std::unique_ptr<AppleNotesController> controller, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("applenotes"), QT_TRANSLATE_NOOP("Modules", "Notes"),
                                 QT_TRANSLATE_NOOP("Modules", "Vos notes Apple"), QStringLiteral("note.text"),
                                 ModulePlacement::Dock, TileSize::Small, 168, true),
                        parent)
{
    // As for Safari, the controller must not be null, because own() sets its parent.
    own(std::move(controller));
}

} // namespace zarn::standins
