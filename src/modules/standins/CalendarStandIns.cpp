#include "modules/standins/CalendarStandIns.h"

namespace zarn::standins {

MonthModule::MonthModule(std::unique_ptr<MonthStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("month"), QT_TRANSLATE_NOOP("Modules", "Mois"),
                                 QT_TRANSLATE_NOOP("Modules", "Le mois et ses jours pris"), QStringLiteral("calendar"),
                                 ModulePlacement::Card, TileSize::Small, 168, false),
                        parent)
{
    own(std::move(store));
}

GoogleCalendarModule::GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("googlecalendar"), QT_TRANSLATE_NOOP("Modules", "Google Agenda"),
                                 QT_TRANSLATE_NOOP("Modules", "Cette semaine"), QStringLiteral("calendar"),
                                 ModulePlacement::Card, TileSize::Small, 168, false),
                        parent)
{
    own(std::move(store));
}

} // namespace zarn::standins
