// The bridge and its bus link against a fake companion on a private session bus, with the desktop
// entry and the suite in folders of the test's own: the companion's "changed" reloads, its name
// coming and going flips whether it runs, another name changes nothing, our "apply" reaches it,
// and launching runs the entry's command.
#include "FakeCompanion.h"
#include "modules/nimboplus/NimboPlusBridge.h"
#include "platform/CompanionLink.h"
#include "support/PrivateSession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestNimboPlusBus : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    QTemporaryDir m_home;
    QString m_marker;

    QString suitePath() const { return m_home.filePath("config/com.skyloom.app/defaults.json"); }
    QDBusConnection bridgeConnection() const
    {
        return QDBusConnection::connectToBus(m_session->address(), QStringLiteral("bridge"));
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", m_home.filePath("none").toUtf8());
        // The entry's command leaves a mark; its field code is removed.
        m_marker = m_home.filePath("launched");
        QDir().mkpath(m_home.filePath("data/applications"));
        QFile entry(m_home.filePath("data/applications/com.skyloom.app.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Nimbo+\nExec=touch " + m_marker.toUtf8() + " %U\n");
    }

    void cleanupTestCase() { m_session.reset(); }

    void followsTheCompanion()
    {
        QVERIFY(NimboPlusBridge::probeInstalled());
        FakeCompanion companion(m_session->address(), suitePath());
        QVERIFY(companion.isConnected());
        ManualClock clock;
        NimboPlusBridge bridge({.clock = clock, .link = std::make_shared<BusCompanionLink>(bridgeConnection(),
                                                                                         "com.skyloom.app")});
        QVERIFY(bridge.isInstalled());
        QVERIFY(!bridge.isAppRunning());
        QCOMPARE(bridge.defaults().filePath(), suitePath());
        bridge.start();

        QSignalSpy running(&bridge, &NimboPlusBridge::isAppRunningChanged);
        QVERIFY(companion.startOther("org.example.other"));
        QTest::qWait(200);
        QCOMPARE(running.count(), 0);

        QVERIFY(companion.start());
        QTRY_VERIFY(bridge.isAppRunning());
        companion.change("sceneIndex", 12);
        QTRY_COMPARE(bridge.state().scene, NimboPlusScene::bulles);

        bridge.setSpeed(0.3);
        bridge.setSpeed(0.6);
        QCOMPARE(companion.suite().number("speed"), 0.6);
        clock.advance(40ms);
        QTRY_COMPARE(companion.applies, 1);

        QVERIFY(companion.quit());
        QTRY_VERIFY(!bridge.isAppRunning());

        // Stopped, the bridge hears nothing more.
        bridge.stop();
        companion.change("sceneIndex", 3);
        QTest::qWait(200);
        QCOMPARE(bridge.state().scene, NimboPlusScene::bulles);
    }

    void launchRunsTheEntrysCommand()
    {
        ManualClock clock;
        NimboPlusBridge bridge({.clock = clock, .link = std::make_shared<BusCompanionLink>(bridgeConnection(),
                                                                                         "com.skyloom.app")});
        QVERIFY(!QFile::exists(m_marker));
        bridge.launchApp();
        QVERIFY(bridge.isAppRunning());
        QTRY_VERIFY(QFile::exists(m_marker));
    }

    // A companion that appears while the application runs is found through its entry, and its
    // suite through a fresh handle.
    void installedLater()
    {
        ManualClock clock;
        bool installed = false;
        NimboPlusBridge bridge({.clock = clock,
                                .isInstalledProbe = [&installed] { return installed; },
                                .link = std::make_shared<BusCompanionLink>(bridgeConnection(), "com.skyloom.app")});
        QCOMPARE(bridge.preferencesRebindCount(), 0);
        FakeCompanion companion(m_session->address(), suitePath());
        companion.suite().set("sceneIndex", 7);
        installed = true;
        bridge.reload();
        QCOMPARE(bridge.preferencesRebindCount(), 1);
        QCOMPARE(bridge.state().scene, NimboPlusScene::lave);
    }
};

QTEST_GUILESS_MAIN(TestNimboPlusBus)
#include "tst_nimboplusbus.moc"
