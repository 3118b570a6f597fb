#include "platform/eds/EdsSources.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimeZone>

namespace zarn::eds {

QDateTime toDateTime(ICalTime* time, ICalTimezone* zone)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
    if (i_cal_time_is_date(time))
        return QDateTime(date, QTime(0, 0), QTimeZone::systemTimeZone());
    if (i_cal_time_is_utc(time))
        return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet(time), QTimeZone::utc());
    if (!zone)
        zone = i_cal_time_get_timezone(time);
    if (zone)
        return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet_with_zone(time, zone), QTimeZone::systemTimeZone());
    const QTime clock(i_cal_time_get_hour(time), i_cal_time_get_minute(time), i_cal_time_get_second(time));
    return QDateTime(date, clock, QTimeZone::systemTimeZone());
}

std::optional<QColor> colourOf(ESource* source, const char* extension)
{
    if (!e_source_has_extension(source, extension))
        return std::nullopt;
    auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, extension));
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

SourceHub::SourceHub(Kind kind, std::chrono::milliseconds answerWithin, QObject* context, std::function<void()> changed)
    : m_kind(kind), m_answerWithin(answerWithin), m_context(context), m_changed(std::move(changed))
{
}

SourceHub::~SourceHub()
{
    stopViews();
    if (m_registry) {
        for (gulong handler : m_registryHandlers)
            g_signal_handler_disconnect(m_registry.get(), handler);
    }
    if (m_bus && m_ownerSubscription)
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_ownerSubscription);
}

void SourceHub::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_answered.notify_all();
    if (m_connectCancel)
        g_cancellable_cancel(m_connectCancel.get());
    if (m_watchCancel)
        g_cancellable_cancel(m_watchCancel.get());
    m_watching = false;
    m_context = nullptr;
}

GRef<ESourceRegistry> SourceHub::registry()
{
    const std::lock_guard lock(m_mutex);
    return m_registry;
}

void SourceHub::connect()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_registry || m_connecting || m_closing)
            return;
        m_connecting = true;
    }
    m_ownerCameMidAttempt = false;
    GErrorHolder error;
    GRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
    if (!bus) {
        answered({}, QStringLiteral("no session bus: ") + error.message());
        return;
    }
    // GLib ends the whole process when its session bus goes away; losing the calendars is not
    // worth that.
    g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
    followRegistryName(bus.get());
    m_connectCancel = GRef<GCancellable>(g_cancellable_new());
    // The registry library makes a registry on a bus where nobody owns its name, and it lists no
    // source: the name must have an owner, or the bus starts one, or says first that it can't.
    g_dbus_connection_call(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "NameHasOwner", g_variant_new("(s)", kRegistryName), G_VARIANT_TYPE("(b)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, m_connectCancel.get(), &SourceHub::registryOwned,
                           new std::weak_ptr<SourceHub>(weak_from_this()));
    // Silent for too long counts as absent. The answer stops the watch: a hidden application has
    // nothing to wake up for a few seconds later.
    if (m_context) {
        delete m_answerWatch;
        m_answerWatch = new QTimer(m_context);
        m_answerWatch->setSingleShot(true);
        QObject::connect(m_answerWatch, &QTimer::timeout, [cancel = m_connectCancel] { g_cancellable_cancel(cancel.get()); });
        m_answerWatch->start(m_answerWithin);
    }
}

void SourceHub::registryOwned(GObject* bus, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::weak_ptr<SourceHub>> weak(static_cast<std::weak_ptr<SourceHub>*>(data));
    GErrorHolder error;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out());
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    const std::shared_ptr<SourceHub> self = weak->lock();
    if (!self)
        return;
    if (!reply) {
        self->answered({}, error.cancelled() ? QStringLiteral("no answer in time") : error.message());
        return;
    }
    if (owned) {
        e_source_registry_new(self->m_connectCancel.get(), &SourceHub::registryReady, weak.release());
        return;
    }
    // The bus answers that it knows no such service even while someone owns the name: it is asked
    // to start one only when nobody does.
    g_dbus_connection_call(G_DBUS_CONNECTION(bus), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "StartServiceByName", g_variant_new("(su)", kRegistryName, 0u),
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, self->m_connectCancel.get(),
                           &SourceHub::registryStarted, weak.release());
}

