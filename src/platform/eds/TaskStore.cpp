/*
 * Reads, adds and completes the to-do items of the desktop's Evolution Data Server task lists. One
 * SourceHub is behind every call: it reaches the source registry and keeps one client per list,
 * and the store adds the iCalendar work on top. Reading hands out identifiers made of the list's
 * UID and the task's UID, and completing splits them again to find the same list and component.
 * The reading and writing calls block until the service answers. A client whose call failed is
 * dropped from the hub, so that the next use opens the list afresh.
 */
#include "platform/eds/EdsSources.h"

#include <ctime>

namespace zarn::eds {

namespace {

// The extension and the client type must name the same kind of source: the extension selects the
// lists in the registry, the type says what a client opened on them serves.
const SourceHub::Kind kTaskLists{"reminders", E_SOURCE_EXTENSION_TASK_LIST, E_CAL_CLIENT_SOURCE_TYPE_TASKS};

// The zone a time with this TZID is in: one of libical's own, else the one the list stores.
ICalTimezone* zoneNamed(ECalClient* client, const char* tzid)
{
    // A time without a TZID, or with an empty one, gets no zone and is then read as a UTC,
    // floating or date value.
    if (!tzid || !*tzid)
        return nullptr;
    if (ICalTimezone* builtin = i_cal_timezone_get_builtin_timezone(tzid))
        return builtin;
    // Both kinds of zone are borrowed: the built-in ones belong to libical, a stored one to the
    // client that caches it. Callers must not unref the result, and must keep the client alive
    // while they use it.
    ICalTimezone* stored = nullptr;
    GErrorHolder error;
    if (!e_cal_client_get_timezone_sync(client, tzid, &stored, nullptr, error.out()))
        return nullptr;
    return stored;
}

// DUE as a date is that day's local midnight; a date-time with a TZID goes through that zone.
std::optional<QDateTime> dueOf(ECalClient* client, ICalComponent* component)
{
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_DUE_PROPERTY);
    if (!property)
        return std::nullopt;
    ICalTime* time = i_cal_property_get_due(property);
    ICalTimezone* zone = nullptr;
    if (ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
        // The TZID string belongs to the parameter, so the zone is looked up before the parameter
        // is released.
        zone = zoneNamed(client, i_cal_parameter_get_tzid(tzid));
        g_object_unref(tzid);
    }
    // The time may be null here; the conversion then gives an invalid date, which ends as no due
    // date below.
    const QDateTime due = toDateTime(time, zone);
    if (time)
        g_object_unref(time);
    g_object_unref(property);
    return due.isValid() ? std::optional(due) : std::nullopt;
}

void removeAll(ICalComponent* component, ICalPropertyKind kind)
{
    // Removing a property disturbs the component's iteration, so each round starts again from the
    // first one left; the loop ends when none of that kind remains.
    while (ICalProperty* property = i_cal_component_get_first_property(component, kind)) {
        i_cal_component_remove_property(component, property);
        g_object_unref(property);
    }
}

// The registry, reached first when it has not answered yet; none when it doesn't.
GRef<ESourceRegistry> reach(SourceHub& hub)
{
    // The answer itself is not needed, hence the empty reason: the call is made for its effect,
    // which is to wait for the registry so that the next line can find it.
    hub.access(QString());
    return hub.registry();
}

// The current instant as a UTC date-time; FALSE says it is not a bare date. The caller owns the
// reference and must release it.
ICalTime* utcNow()
{
    return i_cal_time_new_from_timet_with_zone(std::time(nullptr), FALSE, i_cal_timezone_get_utc_timezone());
}

class EdsTaskStore final : public TaskStore {
public:
    EdsTaskStore(std::chrono::milliseconds answerWithin, QObject* context, std::function<void()> changed)
        : m(std::make_shared<SourceHub>(kTaskLists, answerWithin, context, std::move(changed)))
    {
    }
    // The hub is shared and can outlive the store while something else still holds it. Closing it
    // stops its callbacks and wakes any waiting access, which merely letting go of the pointer
    // would not do.
    ~EdsTaskStore() override { m->close(); }

