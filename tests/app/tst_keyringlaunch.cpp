// The real application launched on a session bus that starts the desktop's installed services when
// asked, as a desktop's bus does: nothing at launch needs a secret of the desktop's keyring, so the
// launch starts none. The GitHub card's watch of the keyring's lock used to start gnome-keyring at
// every launch; the keyring now starts when a secret is first read.
#include "platform/Keychain.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");

bool keyringRuns() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kSecrets); }

} // namespace

class TestKeyringLaunch : public QObject {
    Q_OBJECT

    RunningApp m_app;

private slots:
    void aLaunchStartsNoKeyringAndAReadDoes()
    {
        QVERIFY(!keyringRuns());
        QVERIFY(m_app.launch());
        // The launch's questions on the bus were all sent by now; an activation they asked for would
        // have the keyring on the bus within this while.
        QTest::qWait(2000);
        QVERIFY(!keyringRuns());

        // The same bus starts it as soon as a secret is read.
        SecretServiceKeychain keychain;
        const KeychainRead read = keychain.read(QStringLiteral("com.zarnplus.test.launch"), QStringLiteral("token"));
        Q_UNUSED(read);
        QTRY_VERIFY_WITH_TIMEOUT(keyringRuns(), 10000);
    }

    void cleanupTestCase() { m_app.delegate().applicationWillTerminate(); }
};

// The private bus is the process's session bus before anything of Qt's uses one.
int main(int argc, char** argv)
{
    PrivateSession session(PrivateSession::Activation::Installed);
    if (!session.isValid()) {
        qCritical().noquote() << "no private session bus:" << session.errorString();
        return 1;
    }
    session.exportAddress();
    QGuiApplication application(argc, argv);
    TestKeyringLaunch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyringlaunch.moc"
