/*
 * Supplies the fixed description of the dock module and the addresses of its two QML views, a card
 * and a page. The constructor takes ownership of the bridge and fills the descriptor once; its
 * title and subtitle are translated at that moment, so a translator has to be installed before the
 * module is made.
 */
#include "modules/nimboplus/NimboPlusModule.h"

#include <QCoreApplication>

namespace zarn {

NimboPlusModule::NimboPlusModule(std::unique_ptr<NimboPlusBridge> bridge, QObject* parent)
    : ZarnModule(parent), m_bridge(std::move(bridge)),
      m_descriptor{
          .id = QStringLiteral("nimboplus"),
          .title = QCoreApplication::translate("Modules", "Nimbo+"),
          .subtitle = QCoreApplication::translate("Modules", "Scènes et palettes du bureau"),
          .symbolName = QStringLiteral("sparkles.rectangle.stack"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          // Three rows of the page: 40 + 60 + 38 and their two gaps.
          .preferredHeight = 158,
          .isDefaultOnHome = true,
      }
{
}

QUrl NimboPlusModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/NimboPlus/NimboPlusSummary.qml"));
}

QUrl NimboPlusModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/NimboPlus/NimboPlusDetail.qml"));
}

} // namespace zarn
