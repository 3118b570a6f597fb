#include "modules/music/MusicModule.h"

#include <QCoreApplication>

namespace zarn {

MusicModule::MusicModule(MusicController& controller, QObject* parent) : ZarnModule(parent), m_controller(controller)
{
    connect(&controller, &MusicController::sourceNameChanged, this, &ZarnModule::descriptorChanged);
}

ModuleDescriptor MusicModule::descriptor() const
{
    return {
        .id = QStringLiteral("spotify"),
        // The players' names are not translated.
        .title = m_controller.sourceName(),
        .subtitle = QCoreApplication::translate("Modules", "Lecture en cours"),
        .symbolName = QStringLiteral("waveform"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Large,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

// The card and page of the music views come later; until then the module shows the placeholders
// every unfinished module shows.
QUrl MusicModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/UnavailableCard.qml")); }
QUrl MusicModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/UnavailablePage.qml")); }

} // namespace zarn
