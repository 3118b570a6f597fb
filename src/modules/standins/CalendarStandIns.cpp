#include "modules/standins/CalendarStandIns.h"

namespace zarn::standins {

GoogleCalendarModule::GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("googlecalendar"), QT_TRANSLATE_NOOP("Modules", "Google Agenda"),
                                 QT_TRANSLATE_NOOP("Modules", "Cette semaine"), QStringLiteral("calendar"),
                                 ModulePlacement::Card, TileSize::Small, 168, false),
                        parent)
{
    own(std::move(store));
}

RemindersModule::RemindersModule(RemindersStore&, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("reminders"), QT_TRANSLATE_NOOP("Modules", "Rappels"),
                                 QT_TRANSLATE_NOOP("Modules", "À faire aujourd'hui"), QStringLiteral("checklist"),
                                 ModulePlacement::Dock, TileSize::Small, 168, true),
                        parent)
{
}

} // namespace zarn::standins
