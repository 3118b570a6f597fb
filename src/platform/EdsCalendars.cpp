#include "platform/EdsCalendars.h"

#include "platform/EdsSources.h"
#include "platform/Logging.h"

namespace zarn {

using namespace eds;

namespace {

struct Occurrences {
    QList<CalendarEvent>* events;
    QString calendarID;
    QString calendarTitle;
    std::optional<QColor> colour;
};

gboolean addOccurrence(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**)
{
    auto* into = static_cast<Occurrences*>(data);
    CalendarEvent event;
    event.identifier = text(i_cal_component_get_uid(component));
    event.title = optionalText(i_cal_component_get_summary(component));
    event.start = toDateTime(start);
    event.end = toDateTime(end);
    event.isAllDay = start && i_cal_time_is_date(start);
    if (event.isAllDay && event.start.isValid() && (!event.end.isValid() || event.end <= event.start))
        event.end = event.start.addDays(1);
    event.location = optionalText(i_cal_component_get_location(component));
    event.notes = optionalText(i_cal_component_get_description(component));
    if (ICalProperty* url = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY)) {
        event.url = optionalText(i_cal_property_get_url(url));
        g_object_unref(url);
    }
    event.calendarID = into->calendarID;
    event.calendarTitle = into->calendarTitle;
    event.calendarColor = into->colour;
    into->events->append(std::move(event));
    return TRUE;
}

} // namespace

EdsCalendars::EdsCalendars(std::chrono::milliseconds answerWithin, QObject* parent)
    : SystemCalendars(parent),
      m(std::make_shared<eds::SourceHub>(
          eds::SourceHub::Kind{"calendar", E_SOURCE_EXTENSION_CALENDAR, E_CAL_CLIENT_SOURCE_TYPE_EVENTS}, answerWithin,
          this, [this] { emit changed(); }))
{
}

EdsCalendars::~EdsCalendars() { m->close(); }

AccessStatus EdsCalendars::lastAccess() const { return m->lastAccess(); }

CalendarAccess EdsCalendars::access() { return m->access(calendarsUnavailableReason()); }

ESourceRegistry* EdsCalendars::sourceRegistry() const
{
    const eds::GRef<ESourceRegistry> registry = m->registry();
    return registry ? static_cast<ESourceRegistry*>(g_object_ref(registry.get())) : nullptr;
}

QList<CalendarEvent> EdsCalendars::events(const QDateTime& from, const QDateTime& to)
{
    const GRef<ESourceRegistry> registry = m->registry();
    QList<CalendarEvent> events;
    if (!registry)
        return events;
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList* it = sources; it; it = it->next) {
        auto* source = static_cast<ESource*>(it->data);
        ECalClient* client = m->client(source);
        if (!client)
            continue;
        const QString uid = text(e_source_get_uid(source));
        Occurrences into{&events, uid, text(e_source_get_display_name(source)),
                         colourOf(source, E_SOURCE_EXTENSION_CALENDAR)};
        // Instances that end exactly at `from` or start at `to` are outside [from, to).
        e_cal_client_generate_instances_sync(client, time_t(from.toSecsSinceEpoch()), time_t(to.toSecsSinceEpoch()),
                                             nullptr, &addOccurrence, &into);
    }
    g_list_free_full(sources, g_object_unref);
    // The client's time range is inclusive at both ends; the window is not.
    events.removeIf([&](const CalendarEvent& event) { return !(event.start < to && event.end > from); });
    return events;
}

void EdsCalendars::startWatching() { m->startWatching(); }

void EdsCalendars::stopWatching() { m->stopWatching(); }

} // namespace zarn
