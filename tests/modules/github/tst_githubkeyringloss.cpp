// The GitHub token when the desktop's keyring goes away and comes back under the running store:
// gnome-keyring on a private session bus that starts no service by itself, ended and started again
// by the test over the same files.
#include "GitHubStoreWorld.h"
#include "modules/github/GitHubModule.h"
#include "modules/github/GitHubSections.h"
#include "support/PrivateSession.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>

#include <csignal>

using namespace zarn;
using namespace zarn::test;

class TestGitHubKeyringLoss : public QObject {
    Q_OBJECT
private:
    PrivateSession m_session{PrivateSession::Activation::None};

    static void onTheKeyring(World& world)
    {
        world.desktopKeychain = KeychainStore::standard(QStringLiteral("com.zarnplus.test.github"));
    }

    // Ends the keyring as a crash or a logout of its own would, and waits until its name is gone.
    bool endKeyring()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        const QDBusReply<uint> pid = bus->servicePid(QStringLiteral("org.freedesktop.secrets"));
        if (!pid.isValid() || ::kill(pid_t(pid.value()), SIGTERM) != 0)
            return false;
        QDeadlineTimer deadline(10000);
        while (bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")) && !deadline.hasExpired())
            QTest::qWait(50);
        // The session's own handle on the process sees it end.
        QTest::qWait(300);
        return !bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        QVERIFY2(m_session.startKeyring(), qPrintable(m_session.errorString()));
    }

    // No keyring runs: the page read "Lecture de GitHub…" for good and the keychain was asked at
    // every pass while the panel was open. It says no keyring runs, asks no more until one appears
    // on the bus, then reads the token at once. That keyring is a new process: saving a new token
    // into it was "refused" until a relaunch, the session that wraps secrets being the old one's.
    void aKeyringGoneThenBackIsSaidThenUsed()
    {
        World world;
        onTheKeyring(world);
        world.signedInBefore();
        QVERIFY(endKeyring());

        world.unlockWatch = std::make_shared<SecretServiceUnlockWatch>();
        GitHubStore& store = world.make();
        const auto asks = [&world] { return world.traced.filter(u"keychain could not give").size(); };
        world.show(WidgetViewer::Card);
        QTRY_COMPARE_WITH_TIMEOUT((world.settle(), asks()), 1, 10000);
        QVERIFY(store.isKeychainAbsent());
        QVERIFY(!store.isKeychainLocked());
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
        const QVariantMap page = GitHubModule::tabViewMap(
            buildTab(store, GitHubStore::Tab::pulls, kStart, QTimeZone::utc(), QLocale(QStringLiteral("fr_FR"))),
            store.links(), store);
        QCOMPARE(page.value(QStringLiteral("state")).toString(), QStringLiteral("problem"));
        QCOMPARE(page.value(QStringLiteral("problemMessage")).toString(), GitHubStore::absentKeychainMessage());
        for (int second = 0; second < 30; ++second)
            world.advance(1s);
        QCOMPARE(asks(), 1);
        QVERIFY(world.client->fetches.isEmpty());

        // A new token can't be kept: said as it is, not as a refusal.
        world.client->identities.insert(kNewToken, GitHubIdentity{QStringLiteral("hubot"), {}});
        store.verifyToken(kNewToken);
        QTRY_VERIFY_WITH_TIMEOUT((world.settle(), store.setupFailure().has_value()), 10000);
        QCOMPARE(GitHubStore::setupFailureMessage(*store.setupFailure()), GitHubStore::absentKeychainMessage());
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));

        QVERIFY2(m_session.startKeyring(), qPrintable(m_session.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT((world.settle(), store.hasLoadedToken()), 10000);
        QVERIFY(!store.isKeychainAbsent());
        QCOMPARE(world.client->token, std::optional<QString>(kOldToken));
        QCOMPARE(asks(), 1);

        // The keyring restarts once more under the store: the next token is kept all the same.
        QVERIFY(endKeyring());
        QVERIFY2(m_session.startKeyring(), qPrintable(m_session.errorString()));
        store.verifyToken(kNewToken);
        QTRY_VERIFY_WITH_TIMEOUT((world.settle(), !store.isVerifying()), 10000);
        QVERIFY2(!store.setupFailure(), qPrintable(GitHubStore::setupFailureMessage(*store.setupFailure())));
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("hubot")));
        QCOMPARE(world.storedToken(), std::optional<QString>(kNewToken));
    }
};

QTEST_GUILESS_MAIN(TestGitHubKeyringLoss)
#include "tst_githubkeyringloss.moc"
