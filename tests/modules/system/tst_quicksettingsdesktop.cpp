// The quick settings' desktop layer against real local peers: a private PulseAudio with a null sink
// (read back with pactl), GSettings' memory backend with the installed schema, NetworkManager and
// logind stand-ins on a private bus (absent, silent, off, on, a refused switch, a recorded lock),
// the X server's root window for the desktop, and a trash filled by gio.
#include "modules/system/DesktopServices.h"
#include "modules/system/DesktopSystemBridge.h"
#include "modules/system/SystemController.h"
#include "support/PrivateDisplay.h"
#include "support/Awaited.h"
#include "support/MappedLibraries.h"
#include "support/PrivatePulse.h"
#include "support/PrivateSession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

namespace {

// NetworkManager's manager object and its devices, and logind's session, as far as the quick
// settings use them; each can refuse or keep silent.
class FakeSystemServices final : public QDBusVirtualObject {
public:
    struct Device {
        uint type;
        QString interface;
    };
    QMap<QString, Device> devices;
    std::optional<bool> wirelessEnabled;
    bool refusesWrites = false;
    bool refusesLocks = false;
    bool silent = false;
    int locks = 0;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (silent) {
            message.setDelayedReply(true); // and never answered
            return true;
        }
        const QString path = message.path();
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        if (message.interface() == u"org.freedesktop.login1.Session" && member == u"Lock") {
            if (refusesLocks)
                return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                                QStringLiteral("Permission denied")));
            ++locks;
            return connection.send(message.createReply());
        }
        if (member == u"GetDevices") {
            QList<QDBusObjectPath> paths;
            for (const QString& device : devices.keys())
                paths << QDBusObjectPath(device);
            return connection.send(message.createReply(QVariant::fromValue(paths)));
        }
        if (message.interface() == u"org.freedesktop.DBus.Properties" && member == u"Get" && args.size() == 2) {
            const QString name = args[1].toString();
            QVariant value;
            if (devices.contains(path))
                value = name == u"DeviceType" ? QVariant(devices[path].type) : QVariant(devices[path].interface);
            else if (name == u"WirelessEnabled" && wirelessEnabled)
                value = *wirelessEnabled;
            if (!value.isValid())
                return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                                QStringLiteral("no such property")));
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        }
        if (message.interface() == u"org.freedesktop.DBus.Properties" && member == u"Set" && args.size() == 3) {
            if (refusesWrites)
                return connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.NetworkManager.PermissionDenied"), QStringLiteral("not allowed")));
            wirelessEnabled = args[2].value<QDBusVariant>().variant().toBool();
            return connection.send(message.createReply());
        }
        return false;
    }
};

} // namespace

class TestQuickSettingsDesktop : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    PrivateSession m_bus;
    std::unique_ptr<PrivatePulse> m_pulse;
    FakeSystemServices m_services;
    std::unique_ptr<QDBusConnection> m_servicesBus;
    std::unique_ptr<QDBusConnection> m_clientBus;

    QString pactl(const QStringList& arguments) { return m_pulse->pactl(arguments); }

    std::unique_ptr<DesktopSystemBridge> bridge(std::chrono::milliseconds timeout = 2s, QByteArray display = {})
    {
        return std::make_unique<DesktopSystemBridge>(DesktopSystemBridge::Dependencies{
            .systemBus = *m_clientBus, .display = display, .sysRoot = m_folder.filePath("sys-root"),
            .trashPlaces = [this] { return TrashPlaces{m_folder.filePath("data"), {}, 0}; }, .timeout = timeout});
    }

    void publish(bool on)
    {
        if (on) {
            QVERIFY(m_servicesBus->registerService(QStringLiteral("org.freedesktop.NetworkManager")));
            QVERIFY(m_servicesBus->registerService(QStringLiteral("org.freedesktop.login1")));
        } else {
            m_servicesBus->unregisterService(QStringLiteral("org.freedesktop.NetworkManager"));
            m_servicesBus->unregisterService(QStringLiteral("org.freedesktop.login1"));
        }
    }

