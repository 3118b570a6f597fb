// A private session bus beside another keyring of the same user: the secret service it starts comes
// up on it, not on the other keyring's bus.
#include "PrivateSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using zarn::test::PrivateSession;

class TestPrivateSession : public QObject {
    Q_OBJECT
private slots:
    void theKeyringItStartsAnswersOnIt()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
            QSKIP("gnome-keyring-daemon is not installed");
        // The runtime folder that tests running side by side share, here a folder of this test's.
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

        // Another test's keyring there, on its own bus, its secret service not started yet (as
        // when two tests start theirs at the same moment): a keyring starting hands its start to it.
        PrivateSession elsewhere(PrivateSession::Activation::None);
        QVERIFY2(elsewhere.isValid(), qPrintable(elsewhere.errorString()));
        QProcess other;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), elsewhere.address());
        other.setProcessEnvironment(environment);
        other.setStandardOutputFile(QProcess::nullDevice());
        other.setStandardErrorFile(QProcess::nullDevice());
        other.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--start"), QStringLiteral("--foreground"), QStringLiteral("--components=pkcs11")});
        const auto stop = qScopeGuard([&] { zarn::test::stopProcess(other); });
        QTRY_VERIFY(QFile::exists(runtime.filePath(QStringLiteral("keyring/control"))));

        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("private-session"));
        const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("private-session")); });
        const QString secrets = QStringLiteral("org.freedesktop.secrets");
        bus.interface()->asyncCall(QStringLiteral("StartServiceByName"), secrets, 0u);
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(secrets), 20000);
    }

    // The stop of a copy of the application says how it ended: only a clean end after the
    // signal passes. It used to say nothing, and a crash at every quit went unseen.
    void theStopOfAnApplicationSaysHowItEnded_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("said");
        QTest::newRow("ends well on the signal") << "trap 'exit 0' TERM; while :; do sleep 0.05; done" << "";
        QTest::newRow("dies of the signal") << "exec sleep 30" << "the application died of signal";
        QTest::newRow("ends with a status") << "trap 'exit 3' TERM; while :; do sleep 0.05; done"
                                            << "the application ended with status 3";
        QTest::newRow("ended before") << "exit 0" << "the application had ended before it was asked to";
    }
    void theStopOfAnApplicationSaysHowItEnded()
    {
        QFETCH(QString, script);
        QFETCH(QString, said);
        QProcess copy;
        copy.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        QVERIFY(copy.waitForStarted(5000));
        if (script.startsWith(QStringLiteral("exit")))
            QVERIFY(copy.waitForFinished(5000));
        else
            QTest::qWait(200); // the shell has set its trap
        const QString ended = zarn::test::stopApplication(copy);
        QVERIFY2(said.isEmpty() ? ended.isEmpty() : ended.startsWith(said), qPrintable(ended));
    }
};

QTEST_GUILESS_MAIN(TestPrivateSession)
#include "tst_privatesession.moc"