void SourceHub::registryStarted(GObject* bus, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::weak_ptr<SourceHub>> weak(static_cast<std::weak_ptr<SourceHub>*>(data));
    GErrorHolder error;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out());
    if (reply)
        g_variant_unref(reply);
    const std::shared_ptr<SourceHub> self = weak->lock();
    if (!self)
        return;
    if (!reply) {
        // Nobody owns the name and the bus knows no service to start for it: EDS is not there.
        self->answered({}, error.cancelled() ? QStringLiteral("no answer in time")
                                             : QStringLiteral("no source registry on the bus: ") + error.message());
        return;
    }
    e_source_registry_new(self->m_connectCancel.get(), &SourceHub::registryReady, weak.release());
}

void SourceHub::registryReady(GObject*, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::weak_ptr<SourceHub>> weak(static_cast<std::weak_ptr<SourceHub>*>(data));
    GErrorHolder error;
    GRef<ESourceRegistry> made(e_source_registry_new_finish(result, error.out()));
    const std::shared_ptr<SourceHub> self = weak->lock();
    if (!self)
        return;
    self->answered(made, error.cancelled() ? QStringLiteral("no answer in time") : error.message());
}

// The end of an attempt, with the registry made or why there is none. Main thread.
void SourceHub::answered(GRef<ESourceRegistry> made, const QString& failure)
{
    if (m_answerWatch) {
        m_answerWatch->stop();
        m_answerWatch->deleteLater();
    }
    if (!made) {
        qCWarning(lcEds).nospace() << m_kind.label << ": Evolution Data Server did not answer: " << failure;
        m_last = AccessStatus::Unavailable;
    } else {
        m_last = AccessStatus::Authorized;
        watchRegistry(made.get());
    }
    {
        const std::lock_guard lock(m_mutex);
        m_registry = made;
        m_connecting = false;
        ++m_attempt;
        if (made)
            ++m_registryEpoch;
    }
    m_answered.notify_all();
    if (made && m_watching) {
        rebuildViews();
        notify();
    } else if (!made && m_ownerCameMidAttempt) {
        // The registry came while this attempt was on its way, too late for it: the bus had said
        // nobody owned the name, then would not start what somebody now owns. The readers ask again.
        notify();
    }
}

void SourceHub::followRegistryName(GDBusConnection* bus)
{
    if (m_bus.get() == bus)
        return;
    if (m_bus && m_ownerSubscription)
        g_dbus_connection_signal_unsubscribe(m_bus.get(), m_ownerSubscription);
    m_bus = GRef<GDBusConnection>::retained(bus);
    // The subscription holds a weak reference of its own, released by GLib once it is undone.
    m_ownerSubscription = g_dbus_connection_signal_subscribe(
        bus, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus", kRegistryName,
        G_DBUS_SIGNAL_FLAGS_NONE, &SourceHub::registryOwnerChanged, new std::weak_ptr<SourceHub>(weak_from_this()),
        [](gpointer data) { delete static_cast<std::weak_ptr<SourceHub>*>(data); });
}

void SourceHub::registryOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                     GVariant* parameters, gpointer data)
{
    const std::shared_ptr<SourceHub> self = static_cast<std::weak_ptr<SourceHub>*>(data)->lock();
    if (!self || !self->m_context)
        return;
    const gchar* owner = nullptr;
    g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &owner);
    if (!owner || !*owner) {
        self->registryLost();
        return;
    }
    // A registry came (back) while there was none, and no attempt of ours started it: the next read
    // reaches it.
    bool waiting = false;
    {
        const std::lock_guard lock(self->m_mutex);
        waiting = !self->m_registry && !self->m_connecting;
        // An attempt under way may have asked before the name had an owner: it hears of this at its end.
        if (!self->m_registry && self->m_connecting)
            self->m_ownerCameMidAttempt = true;
    }
    if (waiting)
        self->notify();
}

