// The backend client against the real account server on a throw-away PostgreSQL cluster: sign-up
// with and without confirmation, sign-in, refresh rotation, logout, the user lookup, the three
// tables under row-level security, the provider check and the Google callback.
#include "AccountRows.h"
#include "account/SupabaseClient.h"
#include "support/AccountBackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

QString uniqueEmail(const char* who)
{
    return QStringLiteral("%1.%2@zarnplus.test")
        .arg(QLatin1String(who), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// The failure's text for a test message; empty on success (a message is evaluated either way).
template <typename T, typename E> const char* why(const std::expected<T, E>& result)
{
    static QByteArray text;
    text.clear();
    if (!result) {
        if constexpr (std::is_same_v<E, SupabaseError>)
            text = result.error().message().toUtf8();
        else if constexpr (std::is_same_v<E, RestCodingError>)
            text = result.error().description.toUtf8();
        else
            text = std::visit(
                [](const auto& e) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, SupabaseError>)
                        return e.message().toUtf8();
                    else
                        return e.description.toUtf8();
                },
                result.error());
    }
    return text.constData();
}

const QString kPassword = QStringLiteral("correct horse battery");

template <typename T> T wait(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

class TestAccountBackend : public QObject {
    Q_OBJECT

    AccountBackend backend;
    SystemClock clock;
    std::shared_ptr<const HTTPTransport> transport = std::make_shared<URLSessionTransport>(
        URLSessionTransport::makeSession(SupabaseClient::kRequestTimeout, &clock));

    SupabaseClient clientOf(
        const QUrl& url, const QString& key = QString::fromLatin1(AccountBackend::kAnonKey))
    {
        return SupabaseClient(url.toString(), key, transport, clock);
    }
    SupabaseClient open() { return clientOf(backend.openURL()); }

    Session signUp(const char* who)
    {
        const auto session = wait(open().signUp(uniqueEmail(who), kPassword));
        if (!session)
            qFatal("sign-up failed: %s", qPrintable(session.error().message()));
        return *session;
    }

    // Where the authorize page sends the browser, read without following it.
    QUrl authorizeTarget(const QUrl& url)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(10'000);
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302)
            return {};
        return QUrl::fromEncoded(reply->rawHeader("Location"));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(backend.adoptFixtureOrStart(&error), qPrintable(error));
        if (backend.isOwned())
            qInfo("backend started: initdb %lld ms, cluster %lld ms, servers %lld ms", backend.initMs,
                backend.clusterStartMs, backend.serversStartMs);
    }

    void healthAndProviders()
    {
        QVERIFY(wait(open().health(4s)));
        QCOMPARE(wait(open().providerStatus(QStringLiteral("google"), 5s)),
            SupabaseClient::ProviderStatus::Enabled);
        QCOMPARE(
            wait(clientOf(backend.confirmingURL()).providerStatus(QStringLiteral("google"), 5s)),
            SupabaseClient::ProviderStatus::Disabled);
        // A provider the settings do not list is undetermined, not disabled.
        QCOMPARE(wait(open().providerStatus(QStringLiteral("github"), 5s)),
            SupabaseClient::ProviderStatus::Undetermined);
    }

    void aWrongKeyIsTheServersMessage()
    {
        const auto session = wait(clientOf(backend.openURL(), QStringLiteral("not-the-key"))
                                      .signIn(uniqueEmail("nobody"), kPassword));
        QCOMPARE(session.error(), SupabaseError::server(QStringLiteral("Invalid API key")));
    }

    void signUpSignInAndTheirFailures()
    {
        const QString email = uniqueEmail("ada");
        const auto created = wait(open().signUp(email, kPassword));
        QVERIFY2(created, why(created));
        QCOMPARE(created->email, email);
        QVERIFY(!created->userID.isEmpty());
        QVERIFY(!created->refreshToken.isEmpty());
        // The lifetime the server gave, counted from the arrival of the answer.
        QVERIFY(qAbs(QDateTime::currentDateTimeUtc().secsTo(created->expiresAt) - 3600) < 30);
        // The access token's claims name the same user.
        const std::optional<QJsonObject> claims = SupabaseClient::tokenClaims(created->accessToken);
        QVERIFY(claims);
        QCOMPARE(claims->value(u"sub").toString(), created->userID);

        const auto signedIn = wait(open().signIn(email, kPassword));
        QVERIFY(signedIn);
        QCOMPARE(signedIn->userID, created->userID);
        QVERIFY(signedIn->refreshToken != created->refreshToken);

        QCOMPARE(wait(open().signIn(email, QStringLiteral("wrong password"))).error(),
            SupabaseError::invalidCredentials());
        QCOMPARE(wait(open().signIn(uniqueEmail("nobody"), kPassword)).error(),
            SupabaseError::invalidCredentials());
        QCOMPARE(wait(open().signUp(email, QStringLiteral("another password"))).error(),
            SupabaseError::emailTaken());
        // Blowfish would cut a longer password without a word: the server refuses it instead.
        QCOMPARE(wait(open().signUp(uniqueEmail("long"), QString(73, u'x'))).error().kind,
            SupabaseError::Kind::Server);
        QCOMPARE(wait(open().signUp(uniqueEmail("short"), QStringLiteral("12345"))).error().kind,
            SupabaseError::Kind::Server);
        QCOMPARE(wait(open().signUp(QStringLiteral("not an address"), kPassword)).error(),
            SupabaseError::server(QStringLiteral("Adresse e-mail invalide")));
        // Addresses compare without letter case.
        QCOMPARE(
            wait(open().signUp(email.toUpper(), kPassword)).error(), SupabaseError::emailTaken());
    }

    void signUpAwaitingConfirmation()
    {
        // No session in the answer, and the sign-in retry is refused: confirmation is required.
        const SupabaseClient confirming = clientOf(backend.confirmingURL());
        const QString email = uniqueEmail("grace");
        QCOMPARE(wait(confirming.signUp(email, kPassword)).error(),
            SupabaseError::emailConfirmationRequired());
        QCOMPARE(wait(confirming.signIn(email, kPassword)).error(),
            SupabaseError::server(QStringLiteral("Vérifiez votre boîte mail pour confirmer le compte")));
    }

    void refreshRotatesAndLogoutRevokes()
    {
        const Session first = signUp("linus");
        const auto second = wait(open().refresh(first.refreshToken));
        QVERIFY2(second, why(second));
        QCOMPARE(second->userID, first.userID);
        QVERIFY(second->refreshToken != first.refreshToken);
        // Presented again at once (its answer lost on the way), the token still serves the same
        // account; its reuse later is the server test's concern.
        const auto retried = wait(open().refresh(first.refreshToken));
        QVERIFY2(retried, why(retried));
        QCOMPARE(retried->userID, first.userID);
        // The server's refusal carries no code but "invalid_grant".
        QCOMPARE(wait(open().refresh(QStringLiteral("never-issued"))).error(),
            SupabaseError::invalidCredentials());

        const auto loggedOut = wait(open().send(
            QStringLiteral("/auth/v1/logout"), "POST", second->accessToken, QByteArray("{}")));
        QVERIFY2(loggedOut, why(loggedOut));
        QCOMPARE(wait(open().refresh(second->refreshToken)).error(),
            SupabaseError::invalidCredentials());
    }

    void userLookup()
    {
        const Session session = signUp("barbara");
        const auto user = wait(open().fetchUser(session.accessToken));
        QVERIFY(user);
        QCOMPARE(*user, (TokenUser{session.userID, session.email}));

        // A forged token is the server's refusal, with its message. The signature's first
        // character is changed, never left as it was.
        QString forged = session.accessToken;
        const qsizetype signature = forged.lastIndexOf(u'.') + 1;
        QVERIFY(signature > 0 && signature < forged.size());
        forged[signature] = forged[signature] == u'A' ? u'B' : u'A';
        const auto refused = wait(open().fetchUser(forged));
        QVERIFY(!refused);
        QVERIFY(std::holds_alternative<SupabaseError>(refused.error()));
        QCOMPARE(std::get<SupabaseError>(refused.error()).kind, SupabaseError::Kind::Server);
    }

    void tablesReachOnlyTheirOwnersRows()
    {
        const Session owner = signUp("owner");
        const Session other = signUp("other");
        const SupabaseClient client = open();

        // The profile made with the account.
        const auto profiles = wait(client.restGet<ProfileRow>(
            QStringLiteral("profiles?select=id,email,display_name&id=eq.") + owner.userID,
            owner.accessToken));
        QVERIFY(profiles);
        QCOMPARE(profiles->size(), 1);
        QCOMPARE(profiles->first().id, owner.userID);
        QCOMPARE(profiles->first().email, std::optional(owner.email));
        QCOMPARE(profiles->first().displayName, std::nullopt);

        // Registering one device twice keeps one row, with the second registration's values.
        const QString devicePath = QStringLiteral("devices?on_conflict=user_id,device_id");
        const QDateTime seen = QDateTime(QDate(2026, 5, 1), QTime(9, 30, 15, 250), Qt::UTC);
        DeviceRow device{owner.userID, QStringLiteral("5B1F7C1E-0000-4000-8000-000000000001"),
            std::nullopt, QStringLiteral("1.0"), seen};
        QVERIFY(wait(client.restPost(devicePath, device, owner.accessToken)));
        device.appVersion = QStringLiteral("1.1");
        device.name = QStringLiteral("Poste de Zoé");
        device.lastSeen = seen.addSecs(60);
        const auto written = wait(client.restPost(devicePath, device, owner.accessToken));
        QVERIFY(written);
        const auto echoed = rest::decodeArray<DeviceRow>(written->data);
        QVERIFY(echoed);
        QCOMPARE(echoed->size(), 1);
        QCOMPARE(echoed->first().lastSeen, seen.addSecs(60));
        const auto devices = wait(
            client.restGet<DeviceRow>(QStringLiteral("devices?select=*"), owner.accessToken));
        QVERIFY(devices);
        QCOMPARE(devices->size(), 1);
        QCOMPARE(devices->first().appVersion, QStringLiteral("1.1"));
        QCOMPARE(devices->first().name, std::optional(QStringLiteral("Poste de Zoé")));

        // Settings: the server stamps the write, to the millisecond.
        SettingsRow settings{owner.userID, QStringLiteral("Acheter du pain"),
            {QStringLiteral("Minuteur")}, QStringLiteral("appleMusic"),
            {QStringLiteral("music"), QStringLiteral("focus")}, {}, std::nullopt};
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
        const auto stored
            = wait(client.restPost(QStringLiteral("user_settings"), settings, owner.accessToken));
        QVERIFY(stored);
        const auto storedRows = rest::decodeArray<SettingsRow>(stored->data);
        QVERIFY2(storedRows, why(storedRows));
        QCOMPARE(storedRows->size(), 1);
        QVERIFY(storedRows->first().updatedAt && *storedRows->first().updatedAt > before);
        const auto read = wait(client.restGet<SettingsRow>(
            QStringLiteral("user_settings?select=user_id,notes,shortcuts_favorites,music_source,"
                           "home_order,home_hidden,updated_at&user_id=eq.")
                + owner.userID,
            owner.accessToken));
        QVERIFY(read);
        QCOMPARE(read->size(), 1);
        QCOMPARE(read->first().notes, settings.notes);
        QCOMPARE(read->first().homeOrder, settings.homeOrder);
        QCOMPARE(read->first().updatedAt, storedRows->first().updatedAt);

        // The other user sees none of it and cannot write over it.
        for (const QString& path :
            {QStringLiteral("profiles?select=id,email,display_name&id=eq.") + owner.userID,
                QStringLiteral("devices?user_id=eq.") + owner.userID,
                QStringLiteral("user_settings?user_id=eq.") + owner.userID}) {
            const auto body = wait(client.send(
                QStringLiteral("/rest/v1/") + path, "GET", other.accessToken, std::nullopt));
            QVERIFY(body);
            QCOMPARE(body->data, QByteArray("[]"));
        }
        const auto overwritten
            = wait(client.restPost(QStringLiteral("user_settings"), settings, other.accessToken));
        QVERIFY(!overwritten);
        const SupabaseError& refusal = std::get<SupabaseError>(overwritten.error());
        QCOMPARE(refusal.kind, SupabaseError::Kind::Server);
        QVERIFY2(refusal.payload.contains(u"row-level security"), qPrintable(refusal.payload));
        const auto hijacked = wait(client.restPost(devicePath, device, other.accessToken));
        QVERIFY(!hijacked);
        // On the wire, the refusal is a 403.
        QNetworkRequest request(
            QUrl(backend.openURL().toString() + QStringLiteral("/rest/v1/") + devicePath));
        request.setRawHeader("apikey", AccountBackend::kAnonKey);
        request.setRawHeader("Authorization", "Bearer " + other.accessToken.toUtf8());
        request.setRawHeader("Prefer", SupabaseClient::kUpsertPreference);
        const HTTPReply raw = wait(transport->send(request, "POST", *rest::encode(device)));
        QVERIFY(raw);
        QCOMPARE(raw->response.statusCode, 403);
        // The owner's rows are as they were.
        const auto still = wait(client.restGet<SettingsRow>(
            QStringLiteral("user_settings?user_id=eq.") + owner.userID, owner.accessToken));
        QVERIFY(still);
        QCOMPARE(still->first().notes, settings.notes);
    }

    void restRefusalsAreClear()
    {
        const Session session = signUp("mallory");
        const SupabaseClient client = open();
        const auto send = [&](const QString& path, std::optional<QByteArray> body = std::nullopt) {
            return wait(client.send(QStringLiteral("/rest/v1/") + path, body ? "POST" : "GET",
                session.accessToken, body, {{"Prefer", SupabaseClient::kUpsertPreference}}));
        };
        // Only the three tables and their columns can be named; values never become SQL.
        QCOMPARE(
            send(QStringLiteral("pg_authid?select=*")).error().kind, SupabaseError::Kind::Server);
        QCOMPARE(send(QStringLiteral("profiles?select=id,password")).error(),
            SupabaseError::server(QStringLiteral("column profiles.password does not exist")));
        QCOMPARE(send(QStringLiteral("profiles?id=eq.x'%20OR%201=1--")).error().kind,
            SupabaseError::Kind::Server);
        QCOMPARE(send(QStringLiteral("devices"),
                     QByteArray("{\"user_id\":\"") + session.userID.toUtf8()
                         + "\",\"device_id\":\"d\",\"admin\":true}")
                     .error()
                     .payload,
            QStringLiteral("Could not find the 'admin' column of 'devices' in the schema cache"));
        // Without a user's token the tables are closed.
        const auto anonymous = wait(
            client.send(QStringLiteral("/rest/v1/profiles"), "GET", std::nullopt, std::nullopt));
        QCOMPARE(anonymous.error().kind, SupabaseError::Kind::Server);
    }

    void googleCallback()
    {
        const SupabaseClient client = open();
        const QUrl target = authorizeTarget(client.authorizeURL(
            QStringLiteral("google"), QStringLiteral("zarnplus://auth-callback")));
        QCOMPARE(target.scheme(), QStringLiteral("zarnplus"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto session = SupabaseClient::sessionFromCallback(target, now);
        QVERIFY2(session, why(session));
        QCOMPARE(session->email, QString::fromLatin1(AccountBackend::kGoogleUser));
        QCOMPARE(session->expiresAt, now.addSecs(3600));
        const auto user = wait(client.fetchUser(session->accessToken));
        QVERIFY(user);
        QCOMPARE(user->id, session->userID);
        QVERIFY(wait(client.refresh(session->refreshToken)));

        const QUrl refused = authorizeTarget(clientOf(backend.refusingURL())
                                                 .authorizeURL(QStringLiteral("google"),
                                                     QStringLiteral("zarnplus://auth-callback")));
        QCOMPARE(SupabaseClient::sessionFromCallback(refused, now).error(),
            SupabaseError::server(QString::fromUtf8(AccountBackend::kGoogleError)));
        // Another target is refused rather than handed the tokens.
        QVERIFY(authorizeTarget(client.authorizeURL(QStringLiteral("google"),
                                    QStringLiteral("https://example.com/steal")))
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAccountBackend)
#include "tst_backend.moc"
