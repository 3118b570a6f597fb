/*
 * Runs Evolution Data Server's daemons as child processes on the bus of a PrivateSession and seeds
 * them with sources, events, tasks and contacts through the client libraries. The constructor
 * starts the registry, then the calendar factory, then connects a registry client; without that
 * client state the seeding methods give false or an empty result. Each add method works on a
 * source identifier, whose client keptClient opens on first use and keeps in a map for later
 * calls. Identifiers of created events and tasks gather in m_unsaved, which stopCalendarFactory
 * waits on before it ends the factory. Failures leave their text in m_error.
 */
#include "PrivateEds.h"

#include "PrivateSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <map>

#include <signal.h>

#undef signals
#include <libebook/libebook.h>
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

namespace zarn::test {

namespace {

// Builds the text shared by the three event makers. `start` and `end` are whole property lines
// without their line break, while `extra` brings its own CRLF, so an empty `extra` leaves no blank
// line before END:VEVENT.
QString vevent(const QString& uid, const QString& title, const QString& start, const QString& end, const QString& extra)
{
    // The arguments go in with one arg() call, so a title that itself holds "%3" is not filled in
    // again, as it would be with chained calls.
    return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:%2\r\n%3\r\n%4\r\n%5END:VEVENT\r\n")
        .arg(uid, title, start, end, extra);
}

// Turns a GError into text and leaves the caller's pointer null, ready for another GLib call. A
// call that failed without setting an error gives "unknown failure".
QString take(GError*& error)
{
    const QString message = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown failure");
    // The message is copied above because this frees the error that holds it.
    g_clear_error(&error);
    return message;
}

// The client of a source, opened once and kept in `clients`; null, with `failure` saying why, when
// the source is missing or can't be opened. `connect` opens it ("do not wait": local sources never
// report themselves connected).
template<typename Client, typename Connect>
Client* keptClient(std::map<QString, Client*>& clients, ESourceRegistry* registry, const QString& uid,
                   const QString& what, Connect connect, QString& failure)
{
    // An identifier not met before gets a null entry here, and the reference lets the connect
    // calls below write their result straight into the map.
    Client*& client = clients[uid];
    if (client)
        return client;
    ESource* source = e_source_registry_ref_source(registry, uid.toUtf8().constData());
    if (!source) {
        failure = QStringLiteral("no %1 ").arg(what) + uid;
        // The null entry made above must go, since the functions that release the kept clients
        // unref each value in the map.
        clients.erase(uid);
        return nullptr;
    }
    GError* error = nullptr;
    client = connect(source, &error);
    // The factory learns of a source just added through its own copy of the registry, which a busy
    // machine brings up to date a moment later: until then it knows no source of that identifier.
    for (int attempt = 0; !client && attempt < 20; ++attempt) {
        // GLib expects a null error at the start of a call, so the last attempt's error is freed
        // first. Twenty attempts with 100 ms before each add up to 2 seconds of pauses, besides
        // the time the calls take.
        g_clear_error(&error);
        QThread::msleep(100);
        client = connect(source, &error);
    }
    g_object_unref(source);
    if (!client) {
        failure = QStringLiteral("%1 not opened: ").arg(what) + take(error);
        clients.erase(uid);
    }
    return client;
}

ECalClient* connectCalendar(ESource* source, ECalClientSourceType type, GError** error)
{
    // The library hands back the base type EClient, hence the cast. guint32(-1) is the timeout
    // value that asks not to wait for the backend to be connected.
    return reinterpret_cast<ECalClient*>(e_cal_client_connect_sync(source, type, guint32(-1), nullptr, error));
}

// Creates `component` in the kept client of `uid`; the created component's identifier goes to
// `created`. A kept client can outlive the backend that served it (a loaded machine saw the factory
// end it between two test functions: "Object does not exist at path"): a failed creation opens the
// source again and tries once more, and a second failure reports both.
bool createKept(std::map<QString, ECalClient*>& clients, ESourceRegistry* registry, const QString& uid,
                const QString& what, ECalClientSourceType type, ICalComponent* component, const QString& item,
                QStringList& created, QString& failure)
{
    // Holds the first attempt's message, and being non-empty also tells the second attempt that it
    // is the second. Two failures read like "event not added: A; opened again, event not added:
    // B".
    QString first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ECalClient* client = keptClient(clients, registry, uid, what,
            [type](ESource* source, GError** error) { return connectCalendar(source, type, error); }, failure);
        // No client means that keptClient has already tried for a while and set `failure`, so
        // there is no second round.
        if (!client) {
            if (!first.isEmpty())
                failure = first + QStringLiteral("; opened again, ") + failure;
            break;
        }
        GError* error = nullptr;
        gchar* made = nullptr;
        if (e_cal_client_create_object_sync(client, component, E_CAL_OPERATION_FLAG_NONE, &made, nullptr, &error)) {
            // The identifier is taken from the service's answer rather than from the component,
            // and waitForSavedFiles later looks for it in the files.
            created << QString::fromUtf8(made);
            g_free(made);
            return true;
        }
        failure = QStringLiteral("%1 not added: ").arg(item) + take(error);
        if (!first.isEmpty())
            failure = first + QStringLiteral("; opened again, ") + failure;
        first = failure;
        // Both steps are needed: the unref gives up the map's reference, and the erase makes
        // keptClient connect anew instead of handing out the old pointer. This also runs after the
        // second failure, so a later call starts with a new connection.
        g_object_unref(client);
        clients.erase(uid);
    }
    return false;
}

} // namespace

