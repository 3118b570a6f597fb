#include "modules/standins/ToolStandIns.h"

namespace zarn::standins {

ToolsModule::ToolsModule(NotesStore&, FocusTimer&, zarn::ShelfStore&, SignalLamp&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("notes"), QT_TRANSLATE_NOOP("Modules", "Notes"),
                                 QT_TRANSLATE_NOOP("Modules", "Pipette, capture, focus et bloc-notes"),
                                 QStringLiteral("note.text"), ModulePlacement::Card, TileSize::Small, 168, true),
                        parent)
{
}

SignalsModule::SignalsModule(SignalLamp&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("phare"), QT_TRANSLATE_NOOP("Modules", "Zavuz"),
                                 QT_TRANSLATE_NOOP("Modules", "La LED du clavier"), QStringLiteral("light.beacon.max"),
                                 ModulePlacement::Dock, TileSize::Small, 168, true),
                        parent)
{
}

} // namespace zarn::standins
