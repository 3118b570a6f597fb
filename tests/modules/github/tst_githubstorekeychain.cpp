// The GitHub store's token load on the desktop's own keychain: gnome-keyring on a private session
// bus, its login collection locked and unlocked by the test. The keyring must start: without it the
// tests fail, they are not skipped.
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
        // The keyring is part of what is tested: a machine that can't start it fails here.
        m_keyringUp = m_session.startKeyring();
    }

    // A locked keyring is a state the user acts on: it is asked at most once per reveal, or again
    // when it says it was unlocked, and the card says it is locked. It used to be asked on every
    // pass, a second apart, each ask raising the desktop's unlock prompt.
    void aLockedKeyringIsAskedOncePerRevealOrWhenUnlocked()
    {
        QVERIFY2(m_keyringUp, qPrintable(m_session.errorString()));
        World world;
        onTheKeyring(world);
        world.unlockWatch = std::make_shared<SecretServiceUnlockWatch>();
        world.signedInBefore();
        QVERIFY(PrivateSession::setKeyringLocked(true));
        GitHubStore& store = world.make();
        const auto asks = [&world] { return world.traced.filter(u"keychain could not give").size(); };
        world.show(WidgetViewer::Card);
        QCOMPARE(asks(), 1);
        QVERIFY2(world.traced.first().contains(u"locked"), qPrintable(world.traced.first()));
        QVERIFY(store.isKeychainLocked());
        QVERIFY(!store.hasLoadedToken());
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
        QCOMPARE(world.defaults->string(GitHubStore::kLoginKey), std::optional<QString>("octo"));
        QCOMPARE(world.defaults->string(GitHubStore::kTokenKindKey), std::optional<QString>("classic"));
        QVERIFY(!store.setupFailure());
        QVERIFY(world.client->fetches.isEmpty());

        // The panel stays open a minute: the keychain is not asked again.
        for (int second = 0; second < 60; ++second)
            world.advance(1s);
        QCOMPARE(asks(), 1);
        // The next reveal asks once more.
        store.setPanelOpen(false);
        world.settle();
        store.setPanelOpen(true);
        world.settle();
        QCOMPARE(asks(), 2);
        world.advance(30s);
        QCOMPARE(asks(), 2);

        // Unlocked: the keyring says so, and the token is read at once.
        QVERIFY(PrivateSession::setKeyringLocked(false));
        QTRY_VERIFY_WITH_TIMEOUT((world.settle(), store.hasLoadedToken()), 10000);
        QVERIFY(!store.isKeychainLocked());
        QCOMPARE(world.client->token, std::optional<QString>(kOldToken));
        QCOMPARE(world.client->fetches.size(), 1);
        QCOMPARE(asks(), 2);
    }

    void aMissingTokenIsForgotten()
    {
        QVERIFY2(m_keyringUp, qPrintable(m_session.errorString()));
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