// Owns one reference to the registry client and one to each client in the maps, keyed by source
// identifier. It is only declared in the header, which keeps the GLib types out of the tests that
// include it. The destructor lets go of the clients before the registry.
struct PrivateEds::Client {
    ESourceRegistry* registry = nullptr;
    std::map<QString, ECalClient*> calendars;
    std::map<QString, ECalClient*> taskLists;
    std::map<QString, EBookClient*> books;
    ~Client()
    {
        for (auto& [uid, client] : books)
            g_object_unref(client);
        for (auto& [uid, client] : calendars)
            g_object_unref(client);
        for (auto& [uid, client] : taskLists)
            g_object_unref(client);
        if (registry)
            g_object_unref(registry);
    }
};

// Works in stages, and a failed one returns with m_error set, which makes isValid() false. Until
// both daemons own their bus names m_client stays null, and the seeding methods test for that.
PrivateEds::PrivateEds(const PrivateSession& session) : m_address(session.address())
{
    // The default calendar and task list are settings of this process, kept in memory: in the
    // settings database the suite's tests share, tests running side by side each set their own
    // default list and took the other's (a reminder added landed in a list of the other test's
    // service). It must come before the process's first use of its settings.
    if (!qEnvironmentVariableIsSet("GSETTINGS_BACKEND"))
        qputenv("GSETTINGS_BACKEND", "memory");
    if (!session.isValid() || !m_folder.isValid()) {
        m_error = QStringLiteral("no private bus or folder");
        return;
    }
    // The || stops at the first failure, so the calendar factory is not started without a
    // registry.
    if (!startDaemon(m_registry, "/usr/libexec/evolution-source-registry", "org.gnome.evolution.dataserver.Sources5")
        || !startDaemon(m_factory, "/usr/libexec/evolution-calendar-factory", "org.gnome.evolution.dataserver.Calendar8"))
        return;
    m_client = std::make_unique<Client>();
    GError* error = nullptr;
    // The bus goes away before this process ends: GLib would end the process with it.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
    // Failing to get the bus is not reported here. The error is only cleared, because the next
    // call needs a null one.
    g_clear_error(&error);
    m_client->registry = e_source_registry_new_sync(nullptr, &error);
    if (!m_client->registry)
        m_error = QStringLiteral("no source registry: ") + take(error);
}

