/*
 * Describes the now-playing module to the rest of the application: a descriptor built afresh on
 * each call, so its title is the name the controller gives at that moment, and the QML addresses
 * of the card, the page and the header's picker.
 */
#include "modules/music/MusicModule.h"

#include <QCoreApplication>

namespace zarn {

MusicModule::MusicModule(MusicController& controller, QObject* parent) : ZarnModule(parent), m_controller(controller)
{
    // Signal to signal: a descriptor is returned by value and keeps its old title, so a new source
    // name must tell its holders to ask again.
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

QUrl MusicModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicCard.qml")); }
QUrl MusicModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicPage.qml")); }
QUrl MusicModule::headerAccessory() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicSourcePicker.qml")); }

} // namespace zarn
