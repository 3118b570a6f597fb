/*
 * Tests when the energy monitor reports that nobody is watching and that the program should
 * conserve energy. Most tests drive it directly through fake events and compare the order of its
 * callbacks. The last one sends real messages over a private D-Bus session, where fake system
 * services share one connection and the monitor listens on another. Throughout, sleep or an
 * inactive session makes the monitor unwatched, and being unwatched or in low power makes it
 * conserving.
 */
#include "support/FakeEnergyEvents.h"
#include "support/PrivateSession.h"
#include "services/EnergyMonitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

using namespace zarn;
using zarn::test::FakeEnergyEvents;

namespace {

// logind's manager as far as the monitor uses it.
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    // Gives the same session path whatever the process id; the D-Bus test later sends its session
    // changes from that path.
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_1")); }
};

// power-profiles-daemon as far as the monitor uses it.
class FakePowerProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile)
public:
    QString activeProfile() const { return profile; }
    // Public so that the test can change it. Changing it sends no signal; the test has to announce
    // it.
    QString profile = QStringLiteral("power-saver");
};

} // namespace

class TestEnergyMonitor : public QObject {
    Q_OBJECT
private slots:
    void transitions_data()
    {
        QTest::addColumn<bool>("lowPower");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("screens sleep") << false << QStringList{"sleep"} << QStringList{"unwatched true", "conserving true"};
        // Low power makes the monitor conserve from the start, so sleeping and waking change just
        // the unwatched state and no further conserving call is made.
        QTest::newRow("screens wake in low power")
            << true << QStringList{"sleep", "wake"} << QStringList{"conserving true", "unwatched true", "unwatched false"};
        QTest::newRow("low power switched on while watched")
            << false << QStringList{"lowpower"} << QStringList{"conserving true"};
        // The second reason to be unwatched changes neither state, so it adds no calls.
        QTest::newRow("session resigns while asleep")
            << false << QStringList{"sleep", "resign"} << QStringList{"unwatched true", "conserving true"};
        // Waking alone brings no call because the session is still inactive; both states end when
        // it becomes active again.
        QTest::newRow("both end")
            << false << QStringList{"sleep", "resign", "wake", "activate"}
            << QStringList{"unwatched true", "conserving true", "unwatched false", "conserving false"};
    }
    void transitions()
    {
        QFETCH(bool, lowPower);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, calls);
        FakeEnergyEvents events;
        // Set before start, which already reports conserving if low power is on.
        events.lowPower = lowPower;
        EnergyMonitor monitor(events);
        QStringList log;
        monitor.onUnwatchedChanged = [&](bool v) { log << QStringLiteral("unwatched %1").arg(v ? "true" : "false"); };
        monitor.onConservingChanged = [&](bool v) { log << QStringLiteral("conserving %1").arg(v ? "true" : "false"); };
        monitor.start();
        // A second start must not subscribe again, or the callbacks could come twice.
        monitor.start();
        QCOMPARE(events.starts, 1);
        for (const QString& step : steps) {
            if (step == "sleep")
                emit events.screensDidSleep();
            else if (step == "wake")
                emit events.screensDidWake();
            else if (step == "resign")
                emit events.sessionDidResignActive();
            else if (step == "activate")
                emit events.sessionDidBecomeActive();
            else if (step == "lowpower") {
                // The value is changed before the signal, because the monitor reads it when the
                // signal arrives.
                events.lowPower = true;
                emit events.powerStateChanged();
            }
        }
        QCOMPARE(log, calls);
    }

    void stoppedMonitorHearsNothing()
    {
        FakeEnergyEvents events;
        EnergyMonitor monitor(events);
        monitor.start();
        monitor.stop();
        emit events.screensDidSleep();
        QVERIFY(!monitor.isUnwatched());
        // Low power is not read while unwatched.
        monitor.start();
        emit events.screensDidSleep();
        // Taken once the monitor is unwatched, so the reads made at start don't count. The
        // resignation that follows must not add one, since conserving is already settled.
        const int reads = events.lowPowerReads;
        emit events.sessionDidResignActive();
        QCOMPARE(events.lowPowerReads, reads);
    }

    void overDBus()
    {
        // Declared first so that the private bus outlives the objects that use it.
        test::PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        // The fakes of the system daemons live on their own connection, as separate peers would.
        QDBusConnection peers = QDBusConnection::connectToBus(session.address(), QStringLiteral("peers"));
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("monitor"));
        QVERIFY(peers.isConnected() && bus.isConnected());
        FakeLogin1 login1;
        FakePowerProfiles profiles;
        // The services are in place before the monitor starts, so its first questions about
        // session and profile find an answer.
        QVERIFY(peers.registerService(QStringLiteral("org.freedesktop.login1")));
        QVERIFY(peers.registerObject(QStringLiteral("/org/freedesktop/login1"), &login1, QDBusConnection::ExportAllSlots));
        QVERIFY(peers.registerService(QStringLiteral("net.hadess.PowerProfiles")));
        QVERIFY(peers.registerObject(QStringLiteral("/net/hadess/PowerProfiles"), &profiles,
                                     QDBusConnection::ExportAllProperties));
        // No object is registered for this name: the screen saver is needed only as a sender of
        // signals.
        QVERIFY(peers.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

        // The one private connection stands in for both buses that the events take.
        LinuxEnergyEvents events(bus, bus);
        EnergyMonitor monitor(events);
        QStringList log;
        // A bool passed to arg is written as a number, hence "unwatched 1" here and "unwatched
        // true" in the table test.
        monitor.onUnwatchedChanged = [&](bool v) { log << QStringLiteral("unwatched %1").arg(v); };
        monitor.onConservingChanged = [&](bool v) { log << QStringLiteral("conserving %1").arg(v); };
        monitor.start();
        // The profile in force at start is read once.
        QTRY_VERIFY(monitor.isConserving());
        QVERIFY(!monitor.isUnwatched());

        // Sending only hands the message to the bus; delivery comes later, so the checks after it
        // retry. A failed QVERIFY in here leaves the lambda, not the test.
        auto send = [&](const QString& path, const QString& interface, const QString& name, QVariantList args) {
            QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
            signal.setArguments(args);
            QVERIFY(peers.send(signal));
        };
        // Builds the standard property signal: the interface, a map of changed values, and an
        // empty list of invalidated names.
        auto changeProperty = [&](const QString& path, const QString& interface, const QString& key, QVariant value) {
            send(path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                 {interface, QVariantMap{{key, value}}, QStringList()});
        };

        // Drops the "conserving 1" logged at start.
        log.clear();
        profiles.profile = QStringLiteral("balanced");
        changeProperty("/net/hadess/PowerProfiles", "net.hadess.PowerProfiles", "ActiveProfile", profiles.profile);
        QTRY_COMPARE(log, QStringList{"conserving 0"});

        // The profile is now "balanced", so conserving can come only from being unwatched, and it
        // is reported second.
        send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {true});
        QTRY_COMPARE(log, (QStringList{"conserving 0", "unwatched 1", "conserving 1"}));
        send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
        QTRY_VERIFY(!monitor.isUnwatched());

        send("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
        QTRY_VERIFY(monitor.isUnwatched());
        send("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {false});
        QTRY_VERIFY(!monitor.isUnwatched());

        // This is the path that the fake GetSessionByPID returned, so the monitor must have asked
        // for its session to hear this.
        changeProperty("/org/freedesktop/login1/session/_1", "org.freedesktop.login1.Session", "Active", false);
        QTRY_VERIFY(monitor.isUnwatched());
        changeProperty("/org/freedesktop/login1/session/_1", "org.freedesktop.login1.Session", "Active", true);
        QTRY_VERIFY(!monitor.isUnwatched());
        // With every reason to be unwatched ended and the profile balanced, conserving has ended
        // too.
        QVERIFY(!monitor.isConserving());

        // Stopped, the monitor no longer listens.
        monitor.stop();
        // Either of these two signals made the monitor unwatched earlier in this test, so a
        // subscription left behind would show.
        send("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
        changeProperty("/org/freedesktop/login1/session/_1", "org.freedesktop.login1.Session", "Active", false);
        QTest::qWait(100); // a negative: give a wrongly delivered signal its chance
        QVERIFY(!monitor.isUnwatched());
    }
};

QTEST_GUILESS_MAIN(TestEnergyMonitor)
#include "tst_energymonitor.moc"