// Takes things down in the reverse order of their start: the clients in this process while their
// services still run, then the factories, then the registry that the factories use.
PrivateEds::~PrivateEds()
{
    // A process held by SIGSTOP does not act on a SIGTERM until it is continued, so a factory left
    // frozen by a test is woken before it is stopped.
    thawCalendarFactory();
    m_client.reset();
    // The address-book factory runs only if addAddressBook was called.
    if (m_books.state() != QProcess::NotRunning)
        stopProcess(m_books);
    stopProcess(m_factory);
    stopProcess(m_registry);
}

void PrivateEds::stopCalendarFactory()
{
    // The factory itself writes the files, so the wait has to come while it runs. If it is frozen,
    // nothing gets written and the wait lasts its full 10 seconds.
    waitForSavedFiles();
    stopProcess(m_factory);
}

// Reads every .ics file under the data folder again on each round and strikes off the identifiers
// found, until none is left or 10 seconds have passed. With nothing added it returns at once.
void PrivateEds::waitForSavedFiles()
{
    // Must match the HOME and XDG_DATA_HOME that startDaemon gives the factory.
    const QString folder = m_folder.filePath(QStringLiteral("home/.local/share/evolution"));
    QDeadlineTimer deadline(10000);
    while (!m_unsaved.isEmpty()) {
        QByteArray files;
        QDirIterator found(folder, {QStringLiteral("*.ics")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            QFile file(found.next());
            if (file.open(QIODevice::ReadOnly))
                files += file.readAll();
        }
        // The files are joined into one buffer because an identifier may be in the file of any
        // calendar or task list.
        m_unsaved.removeIf([&files](const QString& uid) { return files.contains("UID:" + uid.toUtf8()); });
        if (m_unsaved.isEmpty() || deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    // Running out of time is a warning, not a failure: the caller goes on to stop the factory.
    if (!m_unsaved.isEmpty())
        qWarning() << "the calendar factory had not written" << m_unsaved << "to its files";
    // What never showed up is forgotten too, so the next stop does not wait for it again.
    m_unsaved.clear();
}

void PrivateEds::stopRegistry() { stopProcess(m_registry); }

// SIGSTOP can't be caught or ignored. The process still exists and counts as Running for QProcess,
// which is why thawCalendarFactory can use the same test.
void PrivateEds::freezeCalendarFactory()
{
    if (m_factory.state() == QProcess::Running)
        ::kill(pid_t(m_factory.processId()), SIGSTOP);
}

void PrivateEds::thawCalendarFactory()
{
    if (m_factory.state() == QProcess::Running)
        ::kill(pid_t(m_factory.processId()), SIGCONT);
}

void PrivateEds::stopBookFactory()
{
    // The seeding clients spoke to the factory that went.
    for (auto& [uid, client] : m_client->books)
        g_object_unref(client);
    // With the map empty, the next addContact opens its book again instead of using a pointer just
    // released.
    m_client->books.clear();
    stopProcess(m_books);
}

// The factory must have ended before this call, because QProcess does not start a process object
// that is already running. Address books keep their clients, as another daemon serves them.
bool PrivateEds::startCalendarFactory()
{
    // The seeding clients spoke to the factory that went.
    for (auto* kept : {&m_client->calendars, &m_client->taskLists}) {
        for (auto& [uid, client] : *kept)
            g_object_unref(client);
        kept->clear();
    }
    return startDaemon(m_factory, "/usr/libexec/evolution-calendar-factory", "org.gnome.evolution.dataserver.Calendar8");
}

// Both processes must have ended first. The registry comes up before the factory, as in the
// constructor, and m_folder still holds the files they wrote.
bool PrivateEds::restart()
{
    return startDaemon(m_registry, "/usr/libexec/evolution-source-registry", "org.gnome.evolution.dataserver.Sources5")
        && startDaemon(m_factory, "/usr/libexec/evolution-calendar-factory", "org.gnome.evolution.dataserver.Calendar8");
}

QString PrivateEds::timedEvent(const QString& uid, const QString& title, const QDateTime& start, const QDateTime& end,
                               const QString& extra)
{
    // 14:00 on 1 March 2026 at two hours ahead of UTC becomes 20260301T120000Z. The quoted T and Z
    // are literal letters in Qt's format.
    const auto utc = [](const QDateTime& time) { return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); };
    return vevent(uid, title, QStringLiteral("DTSTART:") + utc(start), QStringLiteral("DTEND:") + utc(end), extra);
}

QString PrivateEds::zonedEvent(const QString& uid, const QString& title, const QDateTime& start, const QDateTime& end,
                               const QTimeZone& zone)
{
    // Converts the moment to the zone before formatting it without a Z: 12:00 UTC on 15 January
    // 2026 in Europe/Paris gives DTSTART;TZID=Europe/Paris:20260115T130000.
    const auto local = [&](const QString& property, const QDateTime& time) {
        return QStringLiteral("%1;TZID=%2:%3")
            .arg(property, QString::fromUtf8(zone.id()), time.toTimeZone(zone).toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
    };
    return vevent(uid, title, local(QStringLiteral("DTSTART"), start), local(QStringLiteral("DTEND"), end), QString());
}

QString PrivateEds::allDayEvent(const QString& uid, const QString& title, const QDate& day)
{
    // The end date of an all-day event is exclusive in iCalendar, hence the added day: 31 March
    // 2026 gives DTSTART 20260331 and DTEND 20260401.
    return vevent(uid, title, QStringLiteral("DTSTART;VALUE=DATE:") + day.toString(u"yyyyMMdd"),
                  QStringLiteral("DTEND;VALUE=DATE:") + day.addDays(1).toString(u"yyyyMMdd"), QString());
}

// Starts the program with an environment that keeps its files in m_folder, then polls the private
// bus until `busName` has an owner, so that callers can use the service as soon as this returns
// true. On failure m_error tells whether the program did not start or did not take its name.
bool PrivateEds::startDaemon(QProcess& process, const char* program, const char* busName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a display the daemon can't put a window on the desktop the tests run from.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString home = m_folder.filePath(QStringLiteral("home"));
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    for (const char* folder : {"home/.config", "home/.local/share", "home/.cache", "runtime"})
        QDir().mkpath(m_folder.filePath(QString::fromLatin1(folder)));
    // XDG_RUNTIME_DIR is meant to be open to its owner alone.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    // Settings stay in the daemon's memory, so it neither reads nor changes the settings database
    // of the user running the tests.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
    process.setProcessEnvironment(environment);
    process.setProgram(QString::fromLatin1(program));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(5000)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(QString::fromLatin1(program), process.errorString());
        return false;
    }
    // A named connection of its own leaves Qt's shared session connection alone.
    const QString watch = QStringLiteral("eds-watch-") + QString::fromLatin1(busName);
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, watch);
    QElapsedTimer waited;
    waited.start();
    bool owned = false;
    // Ends when the name is taken, after 20 seconds, or as soon as the process exits, so a daemon
    // that dies at once does not cost the whole wait.
    while (!(owned = bus.interface()->isServiceRegistered(QString::fromLatin1(busName))) && waited.elapsed() < 20000
           && process.state() == QProcess::Running)
        QThread::msleep(20);
    // Frees the connection's name, so a later start of the same daemon makes a new connection
    // under it.
    QDBusConnection::disconnectFromBus(watch);
    if (!owned)
        m_error = QStringLiteral("%1 never took %2").arg(QString::fromLatin1(program), QString::fromLatin1(busName));
    return owned;
}

QString PrivateEds::addCalendar(const QString& name, const QColor& colour)
{
    return addSource(name, colour, E_SOURCE_EXTENSION_CALENDAR, "calendar");
}

bool PrivateEds::addEvent(const QString& calendar, const QString& vevent)
{
    if (!m_client)
        return false;
    ICalComponent* component = i_cal_component_new_from_string(vevent.toUtf8().constData());
    if (!component) {
        m_error = QStringLiteral("not a VEVENT: ") + vevent;
        return false;
    }
    const bool created = createKept(m_client->calendars, m_client->registry, calendar, QStringLiteral("calendar"),
                                    E_CAL_CLIENT_SOURCE_TYPE_EVENTS, component, QStringLiteral("event"), m_unsaved, m_error);
    // createKept may use the component twice, so it is released only after both attempts.
    g_object_unref(component);
    return created;
}

// Sets no start or due date; a test that needs one passes it in `extra`.
QString PrivateEds::todo(const QString& uid, const QString& title, const QString& extra)
{
    return QStringLiteral("BEGIN:VTODO\r\nUID:%1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:%2\r\n%3END:VTODO\r\n")
        .arg(uid, title, extra);
}

QString PrivateEds::addCollection(const QString& name)
{
    // No collection backend serves it: its calendars stay as they are added.
    return addSource(name, QColor(), E_SOURCE_EXTENSION_COLLECTION, "collection", QString(), QStringLiteral("none"));
}

QString PrivateEds::addCollectionCalendar(const QString& collection, const QString& name, const QColor& colour,
                                          const QString& backend)
{
    return addSource(name, colour, E_SOURCE_EXTENSION_CALENDAR, "calendar", collection, backend);
}

// Builds a source in memory, gives it its parent, name and backend, and then has the registry
// create it. The extension decides the kind of source; `what` only serves the error message.
QString PrivateEds::addSource(const QString& name, const QColor& colour, const char* extension, const char* what,
                              const QString& parent, const QString& backend)
{
    if (!m_client)
        return {};
    GError* error = nullptr;
    ESource* source = e_source_new(nullptr, nullptr, &error);
    if (!source) {
        m_error = take(error);
        return {};
    }
    // addCollection passes an empty parent, which leaves the account at the top level.
    if (!parent.isEmpty())
        e_source_set_parent(source, parent.toUtf8().constData());
    e_source_set_display_name(source, name.toUtf8().constData());
    // Asking for an extension the source lacks adds it, and this is what makes the source a
    // calendar, a task list or a collection.
    auto* kind = e_source_get_extension(source, extension);
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(kind), backend.toUtf8().constData());
    // The test also keeps collections out of the cast: they have no colour, and addCollection
    // passes an invalid QColor for them.
    if (colour.isValid())
        e_source_selectable_set_color(E_SOURCE_SELECTABLE(kind), colour.name().toUtf8().constData());
    QString uid;
    // Created directly: committing would ask a collection parent to create it remotely, which a
    // collection without a backend refuses.
    GList one{source, nullptr, nullptr};
    // The list is a single node on the stack that borrows `source`, so only the source is released
    // afterwards.
    if (e_source_registry_create_sources_sync(m_client->registry, &one, nullptr, &error))
        uid = QString::fromUtf8(e_source_get_uid(source));
    else
        m_error = QStringLiteral("%1 not added: ").arg(QString::fromLatin1(what)) + take(error);
    g_object_unref(source);
    return uid;
}