private slots:
    void initTestCase()
    {
        // The memory backend keeps the colour scheme in this process alone.
        qputenv("GSETTINGS_BACKEND", "memory");
        QVERIFY2(m_bus.isValid(), qPrintable(m_bus.errorString()));
        m_servicesBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("fake-system-services")));
        m_clientBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("quick-settings-client")));
        QVERIFY(m_servicesBus->isConnected() && m_clientBus->isConnected());
        QVERIFY(m_servicesBus->registerVirtualObject(QStringLiteral("/org/freedesktop/NetworkManager"), &m_services,
                                                     QDBusConnection::SubPath));
        QVERIFY(m_servicesBus->registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &m_services,
                                                     QDBusConnection::SubPath));

        // A sound server of the test's own with one null sink, when PulseAudio is installed.
        m_pulse = std::make_unique<PrivatePulse>();
        if (m_pulse->isRunning())
            m_pulse->exportServer();
    }

    void cleanupTestCase() { m_pulse.reset(); }

    void volumeOnTheDefaultSink()
    {
        if (!m_pulse->isRunning())
            QSKIP("no PulseAudio could start here");
        // The sound server's library is opened by the first change or reading, not before.
        QVERIFY(!testing::isMapped("libpulse.so"));
        // Not a test of the time-out: a loaded machine may take a while to answer.
        auto system = bridge(10s);
        awaited(system->setVolume(35));
        QVERIFY(testing::isMapped("libpulse.so"));
        QVERIFY(pactl({"get-sink-volume", "@DEFAULT_SINK@"}).contains(QStringLiteral("35%")));
        QCOMPARE(awaited(system->volumeState()), std::optional(VolumeState{35, false}));
        awaited(system->setMuted(true));
        QVERIFY(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).contains(QStringLiteral("yes")));
        // Channels apart are read as their average.
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "20%", "40%"});
        QCOMPARE(awaited(system->volumeState()), std::optional(VolumeState{30, true}));
        awaited(system->setVolume(150));
        QVERIFY(pactl({"get-sink-volume", "@DEFAULT_SINK@"}).contains(QStringLiteral("100%")));
        awaited(system->setMuted(false));
        QCOMPARE(awaited(system->volumeState()), std::optional(VolumeState{100, false}));
    }

    // The slider moved while muted: the controller's write must unmute the real sink, or the poll
    // reads the mute back and the user hears nothing. A level of 0 leaves the mute alone.
    void aLevelAboveZeroUnmutesTheSink()
    {
        if (!m_pulse->isRunning())
            QSKIP("no PulseAudio could start here");
        ManualClock clock;
        SystemController controller(clock, bridge(10s));
        const auto settled = [&controller] {
            QTRY_VERIFY_WITH_TIMEOUT(!controller.hasPendingVolume(), 15000);
            awaited(controller.refreshLive());
        };
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "25%"});
        pactl({"set-sink-mute", "@DEFAULT_SINK@", "1"});
        settled();
        QVERIFY(controller.isMuted());

        controller.setVolume(0);
        clock.advance(SystemController::kVolumeDebounce);
        settled();
        QVERIFY(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).contains(u"yes"));
        QVERIFY(controller.isMuted());

        controller.setVolume(60);
        clock.advance(SystemController::kVolumeDebounce);
        settled();
        QVERIFY(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).contains(u"no"));
        QVERIFY(pactl({"get-sink-volume", "@DEFAULT_SINK@"}).contains(u"60%"));
        QVERIFY(!controller.isMuted());
        QCOMPARE(controller.volume(), 60);
    }

    // No sound server: the volume read 50 (its value before any reading) and a mute or a level
    // looked applied. The tiles say why, and nothing lights up that did not happen. With the
    // server back, the reason goes and the real level shows.
    void noSoundServerIsNoValue()
    {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_folder.filePath("nobody.sock")));
        QCOMPARE(desktop::readSinkVolume(2s), std::nullopt);
        QVERIFY(!desktop::writeSinkVolume(20, 2s));

        ManualClock clock;
        SystemController controller(clock, bridge(2s));
        QVERIFY(controller.soundReason().isEmpty()); // nothing known before the first reading
        awaited(controller.refreshLive());
        QVERIFY(!controller.soundReason().isEmpty());
        controller.toggleMute();
        QVERIFY(!controller.isMuted());
        const qint64 shown = controller.volume();
        controller.setVolume(20);
        QCOMPARE(controller.volume(), shown);
        QVERIFY(!controller.hasPendingVolume());

        qputenv("PULSE_SERVER", server);
        if (!m_pulse->isRunning())
            return;
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "37%"});
        awaited(controller.refreshLive());
        QVERIFY(controller.soundReason().isEmpty());
        QCOMPARE(controller.volume(), 37);
    }

    void darkAppearance()
    {
        auto system = bridge();
        if (!desktop::readDarkAppearance())
            QSKIP("the desktop interface schema is not installed");
        QVERIFY(!awaited(system->isDarkMode()));
        awaited(system->toggleDarkMode());
        QVERIFY(awaited(system->isDarkMode()));
        awaited(system->toggleDarkMode());
        QVERIFY(!awaited(system->isDarkMode()));
    }

    void wifi()
    {
        auto system = bridge();
        // No NetworkManager on the bus.
        QCOMPARE(awaited(system->wifiDevice()), std::nullopt);
        QCOMPARE(awaited(system->airportPower(QStringLiteral("wlan0"))), std::nullopt);

        publish(true);
        m_services.devices = {{"/org/freedesktop/NetworkManager/Devices/1", {1, "eth0"}}};
        QCOMPARE(awaited(system->wifiDevice()), std::nullopt);
        m_services.devices.insert("/org/freedesktop/NetworkManager/Devices/2", {2, "wlp3s0"});
        QCOMPARE(awaited(system->wifiDevice()), std::optional<QString>(QStringLiteral("wlp3s0")));

        m_services.wirelessEnabled = false;
        QCOMPARE(awaited(system->airportPower(QStringLiteral("wlp3s0"))), std::optional(false));
        awaited(system->setAirportPower(QStringLiteral("wlp3s0"), true));
        QCOMPARE(m_services.wirelessEnabled, std::optional(true));
        QCOMPARE(awaited(system->airportPower(QStringLiteral("wlp3s0"))), std::optional(true));
        m_services.refusesWrites = true;
        awaited(system->setAirportPower(QStringLiteral("wlp3s0"), false));
        QCOMPARE(awaited(system->airportPower(QStringLiteral("wlp3s0"))), std::optional(true));
        m_services.refusesWrites = false;
        publish(false);
    }

    void aSilentPeerIsNoValueWithinItsTimeOut()
    {
        auto system = bridge(300ms);
        publish(true);
        m_services.silent = true;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(awaited(system->wifiDevice()), std::nullopt);
        QVERIFY(!awaited(system->lockScreen()).isEmpty()); // a lock nobody answered is no lock
        QVERIFY2(timer.elapsed() < 5000, QByteArray::number(timer.elapsed()));
        m_services.silent = false;
        publish(false);
    }

    // Without logind the lock says so, and so does a lock logind refuses: it used to be dropped
    // without a word.
    void lockTheSession()
    {
        auto system = bridge();
        QCOMPARE(awaited(system->lockScreen()), DesktopSystemBridge::noSessionService());
        publish(true);
        QCOMPARE(awaited(system->lockScreen()), QString());
        QCOMPARE(m_services.locks, 1);
        m_services.refusesLocks = true;
        const QString refused = awaited(system->lockScreen());
        QVERIFY2(refused.contains(u"pas été verrouillée"), qPrintable(refused));
        QCOMPARE(m_services.locks, 1);
        m_services.refusesLocks = false;
        publish(false);
    }

    // Which services the tiles' commands lack, over a private bus with and without them.
    void missingServicesSayWhy()
    {
        auto system = bridge();
        SystemServices missing = awaited(system->services());
        QCOMPARE(missing.wifi, DesktopSystemBridge::noNetworkService());
        QCOMPARE(missing.lock, DesktopSystemBridge::noSessionService());
        publish(true);
        missing = awaited(system->services());
        QCOMPARE(missing.wifi, QString());
        QCOMPARE(missing.lock, QString());
        publish(false);

        // No system bus at all.
        auto unbused = std::make_unique<DesktopSystemBridge>(DesktopSystemBridge::Dependencies{
            .systemBus = QDBusConnection(QStringLiteral("no-such-bus")), .display = {},
            .sysRoot = m_folder.filePath("sys-root"), .trashPlaces = [] { return TrashPlaces{}; }, .timeout = 2s});
        missing = awaited(unbused->services());
        QCOMPARE(missing.wifi, DesktopSystemBridge::noNetworkService());
        QCOMPARE(missing.lock, DesktopSystemBridge::noSessionService());
        QCOMPARE(awaited(unbused->lockScreen()), DesktopSystemBridge::noSessionService());

        // No X server to show the desktop on.
        auto blind = std::make_unique<DesktopSystemBridge>(DesktopSystemBridge::Dependencies{
            .systemBus = *m_clientBus, .display = ":9876", .sysRoot = m_folder.filePath("sys-root"),
            .trashPlaces = [] { return TrashPlaces{}; }, .timeout = 2s});
        QCOMPARE(awaited(blind->services()).desktop, DesktopSystemBridge::showingText(desktop::DesktopShowing::NoDisplay));
        QCOMPARE(awaited(blind->showDesktop()), DesktopSystemBridge::showingText(desktop::DesktopShowing::NoDisplay));
    }

    void batteryAndUptime()
    {
        auto system = bridge();
        QCOMPARE(awaited(system->battery()), std::nullopt);
        const QString supply = m_folder.filePath("sys-root/sys/class/power_supply/BAT0");
        QDir().mkpath(supply);
        const auto write = [&supply](const char* name, const QByteArray& value) {
            QFile file(supply + u'/' + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(value + '\n');
        };
        write("type", "Battery");
        write("present", "1");
        write("capacity", "64");
        write("status", "Charging");
        write("energy_now", "32000000");
        write("energy_full", "50000000");
        const std::optional<BatteryState> battery = awaited(system->battery());
        QCOMPARE(battery, std::optional(BatteryState{64, true}));
        QVERIFY(system->uptime() > 0);
    }

    // The test plays the window manager: it takes the root's redirection, and names a check window
    // and what it supports only when the case says so. Without them nothing is asked, and the
    // tile's reason is said instead. On an X server of its own: the tests' shared one has other
    // tests' windows, whose maps and state messages a redirection would take from them.
    void showDesktopAsksTheWindowManager()
    {
        PrivateDisplay server;
        QVERIFY2(server.isValid(), qPrintable(server.errorString()));
        const QByteArray display = server.name().toLocal8Bit();
        xcb_connection_t* wm = xcb_connect(display.constData(), nullptr);
        QVERIFY(!xcb_connection_has_error(wm));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(wm)).data;
        const xcb_window_t root = screen->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        if (xcb_generic_error_t* error = xcb_request_check(
                wm, xcb_change_window_attributes_checked(wm, root, XCB_CW_EVENT_MASK, &mask))) {
            std::free(error);
            xcb_disconnect(wm);
            QSKIP("a window manager already runs on this display");
        }
        const auto atom = [wm](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                wm, xcb_intern_atom(wm, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t value = reply->atom;
            std::free(reply);
            return value;
        };
        const auto roundTrip = [wm] { std::free(xcb_get_input_focus_reply(wm, xcb_get_input_focus(wm), nullptr)); };
        const auto nextRequest = [wm](int within) -> std::optional<uint32_t> {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < within) {
                while (xcb_generic_event_t* event = xcb_poll_for_event(wm)) {
                    const bool message = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE;
                    const uint32_t value = reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0];
                    std::free(event);
                    if (message)
                        return value;
                }
                QTest::qWait(20);
            }
            return std::nullopt;
        };
        const xcb_atom_t showingAtom = atom("_NET_SHOWING_DESKTOP");
        const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_atom_t supportedAtom = atom("_NET_SUPPORTED");
        auto system = bridge(2s, display);
        const QString unsupported = DesktopSystemBridge::showingText(desktop::DesktopShowing::Unsupported);

        // Redirection alone is no window manager that names itself.
        QCOMPARE(awaited(system->showDesktop()), unsupported);
        QCOMPARE(nextRequest(300), std::nullopt);

        // A running window manager that does not list the desktop.
        const xcb_window_t check = xcb_generate_id(wm);
        xcb_create_window(wm, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        for (const xcb_window_t window : {root, check})
            xcb_change_property(wm, XCB_PROP_MODE_REPLACE, window, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check);
        const xcb_atom_t others[] = {checkAtom, supportedAtom};
        xcb_change_property(wm, XCB_PROP_MODE_REPLACE, root, supportedAtom, XCB_ATOM_ATOM, 32, 2, others);
        roundTrip();
        QCOMPARE(awaited(system->services()).desktop, unsupported);
        QCOMPARE(awaited(system->showDesktop()), unsupported);
        QCOMPARE(nextRequest(300), std::nullopt);

        // One that does.
        const xcb_atom_t all[] = {checkAtom, supportedAtom, showingAtom};
        xcb_change_property(wm, XCB_PROP_MODE_REPLACE, root, supportedAtom, XCB_ATOM_ATOM, 32, 3, all);
        roundTrip();
        QCOMPARE(awaited(system->services()).desktop, QString());
        QCOMPARE(awaited(system->showDesktop()), QString());
        QCOMPARE(nextRequest(5000), std::optional<uint32_t>(1));
        // Once the desktop shows, the same press brings the windows back.
        const uint32_t showing = 1;
        xcb_change_property(wm, XCB_PROP_MODE_REPLACE, root, showingAtom, XCB_ATOM_CARDINAL, 32, 1, &showing);
        roundTrip();
        QCOMPARE(awaited(system->showDesktop()), QString());
        QCOMPARE(nextRequest(5000), std::optional<uint32_t>(0));

        // The window manager gone, its lists left behind: the check window no longer names itself.
        xcb_destroy_window(wm, check);
        roundTrip();
        QCOMPARE(awaited(system->services()).desktop,
                 DesktopSystemBridge::showingText(desktop::DesktopShowing::NoWindowManager));

        // A round trip, so that the deletions are done before the connection closes: properties left
        // set would mislead the next run on this display.
        for (const xcb_atom_t property : {showingAtom, checkAtom, supportedAtom})
            xcb_delete_property(wm, root, property);
        roundTrip();
        xcb_disconnect(wm);
    }

    void aTrashFilledByGio()
    {
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio is not installed");
        const QString home = m_folder.filePath("gio-home");
        QDir().mkpath(home + "/papiers/sous-dossier");
        for (const QString& name : {QStringLiteral("lettre.txt"), QStringLiteral("papiers/sous-dossier/note.md")}) {
            QFile file(home + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(20000, 'x'));
        }
        QProcess trash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
        environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
        trash.setProcessEnvironment(environment);
        trash.start(gio, {"trash", home + "/lettre.txt", home + "/papiers"});
        QVERIFY(trash.waitForFinished(10000));
        QCOMPARE(trash.exitCode(), 0);
        const QStringList folders = SystemBridge::trashFolders({home + "/.local/share", {}, 0});
        QVERIFY(SystemBridge::trashSize(folders) >= 40000);
        QCOMPARE(QDir(folders[1]).entryList(QDir::Files).size(), 2); // the .trashinfo records
        SystemBridge::removeTrashContents(folders);
        QCOMPARE(SystemBridge::trashSize(folders), 0);
        QVERIFY(QDir(folders[0]).isEmpty());
        QVERIFY(QDir(folders[1]).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuickSettingsDesktop)

#include "tst_quicksettingsdesktop.moc"
