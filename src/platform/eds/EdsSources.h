#pragma once

// What the stores of the Evolution Data Server libraries share: owners of GLib references, the
// reading of iCalendar times, and the hub that reaches the source registry on demand and watches
// one kind of source (calendars, task lists). Only the library's own files include this header: it
// brings in GLib.

#include "platform/EdsStores.h"

#include <QColor>
#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// GLib names a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

namespace zarn::eds {

// The platform's category, "zarn.platform", as the library's own.
Q_DECLARE_LOGGING_CATEGORY(lcEds)

// Owners of one reference to a GObject.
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
    bool notFound() const
    {
        return m_error && g_error_matches(m_error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND);
    }

private:
    GError* m_error = nullptr;
};

inline QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

inline std::optional<QString> optionalText(const char* utf8)
{
    return utf8 ? std::optional(QString::fromUtf8(utf8)) : std::nullopt;
}

// A time of a component: a DATE is floating, the local midnight of that day; a UTC time is that
// instant; a time in `zone` is that zone's wall time; a floating time is read in the local zone.
// Invalid for a null or invalid time.
QDateTime toDateTime(ICalTime* time, ICalTimezone* zone = nullptr);

// A source's colour, from its `extension` (a calendar's or a task list's); none without one.
std::optional<QColor> colourOf(ESource* source, const char* extension);

// The source registry, reached on the main thread when first needed, and the watching of every
// enabled source of one kind: `changed` runs on the main thread when one of them, or their list,
// changes while watching. EDS asks for no permission: the registry answering means full access; EDS
// missing, or silent for longer than `answerWithin`, means none, and the next `access` asks again.
// The registry's bus name must have an owner or be startable by the bus: a bus without EDS would
// otherwise give a registry that lists nothing, read as a desktop without calendars. Its owner is
// followed: when the registry leaves the bus it is dropped with the views and clients made through
// it, `changed` runs, and the next `access` reaches it afresh, or answers none once it can't.
//
// The registry and the views that watch are made on the main thread, whose GLib context is Qt's,
// so their signals arrive there. The readers' clients are made and used on the thread that reads.
class SourceHub : public std::enable_shared_from_this<SourceHub> {
public:
    struct Kind {
        // "calendar", "reminders": the logs' word.
        const char* label;
        // E_SOURCE_EXTENSION_CALENDAR, E_SOURCE_EXTENSION_TASK_LIST.
        const char* extension;
        ECalClientSourceType type;
    };

    SourceHub(Kind kind, std::chrono::milliseconds answerWithin, QObject* context, std::function<void()> changed);
    ~SourceHub();

    // Any thread, blocking: reaches the registry when it has not answered yet (waiting a few
    // seconds at most) and says what may be read; `reason` is the unavailable answer's.
    CalendarAccess access(const QString& reason);
    AccessStatus lastAccess() const { return m_last.load(); }
    // The registry once it answered, else none. Any thread.
    GRef<ESourceRegistry> registry();
    // Any reading thread (the calendar's and the month's read one hub side by side): the client of
    // a source, connected once and kept; none when it can't be opened. The caller holds its own
    // reference, so that another thread dropping the client leaves the one in use alive. Floating
    // times of its components are local times.
    GRef<ECalClient> client(ESource* source);
    // Any reading thread: forgets the client of a source (it went away).
    void dropClient(const QString& uid);

    // The registry's name on the session bus, as the registry library of this EDS reaches it.
    static constexpr char kRegistryName[] = "org.gnome.evolution.dataserver.Sources5";

    // Main thread; each is idempotent.
    void startWatching();
    void stopWatching();
    // The owner is going: nothing runs any more and no `access` waits.
    void close();

    const Kind& kind() const { return m_kind; }

private:
    void connect();
    static void registryOwned(GObject* bus, GAsyncResult* result, gpointer data);
    static void registryStarted(GObject* bus, GAsyncResult* result, gpointer data);
    static void registryReady(GObject*, GAsyncResult* result, gpointer data);
    void answered(GRef<ESourceRegistry> made, const QString& failure);
    void followRegistryName(GDBusConnection* bus);
    static void registryOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                     GVariant* parameters, gpointer data);
    void registryLost();
    void stopViews();
    void watchRegistry(ESourceRegistry* made);
    static void sourcesChanged(ESourceRegistry*, ESource* source, gpointer data);
    static void objectsChanged(ECalClientView*, gpointer, gpointer data);
    void notify();
    void rebuildViews();
    static void clientReady(GObject*, GAsyncResult* result, gpointer data);
    static void viewReady(GObject* client, GAsyncResult* result, gpointer data);

    const Kind m_kind;
    const std::chrono::milliseconds m_answerWithin;
    QPointer<QObject> m_context;
    std::function<void()> m_changed;

    std::mutex m_mutex;
    std::condition_variable m_answered;
    GRef<ESourceRegistry> m_registry; // under mutex
    bool m_connecting = false;        // under mutex
    quint64 m_attempt = 0;            // under mutex: attempts finished
    bool m_closing = false;           // under mutex
    // Counts the registries made: the reading thread's clients belong to the one they were made by.
    std::atomic<quint64> m_registryEpoch{0};
    std::atomic<AccessStatus> m_last{AccessStatus::NotDetermined};

    // Main thread only.
    GRef<GCancellable> m_connectCancel;
    // The registry's name got an owner while the attempt under way was reaching it.
    bool m_ownerCameMidAttempt = false;
    // Cancels the connection when the registry stays silent; stopped by its answer. Main thread.
    QPointer<QTimer> m_answerWatch;
    GRef<GCancellable> m_watchCancel;
    bool m_watching = false;
    std::map<QString, GRef<ECalClientView>> m_views;
    // A reading thread dropped a client: the views may speak to a service that has gone.
    std::atomic<bool> m_viewsStale{false};
    std::vector<gulong> m_registryHandlers;
    // The bus the registry's owner is followed on, and the subscription; main thread.
    GRef<GDBusConnection> m_bus;
    guint m_ownerSubscription = 0;

    // The reading threads' clients, under m_clientsMutex.
    std::mutex m_clientsMutex;
    std::map<QString, GRef<ECalClient>> m_clients;
    quint64 m_clientsEpoch = 0;
};

// The stores.
std::unique_ptr<CalendarStore> makeCalendarStore(std::chrono::milliseconds answerWithin, QObject* context,
                                                 std::function<void()> changed);
std::unique_ptr<TaskStore> makeTaskStore(std::chrono::milliseconds answerWithin, QObject* context,
                                         std::function<void()> changed);

} // namespace zarn::eds
