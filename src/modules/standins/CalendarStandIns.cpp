/*
 * Describes the Google calendar placeholder and hands it its store.
 */
#include "modules/standins/CalendarStandIns.h"

namespace zarn::standins {

GoogleCalendarModule::GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("googlecalendar"), QT_TRANSLATE_NOOP("Modules", "Google Agenda"),
                                 QT_TRANSLATE_NOOP("Modules", "Cette semaine"), QStringLiteral("calendar"),
                                 ModulePlacement::Card, TileSize::Small, 168, false),
                        parent)
{
    // The module takes the store by unique_ptr and passes it on, so the caller no longer holds it.
    own(std::move(store));
}

} // namespace zarn::standins
