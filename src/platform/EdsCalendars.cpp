#include "platform/EdsCalendars.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QThread>
#include <QTimeZone>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

// GLib names a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

namespace zarn {

namespace {

// Owners of one reference to a GObject, or of a GError.
template<typename T>
class GRef {
public:
    GRef() = default;
    explicit GRef(T* adopted) : m_object(adopted) {}
    ~GRef() { reset(); }
    GRef(const GRef& other) : m_object(other.m_object ? static_cast<T*>(g_object_ref(other.m_object)) : nullptr) {}
    GRef& operator=(GRef other)
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    static GRef retained(T* object) { return GRef(object ? static_cast<T*>(g_object_ref(object)) : nullptr); }
    void reset()
    {
        if (m_object)
            g_object_unref(m_object);
        m_object = nullptr;
    }
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

class GErrorHolder {
public:
    ~GErrorHolder() { g_clear_error(&m_error); }
    GError** out() { return &m_error; }
    explicit operator bool() const { return m_error != nullptr; }
    QString message() const { return m_error ? QString::fromUtf8(m_error->message) : QString(); }
    bool cancelled() const { return m_error && g_error_matches(m_error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

private:
    GError* m_error = nullptr;
};

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

std::optional<QString> optionalText(const char* utf8)
{
    return utf8 ? std::optional(QString::fromUtf8(utf8)) : std::nullopt;
}

// An occurrence's time: a DATE is floating, the local midnight of that day; a time with a zone is
// that instant; a floating time is read in the local zone.
QDateTime toDateTime(ICalTime* time)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
    if (i_cal_time_is_date(time))
        return QDateTime(date, QTime(0, 0), QTimeZone::systemTimeZone());
    if (i_cal_time_is_utc(time))
        return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet(time), QTimeZone::utc());
    if (ICalTimezone* zone = i_cal_time_get_timezone(time))
        return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet_with_zone(time, zone), QTimeZone::systemTimeZone());
    const QTime clock(i_cal_time_get_hour(time), i_cal_time_get_minute(time), i_cal_time_get_second(time));
    return QDateTime(date, clock, QTimeZone::systemTimeZone());
}

// A calendar source's colour as "#rrggbb"; none without one.
std::optional<QColor> colourOf(ESource* source)
{
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        return std::nullopt;
    auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    gchar* colour = e_source_selectable_dup_color(selectable);
    std::optional<QColor> result;
    if (colour && *colour) {
        const QColor parsed(QString::fromUtf8(colour));
        if (parsed.isValid())
            result = parsed;
    }
    g_free(colour);
    return result;
}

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

// What the main thread and the reading thread share: the registry once it answered, the answer,
// the readers' clients and the watching views.
struct EdsCalendars::Hub {
    QPointer<EdsCalendars> owner;
    std::chrono::milliseconds answerWithin;

    std::mutex mutex;
    std::condition_variable answered;
    GRef<ESourceRegistry> registry;     // under mutex
    bool connecting = false;            // under mutex
    quint64 attempt = 0;                // under mutex: attempts finished
    bool closing = false;               // under mutex
    std::atomic<AccessStatus> last{AccessStatus::NotDetermined};

    // Main thread only.
    GRef<GCancellable> connectCancel;
    GRef<GCancellable> watchCancel;
    bool watching = false;
    std::map<QString, GRef<ECalClientView>> views;
    std::vector<gulong> registryHandlers;

    // The reading thread only.
    std::map<QString, GRef<ECalClient>> clients;

    ~Hub()
    {
        for (auto& [uid, view] : views) {
            g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            e_cal_client_view_stop(view.get(), nullptr);
        }
        if (registry) {
            for (gulong handler : registryHandlers)
                g_signal_handler_disconnect(registry.get(), handler);
        }
    }

    // Main thread: asks the registry to answer, once at a time.
    void connect(const std::shared_ptr<Hub>& self)
    {
        {
            const std::lock_guard lock(mutex);
            if (registry || connecting)
                return;
            connecting = true;
        }
        // GLib ends the whole process when its session bus goes away; losing the calendars is not
        // worth that.
        if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(bus, FALSE);
            g_object_unref(bus);
        }
        connectCancel = GRef<GCancellable>(g_cancellable_new());
        e_source_registry_new(connectCancel.get(), &Hub::registryReady, new std::weak_ptr<Hub>(self));
        // Silent for too long counts as absent.
        QTimer::singleShot(answerWithin, owner, [cancel = connectCancel] { g_cancellable_cancel(cancel.get()); });
    }

