/*
 * Builds the GitHub module's descriptor in a lambda, since the base class needs it complete before
 * the constructor's body runs, then makes the store a child of the module. The store must not be
 * null: own() dereferences it.
 */
#include "modules/standins/OnDemandStandIns.h"

namespace zarn::standins {

GitHubModule::GitHubModule(std::unique_ptr<zarn::GitHubStore> store, QObject* parent)
    : PlaceholderModule(
          [] {
              ModuleDescriptor descriptor = describe(
                  QStringLiteral("github"), "GitHub", QT_TRANSLATE_NOOP("Modules", "Pull requests, activité, projets"),
                  QStringLiteral("chevron.left.forwardslash.chevron.right"), ModulePlacement::Card, TileSize::Small,
                  168, false);
              descriptor.title = QStringLiteral("GitHub"); // a name, never translated
              return descriptor;
          }(),
          parent)
    , m_store(own(std::move(store)))
{
}

} // namespace zarn::standins
