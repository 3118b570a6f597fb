// The GitHub store in fake time over a scripted service and an in-memory keychain: when it reads,
// what it keeps of the token, how it applies answers, and its texts and links.
#include "GitHubStoreWorld.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace zarn;
using namespace zarn::test;


class TestGitHubStore : public QObject {
    Q_OBJECT
private slots:
    // --- polling -----------------------------------------------------------------------------

    // Steps: "open", "close", "+card", "-card", "+page", "-page", "answer" (every waiting read
    // succeeds), "forget", "wait <seconds>". Then the reads made, in order, and the polling task.
    void polling_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QString>("task");
        const QString card = QStringLiteral("activity+notifications+pulls");
        const QString all = QStringLiteral("activity+notifications+projects+pulls+repositories");
        QTest::newRow("a card alone reads its three sections at once")
            << QStringList{"open", "+card"} << QStringList{card} << "reading";
        QTest::newRow("the panel closed: nothing")
            << QStringList{"+card", "+page", "wait 120"} << QStringList{} << "none";
        QTest::newRow("no viewer: nothing") << QStringList{"open", "wait 120"} << QStringList{} << "none";
        QTest::newRow("no login: nothing")
            << QStringList{"forget", "open", "+card", "wait 120"} << QStringList{} << "none";
        QTest::newRow("after a pass the task sleeps until the next due date")
            << QStringList{"open", "+card", "answer", "wait 59"} << QStringList{card} << "sleeping";
        QTest::newRow("a section is read again once due")
            << QStringList{"open", "+card", "answer", "wait 60"} << QStringList{card, card} << "reading";
        QTest::newRow("the page while sleeping restarts the task, which reads at once")
            << QStringList{"open", "+card", "answer", "wait 10", "+page"}
            << QStringList{card, "activity+projects+repositories"} << "reading";
        QTest::newRow("the page while reading waits for the pass, then one second")
            << QStringList{"open", "+card", "+page", "answer", "wait 0.999"} << QStringList{card} << "sleeping";
        QTest::newRow("…and then reads the rest with the activity's details")
            << QStringList{"open", "+card", "+page", "answer", "wait 1"}
            << QStringList{card, "activity+projects+repositories"} << "reading";
        QTest::newRow("closing the page while sleeping keeps the card's due dates")
            << QStringList{"open", "+page", "+card", "answer", "wait 30", "-page", "wait 29.9"} << QStringList{all}
            << "sleeping";
        QTest::newRow("…and reads them when due")
            << QStringList{"open", "+page", "+card", "answer", "wait 30", "-page", "wait 30"} << QStringList{all, card}
            << "reading";
        QTest::newRow("the page's slower sections keep their own period")
            << QStringList{"open", "+page", "answer", "wait 60", "answer", "wait 60"}
            << QStringList{all, card, "activity+notifications+pulls+repositories"} << "reading";
        QTest::newRow("closing the panel stops the task")
            << QStringList{"open", "+card", "answer", "close", "wait 120"} << QStringList{card} << "none";
        QTest::newRow("opening again reads only what has fallen due")
            << QStringList{"open", "+card", "answer", "close", "wait 30", "open", "wait 29"} << QStringList{card}
            << "sleeping";
        QTest::newRow("the last viewer leaving stops the task")
            << QStringList{"open", "+card", "+page", "-card", "-page", "wait 120"} << QStringList{card} << "none";
    }
    void polling()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, reads);
        QFETCH(QString, task);
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        for (const QString& step : steps) {
            if (step == u"open" || step == u"close")
                store.setPanelOpen(step == u"open");
            else if (step.startsWith(u'+') || step.startsWith(u'-')) {
                const WidgetViewer viewer = step.mid(1) == u"card" ? WidgetViewer::Card : WidgetViewer::Page;
                step.startsWith(u'+') ? store.viewerAppeared(viewer) : store.viewerDisappeared(viewer);
            } else if (step == u"answer") {
                world.answer();
            } else if (step == u"forget") {
                store.forgetToken();
            } else if (step.startsWith(u"wait ")) {
                world.advance(fromSeconds(step.mid(5).toDouble()));
                continue;
            }
            world.settle();
        }
        QCOMPARE(world.reads(), reads);
        QCOMPARE(world.state(), task);
    }

    void theDetailsFollowThePage()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        QVERIFY(!world.client->fetches.last().includeDetails);
        world.client->answerFetch(everything);
        world.settle();
        QVERIFY(!store.activityHasDetails());
        store.viewerAppeared(WidgetViewer::Page);
        world.settle();
        QVERIFY(world.client->fetches.last().includeDetails);
        QCOMPARE(world.client->fetches.last().login, std::optional<QString>(QStringLiteral("octo")));
        world.client->answerFetch(everything);
        world.settle();
        QVERIFY(store.activityHasDetails());
    }

    void closingThePanelStopsBothTasksAndKeepsTheData()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Page);
        world.answer();
        store.requestComparison(pushRow("r1"));
        QVERIFY(store.isComparing());
        QVERIFY(store.isSleeping());

        QSignalSpy pullsChanged(&store, &GitHubStore::pullsChanged);
        store.setPanelOpen(false);
        QVERIFY(!store.hasLoop());
        QVERIFY(!store.isComparing());
        QVERIFY(!store.isSleeping());
        QVERIFY(store.rowsToCompare().isEmpty());
        QVERIFY(store.pulls() && store.activity() && store.notifications());
        QCOMPARE(store.updated().size(), 5);
        QCOMPARE(pullsChanged.count(), 0);
        world.advance(10min);
        QVERIFY(world.client->comparedRows.isEmpty());
        QCOMPARE(world.client->fetches.size(), 1);
    }

    void aPassCutShortOnlyLeavesFetching()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        QCOMPARE(store.fetching(), GitHubStore::cardSections());
        store.setPanelOpen(false);
        world.client->answerFetch(everything);
        world.settle();
        QVERIFY(store.fetching().isEmpty());
        QVERIFY(!store.pulls());
        QVERIFY(store.due().isEmpty());
    }

    void comparisonsAreBatched()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Page);
        world.answer();
        QVERIFY(store.activityHasDetails());
        world.client->comparisonAnswer.comparisons.insert(
            GitHubActivityDetails::comparisonKey(QStringLiteral("octo/zarn"), QString(40, u'1'), QString(40, u'2')),
            GitHubComparison{7, QStringLiteral("ahead")});

        // A row whose count is known, or that is no longer listed, is not compared.
        store.requestComparison(pushRow("r4"));
        world.advance(100ms);
        store.requestComparison(pushRow("r3", 4));
        store.requestComparison(pushRow("gone"));
        world.advance(200ms);
        store.requestComparison(pushRow("r1"));
        QCOMPARE(store.rowsToCompare(), scopeSet({"r4", "gone", "r1"}));
        world.advance(99ms);
        QVERIFY(world.client->comparedRows.isEmpty());
        QSignalSpy activityChanged(&store, &GitHubStore::activityChanged);
        world.advance(1ms);
        QCOMPARE(world.client->comparedRows.size(), 1);
        QStringList ids;
        for (const GitHubActivityRow& row : world.client->comparedRows.first())
            ids << row.id;
        QCOMPARE(ids, (QStringList{"r1", "r4"})); // in the activity's order
        QCOMPARE(activityChanged.count(), 1);
        QCOMPARE(store.activity()->rows.first().push()->commits, std::optional<qint64>(7));
        QVERIFY(store.isComparing());
        world.advance(400ms);
        QVERIFY(!store.isComparing()); // nothing left to compare

        // The card alone asks for nothing.
        store.viewerDisappeared(WidgetViewer::Page);
        store.viewerAppeared(WidgetViewer::Card);
        store.requestComparison(pushRow("r5"));
        QVERIFY(store.rowsToCompare().isEmpty());
    }

    void aCancelledComparisonLeavesItsSuccessorAlone()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Page);
        world.answer();
        store.requestComparison(pushRow("r1"));
        store.setPanelOpen(false); // cancels the comparing task
        store.setPanelOpen(true);
        store.requestComparison(pushRow("r2"));
        QVERIFY(store.isComparing());
        world.settle(); // the cancelled task wakes, and ends
        QVERIFY(store.isComparing());
        world.advance(400ms);
        QCOMPARE(world.client->comparedRows.size(), 1);
        QCOMPARE(world.client->comparedRows.first().first().id, QStringLiteral("r2"));
    }

    void aTokenChangeMidPassAppliesNothing()
    {
        World world;
        world.signedInBefore();
        world.client->identities.insert(kNewToken, GitHubIdentity{QStringLiteral("hubot"),
                                                                   GitHubAccess{GitHubTokenKind::classic, scopeSet({"repo"})}});
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        QCOMPARE(world.client->token, std::optional<QString>(kOldToken));
        QCOMPARE(world.client->pendingFetches(), 1);

        store.verifyToken(QStringLiteral("  ") + kNewToken + QStringLiteral("\n"));
        world.settle();
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("hubot")));
        QCOMPARE(store.generation(), 1);
        QCOMPARE(world.client->token, std::optional<QString>(kNewToken));
        QCOMPARE(world.storedToken(), std::optional<QString>(kNewToken));
        QCOMPARE(world.client->pendingFetches(), 2); // the new token's pass began at once

        world.client->answerFetch(everything); // the old token's answer
        world.settle();
        QVERIFY(!store.pulls());
        QVERIFY(store.updated().isEmpty());
        QCOMPARE(store.fetching(), GitHubStore::cardSections());
        world.client->answerFetch(everything);
        world.settle();
        QVERIFY(store.pulls());
        QCOMPARE(world.client->fetches.last().login, std::optional<QString>(QStringLiteral("hubot")));
    }

    void forgettingMidPassAppliesNothingAndReadsNoMore()
    {
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        store.forgetToken();
        world.settle();
        QVERIFY(!store.login());
        QCOMPARE(world.client->token, std::nullopt);
        QCOMPARE(world.storedToken(), std::nullopt);
        for (const QString& key : {GitHubStore::kLoginKey, GitHubStore::kTokenKindKey, GitHubStore::kScopesKey})
            QVERIFY2(!world.defaults->contains(key), qPrintable(key));
        world.client->answerFetch(everything);
        world.advance(10min);
        QVERIFY(!store.pulls());
        QCOMPARE(world.client->fetches.size(), 1);
        QVERIFY(!store.setupFailure()); // a deliberate forget is no failure
    }

    // The whole road to a server: the token from the keychain into the client, its requests, and
    // their answers applied.
    void theClientOnALoopbackServer()
    {
        GitHubWorld github;
        QVERIFY(github.server.isListening());
        github.server.answer(QStringLiteral("/notifications"), 200, "[]");
        World world;
        world.realClient = std::shared_ptr<GitHubSource>(github.client.get(), [](GitHubSource*) {});
        world.signedInBefore();
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        QTRY_COMPARE(store.due().size(), 3);
        QVERIFY(store.fetching().isEmpty());
        QCOMPARE(store.notifications(), std::optional(GitHubNotifications::available({})));
        QCOMPARE(store.updated().keys(), QList<GitHubSection>{GitHubSection::notifications});
        // Nothing else is scripted: the pulls' query and the events are not found.
        QCOMPARE(store.problems().value(GitHubSection::pulls), GitHubProblem::notFound());
        QCOMPARE(store.problems().value(GitHubSection::activity), GitHubProblem::notFound());
        for (const LoopbackServer::Request& request : github.server.received())
            QCOMPARE(request.header("Authorization"), std::optional<QByteArray>("Bearer " + kOldToken.toLatin1()));
        QCOMPARE(github.server.requestCount(QStringLiteral("/users/octo/events")), 1);
        // The events' "not found" asks once who owns the token.
        QTRY_VERIFY(!store.isRefreshingLogin());
        QCOMPARE(github.server.requestCount(QStringLiteral("/user")), 1);
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
    }

    // --- start-up and the token load -----------------------------------------------------------

    void startUp_data()
    {
        QTest::addColumn<QString>("keychain"); // "item", "none", "empty", "locked"
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("keepsLogin");
        QTest::addColumn<bool>("lost");
        QTest::newRow("login with its token") << "item" << true << true << false;
        QTest::newRow("login without a token") << "none" << false << false << true;
        QTest::newRow("an empty token is no token") << "empty" << false << false << true;
        QTest::newRow("keychain locked: nothing removed") << "locked" << false << true << false;
        QTest::newRow("keychain unavailable: nothing removed") << "unavailable" << false << true << false;
    }
    void startUp()
    {
        QFETCH(QString, keychain);
        QFETCH(bool, reads);
        QFETCH(bool, keepsLogin);
        QFETCH(bool, lost);
        World world;
        world.signedInBefore(keychain == u"item" ? std::optional<QString>(kOldToken)
                             : keychain == u"empty" ? std::optional<QString>(QString())
                                                     : std::nullopt);
        world.defaults->set(GitHubStore::kAcceptedShortfallKey, QStringLiteral("scopes:read:org"));
        if (keychain == u"locked")
            world.keychainBackend->setFailure(KeychainError{KeychainProblem::Locked, QStringLiteral("locked")});
        if (keychain == u"unavailable")
            world.keychainBackend->setFailure(KeychainError{KeychainProblem::Unavailable, QStringLiteral("gone")});
        GitHubStore& store = world.make();
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
        QCOMPARE(store.access(), (std::optional<GitHubAccess>(GitHubAccess{GitHubTokenKind::classic,
                                                                           scopeSet({"notifications", "repo"})})));
        QCOMPARE(store.acceptedShortfall(), std::optional<QString>(QStringLiteral("scopes:read:org")));

        world.show(WidgetViewer::Card);
        QCOMPARE(world.client->fetches.size(), reads ? 1 : 0);
        QCOMPARE(store.hasLoadedToken(), reads);
        QCOMPARE(world.client->token, reads ? std::optional<QString>(kOldToken) : std::nullopt);
        if (reads)
            QCOMPARE(world.client->scopes, std::optional<QSet<QString>>(scopeSet({"notifications", "repo"})));
        QCOMPARE(store.login().has_value(), keepsLogin);
        for (const QString& key : {GitHubStore::kLoginKey, GitHubStore::kTokenKindKey, GitHubStore::kScopesKey,
                                   GitHubStore::kAcceptedShortfallKey})
            QVERIFY2(world.defaults->contains(key) == keepsLogin, qPrintable(key));
        QCOMPARE(store.setupFailure() == GitHubStore::SetupFailure::lostToken(), lost);
        QCOMPARE(store.hasLoop(), keepsLogin);
        if (!lost && !reads) {
            // The keychain could not answer: traced and asked again at the next reveal (each ask
            // of a locked keychain raises the desktop's unlock prompt; one that is not there was
            // asked every second while the panel was open), or when the keyring says so.
            QCOMPARE(world.traced.size(), 1);
            QVERIFY(!store.setupFailure());
            world.keychainBackend->setFailure(std::nullopt);
            QVERIFY(world.keychain().writePassword(kOldToken, GitHubStore::kTokenAccount));
            world.advance(1s);
            {
                QVERIFY(!store.hasLoadedToken());
                store.setPanelOpen(false);
                world.settle();
                store.setPanelOpen(true);
                world.settle();
            }
            QVERIFY(store.hasLoadedToken());
            QCOMPARE(world.client->fetches.size(), 1);
        }
    }

    void storedAccess_data()
    {
        QTest::addColumn<QVariant>("kind");
        QTest::addColumn<QVariant>("scopes");
        QTest::addColumn<std::optional<GitHubAccess>>("access");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << std::optional<GitHubAccess>();
        QTest::newRow("a kind that names none") << QVariant("platinum") << QVariant("repo") << std::optional<GitHubAccess>();
        QTest::newRow("a kind of another type") << QVariant(3) << QVariant() << std::optional<GitHubAccess>();
        QTest::newRow("scopes never reported")
            << QVariant("fineGrained") << QVariant()
            << std::optional<GitHubAccess>(GitHubAccess{GitHubTokenKind::fineGrained, std::nullopt});
        QTest::newRow("no scope at all")
            << QVariant("classic") << QVariant("")
            << std::optional<GitHubAccess>(GitHubAccess{GitHubTokenKind::classic, QSet<QString>()});
        QTest::newRow("two scopes")
            << QVariant("oauth") << QVariant("repo, notifications")
            << std::optional<GitHubAccess>(GitHubAccess{GitHubTokenKind::oauth, scopeSet({"repo", "notifications"})});
    }
    void storedAccess()
    {
        QFETCH(QVariant, kind);
        QFETCH(QVariant, scopes);
        QFETCH(std::optional<GitHubAccess>, access);
        TestDefaults defaults;
        defaults->set(GitHubStore::kTokenKindKey, kind);
        defaults->set(GitHubStore::kScopesKey, scopes);
        QCOMPARE(GitHubStore::loadStoredAccess(defaults.get()), access);
        if (!access)
            return;
        // Saved and read back by the next launch, the access is the same.
        TestDefaults saved;
        GitHubStore::saveAccess(access->kind, access->scopes, saved.get());
        QCOMPARE(GitHubStore::loadStoredAccess(saved.reopen().get()), access);
    }

    void savedScopesAreSortedAndAnEmptySetIsKept()
    {
        TestDefaults defaults;
        GitHubStore::saveAccess(GitHubTokenKind::classic, scopeSet({"repo", "notifications", "read:org"}), defaults.get());
        QCOMPARE(defaults->string(GitHubStore::kScopesKey), std::optional<QString>("notifications, read:org, repo"));
        GitHubStore::saveAccess(GitHubTokenKind::classic, QSet<QString>(), defaults.get());
        QCOMPARE(defaults.reopen()->string(GitHubStore::kScopesKey), std::optional<QString>(QString()));
        GitHubStore::saveAccess(GitHubTokenKind::app, std::nullopt, defaults.get());
        QVERIFY(!defaults->contains(GitHubStore::kScopesKey));
        QCOMPARE(defaults->string(GitHubStore::kTokenKindKey), std::optional<QString>("app"));
    }

    // A keychain read still out when the token changes answers for the old token.
    void aTokenLoadOutlivedByItsTokenChangesNothing_data()
    {
        QTest::addColumn<QString>("change"); // "forget", "forget and paste", "replace"
        QTest::addColumn<bool>("itemBefore");
        QTest::newRow("forgotten: the old token is not installed") << "forget" << true;
        QTest::newRow("forgotten: no lost-token failure") << "forget" << false;
        QTest::newRow("forgotten, then a new token: kept") << "forget and paste" << false;
        QTest::newRow("replaced while the item was missing: kept") << "replace" << false;
    }
    void aTokenLoadOutlivedByItsTokenChangesNothing()
    {
        QFETCH(QString, change);
        QFETCH(bool, itemBefore);
        World world;
        world.signedInBefore(itemBefore ? std::optional<QString>(kOldToken) : std::nullopt);
        world.client->identities.insert(kNewToken, GitHubIdentity{QStringLiteral("hubot"),
                                                                   GitHubAccess{GitHubTokenKind::classic, scopeSet({"repo"})}});
        GitHubStore& store = world.make();
        const auto gate = world.holdKeychain();
        store.setPanelOpen(true);
        store.viewerAppeared(WidgetViewer::Card); // the pass waits for the keychain
        QCoreApplication::processEvents();
        if (change == u"forget" || change == u"forget and paste")
            store.forgetToken();
        if (change == u"replace")
            store.replaceWithClassicToken();
        if (change != u"forget")
            store.verifyToken(kNewToken); // its write queues behind the read
        gate->release();
        world.settle();

        QVERIFY(!store.setupFailure());
        if (change == u"forget") {
            QCOMPARE(world.client->token, std::nullopt);
            QVERIFY(!store.hasLoadedToken());
            QVERIFY(!store.login());
            QCOMPARE(world.storedToken(), std::nullopt);
        } else {
            QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("hubot")));
            QCOMPARE(world.client->token, std::optional<QString>(kNewToken));
            QCOMPARE(world.storedToken(), std::optional<QString>(kNewToken));
            QCOMPARE(world.defaults->string(GitHubStore::kLoginKey), std::optional<QString>("hubot"));
        }
    }

    // --- acceptance ---------------------------------------------------------------------------

    void acceptanceWritesInOrder()
    {
        World world;
        world.signedInBefore();
        world.client->identities.insert(
            kNewToken, GitHubIdentity{QStringLiteral("hubot"), GitHubAccess{GitHubTokenKind::oauth, QSet<QString>()}});
        GitHubStore& store = world.make();
        store.replaceWithClassicToken();
        QVERIFY(store.isReplacingToken());
        QStringList seen;
        connect(world.defaults.get(), &Defaults::changed, &store, [&](const QString& key) {
            seen << key + u'=' + store.login().value_or(QStringLiteral("-"))
                        + (store.hasLoadedToken() ? QStringLiteral(" loaded") : QString());
        });
        QSignalSpy generation(&store, &GitHubStore::generationChanged);
        const auto gate = world.holdKeychain();
        store.verifyToken(kNewToken);
        QVERIFY(store.isVerifying()); // until the keychain has the token
        gate->release();
        world.settle();
        QCOMPARE(seen, (QStringList{"github.login=octo loaded", "github.tokenKind=octo loaded",
                                    "github.scopes=octo loaded"}));
        QCOMPARE(world.defaults->string(GitHubStore::kScopesKey), std::optional<QString>(QString()));
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("hubot")));
        QVERIFY(!store.isVerifying());
        QVERIFY(!store.isReplacingToken());
        QCOMPARE(generation.count(), 1);
        QCOMPARE(world.client->scopes, std::optional<QSet<QString>>(QSet<QString>()));
    }

    // What the keychain said is what the set-up says: every failure read "refused", a keyring
    // that only lost its session (it had restarted) too.
    void aKeychainRefusalKeepsTheLogin_data()
    {
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("locked") << int(KeychainProblem::Locked)
                                << QStringLiteral("Le trousseau de clés a refusé de ranger le jeton.");
        QTest::newRow("no keyring") << int(KeychainProblem::Unavailable) << GitHubStore::absentKeychainMessage();
        QTest::newRow("an error of its own")
            << int(KeychainProblem::Failed)
            << QStringLiteral("Le trousseau de clés n'a pas rangé le jeton : The session wrapping the secret does not exist");
    }
    void aKeychainRefusalKeepsTheLogin()
    {
        QFETCH(int, problem);
        QFETCH(QString, message);
        World world;
        world.signedInBefore();
        world.client->identities.insert(kNewToken, GitHubIdentity{QStringLiteral("hubot"), {}});
        GitHubStore& store = world.make();
        const KeychainError error{KeychainProblem(problem),
                                  problem == int(KeychainProblem::Failed)
                                      ? QStringLiteral("The session wrapping the secret does not exist")
                                      : QStringLiteral("locked")};
        world.keychainBackend->setFailure(error);
        store.verifyToken(kNewToken);
        world.settle();
        QCOMPARE(store.setupFailure(), std::optional(GitHubStore::SetupFailure::keychain(error)));
        QCOMPARE(GitHubStore::setupFailureMessage(*store.setupFailure()), message);
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));
        QCOMPARE(world.defaults->string(GitHubStore::kLoginKey), std::optional<QString>("octo"));
        QCOMPARE(store.generation(), 0);
        QCOMPARE(world.client->setTokenCalls, 0);
        world.keychainBackend->setFailure(std::nullopt);
        QCOMPARE(world.storedToken(), std::optional<QString>(kOldToken));
    }

    void verificationsThatChangeNothing()
    {
        World world;
        GitHubStore& store = world.make();
        QSignalSpy verifying(&store, &GitHubStore::isVerifyingChanged);
        store.verifyToken(QStringLiteral(" \n\t "));
        QCOMPARE(verifying.count(), 0);
        QVERIFY(world.client->identityQuestions.isEmpty());

        world.client->holdsIdentity = true;
        store.verifyToken(kNewToken);
        store.verifyToken(kOldToken); // while the first runs
        QCOMPARE(world.client->identityQuestions, QStringList{kNewToken});
        world.client->answerIdentity();
        world.settle();
        QCOMPARE(store.setupFailure(), std::optional(GitHubStore::SetupFailure::github(GitHubProblem::badToken())));
        QCOMPARE(GitHubStore::setupFailureMessage(*store.setupFailure()),
                 QStringLiteral("GitHub ne reconnaît pas ce jeton."));
        QVERIFY(!store.login());
        QCOMPARE(world.storedToken(), std::nullopt);
    }

    void shortfall_data()
    {
        QTest::addColumn<GitHubAccess>("access");
        QTest::addColumn<QString>("key"); // empty: no shortfall
        QTest::newRow("fine-grained") << GitHubAccess{GitHubTokenKind::fineGrained, std::nullopt} << "single-owner";
        QTest::newRow("app") << GitHubAccess{GitHubTokenKind::app, scopeSet({"repo"})} << "single-owner";
        QTest::newRow("unknown kind") << GitHubAccess{GitHubTokenKind::unknown, QSet<QString>()} << "";
        QTest::newRow("classic, scopes never reported") << GitHubAccess{GitHubTokenKind::classic, std::nullopt} << "";
        QTest::newRow("classic lacking one")
            << GitHubAccess{GitHubTokenKind::classic, scopeSet({"repo", "read:org"})} << "scopes:read:project";
        QTest::newRow("classic lacking three")
            << GitHubAccess{GitHubTokenKind::classic, scopeSet({"read:org"})} << "scopes:repo,read:project,notifications";
        QTest::newRow("oauth with everything")
            << GitHubAccess{GitHubTokenKind::oauth, scopeSet({"repo", "read:org", "project"})} << "";
    }
    void shortfall()
    {
        QFETCH(GitHubAccess, access);
        QFETCH(QString, key);
        World world;
        world.signedInBefore();
        GitHubStore& store = world.make();
        store.setAccess(access);
        const auto found = store.shortfall();
        QCOMPARE(found ? GitHubStore::shortfallKey(*found) : QString(), key);
        store.acceptShortfall();
        QCOMPARE(world.defaults->string(GitHubStore::kAcceptedShortfallKey),
                 key.isEmpty() ? std::nullopt : std::optional<QString>(key));
        QVERIFY(!store.shortfall()); // acknowledged
        // A different lack is shown again.
        if (access.kind == GitHubTokenKind::classic && !key.isEmpty()) {
            store.setAccess(GitHubAccess{GitHubTokenKind::classic, QSet<QString>()});
            QVERIFY(store.shortfall());
        }
        store.setLogin(std::nullopt);
        QVERIFY(!store.shortfall());
    }

    // --- outcomes -----------------------------------------------------------------------------

    void dueDates_data()
    {
        QTest::addColumn<GitHubSection>("section");
        QTest::addColumn<QString>("outcome"); // "success", "rateLimited", "badToken", "offline"
        QTest::addColumn<double>("poll");     // 0: none
        QTest::addColumn<int>("resetIn");     // seconds; -1: no reset date
        QTest::addColumn<bool>("conserving");
        QTest::addColumn<int>("dueIn");
        QTest::newRow("notifications, poll 120") << GitHubSection::notifications << "success" << 120.0 << -1 << false << 120;
        QTest::newRow("notifications, poll 30 is ignored") << GitHubSection::notifications << "success" << 30.0 << -1 << false << 60;
        QTest::newRow("poll 120 while conserving") << GitHubSection::notifications << "success" << 120.0 << -1 << true << 240;
        QTest::newRow("poll 30 while conserving") << GitHubSection::notifications << "success" << 30.0 << -1 << true << 120;
        QTest::newRow("a failure keeps the period") << GitHubSection::pulls << "offline" << 90.0 << -1 << false << 90;
        QTest::newRow("rate limited, reset in 10 s") << GitHubSection::projects << "rateLimited" << 0.0 << 10 << false << 300;
        QTest::newRow("rate limited, reset in 900 s") << GitHubSection::projects << "rateLimited" << 0.0 << 900 << false << 900;
        QTest::newRow("rate limited, no reset date") << GitHubSection::projects << "rateLimited" << 0.0 << -1 << false << 300;
        QTest::newRow("bad token on repositories") << GitHubSection::repositories << "badToken" << 0.0 << -1 << false << 1200;
        QTest::newRow("bad token while conserving") << GitHubSection::repositories << "badToken" << 0.0 << -1 << true << 2400;
        QTest::newRow("bad token on pulls while conserving") << GitHubSection::pulls << "badToken" << 0.0 << -1 << true << 1200;
        QTest::newRow("an absurd poll interval stays a date")
            << GitHubSection::pulls << "success" << 1e300 << -1 << false << int(10 * 365 * 24 * 3600);
    }
    void dueDates()
    {
        QFETCH(GitHubSection, section);
        QFETCH(QString, outcome);
        QFETCH(double, poll);
        QFETCH(int, resetIn);
        QFETCH(bool, conserving);
        QFETCH(int, dueIn);
        World world;
        world.conserving = conserving;
        GitHubStore& store = world.make();
        GitHubProblem problem = outcome == u"badToken" ? GitHubProblem::badToken()
                                : outcome == u"offline" ? GitHubProblem::offline()
                                                        : GitHubProblem::rateLimited();
        if (resetIn >= 0)
            problem.until = kStart.addSecs(resetIn);
        const std::optional<double> interval = poll > 0 ? std::optional<double>(poll) : std::nullopt;
        GitHubFetch fetch;
        auto fill = [&](auto& field, auto value) {
            using Outcome = typename std::remove_reference_t<decltype(field)>::value_type;
            field = outcome == u"success" ? Outcome::success(value, interval) : Outcome::failure(problem);
            field->pollInterval = interval;
        };
        switch (section) {
        case GitHubSection::pulls: fill(fetch.pulls, pulls(1)); break;
        case GitHubSection::activity: fill(fetch.activity, activity()); break;
        case GitHubSection::repositories: fill(fetch.repositories, GitHubRepositories{}); break;
        case GitHubSection::projects: fill(fetch.projects, GitHubProjects::available({}, 0)); break;
        case GitHubSection::notifications: fill(fetch.notifications, notifications(1)); break;
        }
        store.applyOutcome(fetch, {section}, store.generation(), false);
        QCOMPARE(store.due().value(section), kStart.addSecs(dueIn));
        QCOMPARE(store.due().size(), 1);
    }

    void equalAnswersAreNotRewritten()
    {
        World world;
        GitHubStore& store = world.make();
        QSignalSpy pullsChanged(&store, &GitHubStore::pullsChanged);
        QSignalSpy problemsChanged(&store, &GitHubStore::problemsChanged);
        QSignalSpy accessChanged(&store, &GitHubStore::accessChanged);
        QSignalSpy settings(world.defaults.get(), &Defaults::changed);
        GitHubFetch fetch;
        fetch.pulls = GitHubOutcome<GitHubPulls>::success(pulls(1));
        fetch.access = GitHubAccess{GitHubTokenKind::classic, scopeSet({"repo"})};
        store.applyOutcome(fetch, {GitHubSection::pulls}, 0, false);
        QCOMPARE(pullsChanged.count(), 1);
        QCOMPARE(accessChanged.count(), 1);
        QCOMPARE(settings.count(), 2); // kind and scopes

        GitHubFetch failed;
        failed.pulls = GitHubOutcome<GitHubPulls>::failure(GitHubProblem::offline());
        world.clock.advance(5s);
        store.applyOutcome(failed, {GitHubSection::pulls}, 0, false);
        store.applyOutcome(failed, {GitHubSection::pulls}, 0, false);
        QCOMPARE(problemsChanged.count(), 1);
        QCOMPARE(store.cardProblem(), std::optional(GitHubProblem::offline()));

        world.clock.advance(5s);
        store.applyOutcome(fetch, {GitHubSection::pulls}, 0, false);
        QCOMPARE(pullsChanged.count(), 1); // equal value, not written
        QCOMPARE(accessChanged.count(), 1);
        QCOMPARE(settings.count(), 2);
        QCOMPARE(problemsChanged.count(), 2); // cleared
        QCOMPARE(store.updated().value(GitHubSection::pulls), kStart.addSecs(10));
        QCOMPARE(store.due().value(GitHubSection::pulls), kStart.addSecs(70));
    }

    void aFailureKeepsTheLastGoodData()
    {
        World world;
        GitHubStore& store = world.make();
        GitHubFetch partial;
        partial.notifications = GitHubOutcome<GitHubNotifications>::success(notifications(50, true), std::nullopt, true);
        partial.repositories = GitHubOutcome<GitHubRepositories>::success({});
        store.applyOutcome(partial, {GitHubSection::notifications, GitHubSection::repositories}, 0, false);
        QCOMPARE(store.partial(), GitHubSections{GitHubSection::notifications});
        QCOMPARE(store.tabCountText(GitHubStore::Tab::notifications), std::optional<QString>("50+"));

        GitHubFetch failed;
        failed.notifications = GitHubOutcome<GitHubNotifications>::failure(GitHubProblem::unreachable());
        world.clock.advance(60s);
        store.applyOutcome(failed, {GitHubSection::notifications, GitHubSection::repositories}, 0, false);
        QCOMPARE(store.notifications(), std::optional(notifications(50, true)));
        QCOMPARE(store.updated().value(GitHubSection::notifications), kStart);
        QCOMPARE(store.partial(), GitHubSections{GitHubSection::notifications});
        QVERIFY(store.problems().contains(GitHubSection::notifications));
        // The section missing from the answer is left exactly as it was.
        QVERIFY(!store.problems().contains(GitHubSection::repositories));
        QCOMPARE(store.due().value(GitHubSection::repositories), kStart.addSecs(120));

        GitHubFetch whole;
        whole.notifications = GitHubOutcome<GitHubNotifications>::success(notifications(2));
        store.applyOutcome(whole, {GitHubSection::notifications}, 0, false);
        QVERIFY(store.partial().isEmpty());
        QVERIFY(store.problems().isEmpty());
        QCOMPARE(store.tabCountText(GitHubStore::Tab::notifications), std::optional<QString>("2"));
    }

    void answersThatNoLongerCount_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("another generation") << "generation";
        QTest::newRow("injected") << "injected";
        QTest::newRow("cancelled") << "cancelled";
    }
    void answersThatNoLongerCount()
    {
        QFETCH(QString, why);
        World world;
        GitHubStore& store = world.make();
        store.setFetching({GitHubSection::pulls});
        store.setInjected(why == u"injected");
        GitHubFetch fetch;
        fetch.pulls = GitHubOutcome<GitHubPulls>::success(pulls(1));
        fetch.access = GitHubAccess{GitHubTokenKind::classic, std::nullopt};
        store.applyOutcome(fetch, {GitHubSection::pulls}, why == u"generation" ? -1 : 0, false, why == u"cancelled");
        QCOMPARE(store.fetching().isEmpty(), why == u"cancelled");
        QVERIFY(!store.pulls());
        QVERIFY(!store.access());
        QVERIFY(store.due().isEmpty());
        QVERIFY(!world.defaults->contains(GitHubStore::kTokenKindKey));
    }

    void theActivityFollowUps()
    {
        World world;
        world.signedInBefore();
        world.client->currentLogin = QStringLiteral("octo-renamed");
        GitHubStore& store = world.make();
        world.show(WidgetViewer::Card);
        store.viewerAppeared(WidgetViewer::Page); // during the card's pass
        GitHubFetch answer = everything(world.client->fetches.first());
        world.client->answerFetch(answer);
        world.settle();
        QVERIFY(!store.activityHasDetails());
        QVERIFY(!store.due().contains(GitHubSection::activity)); // due at once, for its details

        // "Not found" on the activity asks once per generation who owns the token.
        GitHubFetch missing;
        missing.activity = GitHubOutcome<GitHubActivity>::failure(GitHubProblem::notFound());
        world.client->currentLogin = QStringLiteral("octo");
        store.applyOutcome(missing, {GitHubSection::activity}, 0, true);
        world.settle();
        store.applyOutcome(missing, {GitHubSection::activity}, 0, true);
        world.settle();
        QCOMPARE(world.client->currentLoginCalls, 1);
        QCOMPARE(store.refreshedLoginGeneration(), std::optional<qint64>(0));
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo")));

        // In the next generation a renamed user is followed.
        world.client->currentLogin = QStringLiteral("octo-renamed");
        store.setGeneration(1);
        store.applyOutcome(missing, {GitHubSection::activity}, 1, true);
        world.settle();
        QCOMPARE(world.client->currentLoginCalls, 2);
        QCOMPARE(store.login(), std::optional<QString>(QStringLiteral("octo-renamed")));
        QCOMPARE(world.defaults->string(GitHubStore::kLoginKey), std::optional<QString>("octo-renamed"));
        QVERIFY(!store.due().contains(GitHubSection::activity));
    }

    // --- texts, links and derived values -------------------------------------------------------

    void problemTexts_data()
    {
        QTest::addColumn<GitHubProblem>("problem");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QDateTime reset(QDate(2026, 12, 12), QTime(13, 5), Qt::UTC);
        QTest::newRow("rate limited with a reset") << GitHubProblem::rateLimited(reset) << "hourglass"
                                                   << "Limite atteinte" << "Limite de requêtes atteinte. Reprise à 13:05.";
        QTest::newRow("rate limited without one") << GitHubProblem::rateLimited() << "hourglass" << "Limite atteinte"
                                                  << "Limite de requêtes atteinte. Nouvel essai dans une minute.";
        QTest::newRow("sso") << GitHubProblem::ssoRequired(QUrl("https://github.com/orgs/a/sso")) << "key.slash"
                             << "SSO requis" << "Une organisation exige d'autoriser ce jeton pour son SSO.";
        QTest::newRow("bad token") << GitHubProblem::badToken() << "key.slash" << "Jeton refusé"
                                   << "GitHub refuse ce jeton : il a expiré ou a été révoqué.";
        QTest::newRow("forbidden") << GitHubProblem::forbidden() << "key.slash" << "Accès refusé"
                                   << "Ce jeton n'ouvre pas ces données. Vérifiez ses autorisations.";
        QTest::newRow("not found") << GitHubProblem::notFound() << "questionmark.circle" << "Introuvable"
                                   << "GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.";
        QTest::newRow("offline") << GitHubProblem::offline() << "wifi.slash" << "Hors ligne"
                                 << "Hors ligne. Les chiffres reprendront au retour du réseau.";
        QTest::newRow("unreachable") << GitHubProblem::unreachable() << "exclamationmark.icloud" << "Sans réponse"
                                     << "GitHub ne répond pas pour l'instant.";
    }
    void problemTexts()
    {
        QFETCH(GitHubProblem, problem);
        QFETCH(QString, symbol);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const QLocale french(QStringLiteral("fr"));
        const QTimeZone utc(QTimeZone::utc());
        QCOMPARE(GitHubStore::problemSymbol(problem), symbol);
        QCOMPARE(GitHubStore::problemTitle(problem), title);
        QCOMPARE(GitHubStore::problemMessage(problem, french, utc), message);
        // A verification that meets the problem says the same, but for a refused token.
        QCOMPARE(GitHubStore::setupFailureMessage(GitHubStore::SetupFailure::github(problem), french, utc),
                 problem == GitHubProblem::badToken() ? QStringLiteral("GitHub ne reconnaît pas ce jeton.") : message);
    }

    void tabs()
    {
        World world;
        GitHubStore& store = world.make();
        QCOMPARE(store.tabCountText(GitHubStore::Tab::pulls), std::nullopt);
        QCOMPARE(store.tabUpdated(GitHubStore::Tab::projects), std::nullopt);
        GitHubFetch fetch;
        GitHubPulls value = pulls(3);
        value.recent.total = 40;
        fetch.pulls = GitHubOutcome<GitHubPulls>::success(value);
        fetch.repositories = GitHubOutcome<GitHubRepositories>::success({});
        fetch.notifications = GitHubOutcome<GitHubNotifications>::success(
            GitHubNotifications::unavailable(GitHubAccessGap::missingScope(QStringLiteral("notifications"))));
        store.applyOutcome(fetch, {GitHubSection::pulls, GitHubSection::repositories, GitHubSection::notifications}, 0,
                           false);
        QCOMPARE(store.tabCountText(GitHubStore::Tab::pulls), std::optional<QString>("5"));
        QCOMPARE(store.tabCountText(GitHubStore::Tab::notifications), std::nullopt);
        QCOMPARE(store.tabCountText(GitHubStore::Tab::activity), std::nullopt);
        // Only repositories read: their date; both read: the earlier.
        QCOMPARE(store.tabUpdated(GitHubStore::Tab::projects), std::optional(kStart));
        world.clock.advance(30s);
        GitHubFetch projects;
        projects.projects = GitHubOutcome<GitHubProjects>::success(GitHubProjects::available({}, 0));
        store.applyOutcome(projects, {GitHubSection::projects}, 0, false);
        QCOMPARE(store.tabUpdated(GitHubStore::Tab::projects), std::optional(kStart));
        store.setFetching({GitHubSection::repositories});
        QVERIFY(store.isFetching(GitHubStore::Tab::projects));
        QVERIFY(!store.isFetching(GitHubStore::Tab::pulls));
        // The card shows the pulls' problem before the activity's.
        GitHubFetch failures;
        failures.activity = GitHubOutcome<GitHubActivity>::failure(GitHubProblem::forbidden());
        store.applyOutcome(failures, {GitHubSection::activity}, 0, false);
        QCOMPARE(store.cardProblem(), std::optional(GitHubProblem::forbidden()));
        failures.pulls = GitHubOutcome<GitHubPulls>::failure(GitHubProblem::offline());
        store.applyOutcome(failures, {GitHubSection::activity, GitHubSection::pulls}, 0, false);
        QCOMPARE(store.cardProblem(), std::optional(GitHubProblem::offline()));
    }

    void links_data()
    {
        QTest::addColumn<QString>("web");
        QTest::newRow("the service") << "https://github.com/";
        QTest::newRow("a root without its slash") << "http://127.0.0.1:8123";
    }
    void links()
    {
        QFETCH(QString, web);
        const GitHubLinks links = GitHubLinks::on(QUrl(web));
        const QString root = web.endsWith(u'/') ? web.chopped(1) : web;
        const QList<std::pair<QUrl, const char*>> expected{
            {links.classicToken,
             "/settings/tokens/new?scopes=repo,read:org,read:project,notifications&description=Zarn%2B"},
            {links.fineGrainedToken,
             "/settings/personal-access-tokens/new?name=Zarn%2B&description=Zarn%2B%20%E2%80%94%20lecture%20seule"
             "&contents=read&issues=read&pull_requests=read&statuses=read&metadata=read&user_events=read"},
            {links.notifications, "/notifications"},
            {links.reviewRequests, "/pulls/review-requested"},
            {links.myPulls, "/pulls"},
            {links.assignedIssues, "/issues/assigned"},
            {links.closedPulls, "/pulls?q=is%3Apr+author%3A%40me+is%3Aclosed+sort%3Aupdated-desc"},
            {links.tokenSettings, "/settings/tokens"},
        };
        for (const auto& [url, path] : expected)
            QCOMPARE(QString::fromLatin1(url.toEncoded()), root + QLatin1String(path));
        QCOMPARE(QUrlQuery(links.fineGrainedToken).queryItemValue("description", QUrl::FullyDecoded),
                 QStringLiteral("Zarn+ \u2014 lecture seule"));
    }

    void onlyWebPagesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://github.com/octo/zarn/pull/4" << true;
        QTest::newRow("http") << "http://127.0.0.1:8123/orgs/a/sso" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://github.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("an application's scheme") << "x-github-client://openRepo/octo/zarn" << false;
        QTest::newRow("http without a host") << "http:/etc/passwd" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void onlyWebPagesAreOpened()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        World world;
        GitHubStore& store = world.make();
        store.openURL(QUrl(address));
        QCOMPARE(world.opened.size(), opened ? 1 : 0);
        QCOMPARE(world.traced.size(), opened ? 0 : 1);
    }

    void replacingOpensTheClassicTokenForm()
    {
        World world;
        GitHubStore& store = world.make();
        store.setSetupFailure(GitHubStore::SetupFailure::keychain());
        store.replaceWithClassicToken(); // no login: nothing
        QVERIFY(world.opened.isEmpty());
        QVERIFY(store.setupFailure());
        store.setLogin(QStringLiteral("octo"));
        store.replaceWithClassicToken();
        QCOMPARE(world.opened, QList<QUrl>{store.links().classicToken});
        QVERIFY(store.isReplacingToken());
        QVERIFY(!store.setupFailure());
    }

    void settersNotifyOnlyOnChange()
    {
        World world;
        GitHubStore& store = world.make();
        QSignalSpy tab(&store, &GitHubStore::tabChanged);
        QSignalSpy rows(&store, &GitHubStore::rowsToCompareChanged);
        store.setTab(GitHubStore::Tab::pulls);
        store.setTab(GitHubStore::Tab::projects);
        store.setTab(GitHubStore::Tab::projects);
        QCOMPARE(tab.count(), 1);
        store.setRowsToCompare({});
        QCOMPARE(rows.count(), 0);
        store.dropComparison(QStringLiteral("absent")); // a change in place always notifies
        QCOMPARE(rows.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGitHubStore)
#include "tst_githubstore.moc"
