// The desktop's colour scheme read and written through the real dconf: its service on a session bus
// of the test's own, its database in a temporary folder.

// GLib first: its headers name a struct member "signals", which Qt defines as a keyword.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "modules/system/DesktopServices.h"
#include "support/RunApart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <memory>

using namespace zarn;

namespace {

// Where dconf keeps the test's settings: dconf's service, started by the private bus, inherits it.
QTemporaryDir& settingsHome()
{
    static QTemporaryDir folder;
    return folder;
}

// Sees every message on the session bus, as a monitor of it: the match rules added or removed for the
// interface settings' path by this process (the first to add one: a `gsettings` run by the test may
// add its own before it exits), and the writes sent to dconf's service.
class BusMonitor {
public:
    BusMonitor()
    {
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (address)
            m_connection = g_dbus_connection_new_for_address_sync(address,
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                     | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
        g_free(address);
        if (m_connection) {
            g_dbus_connection_add_filter(m_connection, &BusMonitor::filter, this, nullptr);
            const gchar* const everything[] = {nullptr};
            if (GVariant* reply = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                    g_variant_new("(^asu)", everything, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error))
                g_variant_unref(reply);
        }
        if (error) {
            m_error = QString::fromUtf8(error->message);
            g_error_free(error);
        }
    }
    ~BusMonitor()
    {
        if (m_connection) {
            g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
            g_object_unref(m_connection);
        }
    }
    BusMonitor(const BusMonitor&) = delete;
    BusMonitor& operator=(const BusMonitor&) = delete;

    QString errorString() const { return m_error; }
    int matchRuleChanges() const { return m_matchRuleChanges; }
    int writes() const { return m_writes; }

private:
    // On the connection's own thread. What a monitor receives is not for it to answer: every call
    // and signal is counted and dropped, only the answer to becoming a monitor goes through.
    static GDBusMessage* filter(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data)
    {
        if (!incoming || g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_RETURN
            || g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_ERROR)
            return message;
        auto* self = static_cast<BusMonitor*>(data);
        const char* member = g_dbus_message_get_member(message);
        const char* interface = g_dbus_message_get_interface(message);
        GVariant* body = g_dbus_message_get_body(message);
        if (member && (std::strcmp(member, "AddMatch") == 0 || std::strcmp(member, "RemoveMatch") == 0) && body
            && g_variant_is_of_type(body, G_VARIANT_TYPE("(s)"))) {
            const gchar* rule = nullptr;
            g_variant_get(body, "(&s)", &rule);
            const char* sender = g_dbus_message_get_sender(message);
            if (std::strstr(rule, "/org/gnome/desktop/interface/") && sender) {
                if (self->m_watcher.isEmpty())
                    self->m_watcher = QByteArray(sender);
                if (self->m_watcher == sender)
                    ++self->m_matchRuleChanges;
            }
        } else if (interface && std::strcmp(interface, "ca.desrt.dconf.Writer") == 0 && member
                   && std::strcmp(member, "Change") == 0) {
            ++self->m_writes;
        }
        g_object_unref(message);
        return nullptr;
    }

    GDBusConnection* m_connection = nullptr;
    QString m_error;
    QByteArray m_watcher; // only touched on the connection's thread
    std::atomic<int> m_matchRuleChanges = 0;
    std::atomic<int> m_writes = 0;
};

} // namespace

class TestQuickSettingsDconf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GSettingsBackend* backend = g_settings_backend_get_default();
        const QString backendType = QString::fromLatin1(G_OBJECT_TYPE_NAME(backend));
        g_object_unref(backend);
        if (backendType != u"DConfSettingsBackend")
            QSKIP(qPrintable(QStringLiteral("GSettings' backend here is %1, not dconf").arg(backendType)));
        GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
        GSettingsSchema* schema
            = schemas ? g_settings_schema_source_lookup(schemas, "org.gnome.desktop.interface", TRUE) : nullptr;
        if (!schema)
            QSKIP("the desktop interface schema is not installed");
        g_settings_schema_unref(schema);
        m_monitor = std::make_unique<BusMonitor>();
        QVERIFY2(m_monitor->errorString().isEmpty(), qPrintable(m_monitor->errorString()));
    }

    // dconf watches the path of every settings object made, and stops when the object goes: a match
    // rule added and removed on the bus. Made at every read, that was two messages a read, and
    // dconf's worker woken again when those calls' time-outs would have ended.
    void readsWatchOnce()
    {
        QCOMPARE(desktop::readDarkAppearance(), std::optional(false));
        QTRY_COMPARE(m_monitor->matchRuleChanges(), 1);
        for (int read = 0; read < 5; ++read)
            QCOMPARE(desktop::readDarkAppearance(), std::optional(false));
        QTest::qWait(300);
        QCOMPARE(m_monitor->matchRuleChanges(), 1);
    }

    void writesReachDconfsDatabase()
    {
        QVERIFY(desktop::writeDarkAppearance(true));
        QCOMPARE(desktop::readDarkAppearance(), std::optional(true));
        // Through dconf's service (which the monitor sees), into the database another process reads.
        QTRY_COMPARE(m_monitor->writes(), 1);
        const auto readElsewhere = [] {
            QProcess gsettings;
            gsettings.start(QStringLiteral("gsettings"),
                {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme")});
            if (!gsettings.waitForFinished(10000))
                return QString();
            return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(readElsewhere(), QStringLiteral("'prefer-dark'"));
        QVERIFY(QFile::exists(settingsHome().filePath(QStringLiteral("config/dconf/user"))));

        QVERIFY(desktop::writeDarkAppearance(false));
        QCOMPARE(desktop::readDarkAppearance(), std::optional(false));
        QCOMPARE(readElsewhere(), QStringLiteral("'default'"));
        QCOMPARE(m_monitor->matchRuleChanges(), 1);
    }

    void cleanupTestCase() { m_monitor.reset(); }

private:
    std::unique_ptr<BusMonitor> m_monitor;
};

int main(int argc, char** argv)
{
    const QString home = settingsHome().path();
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qunsetenv("GSETTINGS_BACKEND");
    return zarn::test::runApart<QCoreApplication, TestQuickSettingsDconf>(argc, argv, {.bus = true});
}

#include "tst_quicksettingsdconf.moc"
