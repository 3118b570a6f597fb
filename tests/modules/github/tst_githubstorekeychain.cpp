// The GitHub store's token load on the desktop's own keychain: gnome-keyring on a private session
// bus, its login collection locked and unlocked by the test.
#include "GitHubStoreWorld.h"
#include "support/PrivateSession.h"

using namespace zarn;
using namespace zarn::test;

class TestGitHubStoreKeychain : public QObject {
    Q_OBJECT
private:
    PrivateSession m_session;
    bool m_keyringUp = false;

    // A world whose token lives in the keyring, under a service of the test's own.
    static void onTheKeyring(World& world)
    {
        world.desktopKeychain = KeychainStore::standard(QStringLiteral("com.zarnplus.test.github"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_keyringUp = m_session.startKeyring();
        if (!m_keyringUp)
            qWarning() << "no keyring:" << m_session.errorString();
    }

    void aLockedKeyringKeepsTheTokenAndIsAskedAgain()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        World world;
        onTheKeyring(world);
        world.signedInBefore();
        GitHubStore& store = world.make();
        QVERIFY(PrivateSession::setKeyringLocked(true));
        world.show(WidgetViewer::Card);
        QVERIFY(!store.hasLoadedToken());
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
        QCOMPARE(world.defaults->string(GitHubStore::kLoginKey), std::optional<QString>("octo"));
        QCOMPARE(world.defaults->string(GitHubStore::kTokenKindKey), std::optional<QString>("classic"));
        QVERIFY(!store.setupFailure());
        QVERIFY(world.client->fetches.isEmpty());
        QCOMPARE(world.traced.size(), 1);
        QVERIFY2(world.traced.first().contains(u"locked"), qPrintable(world.traced.first()));

        QVERIFY(PrivateSession::setKeyringLocked(false));
        world.advance(1s);
        QVERIFY(store.hasLoadedToken());
        QCOMPARE(world.client->token, std::optional<QString>(kOldToken));
        QCOMPARE(world.client->fetches.size(), 1);
    }

    void aMissingTokenIsForgotten()
    {
        if (!m_keyringUp)
            QSKIP("gnome-keyring-daemon is not available");
        World world;
        onTheKeyring(world);
        world.signedInBefore(std::nullopt);
        QVERIFY(world.keychain().deletePassword(GitHubStore::kTokenAccount));
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        QCOMPARE(store.setupFailure(), std::optional(GitHubStore::SetupFailure::lostToken()));
        QVERIFY(!store.login());
        QVERIFY(!world.defaults->contains(GitHubStore::kLoginKey));
        QVERIFY(world.client->fetches.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGitHubStoreKeychain)
#include "tst_githubstorekeychain.moc"