    static void registryReady(GObject*, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<std::weak_ptr<Hub>> weak(static_cast<std::weak_ptr<Hub>*>(data));
        GErrorHolder error;
        GRef<ESourceRegistry> made(e_source_registry_new_finish(result, error.out()));
        const std::shared_ptr<Hub> self = weak->lock();
        if (!self)
            return;
        if (!made) {
            qCWarning(lcPlatform) << "calendar: Evolution Data Server did not answer:"
                                  << (error.cancelled() ? QStringLiteral("no answer in time") : error.message());
            self->last = AccessStatus::Unavailable;
        } else {
            self->last = AccessStatus::Authorized;
            self->watchRegistry(made.get());
        }
        {
            const std::lock_guard lock(self->mutex);
            self->registry = made;
            self->connecting = false;
            ++self->attempt;
        }
        self->answered.notify_all();
        if (made && self->watching) {
            self->rebuildViews();
            self->notify();
        }
    }

    void watchRegistry(ESourceRegistry* made)
    {
        for (const char* signal : {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"})
            registryHandlers.push_back(g_signal_connect(made, signal, G_CALLBACK(&Hub::sourcesChanged), this));
    }

    static void sourcesChanged(ESourceRegistry*, ESource* source, gpointer data)
    {
        auto* self = static_cast<Hub*>(data);
        if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR) || !self->watching)
            return;
        self->rebuildViews();
        self->notify();
    }

    static void eventsChanged(ECalClientView*, gpointer, gpointer data) { static_cast<Hub*>(data)->notify(); }

    void notify()
    {
        if (watching && owner)
            emit owner->changed();
    }

    // Main thread: one view per enabled calendar, made as the clients connect.
    void rebuildViews()
    {
        GRef<ESourceRegistry> held;
        {
            const std::lock_guard lock(mutex);
            held = registry;
        }
        if (!held)
            return;
        std::map<QString, GRef<ESource>> wanted;
        GList* sources = e_source_registry_list_enabled(held.get(), E_SOURCE_EXTENSION_CALENDAR);
        for (GList* it = sources; it; it = it->next) {
            auto* source = static_cast<ESource*>(it->data);
            wanted.emplace(text(e_source_get_uid(source)), GRef<ESource>::retained(source));
        }
        g_list_free_full(sources, g_object_unref);
        for (auto it = views.begin(); it != views.end();) {
            if (wanted.contains(it->first)) {
                ++it;
                continue;
            }
            g_signal_handlers_disconnect_matched(it->second.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            e_cal_client_view_stop(it->second.get(), nullptr);
            it = views.erase(it);
        }
        if (!watchCancel)
            watchCancel = GRef<GCancellable>(g_cancellable_new());
        for (auto& [uid, source] : wanted) {
            if (views.contains(uid))
                continue;
            views.emplace(uid, GRef<ECalClientView>()); // being made
            e_cal_client_connect(source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), watchCancel.get(),
                                 &Hub::clientReady, new std::pair(ownerHub(), uid));
        }
    }

    std::weak_ptr<Hub> ownerHub();

    static void clientReady(GObject*, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<std::pair<std::weak_ptr<Hub>, QString>> pending(
            static_cast<std::pair<std::weak_ptr<Hub>, QString>*>(data));
        GErrorHolder error;
        GRef<EClient> client(e_cal_client_connect_finish(result, error.out()));
        const std::shared_ptr<Hub> self = pending->first.lock();
        if (!self)
            return;
        if (!client) {
            if (!error.cancelled())
                qCWarning(lcPlatform) << "calendar: could not open calendar" << pending->second << error.message();
            self->views.erase(pending->second);
            return;
        }
        e_cal_client_get_view(E_CAL_CLIENT(client.get()), "#t", self->watchCancel.get(), &Hub::viewReady,
                              new std::pair(pending->first, pending->second));
    }

    static void viewReady(GObject* client, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<std::pair<std::weak_ptr<Hub>, QString>> pending(
            static_cast<std::pair<std::weak_ptr<Hub>, QString>*>(data));
        GErrorHolder error;
        ECalClientView* made = nullptr;
        const bool ok = e_cal_client_get_view_finish(E_CAL_CLIENT(client), result, &made, error.out());
        GRef<ECalClientView> view(ok ? made : nullptr);
        const std::shared_ptr<Hub> self = pending->first.lock();
        if (!self)
            return;
        auto slot = self->views.find(pending->second);
        if (!view || slot == self->views.end() || !self->watching) {
            if (!view && !error.cancelled())
                qCWarning(lcPlatform) << "calendar: could not watch calendar" << pending->second << error.message();
            if (slot != self->views.end() && !slot->second)
                self->views.erase(slot);
            return;
        }
        for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
            g_signal_connect(view.get(), signal, G_CALLBACK(&Hub::eventsChanged), self.get());
        GErrorHolder started;
        e_cal_client_view_start(view.get(), started.out());
        if (started)
            qCWarning(lcPlatform) << "calendar: could not start watching" << pending->second << started.message();
        slot->second = view;
    }

