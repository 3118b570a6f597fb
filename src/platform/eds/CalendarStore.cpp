#include "platform/eds/EdsSources.h"

namespace zarn::eds {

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
    // A cancelled meeting, or one cancelled occurrence of a series, is not on the day: it showed
    // "en cours" and offered to join.
    if (i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED)
        return TRUE;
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

namespace {

// Adds the occurrences of one source that overlap [from, to) to `events`; why not when its calendar
// could not be opened or did not answer (its client is then forgotten, to be opened afresh).
std::optional<CalendarReadFailure> readSource(SourceHub& hub, ESource* source, const QDateTime& from,
                                              const QDateTime& to, QList<CalendarEvent>& events, bool mustAnswer)
{
    const GRef<ECalClient> held = hub.client(source);
    ECalClient* client = held.get();
    if (!client)
        return CalendarReadFailure::CannotOpen;
    const QString uid = text(e_source_get_uid(source));
    // Generating the instances reports no failure: a calendar that has gone away would read as
    // empty. When that must not happen, a query that matches nothing asks the calendar to answer
    // first.
    GErrorHolder error;
    GSList* none = nullptr;
    if (mustAnswer && !e_cal_client_get_object_list_sync(client, "#f", &none, nullptr, error.out())) {
        qCWarning(lcEds).nospace() << "calendar: " << uid << " did not answer " << error.message();
        hub.dropClient(uid);
        return CalendarReadFailure::NoAnswer;
    }
    e_client_util_free_object_slist(none);
    Occurrences into{&events, uid, text(e_source_get_display_name(source)), colourOf(source, E_SOURCE_EXTENSION_CALENDAR)};
    // The service leaves out events set in a zone whose own date differs from ours at the edges of
    // the window (an event at 23:45 in Los Angeles, in progress the next morning in Paris, did not
    // come): it is asked for a day more on each side, and the caller keeps what overlaps
    // [from, to).
    e_cal_client_generate_instances_sync(client, time_t(from.addDays(-1).toSecsSinceEpoch()),
                                         time_t(to.addDays(1).toSecsSinceEpoch()), nullptr, &addOccurrence, &into);
    return std::nullopt;
}

// The service is asked for a wider range than the window, inclusive at both ends: what doesn't
// overlap [from, to) goes.
void keepWindow(QList<CalendarEvent>& events, const QDateTime& from, const QDateTime& to)
{
    events.removeIf([&](const CalendarEvent& event) { return !(event.start < to && event.end > from); });
}

class EdsCalendarStore final : public CalendarStore {
public:
    EdsCalendarStore(std::chrono::milliseconds answerWithin, QObject* context, std::function<void()> changed)
        : m(std::make_shared<SourceHub>(
              SourceHub::Kind{"calendar", E_SOURCE_EXTENSION_CALENDAR, E_CAL_CLIENT_SOURCE_TYPE_EVENTS}, answerWithin,
              context, std::move(changed)))
    {
    }
    ~EdsCalendarStore() override { m->close(); }

    CalendarAccess access(const QString& reason) override { return m->access(reason); }
    AccessStatus lastAccess() const override { return m->lastAccess(); }
    std::optional<QList<CalendarEvent>> events(const QDateTime& from, const QDateTime& to) override;
    std::optional<EventsOfCalendars> eventsOf(const QDateTime& from, const QDateTime& to,
                                            const QStringList& calendars) override;
    std::optional<QList<CalendarAccount>> accounts() override;
    bool enumerateContacts(BookReader read, ContactFields fields,
                           const std::function<void(AddressBookContact&&)>& visit) override
    {
        // A registry that has gone reads nothing: that is no answer, not an empty book.
        const GRef<ESourceRegistry> registry = m->registry();
        return registry && read(registry.get(), fields, visit);
    }
    void startWatching() override { m->startWatching(); }
    void stopWatching() override { m->stopWatching(); }

private:
    std::shared_ptr<SourceHub> m;
};

std::optional<QList<CalendarEvent>> EdsCalendarStore::events(const QDateTime& from, const QDateTime& to)
{
    const GRef<ESourceRegistry> registry = m->registry();
    if (!registry)
        return std::nullopt;
    QList<CalendarEvent> events;
    int calendars = 0;
    int read = 0;
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList* it = sources; it; it = it->next) {
        ++calendars;
        // Each calendar must answer: one whose service stopped would otherwise read as empty.
        if (!readSource(*m, static_cast<ESource*>(it->data), from, to, events, true))
            ++read;
    }
    g_list_free_full(sources, g_object_unref);
    // A calendar that can't be opened leaves the others; none read at all is no answer.
    if (calendars > 0 && read == 0)
        return std::nullopt;
    keepWindow(events, from, to);
    return events;
}

std::optional<EventsOfCalendars> EdsCalendarStore::eventsOf(const QDateTime& from, const QDateTime& to,
                                                          const QStringList& calendars)
{
    const GRef<ESourceRegistry> registry = m->registry();
    if (!registry)
        return std::nullopt;
    // Each calendar on its own: one that fails takes nothing from the others.
    EventsOfCalendars reading;
    for (const QString& uid : calendars) {
        GRef<ESource> source(e_source_registry_ref_source(registry.get(), uid.toUtf8().constData()));
        if (!source) {
            qCWarning(lcEds).nospace() << "calendar: no source " << uid;
            reading.failures.insert(uid, CalendarReadFailure::Missing);
            continue;
        }
        if (const auto failure = readSource(*m, source.get(), from, to, reading.events, true))
            reading.failures.insert(uid, *failure);
    }
    keepWindow(reading.events, from, to);
    return reading;
}

std::optional<QList<CalendarAccount>> EdsCalendarStore::accounts()
{
    const GRef<ESourceRegistry> registry = m->registry();
    if (!registry)
        return std::nullopt;
    QList<CalendarAccount> accounts;
    GList* collections = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_COLLECTION);
    GList* calendars = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList* it = collections; it; it = it->next) {
        auto* collection = static_cast<ESource*>(it->data);
        CalendarAccount account{text(e_source_get_uid(collection)), text(e_source_get_display_name(collection)), {}};
        for (GList* child = calendars; child; child = child->next) {
            auto* calendar = static_cast<ESource*>(child->data);
            if (text(e_source_get_parent(calendar)) != account.identifier)
                continue;
            account.calendars.append({text(e_source_get_uid(calendar)), text(e_source_get_display_name(calendar)),
                                      colourOf(calendar, E_SOURCE_EXTENSION_CALENDAR)});
        }
        accounts.append(std::move(account));
    }
    g_list_free_full(calendars, g_object_unref);
    g_list_free_full(collections, g_object_unref);
    return accounts;
}

} // namespace

std::unique_ptr<CalendarStore> makeCalendarStore(std::chrono::milliseconds answerWithin, QObject* context,
                                                 std::function<void()> changed)
{
    return std::make_unique<EdsCalendarStore>(answerWithin, context, std::move(changed));
}

} // namespace zarn::eds