    CalendarAccess access(const QString& reason) override { return m->access(reason); }
    AccessStatus lastAccess() const override { return m->lastAccess(); }
    TaskReading incompleteTasks() override;
    TaskAddition add(const QString& title) override;
    TaskCompletion complete(const QString& identifier) override;
    void startWatching() override { m->startWatching(); }
    void stopWatching() override { m->stopWatching(); }

private:
    std::shared_ptr<SourceHub> m;
};

// The incomplete tasks of one list, appended to `tasks`; false when the list could not be read.
// A client whose service has gone keeps failing: it is dropped and the list opened afresh once,
// which also starts the service again where the bus can.
bool readList(SourceHub& hub, ESource* source, QList<SystemTask>& tasks)
{
    const QString list = text(e_source_get_uid(source));
    GSList* components = nullptr;
    bool read = false;
    // Holds the client's reference past the loop: dueOf still asks it for time zones while the
    // components are walked, and another thread may drop it from the hub meanwhile.
    GRef<ECalClient> held;
    ECalClient* client = nullptr;
    for (int attempt = 0; attempt < 2 && !read; ++attempt) {
        held = hub.client(source);
        client = held.get();
        if (!client)
            return false;
        GErrorHolder error;
        // The query leaves out completed tasks on the service's side. A list with nothing to do
        // succeeds with a null GSList, so it counts as read and adds no task.
        read = e_cal_client_get_object_list_sync(client, "(not (is-completed?))", &components, nullptr, error.out());
        if (!read) {
            qCWarning(lcEds) << "reminders: could not read list" << list << error.message();
            // Dropped after the second failure too, so that the next reading does not start from a
            // client known to fail.
            hub.dropClient(list);
        }
    }
    if (!read)
        return false;
    const QString listName = text(e_source_get_display_name(source));
    const std::optional<QColor> colour = colourOf(source, E_SOURCE_EXTENSION_TASK_LIST);
    for (GSList* at = components; at; at = at->next) {
        auto* component = static_cast<ICalComponent*>(at->data);
        // A task marked completed without its completion time is done all the same, and a
        // cancelled one is no longer to do.
        const ICalPropertyStatus status = i_cal_component_get_status(component);
        if (i_cal_component_isa(component) != I_CAL_VTODO_COMPONENT || status == I_CAL_STATUS_COMPLETED
            || status == I_CAL_STATUS_CANCELLED)
            continue;
        const QString uid = text(i_cal_component_get_uid(component));
        // Without a UID the task could not be found again by complete, so it is not shown.
        if (uid.isEmpty())
            continue;
        tasks.append({
            .identifier = taskIdentifier(list, uid),
            .title = optionalText(i_cal_component_get_summary(component)),
            .due = dueOf(client, component),
            .listName = listName,
            .listColor = colour,
        });
    }
    // Frees the list's cells and the reference each one holds; the tasks appended above keep only
    // Qt values.
    g_slist_free_full(components, g_object_unref);
    return true;
}

TaskReading EdsTaskStore::incompleteTasks()
{
    const GRef<ESourceRegistry> registry = reach(*m);
    TaskReading reading;
    if (!registry)
        return reading;
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_TASK_LIST);
    for (GList* it = sources; it; it = it->next) {
        auto* source = static_cast<ESource*>(it->data);
        // One failing list does not spoil the others: with three lists of which the second fails,
        // the tasks of the first and third are returned and the second's UID is put in
        // unreadLists.
        if (!readList(*m, source, reading.tasks))
            reading.unreadLists.append(text(e_source_get_uid(source)));
    }
    g_list_free_full(sources, g_object_unref);
    return reading;
}