    std::weak_ptr<Hub> weakSelf;
};

std::weak_ptr<EdsCalendars::Hub> EdsCalendars::Hub::ownerHub() { return weakSelf; }

EdsCalendars::EdsCalendars(std::chrono::milliseconds answerWithin, QObject* parent)
    : SystemCalendars(parent), m(std::make_shared<Hub>())
{
    m->owner = this;
    m->answerWithin = answerWithin;
    m->weakSelf = m;
}

EdsCalendars::~EdsCalendars()
{
    {
        const std::lock_guard lock(m->mutex);
        m->closing = true;
    }
    m->answered.notify_all();
    if (m->connectCancel)
        g_cancellable_cancel(m->connectCancel.get());
    if (m->watchCancel)
        g_cancellable_cancel(m->watchCancel.get());
    m->watching = false;
    m->owner = nullptr;
}

AccessStatus EdsCalendars::lastAccess() const { return m->last.load(); }

ESourceRegistry* EdsCalendars::sourceRegistry() const
{
    const std::lock_guard lock(m->mutex);
    return m->registry ? static_cast<ESourceRegistry*>(g_object_ref(m->registry.get())) : nullptr;
}

CalendarAccess EdsCalendars::access()
{
    const auto answer = [this] {
        return m->registry ? CalendarAccess{AccessStatus::Authorized, {}}
                           : CalendarAccess{AccessStatus::Unavailable, calendarsUnavailableReason()};
    };
    std::unique_lock lock(m->mutex);
    if (m->registry || m->closing)
        return answer();
    // Ask again, on the main thread, unless an attempt is already on its way; then wait for it.
    const quint64 before = m->attempt;
    if (!m->connecting) {
        lock.unlock();
        std::weak_ptr<Hub> weak = m;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                if (const auto hub = weak.lock())
                    hub->connect(hub);
            },
            Qt::QueuedConnection);
        lock.lock();
    }
    m->answered.wait_for(lock, m->answerWithin + std::chrono::milliseconds(500),
                         [&] { return m->attempt != before || m->closing; });
    return answer();
}

QList<CalendarEvent> EdsCalendars::events(const QDateTime& from, const QDateTime& to)
{
    GRef<ESourceRegistry> registry;
    {
        const std::lock_guard lock(m->mutex);
        registry = m->registry;
    }
    QList<CalendarEvent> events;
    if (!registry)
        return events;
    const QByteArray localZone = QTimeZone::systemTimeZoneId();
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList* it = sources; it; it = it->next) {
        auto* source = static_cast<ESource*>(it->data);
        const QString uid = text(e_source_get_uid(source));
        GRef<ECalClient>& client = m->clients[uid];
        if (!client) {
            GErrorHolder error;
            // "Do not wait": local calendars never report themselves connected.
            client = GRef<ECalClient>(reinterpret_cast<ECalClient*>(
                e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, error.out())));
            if (!client) {
                qCWarning(lcPlatform) << "calendar: could not open calendar" << uid << error.message();
                m->clients.erase(uid);
                continue;
            }
            // Floating times are the user's local times.
            if (ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(localZone.constData()))
                e_cal_client_set_default_timezone(client.get(), zone);
        }
        Occurrences into{&events, uid, text(e_source_get_display_name(source)), colourOf(source)};
        // Instances that end exactly at `from` or start at `to` are outside [from, to).
        e_cal_client_generate_instances_sync(client.get(), time_t(from.toSecsSinceEpoch()),
                                             time_t(to.toSecsSinceEpoch()), nullptr, &addOccurrence, &into);
    }
    g_list_free_full(sources, g_object_unref);
    // The client's time range is inclusive at both ends; the window is not.
    events.removeIf([&](const CalendarEvent& event) { return !(event.start < to && event.end > from); });
    // Sources that went away keep no client.
    return events;
}

void EdsCalendars::startWatching()
{
    if (m->watching)
        return;
    m->watching = true;
    m->connect(m);
    m->rebuildViews();
}

void EdsCalendars::stopWatching()
{
    if (!m->watching)
        return;
    m->watching = false;
    if (m->watchCancel) {
        g_cancellable_cancel(m->watchCancel.get());
        m->watchCancel.reset();
    }
    for (auto& [uid, view] : m->views) {
        if (!view)
            continue;
        g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, m.get());
        e_cal_client_view_stop(view.get(), nullptr);
    }
    m->views.clear();
}

} // namespace zarn
