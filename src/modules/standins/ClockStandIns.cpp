/*
 * Describes the placeholders for the world clocks and the countdown, and hands each its store.
 */
#include "modules/standins/ClockStandIns.h"

namespace zarn::standins {

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as it is, so
// describe() receives the French source text.
WorldClockModule::WorldClockModule(std::unique_ptr<WorldClockStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("clocks"), QT_TRANSLATE_NOOP("Modules", "Horloges"),
                                 QT_TRANSLATE_NOOP("Modules", "L'heure dans d'autres villes"),
                                 QStringLiteral("globe.europe.africa"), ModulePlacement::Card, TileSize::Small, 168,
                                 false),
                        parent)
{
    own(std::move(store));
}

CountdownModule::CountdownModule(std::unique_ptr<CountdownStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("countdown"), QT_TRANSLATE_NOOP("Modules", "Compte à rebours"),
                                 QT_TRANSLATE_NOOP("Modules", "Les jours jusqu'à une date"), QStringLiteral("hourglass"),
                                 ModulePlacement::Card, TileSize::Small, 168, false),
                        parent)
{
    // Moved in the body, once the base class that provides own() is built.
    own(std::move(store));
}

} // namespace zarn::standins