QString PrivateEds::addTaskList(const QString& name, const QColor& colour)
{
    return addSource(name, colour, E_SOURCE_EXTENSION_TASK_LIST, "task list");
}

// The default is a setting of this process, not of the daemons. The constructor's memory backend
// keeps it from other tests, unless GSETTINGS_BACKEND was already set.
bool PrivateEds::setDefaultTaskList(const QString& list)
{
    if (!m_client)
        return false;
    ESource* source = e_source_registry_ref_source(m_client->registry, list.toUtf8().constData());
    if (!source) {
        m_error = QStringLiteral("no task list ") + list;
        return false;
    }
    e_source_registry_set_default_task_list(m_client->registry, source);
    g_object_unref(source);
    return true;
}

bool PrivateEds::addTask(const QString& list, const QString& vtodo)
{
    if (!m_client)
        return false;
    ICalComponent* component = i_cal_component_new_from_string(vtodo.toUtf8().constData());
    if (!component) {
        m_error = QStringLiteral("not a VTODO: ") + vtodo;
        return false;
    }
    // Tasks go into the same m_unsaved list as events, so stopCalendarFactory waits for both.
    const bool created = createKept(m_client->taskLists, m_client->registry, list, QStringLiteral("task list"),
                                    E_CAL_CLIENT_SOURCE_TYPE_TASKS, component, QStringLiteral("task"), m_unsaved, m_error);
    g_object_unref(component);
    return created;
}