TaskAddition EdsTaskStore::add(const QString& title)
{
    const GRef<ESourceRegistry> registry = reach(*m);
    if (!registry)
        return TaskAddition::NoDefaultList;
    // The registry hands over a reference, which the holder adopts; the same goes for the source
    // looked up in complete.
    const GRef<ESource> list(e_source_registry_ref_default_task_list(registry.get()));
    if (!list)
        return TaskAddition::NoDefaultList;
    const GRef<ECalClient> held = m->client(list.get());
    ECalClient* client = held.get();
    if (!client)
        return TaskAddition::Failed;
    // The identity every VTODO needs, and the title: no due date, note, priority or alarm.
    gchar* uid = e_util_generate_uid();
    const GRef<ICalComponent> task(i_cal_component_new_vtodo());
    i_cal_component_set_uid(task.get(), uid);
    g_free(uid);
    ICalTime* stamp = utcNow();
    i_cal_component_set_dtstamp(task.get(), stamp);
    g_object_unref(stamp);
    i_cal_component_set_summary(task.get(), title.toUtf8().constData());
    GErrorHolder error;
    gchar* made = nullptr;
    const bool saved =
        e_cal_client_create_object_sync(client, task.get(), E_CAL_OPERATION_FLAG_NONE, &made, nullptr, error.out());
    // The UID the service reports back is not used, only freed; it is still null after a failure,
    // which g_free accepts.
    g_free(made);
    if (!saved) {
        qCWarning(lcEds) << "reminders: could not add to" << text(e_source_get_uid(list.get())) << error.message();
        // Not tried again here, lest a save whose answer was lost be made twice; the next one
        // opens the list afresh.
        m->dropClient(text(e_source_get_uid(list.get())));
        return TaskAddition::Failed;
    }
    return TaskAddition::Saved;
}

TaskCompletion EdsTaskStore::complete(const QString& identifier)
{
    const auto parts = splitTaskIdentifier(identifier);
    if (!parts)
        return TaskCompletion::NotFound;
    const GRef<ESourceRegistry> registry = reach(*m);
    if (!registry)
        return TaskCompletion::NotFound;
    const GRef<ESource> list(e_source_registry_ref_source(registry.get(), parts->first.toUtf8().constData()));
    // An identifier can outlive its list, and a source of another kind can bear the UID: both
    // count as a task that no longer exists.
    if (!list || !e_source_has_extension(list.get(), E_SOURCE_EXTENSION_TASK_LIST))
        return TaskCompletion::NotFound;
    const GRef<ECalClient> held = m->client(list.get());
    ECalClient* client = held.get();
    if (!client)
        return TaskCompletion::Failed;
    ICalComponent* found = nullptr;
    GErrorHolder missing;
    if (!e_cal_client_get_object_sync(client, parts->second.toUtf8().constData(), nullptr, &found, nullptr,
                                      missing.out())) {
        // The service answered that the task is gone, so the client works and is kept. Other
        // errors say nothing about the task: they are a failure, and the client is dropped.
        if (missing.notFound())
            return TaskCompletion::NotFound;
        qCWarning(lcEds) << "reminders: could not read" << identifier << missing.message();
        m->dropClient(parts->first);
        return TaskCompletion::Failed;
    }
    const GRef<ICalComponent> task(found);
    if (i_cal_component_isa(task.get()) != I_CAL_VTODO_COMPONENT)
        return TaskCompletion::NotFound;
    i_cal_component_set_status(task.get(), I_CAL_STATUS_COMPLETED);
    // Old values go before new ones are added, as a VTODO may hold COMPLETED and PERCENT-COMPLETE
    // only once. A task at 40 percent thus ends with the single value 100.
    removeAll(task.get(), I_CAL_COMPLETED_PROPERTY);
    removeAll(task.get(), I_CAL_PERCENTCOMPLETE_PROPERTY);
    ICalTime* now = utcNow();
    // The component takes over the new property, but the property does not take over the time,
    // which is released separately.
    i_cal_component_take_property(task.get(), i_cal_property_new_completed(now));
    g_object_unref(now);
    i_cal_component_take_property(task.get(), i_cal_property_new_percentcomplete(100));
    GErrorHolder error;
    // Until this call succeeds only the local copy has changed, so a failure leaves nothing half
    // written by the steps above.
    if (!e_cal_client_modify_object_sync(client, task.get(), E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                         error.out())) {
        qCWarning(lcEds) << "reminders: could not complete" << identifier << error.message();
        m->dropClient(parts->first);
        return TaskCompletion::Failed;
    }
    return TaskCompletion::Completed;
}

} // namespace

std::unique_ptr<TaskStore> makeTaskStore(std::chrono::milliseconds answerWithin, QObject* context,
                                         std::function<void()> changed)
{
    return std::make_unique<EdsTaskStore>(answerWithin, context, std::move(changed));
}

} // namespace zarn::eds
