// The account store in fake time over a scripted backend: restoring the keychain's session, the
// refresh schedule and its single flight, sign-in failures, the refresh racing a sign-out, the
// probe, the Google sign-in, the device row and the profile.
#include "AccountTesting.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Drives the account store through its public calls and checks what it leaves behind: its state
// and session, the requests it sent, and the keychain items. Apart from the two checks of static
// helpers, a test builds its own AccountWorld, seeds the keychain or scripts the transport's
// answers, then runs an operation of the store. A script that returns no reply holds the request,
// so the test can act while it is in flight and answer it later with finish(). Deadlines are
// reached by advancing the world's clock, not by waiting. The declaration here lets an optional
// profile be a data column, which QTest::addColumn asks of a type.
Q_DECLARE_METATYPE(std::optional<zarn::Profile>)

namespace {

// A prefix shared by the password sign-in and the refresh, which differ in their query. A script
// that must answer the two differently has to test isRefresh() first, or the refresh would get the
// sign-in's answer.
const QString kTokenPath = QStringLiteral("/auth/v1/token");
const QString kRefreshPath = QStringLiteral("/auth/v1/token?grant_type=refresh_token");

// Compares the whole target, query included, so a sign-in to the same path is not counted. It
// serves as a predicate for std::count_if and, added to an int, as 0 or 1.
bool isRefresh(const ScriptedRequest& request)
{
    return request.target() == kRefreshPath;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no fields: worlds are locals, so no
// row inherits the keychain, clock or requests of another.
class TestAccountStore : public QObject {
    Q_OBJECT

private slots:
    // The text is seconds since the epoch with a point and at least one decimal. A whole second
    // keeps ".0", and trailing zeros are dropped otherwise: 250 ms gives ".25", not ".250".
    void expiryTextRoundTrips_data()
    {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole seconds") << qint64(1767225600000) << QStringLiteral("1767225600.0");
        QTest::newRow("a quarter") << qint64(1767225600250) << QStringLiteral("1767225600.25");
        QTest::newRow("milliseconds") << qint64(1767225600123) << QStringLiteral("1767225600.123");
    }
    void expiryTextRoundTrips()
    {
        QFETCH(qint64, msecs);
        QFETCH(QString, text);
        // Both directions are checked against the same instant, to the millisecond. 1767225600.123
        // has no exact double, so a parse that cut off the fraction instead of rounding it could
        // come out at 122 ms, which the last row would show.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        QCOMPARE(AccountStore::expiryText(date), text);
        QCOMPARE(AccountStore::parseExpiry(text), std::optional(date));
    }

    // Of the items left out here only the e-mail is optional: without it the session is restored
    // with an empty address, while a missing access token or user id restores nothing. The
    // remaining rows spoil the expiry, which must be a number from its first character to its
    // last.
    void storedSessionRestores_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QString>("email");
        const QString good = QStringLiteral("GOOD"); // an hour after the fake now
        QTest::newRow("all five") << QStringList() << good << true << QStringLiteral("ada@zarnplus.test");
        QTest::newRow("e-mail missing") << QStringList{AccountStore::kEmailAccount} << good << true << QString();
        QTest::newRow("access missing") << QStringList{AccountStore::kAccessAccount} << good << false << QString();
        QTest::newRow("user missing") << QStringList{AccountStore::kUserAccount} << good << false << QString();
        QTest::newRow("expiry not a number") << QStringList() << QStringLiteral("demain") << false << QString();
        QTest::newRow("expiry with a leading blank") << QStringList() << (u' ' + good) << false << QString();
        QTest::newRow("expiry with a trailing letter") << QStringList() << (good + u'x') << false << QString();
        // The fake now is 2026-03-01 09:00 UTC, or 1772355600, so this is the very instant that
        // "GOOD" stands for, an hour later. The decimal comma alone makes it unreadable, whatever
        // the locale of the machine.
        QTest::newRow("expiry in another locale") << QStringList() << QStringLiteral("1772359200,0") << false << QString();
    }
    void storedSessionRestores()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, expiry);
        QFETCH(bool, restored);
        QFETCH(QString, email);
        AccountWorld world;
        world.storeSession(3600);
        // The data slot has no world and so no clock, hence the placeholder: it is swapped here
        // for the real text. A row without "GOOD" in it passes through unchanged. This must follow
        // storeSession(), whose own expiry it overwrites.
        world.storeItem(AccountStore::kExpiresAccount,
                        expiry.replace(QStringLiteral("GOOD"),
                                       AccountStore::expiryText(world.clock.wallNow().addSecs(3600))));
        for (const QString& account : missing)
            (void)world.keychainItems->remove(QStringLiteral("com.zarnplus.ZarnPlus"), account);
        // Counted after the row's removals, so the comparison at the end sees only what the
        // bootstrap itself adds or deletes. An unreadable session is left where it is rather than
        // cleaned up.
        const int items = world.keychainItems->itemCount();
        world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::json(200, QJsonArray()); };
        // The launch waits on the read's end to build the panel: a session found is already set then.
        QList<bool> sessionWhenRead;
        QObject::connect(world.store.get(), &AccountStore::storedSessionRead, world.store.get(),
                         [&] { sessionWhenRead.append(world.store->hasSession()); });
        QVERIFY(!world.store->hasReadStoredSession());

        world.run(world.store->bootstrap());

        // A list and not a flag: one entry proves the signal came exactly once, and its value is
        // what hasSession() said at that moment, not after the bootstrap had ended.
        QCOMPARE(sessionWhenRead, QList<bool>{restored});
        QVERIFY(world.store->hasReadStoredSession());
        QCOMPARE(world.store->hasSession(), restored);
        QCOMPARE(world.store->stateKind(), restored ? AccountState::Kind::SignedIn : AccountState::Kind::SignedOut);
        if (restored) {
            QCOMPARE(world.store->session()->email, email);
            QCOMPARE(world.store->session()->expiresAt, world.clock.wallNow().addSecs(3600));
            // Only the profile is read: no refresh, and nothing is written back.
            QCOMPARE(world.transport->requests().size(), 1);
            QVERIFY(world.transport->requests().first().target().startsWith(u"/rest/v1/profiles"));
        } else {
            QVERIFY(world.transport->requests().isEmpty());
        }
        // Nothing is deleted, whatever was found.
        QCOMPARE(world.keychainItems->itemCount(), items);
    }

    // The items are there but cannot be read. The read must still be reported as finished, because
    // whoever waits for hasReadStoredSession() would otherwise wait for as long as the keychain
    // stays locked.
    void aLockedKeychainRestoresNothing()
    {
        AccountWorld world;
        world.storeSession(3600);
        world.keychainItems->setFailure(KeychainError{KeychainProblem::Locked, QStringLiteral("locked")});
        world.run(world.store->bootstrap());
        QVERIFY(!world.store->hasSession());
        QVERIFY(world.store->hasReadStoredSession());
        QVERIFY(world.transport->requests().isEmpty());
    }

    // With no unlocked keychain a sign-in still works, and the store says its session will not
    // outlive the application; once a keychain takes it again, it says so too.
    void aSessionNoKeychainTakesIsSaidNotKept()
    {
        AccountWorld world;
        world.keychainItems->setFailure(KeychainError{KeychainProblem::Locked, QStringLiteral("locked")});
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target().startsWith(u"/auth/v1/token"))
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            return ScriptedTransport::json(200, QJsonArray());
        };
        // The flag starts true, before any save has been tried; it turns false on a save that
        // failed, not on the mere lack of a session.
        QVERIFY(world.store->isSessionKept());
        QSignalSpy changed(world.store.get(), &AccountStore::isSessionKeptChanged);
        world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        QVERIFY(world.store->hasSession());
        // Waits for the flag instead of reading it at once, so the test does not depend on whether
        // the keychain's refusal is known by the time the sign-in's task ends.
        QVERIFY(world.settle([&] { return !world.store->isSessionKept(); }));
        // Must be checked before the second sign-in. That one turns the flag back to true, which
        // is a change of its own and would make the count two.
        QCOMPARE(changed.size(), 1);

        world.keychainItems->setFailure(std::nullopt);
        // The keychain working again is not enough for this test: a new sign-in gives the store
        // something to save. The first save was refused, so the item found below comes from this
        // one.
        world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        QVERIFY(world.settle([&] { return world.store->isSessionKept(); }));
        QCOMPARE(world.item(AccountStore::kAccessAccount), std::optional(QStringLiteral("access-1")));
    }

    // The rows sit on either side of the one-minute limit: 61 s left is still good, 59 s is not. A
    // negative number puts the expiry in the past, which is treated like the last minute.
    void bootstrapRefreshesInTheLastMinute_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("61 s left") << 61 << false;
        QTest::newRow("59 s left") << 59 << true;
        QTest::newRow("expired an hour ago") << -3600 << true;
    }
    void bootstrapRefreshesInTheLastMinute()
    {
        QFETCH(int, secondsLeft);
        QFETCH(bool, refreshes);
        AccountWorld world;
        world.storeSession(secondsLeft);
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (isRefresh(request))
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            return ScriptedTransport::json(200, QJsonArray());
        };
        world.run(world.store->bootstrap());
        const auto refreshesMade = std::count_if(world.transport->requests().cbegin(),
                                                 world.transport->requests().cend(), isRefresh);
        QCOMPARE(refreshesMade, refreshes ? 1 : 0);
        // storeSession() puts "access-0" in the keychain and the scripted refresh answers
        // "access-1", so the token's name tells which of the two the store ended up with.
        QCOMPARE(world.store->session()->accessToken,
                 refreshes ? QStringLiteral("access-1") : QStringLiteral("access-0"));
        if (refreshes) {
            // The new session reaches the keychain.
            QCOMPARE(world.item(AccountStore::kRefreshAccount), std::optional(QStringLiteral("refresh-1")));
            // The expiry is reckoned from the moment of the answer plus the lifetime it grants,
            // here 3600 s. With the fake clock standing at 1772355600 the item reads
            // "1772359200.0"; the old one, 59 s or -3600 s from now, must be replaced along with
            // the tokens.
            QCOMPARE(world.item(AccountStore::kExpiresAccount),
                     std::optional(AccountStore::expiryText(world.clock.wallNow().addSecs(3600))));
        }
    }

    // Both rows make the refresh fail, but not alike. A refusal is the server's word that the
    // refresh token is worthless, so the session goes; with no answer nothing is known, and
    // deleting the session would sign out a user who is merely offline.
    void aRefusedRefreshSignsOutAndAnOfflineOneKeepsTheSession_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("offline") << false;
    }
    void aRefusedRefreshSignsOutAndAnOfflineOneKeepsTheSession()
    {
        QFETCH(bool, refused);
        AccountWorld world;
        // Already expired by ten seconds, so the bootstrap cannot do without a refresh and both
        // rows start with the failing request.
        world.storeSession(-10);
        world.transport->respond = [refused](const ScriptedRequest&) -> std::optional<HTTPReply> {
            if (refused)
                return errorAnswer(400, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}});
            return ScriptedTransport::failure(URLError::NotConnectedToInternet);
        };
        world.run(world.store->bootstrap());
        QCOMPARE(world.store->hasSession(), !refused);
        QCOMPARE(world.store->stateKind(), refused ? AccountState::Kind::SignedOut : AccountState::Kind::SignedIn);
        QCOMPARE(world.item(AccountStore::kAccessAccount).has_value(), !refused);
        // Offline, the expired token is not handed out: the profile's token request tried again
        // and sent nothing else.
        QCOMPARE(world.run(world.store->validAccessToken()), std::nullopt);
        // True of both rows for different reasons: after a refusal there is no session left to
        // load a profile for, and offline there is no valid token to ask with. A profile request
        // among these would mean that the stale token had been sent.
        for (const ScriptedRequest& request : world.transport->requests())
            QVERIFY(isRefresh(request));
    }

    // A server that changed its secret refuses a token that has not expired: it is refreshed at
    // once and the request goes again with the new one; a refused refresh then signs out.
    void aTokenRefusedAsInvalidIsRefreshedLikeAnExpiredOne_data()
    {
        QTest::addColumn<bool>("refreshRefused");
        QTest::newRow("refreshed") << false;
        QTest::newRow("refresh refused") << true;
    }
    void aTokenRefusedAsInvalidIsRefreshedLikeAnExpiredOne()
    {
        QFETCH(bool, refreshRefused);
        AccountWorld world;
        // With an hour left the clock gives no reason to refresh, so the one refresh counted below
        // can only come from the 401.
        world.storeSession(3600);
        world.transport->respond = [refreshRefused](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            // Matched before the header is looked at, so that the refresh gets its own answer
            // whatever authorization it carries. The run is then: profile with access-0, 401;
            // refresh; profile with access-1, answered with the row.
            if (isRefresh(request))
                return refreshRefused ? errorAnswer(400, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}})
                                      : tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            if (request.header("Authorization") == "Bearer access-0")
                return errorAnswer(401, {{QStringLiteral("code"), QStringLiteral("PGRST301")},
                                         {QStringLiteral("message"), QStringLiteral("invalid JWT: unable to parse or verify signature")}});
            return ScriptedTransport::json(200, QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("user-1")},
                                                                       {QStringLiteral("display_name"), QStringLiteral("Ada")}}});
        };
        world.run(world.store->bootstrap());
        int refreshes = 0;
        for (const ScriptedRequest& request : world.transport->requests())
            refreshes += isRefresh(request);
        // Exactly one in both rows. When the refresh itself is refused, the store gives up at once
        // instead of trying the same refresh token again.
        QCOMPARE(refreshes, 1);
        if (refreshRefused) {
            QVERIFY(!world.store->hasSession());
            QCOMPARE(world.store->stateKind(), AccountState::Kind::SignedOut);
            // The checks below dereference the session and the profile, and a signed-out store has
            // neither.
            return;
        }
        QCOMPARE(world.store->session()->accessToken, QStringLiteral("access-1"));
        QVERIFY(world.store->profile());
        QCOMPARE(world.store->profile()->displayName, std::optional(QStringLiteral("Ada")));
        QCOMPARE(world.transport->requests().last().header("Authorization"), QByteArray("Bearer access-1"));
        // The new token is not refused again: the next request sends it without a refresh.
        world.run(world.store->registerDevice(QStringLiteral("1.2")));
        QCOMPARE(world.transport->requests().last().header("Authorization"), QByteArray("Bearer access-1"));
        QVERIFY(!isRefresh(world.transport->requests().last()));
    }

    // The launch's own work goes first: the kept session is restored and announced at once, and the
    // refresh and the profile's request wait for the launch to let them go.
    void theFirstRequestWaitsForTheLaunch()
    {
        AccountWorld world;
        // Thirty seconds left is inside the last minute, so a bootstrap that did not wait would
        // send its refresh straight away and the empty request list below would catch it.
        world.storeSession(30);
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (isRefresh(request))
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            return ScriptedTransport::json(200, QJsonArray());
        };
        CancelSource launchWork;
        // Replaces the world's store with one given a task to await before its first request. The
        // task sleeps an hour on the fake clock, which this test does not advance, so it ends only
        // through the cancel below. The store has to be rebuilt before bootstrap() is called,
        // since the old one had no such wait.
        world.makeStore(QStringLiteral("https://accounts.zarnplus.test"),
                        [&]() -> QCoro::Task<> { co_await world.clock.sleep(std::chrono::hours(1), launchWork.token()); });
        bool bootstrapped = false;
        // Started without run(), which would wait for an end that cannot come until the launch
        // work is cancelled. The flag shows when it does.
        world.store->bootstrap().then([&] { bootstrapped = true; });
        QVERIFY(world.settle([&] { return world.store->hasReadStoredSession(); }));
        QVERIFY(world.store->hasSession());
        // A check that nothing was sent proves little if nothing had a chance to run. The real
        // wait lets queued events through and runDue() fires what is due on the fake clock, so a
        // request sent too early would be on the list by now.
        QTest::qWait(50);
        world.clock.runDue();
        QVERIFY(!bootstrapped);
        QVERIFY(world.transport->requests().isEmpty());

        launchWork.cancel();
        QVERIFY(world.settle([&] { return bootstrapped; }));
        // Two requests in this order: the refresh first, since the kept token is in its last
        // minute, and then the profile. Both had been waiting for the same task.
        QCOMPARE(world.transport->requests().size(), 2);
        QVERIFY(isRefresh(world.transport->requests().at(0)));
        QVERIFY(world.transport->requests().at(1).target().startsWith(u"/rest/v1/profiles"));
        QCOMPARE(world.store->session()->accessToken, QStringLiteral("access-1"));
    }

    void twoTokenRequestsShareOneRefresh()
    {
        AccountWorld world;
        world.storeSession(30);
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (isRefresh(request))
                return std::nullopt; // held
            return ScriptedTransport::json(200, QJsonArray());
        };
        // The bootstrap's refresh is held; two callers ask for a token meanwhile.
        bool bootstrapped = false;
        world.store->bootstrap().then([&] { bootstrapped = true; });
        // Waits until the refresh is really in flight. Asking for the tokens earlier would test a
        // different case, where a caller might start the refresh itself.
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));
        std::optional<QString> first, second;
        // Separate flags are needed because "no token" is also an answer: an empty optional alone
        // could not tell a caller still waiting from one that was turned away.
        bool firstDone = false, secondDone = false;
        world.store->validAccessToken().then([&](std::optional<QString> t) { first = t; firstDone = true; });
        world.store->validAccessToken().then([&](std::optional<QString> t) { second = t; secondDone = true; });
        world.clock.runDue();
        // Still one held request after both callers have asked: they joined the refresh in flight.
        // A second would spend the same refresh token twice, and finish() below would answer only
        // one of them.
        QCOMPARE(world.transport->held(), 1);
        QVERIFY(world.transport->finish(tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"))));
        QVERIFY(world.settle([&] { return firstDone && secondDone && bootstrapped; }));
        QCOMPARE(first, std::optional(QStringLiteral("access-1")));
        QCOMPARE(second, std::optional(QStringLiteral("access-1")));
        const auto refreshes = std::count_if(world.transport->requests().cbegin(),
                                             world.transport->requests().cend(), isRefresh);
        QCOMPARE(refreshes, 1);
    }

    void theProactiveRefreshComesTwentySecondsBeforeExpiry()
    {
        // Wakes 300 s before expiry, finds more than a minute left, then looks again about every
        // 70 s (230, 160, 90 s before) and refreshes at the look 20 s before expiry.
        AccountWorld world;
        // Counted from the start, the looks fall at 700, 770, 840, 910 and 980 s. At 910 s there
        // are 90 s left, more than the one-minute limit, so nothing is sent; at 980 s there are 20
        // s left and the refresh goes out.
        world.storeSession(1000);
        QList<qint64> refreshedAt;
        const QDateTime start = world.clock.wallNow();
        world.transport->respond = [&](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (isRefresh(request)) {
                // Records the fake time of each refresh and not just their number, so a refresh
                // made too early or too late fails the comparison even if the count is right.
                refreshedAt.append(start.secsTo(world.clock.wallNow()));
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"), 1000);
            }
            return ScriptedTransport::json(200, QJsonArray());
        };
        world.run(world.store->bootstrap());
        // Stopping one second short and then taking that second pins the refresh to 980 s exactly;
        // a single jump of 980 s would also pass if it came at an earlier look.
        world.clock.advance(979s);
        QVERIFY(refreshedAt.isEmpty());
        world.clock.advance(1s);
        QCOMPARE(refreshedAt, QList<qint64>{980});
        // The new session is scheduled from its own expiry: next refresh 980 s later.
        world.clock.advance(979s);
        QCOMPARE(refreshedAt.size(), 1);
        // The refresh at 980 s granted another 1000 s, so the new expiry is at 1980 s and the look
        // 20 s before it at 1960 s. A schedule still bound to the first expiry would not give this
        // second entry.
        world.clock.advance(1s);
        QCOMPARE(refreshedAt, (QList<qint64>{980, 1960}));
    }

    // A known error code gets the store's own wording, while an error it does not know shows the
    // backend's text as it came. Being offline and not finding the host are told apart, and an
    // answer of 200 that is not JSON is a failure too.
    void signInFailuresLeaveTheirMessage_data()
    {
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password")
            << CannedReply{errorAnswer(400, {{QStringLiteral("error_code"), QStringLiteral("invalid_credentials")}})}
            << QStringLiteral("E-mail ou mot de passe incorrect");
        QTest::newRow("offline") << CannedReply{ScriptedTransport::failure(URLError::NotConnectedToInternet)}
                                 << QStringLiteral("Pas de connexion");
        QTest::newRow("no host") << CannedReply{ScriptedTransport::failure(URLError::CannotFindHost)}
                                 << QStringLiteral("Le service de comptes est injoignable");
        QTest::newRow("backend's text")
            << CannedReply{errorAnswer(422, {{QStringLiteral("msg"), QStringLiteral("Password should be at least 6 characters")}})}
            << QStringLiteral("Password should be at least 6 characters");
        QTest::newRow("unreadable answer") << CannedReply{ScriptedTransport::answer(200, "<html>")}
                                           << QStringLiteral("Réponse inattendue");
    }
    void signInFailuresLeaveTheirMessage()
    {
        QFETCH(CannedReply, answer);
        QFETCH(QString, message);
        AccountWorld world;
        // A session is in place beforehand so that the end can show it untouched: a failed attempt
        // must not cost the user the session they had.
        world.storeSession(3600);
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            // The prefix would hold a refresh as well, but with an hour left the bootstrap makes
            // none, so the one request held later is the sign-in. Holding it gives the test time
            // to look at the state and the body before an answer arrives.
            if (request.target().startsWith(kTokenPath))
                return std::nullopt;
            return ScriptedTransport::json(200, QJsonArray());
        };
        world.run(world.store->bootstrap());
        const Session before = *world.store->session();
        bool done = false;
        world.store->signIn(QStringLiteral(" ada@zarnplus.test"), QStringLiteral("secret")).then([&] { done = true; });
        // Read right after the call, before the event loop has run: the state is set before the
        // sign-in first waits, so a view can disable its button at once.
        QCOMPARE(world.store->stateKind(), AccountState::Kind::SigningIn);
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));
        // Passed on as typed.
        QCOMPARE(QJsonDocument::fromJson(world.transport->heldRequest().body)["email"].toString(),
                 QStringLiteral(" ada@zarnplus.test"));
        // Every row of this table carries a reply, so the dereference holds. An empty CannedReply,
        // which the probe's table uses for a time-out, must not be added here.
        world.transport->finish(*answer.reply);
        QVERIFY(world.settle([&] { return done; }));
        QCOMPARE(world.store->stateKind(), AccountState::Kind::Error);
        QCOMPARE(world.store->errorMessage(), message);
        // The state is Error and yet the session is the earlier one, field for field: the state
        // tells of the last attempt, the session lives on beside it.
        QCOMPARE(*world.store->session(), before);
    }

    // The sign-up is answered with an id and no tokens, so there is nothing to make a session of,
    // and any other request is told the address is unconfirmed. The user must get the message
    // about the mailbox and not the backend's English text.
    void aSignUpAwaitingConfirmationHasNoSession()
    {
        AccountWorld world;
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target() == u"/auth/v1/signup")
                return ScriptedTransport::json(200, QJsonObject{{QStringLiteral("id"), QStringLiteral("u")}});
            return errorAnswer(400, {{QStringLiteral("error_code"), QStringLiteral("email_not_confirmed")},
                                     {QStringLiteral("msg"), QStringLiteral("Email not confirmed")}});
        };
        world.run(world.store->signUp(QStringLiteral("grace@zarnplus.test"), QStringLiteral("secret")));
        QCOMPARE(world.store->errorMessage(), QStringLiteral("Vérifiez votre boîte mail pour confirmer le compte"));
        QVERIFY(!world.store->hasSession());
    }

    void signInKeepsTheSessionAndSignOutForgetsIt()
    {
        AccountWorld world;
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target().startsWith(kTokenPath))
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            if (request.target().startsWith(u"/rest/v1/profiles"))
                return ScriptedTransport::json(200, QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("user-1")},
                                                                           {QStringLiteral("display_name"), QJsonValue()}}});
            return ScriptedTransport::failure(URLError::NotConnectedToInternet); // the logout
        };
        world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        QCOMPARE(world.store->stateKind(), AccountState::Kind::SignedIn);
        // The JSON null for the name and the e-mail absent from the row both come out as empty
        // optionals, not as empty strings, and the profile's e-mail is not filled in from the
        // session's.
        QCOMPARE(world.store->profile(), std::optional(Profile{QStringLiteral("user-1"), std::nullopt, std::nullopt}));
        QCOMPARE(world.item(AccountStore::kAccessAccount), std::optional(QStringLiteral("access-1")));
        QCOMPARE(world.item(AccountStore::kUserAccount), std::optional(QStringLiteral("user-1")));

        // Offline, the sign-out still forgets everything.
        world.run(world.store->signOut());
        QCOMPARE(world.transport->requests().last().target(), QStringLiteral("/auth/v1/logout"));
        QCOMPARE(world.transport->requests().last().body, QByteArray("{}"));
        // The logout still carries the access token although the session is gone afterwards, so
        // the store must take the token before it forgets the session.
        QCOMPARE(world.transport->requests().last().header("Authorization"), QByteArray("Bearer access-1"));
        QVERIFY(!world.store->hasSession());
        QVERIFY(!world.store->profile());
        QCOMPARE(world.store->stateKind(), AccountState::Kind::SignedOut);
        // Nothing at all may remain, not just the tokens: a leftover user id or expiry would be
        // read at the next launch as part of a broken session.
        QCOMPARE(world.keychainItems->itemCount(), 0);

        // Without a session nothing is sent.
        const qsizetype sent = world.transport->requests().size();
        world.run(world.store->signOut());
        QCOMPARE(world.transport->requests().size(), sent);
    }

    // The application may quit while a sign-out still deletes its keychain items, one queued after
    // the other: the store goes, its deletes go on to the last, and nothing resumed afterwards
    // touches the store (it used to, through its dependencies, after each delete).
    void theStoreMayGoWhileItsSignOutEnds()
    {
        AccountWorld world;
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target().startsWith(kTokenPath))
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            if (request.target().startsWith(u"/rest/v1/profiles"))
                return ScriptedTransport::json(200, QJsonArray{});
            return ScriptedTransport::json(204, QJsonObject{});
        };
        world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        // Makes sure there was something to delete; otherwise the count of zero at the end would
        // be reached without a single delete.
        QCOMPARE(world.item(AccountStore::kAccessAccount), std::optional(QStringLiteral("access-1")));

        // Not passed to run(), which would carry the sign-out to its end. The test needs it
        // halfway: session already dropped, deletes possibly still queued.
        world.store->signOut().then([] {});
        QVERIFY(world.settle([&] { return !world.store->hasSession(); }));
        // From here on world.store is null, so the rest of the test may touch only the world's
        // keychain and not the helpers that go through the store.
        world.store.reset();
        QVERIFY(world.settle([&] {
            // Drained inside the condition and so again on each try: a delete queued when the one
            // before it ends would be missed by a single drain before the loop.
            world.drainKeychain();
            return world.keychainItems->itemCount() == 0;
        }));
    }

    // A refresh answer that comes back after the session it started from is gone must change
    // nothing: it used to bring a signed-out session back, or wipe the session signed in since.
    void aLateRefreshAnswerLeavesTheNewerSessionAlone_data()
    {
        // The second column says how the old refresh is answered. Refused, it must not sign the
        // new user out; successful, it must not put the old user's tokens over the new ones or
        // revive a session that was signed out.
        QTest::addColumn<bool>("signInAgain");
        QTest::addColumn<bool>("refused");
        QTest::newRow("signed out, refresh succeeds") << false << false;
        QTest::newRow("signed in anew, old refresh refused") << true << true;
        QTest::newRow("signed in anew, old refresh succeeds") << true << false;
    }
    void aLateRefreshAnswerLeavesTheNewerSessionAlone()
    {
        QFETCH(bool, signInAgain);
        QFETCH(bool, refused);
        AccountWorld world;
        world.storeSession(3600);
        world.transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            // Tested before the token path, whose prefix also matches a refresh. The old refresh
            // is held while the new sign-in is answered at once with tokens marked B, so the two
            // can be told apart later.
            if (isRefresh(request))
                return std::nullopt;
            if (request.target().startsWith(kTokenPath))
                return tokenAnswer(QStringLiteral("access-B"), QStringLiteral("refresh-B"), 3600,
                                   QStringLiteral("user-2"), QStringLiteral("bea@zarnplus.test"));
            return ScriptedTransport::json(200, QJsonArray());
        };
        world.run(world.store->bootstrap());
        // Leaves 50 s of the 3600, under the limit, but stops before the schedule acts: its looks
        // fall at 3300, 3370, 3440 and 3510 s, the last with 90 s left, and the next would come at
        // 3580 s. The held refresh is thus the one that validAccessToken() asks for.
        world.clock.advance(3550s); // into the last minute
        bool tokenDone = false;
        world.store->validAccessToken().then([&](std::optional<QString>) { tokenDone = true; });
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));

        world.run(world.store->signOut());
        // The new session is saved at once; its profile waits for the refresh still in flight.
        bool signedIn = !signInAgain;
        if (signInAgain) {
            // Waiting for the end of this sign-in here would hang, as its profile needs the held
            // refresh out of the way. The SignedIn state is enough: by then the new session is
            // set.
            world.store->signIn(QStringLiteral("bea@zarnplus.test"), QStringLiteral("secret")).then([&] { signedIn = true; });
            QVERIFY(world.settle([&] { return world.store->stateKind() == AccountState::Kind::SignedIn; }));
        }
        // Taken just before the late answer, so the comparison isolates what that answer changes.
        // In the row without a second sign-in this is an empty optional, and it has to stay empty.
        const std::optional<Session> after = world.store->session();

        world.transport->finish(refused ? errorAnswer(400, {{QStringLiteral("error"), QStringLiteral("invalid_grant")}})
                                        : tokenAnswer(QStringLiteral("access-A"), QStringLiteral("refresh-A")));
        QVERIFY(world.settle([&] { return tokenDone && signedIn; }));
        QCOMPARE(world.store->session(), after);
        // The keychain is checked as well as the memory: "access-A" here would stay unseen now and
        // come back as the session at the next launch.
        QCOMPARE(world.item(AccountStore::kAccessAccount),
                 signInAgain ? std::optional(QStringLiteral("access-B")) : std::nullopt);
        QCOMPARE(world.store->stateKind(), signInAgain ? AccountState::Kind::SignedIn : AccountState::Kind::SignedOut);
    }

    // Only an HTTP answer counts as reachable: a time-out or an offline machine used to count as
    // reachable, and the way on without an account was never offered.
    void theProbeCountsOnlyAnAnswer_data()
    {
        // Even a 404 or a 500 shows that a server is there, so neither counts as unreachable. The
        // last row has no reply in it: its request stays held until the probe's own time limit
        // ends it.
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("404") << CannedReply{ScriptedTransport::answer(404)} << false;
        QTest::newRow("500") << CannedReply{ScriptedTransport::answer(500)} << false;
        QTest::newRow("no host") << CannedReply{ScriptedTransport::failure(URLError::CannotFindHost)} << true;
        QTest::newRow("offline") << CannedReply{ScriptedTransport::failure(URLError::NotConnectedToInternet)} << true;
        QTest::newRow("time-out") << CannedReply{} << true;
    }
    void theProbeCountsOnlyAnAnswer()
    {
        QFETCH(CannedReply, answer);
        QFETCH(bool, unreachable);
        AccountWorld world;
        world.transport->respond = [answer](const ScriptedRequest&) { return answer.reply; };
        bool done = false;
        world.store->checkServiceIfNeeded().then([&] { done = true; });
        // The request must be out before the clock moves. If the time were advanced first, the
        // limit would start counting afterwards and the time-out row would not end.
        QVERIFY(world.settle([&] { return !world.transport->requests().isEmpty(); }));
        world.clock.advance(AccountStore::kProbeTimeout); // the held request times out
        QVERIFY(world.settle([&] { return done; }));
        QCOMPARE(world.store->isServiceUnreachable(), unreachable);
        // The log names the address once for an unreachable service and says nothing of this kind
        // for one that answered, whatever its status.
        QCOMPARE(world.traced({QStringLiteral("compte : service injoignable (https://accounts.zarnplus.test)")}).size(),
                 unreachable ? 1 : 0);

        // Once per run.
        world.run(world.store->checkServiceIfNeeded());
        // The total is still one, so the second call sent nothing. That holds for the unreachable
        // rows too: a failed probe is not repeated.
        QCOMPARE(world.transport->requests().size(), 1);

        // Going on without an account is for an unreachable service only.
        world.store->continueWithoutAccount();
        // After an answer the call is ignored, so the flag equals the probe's result: a 500 leaves
        // the user at the sign-in, a missing host lets them go on.
        QCOMPARE(world.store->isRunningWithoutAccount(), unreachable);
    }

    // With a session the probe has no purpose, and skipping it does not count as having made it:
    // didCheckService() stays false.
    void theProbeWaitsWhileASessionExists()
    {
        AccountWorld world;
        world.storeSession(3600);
        world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::json(200, QJsonArray()); };
        world.run(world.store->bootstrap());
        const qsizetype sent = world.transport->requests().size();
        world.run(world.store->checkServiceIfNeeded());
        QCOMPARE(world.transport->requests().size(), sent);
        QVERIFY(!world.store->didCheckService());
    }

    // The expected trace lists only the lines a row cares about. An empty message means success,
    // and the user id and e-mail are then compared; the counts say how often the browser opened
    // and how often the user was looked up.
    void googleSignIn_data()
    {
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<bool>("settingsUnreachable");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<CannedReply>("lookup");
        QTest::addColumn<int>("browserRuns");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QString>("message"); // empty: signed in
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("trace");

        const QJsonObject enabled{{QStringLiteral("external"), QJsonObject{{QStringLiteral("google"), true}}}};
        const QString both = QStringLiteral("zarnplus://auth-callback#access_token=")
                             + tokenWithClaims({{QStringLiteral("sub"), QStringLiteral("g-1")},
                                                {QStringLiteral("email"), QStringLiteral("g@zarnplus.test")}})
                             + QStringLiteral("&refresh_token=r&expires_in=600");
        const QString noSub = QStringLiteral("zarnplus://auth-callback#access_token=")
                              + tokenWithClaims({{QStringLiteral("email"), QStringLiteral("g@zarnplus.test")}})
                              + QStringLiteral("&refresh_token=r");
        // Unlike the other two callbacks this one carries its values in the query, after "?", and
        // not in the fragment, so the row also shows that both places are read.
        const QString noEmail = QStringLiteral("zarnplus://auth-callback?access_token=")
                                + tokenWithClaims({{QStringLiteral("sub"), QStringLiteral("g-1")}})
                                + QStringLiteral("&refresh_token=r");
        const HTTPReply user = ScriptedTransport::json(
            200, QJsonObject{{QStringLiteral("id"), QStringLiteral("g-2")}, {QStringLiteral("email"), QStringLiteral("u@zarnplus.test")}});

        QTest::newRow("disabled") << QJsonObject{{QStringLiteral("external"), QJsonObject{{QStringLiteral("google"), false}}}}
                                  << false << QString() << CannedReply{} << 0 << 0
                                  << QStringLiteral("La connexion Google n'est pas activée sur le service") << QString()
                                  << QString() << QStringList{QStringLiteral("google: fournisseur désactivé, navigateur non ouvert")};
        QTest::newRow("unreachable") << QJsonObject() << true << QString() << CannedReply{} << 0 << 0
                                     << QStringLiteral("Le service de comptes est injoignable") << QString() << QString()
                                     << QStringList{QStringLiteral("google: service injoignable, navigateur non ouvert")};
        // An empty settings object says neither yes nor no about Google, and only a clear no or an
        // unreachable service stops the browser from opening. The callback's error text is decoded
        // as a form value: "+" becomes a blank and "%C3%A8" an "è", hence "Accès refusé".
        QTest::newRow("undetermined goes on, callback with an error")
            << QJsonObject() << false
            << QStringLiteral("zarnplus://auth-callback#error=access_denied&error_description=Acc%C3%A8s+refus%C3%A9")
            << CannedReply{} << 1 << 0 << QStringLiteral("Accès refusé") << QString() << QString()
            << QStringList{QStringLiteral("google: navigateur ouvert"), QStringLiteral("google: retour reçu"),
                           QStringLiteral("google: erreur Accès refusé")};
        QTest::newRow("both claims, no lookup")
            << enabled << false << both << CannedReply{} << 1 << 0 << QString() << QStringLiteral("g-1")
            << QStringLiteral("g@zarnplus.test")
            << QStringList{QStringLiteral("google: navigateur ouvert"), QStringLiteral("google: retour reçu"),
                           QStringLiteral("google: connecté")};
        QTest::newRow("no e-mail: only the e-mail is looked up")
            << enabled << false << noEmail << CannedReply{user} << 1 << 1 << QString() << QStringLiteral("g-1")
            << QStringLiteral("u@zarnplus.test") << QStringList{QStringLiteral("google: connecté")};
        // Without a "sub" claim the id has to come from the lookup, and that fails. A session with
        // no user id must not be kept, even though the callback brought both tokens.
        QTest::newRow("no sub, failing lookup: nothing saved")
            << enabled << false << noSub << CannedReply{ScriptedTransport::answer(500)} << 1 << 1
            << QStringLiteral("Réponse inattendue") << QString() << QString()
            << QStringList{QStringLiteral("google: erreur Réponse inattendue")};
    }
    void googleSignIn()
    {
        QFETCH(QJsonObject, settings);
        QFETCH(bool, settingsUnreachable);
        QFETCH(QString, callback);
        QFETCH(CannedReply, lookup);
        QFETCH(int, browserRuns);
        QFETCH(int, lookups);
        QFETCH(QString, message);
        QFETCH(QString, userID);
        QFETCH(QString, email);
        QFETCH(QStringList, trace);
        AccountWorld world;
        // Strict mode takes the callback as written, with no attempt to repair it. In the rows
        // that stop before the browser the address is empty and goes unused.
        world.webSignIn.result = QUrl(callback, QUrl::StrictMode);
        world.transport->respond = [&](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target() == u"/auth/v1/settings")
                return settingsUnreachable ? ScriptedTransport::failure(URLError::CannotConnectToHost)
                                           : ScriptedTransport::json(200, settings);
            if (request.target() == u"/auth/v1/user")
                return lookup.reply;
            return ScriptedTransport::json(200, QJsonArray());
        };
        world.run(world.store->signInWithGoogle());
        QCOMPARE(world.webSignIn.runs, browserRuns);
        if (browserRuns)
            QCOMPARE(world.webSignIn.lastURL.toString(),
                     QStringLiteral("https://accounts.zarnplus.test/auth/v1/authorize?provider=google&"
                                    "redirect_to=zarnplus://auth-callback"));
        QCOMPARE(world.transport->requestsTo(QStringLiteral("/auth/v1/user")).size(), lookups);
        QCOMPARE(world.store->errorMessage(), message);
        // traced() returns just those of the given lines that were logged, so comparing with the
        // list checks their presence and order. Other lines do not disturb it: the lookup rows
        // open the browser too but do not list that.
        QCOMPARE(world.traced(trace), trace);
        if (message.isEmpty()) {
            QCOMPARE(world.store->stateKind(), AccountState::Kind::SignedIn);
            QCOMPARE(world.store->session()->userID, userID);
            QCOMPARE(world.store->session()->email, email);
            QCOMPARE(world.item(AccountStore::kUserAccount), std::optional(userID));
        } else {
            QVERIFY(!world.store->hasSession());
            QCOMPARE(world.keychainItems->itemCount(), 0);
        }
    }

    void aClosedGoogleSignInLeavesNoMessageAndTheSession()
    {
        AccountWorld world;
        world.storeSession(3600);
        // The settings request also gets this empty array, which settles nothing about Google, so
        // the sign-in goes on to the browser and there meets the cancellation.
        world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::json(200, QJsonArray()); };
        world.run(world.store->bootstrap());
        const Session before = *world.store->session();
        world.webSignIn.result = std::unexpected(WebAuthenticationError::cancelled());
        world.run(world.store->signInWithGoogle());
        // Closing the browser leaves SignedOut as the state while session() still returns the
        // earlier session. Whether someone is signed in is therefore to be asked of the session,
        // not of this state.
        QCOMPARE(world.store->stateKind(), AccountState::Kind::SignedOut);
        QCOMPARE(world.store->errorMessage(), QString());
        QCOMPARE(*world.store->session(), before);
        QCOMPARE(world.traced({QStringLiteral("google: annulé")}).size(), 1);
    }

    void deviceRegistration()
    {
        AccountWorld world;
        // Signed out: nothing sent and no id made.
        world.run(world.store->registerDevice(QStringLiteral("1.2")));
        QVERIFY(world.transport->requests().isEmpty());
        // The id is made on the first registration that is really sent, so a machine that never
        // signs in gets none stored.
        QVERIFY(!world.defaults->contains(AccountStore::kDeviceIDKey));

        world.storeSession(3600);
        world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::json(200, QJsonArray()); };
        world.run(world.store->bootstrap());
        world.hostName = std::nullopt;
        world.run(world.store->registerDevice(QStringLiteral("1.2")));
        const ScriptedRequest sent = world.transport->requests().last();
        // The conflict columns and the "Prefer" header work together: a second registration with
        // the same user and device updates that row instead of adding another or failing.
        QCOMPARE(sent.target(), QStringLiteral("/rest/v1/devices?on_conflict=user_id,device_id"));
        QCOMPARE(sent.header("Prefer"), QByteArray("resolution=merge-duplicates,return=representation"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer access-0"));
        const QString id = *world.defaults->string(AccountStore::kDeviceIDKey);
        // A UUID without braces has 32 digits and 4 hyphens, so 36 characters; with braces it
        // would be 38. The upper case is part of the stored form, and the backend compares ids as
        // they are sent.
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toUpper());
        // Sorted keys, milliseconds and "Z", no "name" without one.
        QCOMPARE(sent.body, QStringLiteral(R"({"app_version":"1.2","device_id":"%1","last_seen":"2026-03-01T09:00:00.000Z","user_id":"user-1"})")
                                .arg(id)
                                .toUtf8());

        world.hostName = QStringLiteral("Poste de Zoé");
        world.run(world.store->registerDevice(QStringLiteral("1.3")));
        const QJsonObject second = QJsonDocument::fromJson(world.transport->requests().last().body).object();
        // The id was read back from the defaults and not made anew. A fresh one would not meet the
        // conflict columns, and each launch would leave another device row for the same machine.
        QCOMPARE(second.value(u"device_id").toString(), id);
        QCOMPARE(second.value(u"name").toString(), QStringLiteral("Poste de Zoé"));
    }

    void profileAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<Profile>>("profile");
        // Has to match the row that profileAnswers() serves to the bootstrap, since "keeps the
        // last" is judged against this value.
        const Profile before{QStringLiteral("user-1"), QStringLiteral("old@zarnplus.test"), QStringLiteral("Ada")};
        QTest::newRow("null name") << QByteArray(R"([{"id":"user-1","email":"a@b.c","display_name":null}])")
                                   << std::optional(Profile{QStringLiteral("user-1"), QStringLiteral("a@b.c"), std::nullopt});
        // An empty list is a valid answer saying there is no such row, so the profile is cleared.
        // An answer that cannot be used, in the next two rows, says nothing and leaves the last
        // profile standing.
        QTest::newRow("no row") << QByteArray("[]") << std::optional<Profile>();
        QTest::newRow("row without id keeps the last") << QByteArray(R"([{"email":"a@b.c"}])") << std::optional(before);
        QTest::newRow("garbage keeps the last") << QByteArray("{") << std::optional(before);
    }
    void profileAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<Profile>, profile);
        AccountWorld world;
        world.storeSession(3600);
        world.transport->respond = [](const ScriptedRequest&) {
            return ScriptedTransport::answer(200, R"([{"id":"user-1","email":"old@zarnplus.test","display_name":"Ada"}])");
        };
        world.run(world.store->bootstrap());
        // Swapped only after the bootstrap has loaded the first profile, so that the row's answer
        // meets a profile already in place and clearing can be told from never having had one.
        world.transport->respond = [answer](const ScriptedRequest&) { return ScriptedTransport::answer(200, answer); };
        world.run(world.store->refreshProfile());
        QCOMPARE(world.store->profile(), profile);
    }

    // The user id reaches the filters percent-encoded: from an unverified token it could otherwise
    // add conditions of its own. A UUID is unchanged.
    void theUserIDIsEscapedInFilters_data()
    {
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QString>("filter");
        QTest::newRow("uuid") << QStringLiteral("5b1f7c1e-0000-4000-8000-000000000001")
                              << QStringLiteral("id=eq.5b1f7c1e-0000-4000-8000-000000000001");
        // Unescaped, this would end the query in "id=eq.x&id=eq.y", two conditions. With "&" as
        // %26 and "=" as %3D it stays one value, compared whole.
        QTest::newRow("with separators") << QStringLiteral("x&id=eq.y") << QStringLiteral("id=eq.x%26id%3Deq.y");
    }
    void theUserIDIsEscapedInFilters()
    {
        QFETCH(QString, userID);
        QFETCH(QString, filter);
        AccountWorld world;
        world.storeSession(3600);
        // After storeSession(), which writes a user id of its own that this one must replace. The
        // odd id then takes the usual way in, through the keychain and the bootstrap.
        world.storeItem(AccountStore::kUserAccount, userID);
        world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::json(200, QJsonArray()); };
        world.run(world.store->bootstrap());
        const QString target = world.transport->requestsTo(QStringLiteral("/rest/v1/profiles")).first().target();
        // The "&" put in front of the filter ties the match to the start of a parameter, so a
        // longer name that happens to end in "id" would not pass.
        QVERIFY2(target.endsWith(u'&' + filter), qPrintable(target));
    }

    // The name counts with or without quotes around it. A key that is there but has no value is
    // treated like a missing one, and both fall back to the host name.
    void machineNameFromMachineInfo_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("pretty");
        QTest::newRow("quoted") << QByteArray("CHASSIS=laptop\nPRETTY_HOSTNAME=\"Poste de Zoé\"\n") << true;
        QTest::newRow("bare") << QByteArray("PRETTY_HOSTNAME=Poste de Zoé\n") << true;
        QTest::newRow("empty") << QByteArray("PRETTY_HOSTNAME=\n") << false;
        QTest::newRow("absent") << QByteArray("CHASSIS=laptop\n") << false;
    }
    void machineNameFromMachineInfo()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, pretty);
        QTemporaryDir folder;
        QFile info(folder.filePath(QStringLiteral("machine-info")));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(file);
        // Closed before the store's helper opens the file by its path: until then the text may
        // still sit in the write buffer and the helper would read an empty file.
        info.close();
        // The path is passed in, so the test does not depend on the real file of the machine it
        // runs on. Only the expected fallback comes from that machine, through QSysInfo.
        const std::optional<QString> name = AccountStore::machineName(info.fileName());
        if (pretty)
            QCOMPARE(name, std::optional(QStringLiteral("Poste de Zoé")));
        else
            QCOMPARE(name, std::optional(QSysInfo::machineHostName()));
    }
};

// Sets up a core application without a GUI: the tests need the event loop for coroutines and
// queued signals, but no display. The moc output is included below because the class with Q_OBJECT
// is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_store.moc"