// The registry left the bus: what was made through it is dropped, and the readers hear of it.
void SourceHub::registryLost()
{
    GRef<ESourceRegistry> gone;
    {
        const std::lock_guard lock(m_mutex);
        gone = m_registry;
        m_registry.reset();
    }
    if (!gone)
        return;
    qCWarning(lcEds).nospace() << m_kind.label << ": Evolution Data Server's source registry left the bus";
    for (gulong handler : m_registryHandlers)
        g_signal_handler_disconnect(gone.get(), handler);
    m_registryHandlers.clear();
    stopViews();
    notify();
}

void SourceHub::stopViews()
{
    if (m_watchCancel) {
        g_cancellable_cancel(m_watchCancel.get());
        m_watchCancel.reset();
    }
    for (auto& [uid, view] : m_views) {
        if (!view)
            continue;
        g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        e_cal_client_view_stop(view.get(), nullptr);
    }
    m_views.clear();
}

void SourceHub::watchRegistry(ESourceRegistry* made)
{
    for (const char* signal : {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"})
        m_registryHandlers.push_back(g_signal_connect(made, signal, G_CALLBACK(&SourceHub::sourcesChanged), this));
}

void SourceHub::sourcesChanged(ESourceRegistry*, ESource* source, gpointer data)
{
    auto* self = static_cast<SourceHub*>(data);
    if (!e_source_has_extension(source, self->m_kind.extension) || !self->m_watching)
        return;
    self->rebuildViews();
    self->notify();
}

void SourceHub::objectsChanged(ECalClientView*, gpointer, gpointer data) { static_cast<SourceHub*>(data)->notify(); }

void SourceHub::notify()
{
    if (m_watching && m_context && m_changed)
        m_changed();
}

// One view per enabled source, made as the clients connect.
void SourceHub::rebuildViews()
{
    const GRef<ESourceRegistry> held = registry();
    if (!held)
        return;
    std::map<QString, GRef<ESource>> wanted;
    GList* sources = e_source_registry_list_enabled(held.get(), m_kind.extension);
    for (GList* it = sources; it; it = it->next) {
        auto* source = static_cast<ESource*>(it->data);
        wanted.emplace(text(e_source_get_uid(source)), GRef<ESource>::retained(source));
    }
    g_list_free_full(sources, g_object_unref);
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second) {
            g_signal_handlers_disconnect_matched(it->second.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
            e_cal_client_view_stop(it->second.get(), nullptr);
        }
        it = m_views.erase(it);
    }
    if (!m_watchCancel)
        m_watchCancel = GRef<GCancellable>(g_cancellable_new());
    for (auto& [uid, source] : wanted) {
        if (m_views.contains(uid))
            continue;
        m_views.emplace(uid, GRef<ECalClientView>()); // being made
        e_cal_client_connect(source.get(), m_kind.type, guint32(-1), m_watchCancel.get(), &SourceHub::clientReady,
                             new std::pair(weak_from_this(), uid));
    }
}

void SourceHub::clientReady(GObject*, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::pair<std::weak_ptr<SourceHub>, QString>> pending(
        static_cast<std::pair<std::weak_ptr<SourceHub>, QString>*>(data));
    GErrorHolder error;
    GRef<EClient> client(e_cal_client_connect_finish(result, error.out()));
    const std::shared_ptr<SourceHub> self = pending->first.lock();
    if (!self)
        return;
    if (!client) {
        if (!error.cancelled())
            qCWarning(lcEds).nospace() << self->m_kind.label << ": could not open " << pending->second << " "
                                            << error.message();
        self->m_views.erase(pending->second);
        return;
    }
    e_cal_client_get_view(E_CAL_CLIENT(client.get()), "#t", self->m_watchCancel.get(), &SourceHub::viewReady,
                          new std::pair(pending->first, pending->second));
}

void SourceHub::viewReady(GObject* client, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::pair<std::weak_ptr<SourceHub>, QString>> pending(
        static_cast<std::pair<std::weak_ptr<SourceHub>, QString>*>(data));
    GErrorHolder error;
    ECalClientView* made = nullptr;
    const bool ok = e_cal_client_get_view_finish(E_CAL_CLIENT(client), result, &made, error.out());
    GRef<ECalClientView> view(ok ? made : nullptr);
    const std::shared_ptr<SourceHub> self = pending->first.lock();
    if (!self)
        return;
    auto slot = self->m_views.find(pending->second);
    if (!view || slot == self->m_views.end() || !self->m_watching) {
        if (!view && !error.cancelled())
            qCWarning(lcEds).nospace() << self->m_kind.label << ": could not watch " << pending->second << " "
                                            << error.message();
        if (slot != self->m_views.end() && !slot->second)
            self->m_views.erase(slot);
        return;
    }
    for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
        g_signal_connect(view.get(), signal, G_CALLBACK(&SourceHub::objectsChanged), self.get());
    GErrorHolder started;
    e_cal_client_view_start(view.get(), started.out());
    if (started)
        qCWarning(lcEds).nospace() << self->m_kind.label << ": could not start watching " << pending->second
                                        << " " << started.message();
    slot->second = view;
}

CalendarAccess SourceHub::access(const QString& reason)
{
    const auto answer = [&] {
        return m_registry ? CalendarAccess{AccessStatus::Authorized, {}} : CalendarAccess{AccessStatus::Unavailable, reason};
    };
    std::unique_lock lock(m_mutex);
    if (m_registry || m_closing)
        return answer();
    // Ask again, on the main thread, unless an attempt is already on its way; then wait for it.
    const quint64 before = m_attempt;
    if (!m_connecting) {
        lock.unlock();
        std::weak_ptr<SourceHub> weak = weak_from_this();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                if (const auto hub = weak.lock())
                    hub->connect();
            },
            Qt::QueuedConnection);
        lock.lock();
    }
    m_answered.wait_for(lock, m_answerWithin + std::chrono::milliseconds(500),
                        [&] { return m_attempt != before || m_closing; });
    return answer();
}