QStringList PrivateEds::tasks(const QString& list)
{
    QStringList texts;
    if (!m_client)
        return texts;
    // Uses the same kept client as addTask, or opens one if the list has not been used yet.
    ECalClient* client = keptClient(m_client->taskLists, m_client->registry, list, QStringLiteral("task list"),
        [](ESource* source, GError** error) { return connectCalendar(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, error); },
        m_error);
    if (!client)
        return texts;
    GSList* components = nullptr;
    GError* error = nullptr;
    // "#t" is the query that matches everything. A list without tasks gives an empty result with
    // no error set.
    if (!e_cal_client_get_object_list_sync(client, "#t", &components, nullptr, &error)) {
        m_error = QStringLiteral("tasks not read: ") + take(error);
        return texts;
    }
    for (GSList* it = components; it; it = it->next) {
        gchar* text = i_cal_component_as_ical_string(static_cast<ICalComponent*>(it->data));
        texts.append(QString::fromUtf8(text));
        g_free(text);
    }
    // The caller owns both the list and the components in it, so each is unreferenced along with
    // its node.
    g_slist_free_full(components, g_object_unref);
    return texts;
}

// Starts the address-book factory when it is not running, which covers both the first book and the
// first one after stopBookFactory.
QString PrivateEds::addAddressBook(const QString& name)
{
    if (!m_client)
        return {};
    if (m_books.state() == QProcess::NotRunning
        && !startDaemon(m_books, "/usr/libexec/evolution-addressbook-factory", "org.gnome.evolution.dataserver.AddressBook10"))
        return {};
    GError* error = nullptr;
    ESource* source = e_source_new(nullptr, nullptr, &error);
    if (!source) {
        m_error = take(error);
        return {};
    }
    // The parent is the registry's local stub, not a collection, so committing adds the source
    // without any remote creation.
    e_source_set_parent(source, "local-stub");
    e_source_set_display_name(source, name.toUtf8().constData());
    auto* book = static_cast<ESourceAddressBook*>(e_source_get_extension(source, E_SOURCE_EXTENSION_ADDRESS_BOOK));
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(book), "local");
    QString uid;
    if (e_source_registry_commit_source_sync(m_client->registry, source, nullptr, &error))
        uid = QString::fromUtf8(e_source_get_uid(source));
    else
        m_error = QStringLiteral("address book not added: ") + take(error);
    g_object_unref(source);
    return uid;
}

// Gives the identifier the book reports for the contact, which need not be a UID written in the
// vCard.
QString PrivateEds::addContact(const QString& book, const QString& vcard)
{
    if (!m_client)
        return {};
    EBookClient* client = keptClient(m_client->books, m_client->registry, book, QStringLiteral("address book"),
        [](ESource* source, GError** error) {
            return reinterpret_cast<EBookClient*>(e_book_client_connect_sync(source, guint32(-1), nullptr, error));
        },
        m_error);
    if (!client)
        return {};
    GError* error = nullptr;
    EContact* contact = e_contact_new_from_vcard(vcard.toUtf8().constData());
    if (!contact) {
        m_error = QStringLiteral("not a vCard: ") + vcard;
        return {};
    }
    gchar* added = nullptr;
    QString uid;
    if (e_book_client_add_contact_sync(client, contact, E_BOOK_OPERATION_FLAG_NONE, &added, nullptr, &error))
        uid = QString::fromUtf8(added);
    else
        m_error = QStringLiteral("contact not added: ") + take(error);
    // `added` is still null when the call failed, and g_free accepts null.
    g_free(added);
    g_object_unref(contact);
    return uid;
}

} // namespace zarn::test
