#include "modules/standins/PlaceholderModule.h"

#include <QCoreApplication>

namespace zarn::standins {

ModuleDescriptor describe(const QString& id, const char* title, const char* subtitle, const QString& symbolName,
                          ModulePlacement placement, TileSize tile, double preferredHeight, bool isDefaultOnHome)
{
    // Translation happens once, here: a language changed later does not alter a descriptor already
    // stored. Callers mark their texts with QT_TRANSLATE_NOOP in the same "Modules" context,
    // without which the lookup would not find them.
    return {
        .id = id,
        .title = QCoreApplication::translate("Modules", title),
        .subtitle = QCoreApplication::translate("Modules", subtitle),
        .symbolName = symbolName,
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = placement,
        .tile = tile,
        .preferredHeight = preferredHeight,
        .isDefaultOnHome = isDefaultOnHome,
    };
}

PlaceholderModule::PlaceholderModule(ModuleDescriptor descriptor, QObject* parent)
    : ZarnModule(parent), m_descriptor(std::move(descriptor))
{
}

QUrl PlaceholderModule::cardView() const { return unavailableCard(); }
QUrl PlaceholderModule::pageView() const { return unavailablePage(); }

QUrl PlaceholderModule::unavailableCard()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/UnavailableCard.qml"));
}

QUrl PlaceholderModule::unavailablePage()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Standins/UnavailablePage.qml"));
}

} // namespace zarn::standins