GRef<ECalClient> SourceHub::client(ESource* source)
{
    const QString uid = text(e_source_get_uid(source));
    const quint64 epoch = m_registryEpoch.load();
    {
        const std::lock_guard lock(m_clientsMutex);
        // Clients made through a registry that has since gone speak to services that went with it.
        if (epoch != m_clientsEpoch) {
            m_clients.clear();
            m_clientsEpoch = epoch;
        }
        if (const auto known = m_clients.find(uid); known != m_clients.end())
            return known->second;
    }
    // Connected outside the lock: it may take the service's start, and the other reader's sources
    // need not wait for it.
    GErrorHolder error;
    // "Do not wait": local sources never report themselves connected.
    GRef<ECalClient> client(
        reinterpret_cast<ECalClient*>(e_cal_client_connect_sync(source, m_kind.type, guint32(-1), nullptr, error.out())));
    if (!client) {
        qCWarning(lcEds).nospace() << m_kind.label << ": could not open " << uid << " " << error.message();
        return {};
    }
    // Floating times are the user's local times.
    const QByteArray localZone = QTimeZone::systemTimeZoneId();
    if (ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(localZone.constData()))
        e_cal_client_set_default_timezone(client.get(), zone);
    const std::lock_guard lock(m_clientsMutex);
    // The other reader may have opened the same source meanwhile: the first client is kept. One
    // opened through a registry that went meanwhile serves this read alone.
    if (epoch != m_clientsEpoch)
        return client;
    return m_clients.try_emplace(uid, client).first->second;
}

void SourceHub::dropClient(const QString& uid)
{
    {
        const std::lock_guard lock(m_clientsMutex);
        m_clients.erase(uid);
    }
    // A client is dropped when its service stopped answering: the views made through that service
    // went with it, and the next watch makes them afresh.
    m_viewsStale = true;
}

void SourceHub::startWatching()
{
    if (m_watching)
        return;
    m_watching = true;
    if (m_viewsStale.exchange(false))
        stopViews();
    connect();
    rebuildViews();
}

// The views stay: their changes are not told while nobody watches, and the next watch takes them
// up again instead of opening a client and a view per calendar anew at every reveal of the panel
// (unless a read found their service gone meanwhile). A view waits on the bus and wakes nothing
// while its calendar does not change.
void SourceHub::stopWatching()
{
    m_watching = false;
}

} // namespace zarn::eds

// The library's one export: the stores' makers.
extern "C" Q_DECL_EXPORT const zarn::eds::Factories* zarnEdsFactories()
{
    static const zarn::eds::Factories factories{&zarn::eds::makeCalendarStore, &zarn::eds::makeTaskStore};
    return &factories;
}
