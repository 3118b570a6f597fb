// The edge trigger hears the system: logind's wake and the session's return over a private bus,
// the window manager's desktop switch and activations on the private X server. Each restarts the
// pointer watch and re-tests the pointer; with the top edge the first three lift a click's silence.
#include "PanelFakes.h"
#include "support/PrivateSession.h"

#include "panel/EdgeTriggerController.h"
#include "platform/Clock.h"
#include "platform/EnergyEvents.h"
#include "platform/X11Connection.h"
#include "platform/X11DesktopEvents.h"
#include "support/TestDefaults.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// logind's manager as far as the energy events use it.
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_1")); }
};

void setRootProperty(const char* name, const char* value)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "-f", name, "32c", "-set", name, value});
    QVERIFY(xprop.waitForFinished(5000));
    QCOMPARE(xprop.exitCode(), 0);
}

} // namespace

class EdgeObserversTest : public QObject {
    Q_OBJECT
private slots:
    void systemNotificationsReachTheTrigger_data();
    void systemNotificationsReachTheTrigger();
};

void EdgeObserversTest::systemNotificationsReachTheTrigger_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("liftsSilence");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("desktop switch") << "desktop" << true << true;
    QTest::newRow("wake") << "wake" << true << true;
    QTest::newRow("session active") << "session" << true << true;
    QTest::newRow("another window active") << "activation" << false << false;
}

void EdgeObserversTest::systemNotificationsReachTheTrigger()
{
    QFETCH(QString, what);
    QFETCH(bool, liftsSilence);
    QFETCH(bool, restarts);

    PrivateSession session;
    QVERIFY2(session.isValid(), qPrintable(session.errorString()));
    // Named per row: a name is one connection for the whole process.
    QDBusConnection peers = QDBusConnection::connectToBus(session.address(), QStringLiteral("peers ") + what);
    QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("trigger ") + what);
    QVERIFY(peers.isConnected() && bus.isConnected());
    FakeLogin1 login1;
    QVERIFY(peers.registerService(QStringLiteral("org.freedesktop.login1")));
    QVERIFY(peers.registerObject(QStringLiteral("/org/freedesktop/login1"), &login1, QDBusConnection::ExportAllSlots));
    LinuxEnergyEvents energy(bus, bus);
    energy.start();
    X11Connection x11;
    QVERIFY2(x11.isValid(), "needs an X server");
    X11DesktopEvents desktop(x11);

    ManualClock clock;
    TestDefaults defaults;
    defaults->set(kPanelEdgeKey, QStringLiteral("top"));
    FakeScreens screens;
    FakeMonitor monitor;
    FakeIndicator indicator;
    QPointF pointer(720, 900);
    EdgeTriggerController trigger({.clock = clock, .defaults = *defaults, .screens = screens, .monitor = monitor,
                                   .indicator = indicator, .pointerLocation = [&] { return pointer; },
                                   .energy = &energy, .desktop = &desktop});
    trigger.trace = nullptr;
    int environment = 0;
    trigger.onEnvironmentChanged = [&] { ++environment; };
    trigger.start();
    // A click at the edge silences the band while the pointer stays in it.
    monitor.send({PointerEvent::Kind::Moved, 0, 1, pointer});
    monitor.send({PointerEvent::Kind::LeftDown, 0, 0, pointer});
    QVERIFY(trigger.state().isSuppressed);
    // Let the session's own answer arrive, and the watch of that session reach the bus, before the
    // property changes are sent: the lookups' watchers go once answered, and a call the bus itself
    // answers comes back after the bus has taken the watch sent before it on the same connection.
    QTRY_VERIFY(energy.findChildren<QDBusPendingCallWatcher*>().isEmpty());
    QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")));

    auto send = [&](const QString& path, const QString& interface, const QString& name, QVariantList args) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        QVERIFY(peers.send(signal));
    };
    if (what == "desktop") {
        setRootProperty("_NET_CURRENT_DESKTOP", "1");
    } else if (what == "wake") {
        // Only the wake: the screens were not reported asleep, so nothing else comes with it.
        send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
    } else if (what == "session") {
        send("/org/freedesktop/login1/session/_1", "org.freedesktop.DBus.Properties", "PropertiesChanged",
             {"org.freedesktop.login1.Session", QVariantMap{{"Active", true}}, QStringList()});
    } else {
        setRootProperty("_NET_ACTIVE_WINDOW", "4242");
    }
    QTRY_COMPARE(environment, 1);
    QCOMPARE(monitor.starts, restarts ? 2 : 1);
    QCOMPARE(trigger.state().isSuppressed, !liftsSilence);
    QCOMPARE(trigger.state().isInsideBand, liftsSilence);

    // Stopped, the trigger hears nothing more.
    trigger.stop();
    setRootProperty("_NET_CURRENT_DESKTOP", "0");
    send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
    QTest::qWait(100); // a negative: give a wrongly delivered notification its chance
    QCOMPARE(environment, 1);
}

QTEST_GUILESS_MAIN(EdgeObserversTest)
#include "tst_edgeobservers.moc"
