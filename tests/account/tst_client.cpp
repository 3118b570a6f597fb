// The backend client's rules (error answers, token answers, callbacks, claims, configuration, REST
// coding) and its requests against local peers: the headers it sends, the URLs it joins, and what a
// closed port, a silent server, garbage, an HTML error page or a cut body become.
#include "AccountRows.h"
#include "account/SupabaseClient.h"
#include "support/LoopbackServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace zarn {
char* toString(const SupabaseError& error)
{
    return QTest::toString(
        QStringLiteral("SupabaseError(%1, \"%2\")").arg(int(error.kind)).arg(error.payload));
}
} // namespace zarn

namespace {

using Kind = SupabaseError::Kind;
using Outcome = SupabaseClient::Result<Session>;

const QDateTime kNow(QDate(2026, 4, 2), QTime(10, 0), Qt::UTC);

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// An unsigned token whose payload is the given text.
QString tokenWith(const QByteArray& payload)
{
    return base64Url(R"({"alg":"HS256"})") + u'.' + base64Url(payload)
        + QStringLiteral(".c2lnbmF0dXJl");
}

// Another service on the port: it greets every connection with its own banner, which is not HTTP,
// and waits.
class GarbageServer : public QTcpServer {
public:
    GarbageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                socket->write("SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n");
        });
        listen(QHostAddress::LocalHost);
    }
};

// Records the URLs of the requests the client forms and answers each with 200 "{}".
class RecordingTransport final : public HTTPTransport {
public:
    mutable QList<QUrl> urls;
    QCoro::Task<HTTPReply> data(QNetworkRequest request, CancelToken cancel) const override
    {
        return send(std::move(request), "GET", {}, std::move(cancel));
    }
    QCoro::Task<HTTPReply> send(
        QNetworkRequest request, QByteArray, QByteArray, CancelToken) const override
    {
        urls.append(request.url());
        HTTPResult result;
        result.body = "{}";
        result.response.statusCode = 200;
        co_return result;
    }
};

} // namespace

Q_DECLARE_METATYPE(SupabaseError)
Q_DECLARE_METATYPE(Outcome)

class TestAccountClient : public QObject {
    Q_OBJECT

    ManualClock clock;
    LoopbackServer server;

    SupabaseClient clientAt(
        const QString& base, Duration sessionTimeout = SupabaseClient::kRequestTimeout)
    {
        return SupabaseClient(base, QStringLiteral("publishable-key"),
            std::make_shared<URLSessionTransport>(
                URLSessionTransport::makeSession(sessionTimeout, &clock)),
            clock);
    }
    SupabaseClient client() { return clientAt(server.url().toString()); }

    template <typename T> T wait(QCoro::Task<T>&& task) { return QCoro::waitFor(std::move(task)); }

private slots:
    // --- Error answers --------------------------------------------------------------------------

    void errorAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<SupabaseError>("expected");
        QTest::newRow("invalid_credentials at 400")
            << QByteArray(R"({"error_code":"invalid_credentials","msg":"x"})") << 400
            << SupabaseError::invalidCredentials();
        QTest::newRow("invalid_credentials at 500")
            << QByteArray(R"({"error_code":"invalid_credentials"})") << 500
            << SupabaseError::invalidCredentials();
        QTest::newRow("invalid_grant whatever it says")
            << QByteArray(
                   R"({"error":"invalid_grant","error_description":"User already registered"})")
            << 400 << SupabaseError::invalidCredentials();
        QTest::newRow("user_already_exists")
            << QByteArray(R"({"error_code":"user_already_exists"})") << 422
            << SupabaseError::emailTaken();
        QTest::newRow("numeric error_code passed over for error") << QByteArray(
            R"({"error_code":42,"error":"email_exists"})") << 422 << SupabaseError::emailTaken();
        QTest::newRow("already registered in capitals")
            << QByteArray(R"({"msg":"User ALREADY Registered"})") << 400
            << SupabaseError::emailTaken();
        QTest::newRow("already been registered")
            << QByteArray(R"({"message":"has already been registered"})") << 400
            << SupabaseError::emailTaken();
        QTest::newRow("invalid login credentials message")
            << QByteArray(R"({"error_description":"Invalid login credentials"})") << 400
            << SupabaseError::invalidCredentials();
        QTest::newRow("codes compare with their case")
            << QByteArray(R"({"error_code":"Invalid_Credentials","msg":"Non"})") << 400
            << SupabaseError::server(QStringLiteral("Non"));
        QTest::newRow("msg first, unchanged") << QByteArray(
            R"({"error_code":"password_rules","msg":"Trop Court","message":"b","error_description":"c"})")
                                              << 422
                                              << SupabaseError::server(
                                                     QStringLiteral("Trop Court"));
        QTest::newRow("message when msg is not text")
            << QByteArray(R"({"msg":5,"message":"second"})") << 400
            << SupabaseError::server(QStringLiteral("second"));
        // The account server's refusals, in English, reach the user in the interface's language.
        QTest::newRow("too many attempts")
            << QByteArray(R"({"code":429,"error_code":"over_request_rate_limit","msg":"Too many sign-in attempts: try again in 58 seconds"})")
            << 429 << SupabaseError::server(QStringLiteral("Trop de tentatives : réessayez dans un moment"));
        QTest::newRow("database unavailable")
            << QByteArray(R"({"code":503,"error_code":"unexpected_failure","msg":"Database unavailable"})")
            << 503 << SupabaseError::server(QStringLiteral("Le service de comptes est momentanément indisponible"));
        QTest::newRow("address not confirmed")
            << QByteArray(R"({"code":400,"error_code":"email_not_confirmed","msg":"Email not confirmed"})")
            << 400 << SupabaseError::server(QStringLiteral("Vérifiez votre boîte mail pour confirmer le compte"));
        QTest::newRow("password too short or too long")
            << QByteArray(R"({"code":422,"error_code":"weak_password","msg":"Password should be between 6 characters and 72 bytes long"})")
            << 422 << SupabaseError::server(QStringLiteral("Mot de passe refusé : de 6 caractères à 72 octets"));
        QTest::newRow("address refused")
            << QByteArray(R"({"code":400,"error_code":"validation_failed","msg":"Unable to validate email address: invalid format"})")
            << 400 << SupabaseError::server(QStringLiteral("Adresse e-mail invalide"));
        QTest::newRow("empty object")
            << QByteArray("{}") << 429 << SupabaseError::server(QStringLiteral("Erreur 429"));
        QTest::newRow("html page") << QByteArray("<html><body>Bad gateway</body></html>") << 502
                                   << SupabaseError::server(QStringLiteral("Erreur 502"));
        QTest::newRow("array") << QByteArray(R"(["invalid_credentials"])") << 400
                               << SupabaseError::server(QStringLiteral("Erreur 400"));
        QTest::newRow("empty body")
            << QByteArray() << 503 << SupabaseError::server(QStringLiteral("Erreur 503"));
    }
    void errorAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(SupabaseError, expected);
        QCOMPARE(SupabaseError::fromErrorResponse(body, status), expected);
    }

    void transportFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("unreachable");
        for (const int code :
            std::initializer_list<int>{URLError::CannotFindHost, URLError::CannotConnectToHost,
                URLError::DNSLookupFailed, URLError::BadServerResponse, URLError::UnsupportedURL})
            QTest::addRow("%d unreachable", code) << code << true;
        for (const int code : std::initializer_list<int>{URLError::NotConnectedToInternet,
                 URLError::TimedOut, URLError::NetworkConnectionLost, URLError::Cancelled,
                 URLError::SecureConnectionFailed, URLError::Unknown})
            QTest::addRow("%d network", code) << code << false;
    }
    void transportFailures()
    {
        QFETCH(int, code);
        QFETCH(bool, unreachable);
        QCOMPARE(SupabaseError::fromTransportError({code, {}}),
            unreachable ? SupabaseError::unreachable() : SupabaseError::network());
    }

    void messages_data()
    {
        QTest::addColumn<SupabaseError>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("provider") << SupabaseError::providerDisabled(QStringLiteral(
            "google")) << QStringLiteral("La connexion google n'est pas activée sur le service");
        QTest::newRow("server") << SupabaseError::server(QStringLiteral("Tel quel"))
                                << QStringLiteral("Tel quel");
        QTest::newRow("credentials") << SupabaseError::invalidCredentials()
                                     << QStringLiteral("E-mail ou mot de passe incorrect");
        QTest::newRow("taken") << SupabaseError::emailTaken()
                               << QStringLiteral("Un compte existe déjà avec cet e-mail");
        QTest::newRow("network") << SupabaseError::network() << QStringLiteral("Pas de connexion");
        QTest::newRow("unreachable") << SupabaseError::unreachable()
                                     << QStringLiteral("Le service de comptes est injoignable");
        QTest::newRow("confirmation")
            << SupabaseError::emailConfirmationRequired()
            << QStringLiteral("Vérifiez votre boîte mail pour confirmer le compte");
    }
    void messages()
    {
        QFETCH(SupabaseError, error);
        QFETCH(QString, message);
        QCOMPARE(error.message(), message);
    }

    // --- Token answers --------------------------------------------------------------------------

    void tokenAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("expected");
        const auto session = [](int lifetime, const char* id, const char* email) {
            return Outcome(Session{QStringLiteral("a"), QStringLiteral("r"), kNow.addSecs(lifetime),
                QString::fromLatin1(id), QString::fromLatin1(email)});
        };
        QTest::newRow("complete") << QByteArray(
            R"({"access_token":"a","refresh_token":"r","expires_in":600,"user":{"id":"u1","email":"e@x.fr"},"token_type":"bearer"})")
                                  << session(600, "u1", "e@x.fr");
        QTest::newRow("default lifetime")
            << QByteArray(R"({"access_token":"a","refresh_token":"r"})") << session(3600, "", "");
        QTest::newRow("user without email")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","user":{"id":"u1"}})")
            << session(3600, "u1", "");
        QTest::newRow("no tokens: awaiting confirmation")
            << QByteArray(R"({"id":"u1","email":"e@x.fr"})")
            << Outcome(std::unexpected(SupabaseError::emailConfirmationRequired()));
        QTest::newRow("one token only")
            << QByteArray(R"({"access_token":"a"})")
            << Outcome(std::unexpected(SupabaseError::emailConfirmationRequired()));
        const Outcome unreadable
            = std::unexpected(SupabaseError::server(QStringLiteral("Réponse inattendue")));
        QTest::newRow("user without id")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","user":{"email":"e"}})")
            << unreadable;
        QTest::newRow("lifetime as text")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":"600"})")
            << unreadable;
        QTest::newRow("lifetime with a fraction")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":1.5})")
            << unreadable;
        QTest::newRow("token as a number")
            << QByteArray(R"({"access_token":1,"refresh_token":"r"})") << unreadable;
        QTest::newRow("not json") << QByteArray("<html/>") << unreadable;
        QTest::newRow("array") << QByteArray("[]") << unreadable;
    }
    void tokenAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(Outcome, expected);
        QCOMPARE(SupabaseClient::makeSession(body, kNow), expected);
    }

    void sessionsKeepTheirFieldNames()
    {
        const Session session{QStringLiteral("a"), QStringLiteral("r"), kNow.addMSecs(1500),
            QStringLiteral("u"), QString()};
        const QJsonObject json = session.toJson();
        QCOMPARE(json.keys(),
            (QStringList{"accessToken", "email", "expiresAt", "refreshToken", "userID"}));
        QCOMPARE(Session::fromJson(json), std::optional(session));
        QJsonObject partial = json;
        partial.remove(u"email");
        QCOMPARE(Session::fromJson(partial), std::nullopt);
    }

    // --- The web sign-in's callback -------------------------------------------------------------

    void callbackParameters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("plain") << QStringLiteral("a=1&b=2") << QVariantMap{{"a", "1"}, {"b", "2"}};
        QTest::newRow("plus and escapes")
            << QStringLiteral("error_description=Acc%C3%A8s+refus%C3%A9%2B")
            << QVariantMap{{"error_description", QStringLiteral("Accès refusé+")}};
        QTest::newRow("empty pieces dropped")
            << QStringLiteral("&&a=1&") << QVariantMap{{"a", "1"}};
        QTest::newRow("key alone") << QStringLiteral("flag") << QVariantMap{{"flag", ""}};
        QTest::newRow("key with empty value")
            << QStringLiteral("flag=") << QVariantMap{{"flag", ""}};
        QTest::newRow("leading equals: the rest is the key")
            << QStringLiteral("=value") << QVariantMap{{"value", ""}};
        QTest::newRow("second equals stays in the value")
            << QStringLiteral("a=b=c") << QVariantMap{{"a", "b=c"}};
        QTest::newRow("later piece wins") << QStringLiteral("a=1&a=2") << QVariantMap{{"a", "2"}};
        QTest::newRow("bad escape kept as received, plus included")
            << QStringLiteral("a=100%+b%zz") << QVariantMap{{"a", "100%+b%zz"}};
        QTest::newRow("escape of no UTF-8 kept")
            << QStringLiteral("a=x%FF+y") << QVariantMap{{"a", "x%FF+y"}};
        QTest::newRow("key that does not decode")
            << QStringLiteral("k%ZZ=v") << QVariantMap{{"k%ZZ", "v"}};
        QTest::newRow("encoded key")
            << QStringLiteral("access%5Ftoken=t") << QVariantMap{{"access_token", "t"}};
    }
    void callbackParameters()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, expected);
        QVariantMap actual;
        const QHash<QString, QString> parameters = SupabaseClient::callbackParameters(text);
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            actual.insert(it.key(), it.value());
        QCOMPARE(actual, expected);
    }

    void callbacks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<Outcome>("expected");
        const QString token
            = tokenWith(R"({"sub":"user-1","email":"zoe@exemple.fr","role":"authenticated"})");
        const auto session
            = [&](int lifetime, const char* id = "user-1", const char* email = "zoe@exemple.fr") {
                  return Outcome(Session{token, QStringLiteral("r1"), kNow.addSecs(lifetime),
                      QString::fromLatin1(id), QString::fromLatin1(email)});
              };
        const QString base = QStringLiteral("zarnplus://auth-callback");
        QTest::newRow("fragment") << base
                + QStringLiteral("#access_token=%1&refresh_token=r1&expires_in=600").arg(token)
                                  << session(600);
        QTest::newRow("query without fragment")
            << base + QStringLiteral("?access_token=%1&refresh_token=r1").arg(token)
            << session(3600);
        QTest::newRow("fragment wins over query")
            << base + QStringLiteral("?error=ignored#access_token=%1&refresh_token=r1").arg(token)
            << session(3600);
        QTest::newRow("lifetime not a number")
            << base + QStringLiteral("#access_token=%1&refresh_token=r1&expires_in=soon").arg(token)
            << session(3600);
        QTest::newRow("lifetime after a space")
            << base + QStringLiteral("#access_token=%1&refresh_token=r1&expires_in=+600").arg(token)
            << session(3600);
        QTest::newRow("error description first") << base
                + QStringLiteral(
                    "#error=access_denied&error_description=L%27utilisateur+a+refus%C3%A9")
                                                 << Outcome(std::unexpected(SupabaseError::server(
                                                        QStringLiteral("L'utilisateur a refusé"))));
        QTest::newRow("error alone")
            << base + QStringLiteral("#error=access_denied")
            << Outcome(std::unexpected(SupabaseError::server(QStringLiteral("access_denied"))));
        const Outcome unexpected
            = std::unexpected(SupabaseError::server(QStringLiteral("Réponse inattendue")));
        QTest::newRow("no refresh token")
            << base + QStringLiteral("#access_token=%1").arg(token) << unexpected;
        QTest::newRow("nothing") << base << unexpected;
        QTest::newRow("empty fragment hides the query")
            << base + QStringLiteral("?access_token=a&refresh_token=r#") << unexpected;
        QTest::newRow("token without claims")
            << base + QStringLiteral("#access_token=opaque&refresh_token=r1")
            << Outcome(Session{
                   QStringLiteral("opaque"), QStringLiteral("r1"), kNow.addSecs(3600), {}, {}});
    }
    void callbacks()
    {
        QFETCH(QString, url);
        QFETCH(Outcome, expected);
        QCOMPARE(SupabaseClient::sessionFromCallback(QUrl(url), kNow), expected);
    }

    void tokenClaims_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<bool>("hasClaims");
        QTest::newRow("claims") << tokenWith(R"({"sub":"u-1"})") << QStringLiteral("u-1") << true;
        // "?>" encodes to "Pz4" in base64url, with the "-"/"_" alphabet at work.
        QTest::newRow("url alphabet")
            << tokenWith(R"({"sub":"?>?>"})") << QStringLiteral("?>?>") << true;
        QTest::newRow("one piece") << QStringLiteral("abc") << QString() << false;
        QTest::newRow("empty pieces dropped") << QStringLiteral("..") << QString() << false;
        QTest::newRow("not base64") << QStringLiteral("a.!!!!.c") << QString() << false;
        QTest::newRow("not json") << QStringLiteral("a.%1.c").arg(base64Url("not json"))
                                  << QString() << false;
        QTest::newRow("json array")
            << QStringLiteral("a.%1.c").arg(base64Url("[1]")) << QString() << false;
        QTest::newRow("impossible length") << QStringLiteral("a.abcde.c") << QString() << false;
    }
    void tokenClaims()
    {
        QFETCH(QString, token);
        QFETCH(QString, sub);
        QFETCH(bool, hasClaims);
        const std::optional<QJsonObject> claims = SupabaseClient::tokenClaims(token);
        QCOMPARE(claims.has_value(), hasClaims);
        if (claims)
            QCOMPARE(claims->value(u"sub").toString(), sub);
    }

    // --- Configuration --------------------------------------------------------------------------

    void configuration_data()
    {
        QTest::addColumn<QVariantMap>("information");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        const QString builtInURL = SupabaseClient::builtInBaseURL();
        const QString builtInKey = SupabaseClient::builtInAnonKey();
        QTest::newRow("nothing") << QVariantMap() << builtInURL << builtInKey;
        QTest::newRow("trimmed") << QVariantMap{{"SupabaseURL",
                                                    " \n https://comptes.example.org/ \t"},
            {"SupabaseAnonKey", "  cle \n"}}
                                 << QStringLiteral("https://comptes.example.org/")
                                 << QStringLiteral("cle");
        QTest::newRow("http") << QVariantMap{{"SupabaseURL", "http://127.0.0.1:8787"}}
                              << QStringLiteral("http://127.0.0.1:8787") << builtInKey;
        QTest::newRow("empty") << QVariantMap{{"SupabaseURL", "   "}, {"SupabaseAnonKey", " \n "}}
                               << builtInURL << builtInKey;
        QTest::newRow("no scheme")
            << QVariantMap{{"SupabaseURL", "comptes.example.org"}} << builtInURL << builtInKey;
        QTest::newRow("other scheme") << QVariantMap{{"SupabaseURL", "ftp://comptes.example.org"}}
                                      << builtInURL << builtInKey;
        QTest::newRow("not text") << QVariantMap{{"SupabaseURL", 42},
            {"SupabaseAnonKey", QStringList{"k"}}}
                                  << builtInURL << builtInKey;
        QTest::newRow("not a URL")
            << QVariantMap{{"SupabaseURL", "https://exa mple.org"}} << builtInURL << builtInKey;
    }
    void configuration()
    {
        QFETCH(QVariantMap, information);
        QFETCH(QString, url);
        QFETCH(QString, key);
        QCOMPARE(SupabaseClient::configuredBaseURL(information), url);
        QCOMPARE(SupabaseClient::configuredAnonKey(information), key);
    }

    void builtInDeploymentIsNone()
    {
        QCOMPARE(SupabaseClient::builtInAnonKey().size(), 46);
        QVERIFY(QUrl(SupabaseClient::builtInBaseURL()).host().endsWith(u".invalid"));
    }

    // --- REST coding ----------------------------------------------------------------------------

    void restDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime at(QDate(2026, 1, 5), QTime(8, 9, 10, 250), Qt::UTC);
        QTest::newRow("milliseconds") << QStringLiteral("2026-01-05T08:09:10.250Z") << at;
        QTest::newRow("no fraction") << QStringLiteral("2026-01-05T08:09:10Z") << at.addMSecs(-250);
        QTest::newRow("microseconds") << QStringLiteral("2026-01-05T08:09:10.250999Z") << at;
        QTest::newRow("offset") << QStringLiteral("2026-01-05T09:09:10.250+01:00") << at;
        QTest::newRow("offset without colon")
            << QStringLiteral("2026-01-05T08:09:10.250+0000") << at;
        QTest::newRow("no time") << QStringLiteral("2026-01-05") << QDateTime();
        QTest::newRow("no zone") << QStringLiteral("2026-01-05T08:09:10") << QDateTime();
        QTest::newRow("impossible day") << QStringLiteral("2026-02-30T08:09:10Z") << QDateTime();
        QTest::newRow("garbage") << QStringLiteral("hier") << QDateTime();
    }
    void restDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = rest::parseDate(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    void restRowsEncodeSortedSnakeCase()
    {
        DeviceRow device{QStringLiteral("u1"), QStringLiteral("D-1"), std::nullopt,
            QStringLiteral("1.2"),
            QDateTime(QDate(2026, 1, 5), QTime(9, 9, 10, 7), QTimeZone(3600))};
        QCOMPARE(*rest::encode(device),
            QByteArray(
                R"({"app_version":"1.2","device_id":"D-1","last_seen":"2026-01-05T08:09:10.007Z","user_id":"u1"})"));
        device.name = QStringLiteral("Poste");
        QVERIFY(rest::encode(device)->contains(R"("name":"Poste")"));
        const SettingsRow settings{QStringLiteral("u1"), QStringLiteral("n"), {QStringLiteral("a")},
            QStringLiteral("spotify"), {}, {}, std::nullopt};
        QCOMPARE(*rest::encode(settings),
            QByteArray(
                R"({"home_hidden":[],"home_order":[],"music_source":"spotify","notes":"n","shortcuts_favorites":["a"],"user_id":"u1"})"));
        device.lastSeen = QDateTime();
        QVERIFY(!rest::encode(device));
    }

    void restRowsDecode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("empty array") << QByteArray("[]") << QString();
        QTest::newRow("nulls give defaults")
            << QByteArray(R"([{"user_id":"u","notes":null,"home_order":null,"updated_at":null}])")
            << QString();
        QTest::newRow("date without fraction")
            << QByteArray(R"([{"user_id":"u","updated_at":"2026-01-05T08:09:10Z"}])") << QString();
        QTest::newRow("date without time")
            << QByteArray(R"([{"user_id":"u","updated_at":"2026-01-05"}])")
            << QStringLiteral("Date illisible : 2026-01-05");
        QTest::newRow("missing user")
            << QByteArray(R"([{"notes":"n"}])") << QStringLiteral("Clé absente : user_id");
        QTest::newRow("list of numbers")
            << QByteArray(R"([{"user_id":"u","home_order":[1]}])")
            << QStringLiteral("Tableau de textes attendu : home_order");
        QTest::newRow("object, not array") << QByteArray(R"({"user_id":"u"})")
                                           << QStringLiteral("Un tableau de lignes était attendu");
    }
    void restRowsDecode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        const auto rows = rest::decodeArray<SettingsRow>(body);
        QCOMPARE(rows ? QString() : rows.error().description, failure);
        if (rows && !rows->isEmpty()) {
            QCOMPARE(rows->first().musicSource, QStringLiteral("spotify"));
            QCOMPARE(rows->first().homeOrder, QStringList());
        }
    }

    // --- Requests -------------------------------------------------------------------------------

    void requestHeadersInOrder()
    {
        server.answer(QStringLiteral("/rest/v1/devices"), 201, QByteArray());
        server.clearRequests();
        const auto body = wait(client().send(QStringLiteral("/rest/v1/devices"), "POST",
            QStringLiteral("user-token"), QByteArray("{}"), {{"Prefer", "p"}}));
        // A 2xx answer is handed back whatever it holds, even nothing.
        QVERIFY(body);
        QCOMPARE(body->data, QByteArray());
        QCOMPARE(server.received().size(), 1);
        const LoopbackServer::Request& request = server.received().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray("{}"));
        const auto oursOf = [](const LoopbackServer::Request& request) {
            QList<QByteArray> ours;
            for (const auto& [name, value] : request.headers)
                if (QList<QByteArray>{"apikey", "authorization", "content-type", "accept", "prefer"}
                        .contains(name.toLower()))
                    ours << name.toLower() + ": " + value;
            return ours;
        };
        QCOMPARE(oursOf(request),
            (QList<QByteArray>{"apikey: publishable-key", "authorization: Bearer user-token",
                "content-type: application/json", "accept: application/json", "prefer: p"}));
        // A caller's header replaces the client's of the same name.
        QVERIFY(wait(client().send(QStringLiteral("/rest/v1/devices"), "GET", QStringLiteral("t"),
            std::nullopt, {{"Accept", "text/plain"}})));
        const QList<QByteArray> replaced = oursOf(server.received().last());
        QCOMPARE(replaced.count("accept: text/plain"), 1);
        QCOMPARE(replaced.size(), 4);

        const auto anonymous = wait(
            client().send(QStringLiteral("/rest/v1/devices"), "POST", std::nullopt, std::nullopt));
        QVERIFY(anonymous);
        QCOMPARE(server.received().last().header("Authorization"),
            std::optional(QByteArray("Bearer publishable-key")));
    }

    void joinsPathsAsText()
    {
        // A base ending in "/" doubles the slash, as configured; the authorize URL is a path join.
        const auto recording = std::make_shared<RecordingTransport>();
        const SupabaseClient slashed(
            QStringLiteral("http://127.0.0.1:8787/"), QStringLiteral("k"), recording, clock);
        QVERIFY(wait(slashed.health(4s)));
        QVERIFY(wait(slashed.send(QStringLiteral("/rest/v1/devices?on_conflict=user_id,device_id"),
            "GET", std::nullopt, std::nullopt)));
        QCOMPARE(recording->urls,
            (QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:8787//auth/v1/health")),
                QUrl(QStringLiteral(
                    "http://127.0.0.1:8787//rest/v1/devices?on_conflict=user_id,device_id"))}));

        // Health carries the key alone.
        server.answer(QStringLiteral("/auth/v1/health"), 200, "{}");
        server.clearRequests();
        QVERIFY(wait(client().health(4s)));
        QCOMPARE(server.received().first().header("Authorization"), std::nullopt);
        QCOMPARE(server.received().first().header("apikey"),
            std::optional(QByteArray("publishable-key")));

        QCOMPARE(wait(clientAt(QStringLiteral("http://127.0.0.1:1/a b"))
                          .send(QStringLiteral("/x"), "GET", std::nullopt, std::nullopt))
                     .error(),
            SupabaseError::server(QStringLiteral("Adresse invalide")));
        QVERIFY(!wait(clientAt(QStringLiteral("http://127.0.0.1:1/a b")).health(4s)));
    }

    void authorizeURLs_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        const QString query
            = QStringLiteral("?provider=google&redirect_to=zarnplus://auth-callback");
        QTest::newRow("bare") << QStringLiteral("https://x.example.org")
                              << QStringLiteral("https://x.example.org/auth/v1/authorize") + query;
        QTest::newRow("slash") << QStringLiteral("https://x.example.org/")
                               << QStringLiteral("https://x.example.org/auth/v1/authorize") + query;
        QTest::newRow("prefix") << QStringLiteral("http://127.0.0.1:8787/comptes")
                                << QStringLiteral("http://127.0.0.1:8787/comptes/auth/v1/authorize")
                + query;
        QTest::newRow("prefix slash")
            << QStringLiteral("http://127.0.0.1:8787/comptes/")
            << QStringLiteral("http://127.0.0.1:8787/comptes/auth/v1/authorize") + query;
    }
    void authorizeURLs()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        QCOMPARE(
            clientAt(base)
                .authorizeURL(QStringLiteral("google"), QStringLiteral("zarnplus://auth-callback"))
                .toString(QUrl::FullyEncoded),
            expected);
        // Separators inside a value stay inside it.
        QCOMPARE(
            QUrlQuery(clientAt(base).authorizeURL(QStringLiteral("a&b=c"), QStringLiteral("x+y")))
                .queryItemValue(QStringLiteral("provider"), QUrl::FullyDecoded),
            QStringLiteral("a&b=c"));
    }

    void providerStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<SupabaseClient::ProviderStatus>("expected");
        using S = SupabaseClient::ProviderStatus;
        QTest::newRow("on") << 200 << QByteArray(R"({"external":{"google":true}})") << S::Enabled;
        QTest::newRow("off") << 200 << QByteArray(R"({"external":{"google":false}})")
                             << S::Disabled;
        QTest::newRow("status not examined")
            << 500 << QByteArray(R"({"external":{"google":true}})") << S::Enabled;
        QTest::newRow("not listed")
            << 200 << QByteArray(R"({"external":{"github":true}})") << S::Undetermined;
        QTest::newRow("text, not a boolean")
            << 200 << QByteArray(R"({"external":{"google":"true"}})") << S::Undetermined;
        QTest::newRow("no external") << 200 << QByteArray("{}") << S::Undetermined;
        QTest::newRow("html") << 502 << QByteArray("<html/>") << S::Undetermined;
    }
    void providerStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(SupabaseClient::ProviderStatus, expected);
        server.answer(QStringLiteral("/auth/v1/settings"), status, body);
        server.clearRequests();
        QCOMPARE(wait(client().providerStatus(QStringLiteral("google"), 5s)), expected);
        QCOMPARE(server.received().first().header("Authorization"),
            std::optional(QByteArray("Bearer publishable-key")));
    }

    void signUpRetriesAsSignIn()
    {
        const QByteArray pending = R"({"id":"u1","email":"e@x.fr"})";
        const QByteArray session = R"({"access_token":"a","refresh_token":"r","user":{"id":"u1"}})";
        server.answer(QStringLiteral("/auth/v1/signup"), 200, pending);
        // The sign-in retry fails: the account awaits confirmation, whatever the failure was.
        server.answer(QStringLiteral("/auth/v1/token"), 400,
            R"({"error_code":"email_not_confirmed","msg":"Email not confirmed"})");
        QCOMPARE(wait(client().signUp(QStringLiteral("e@x.fr"), QStringLiteral("pw"))).error(),
            SupabaseError::emailConfirmationRequired());
        // The retry succeeds: its session is the sign-up's.
        server.answer(QStringLiteral("/auth/v1/token"), 200, session);
        server.clearRequests();
        const auto signedUp = wait(client().signUp(QStringLiteral("e@x.fr"), QStringLiteral("pw")));
        QVERIFY(signedUp);
        QCOMPARE(signedUp->userID, QStringLiteral("u1"));
        QCOMPARE(server.requests().last().query(), QStringLiteral("grant_type=password"));
        // Other failures pass unchanged, without a retry.
        server.answer(QStringLiteral("/auth/v1/signup"), 200, "[]");
        server.clearRequests();
        QCOMPARE(wait(client().signUp(QStringLiteral("e@x.fr"), QStringLiteral("pw"))).error(),
            SupabaseError::server(QStringLiteral("Réponse inattendue")));
        QCOMPARE(server.requestCount(QStringLiteral("/auth/v1/token")), 0);
        server.answer(
            QStringLiteral("/auth/v1/signup"), 422, R"({"error_code":"user_already_exists"})");
        QCOMPARE(wait(client().signUp(QStringLiteral("e@x.fr"), QStringLiteral("pw"))).error(),
            SupabaseError::emailTaken());
    }

    // The account server's limits answer 429 with the wait in "Retry-After": the sign-up's, an hour
    // long, reached the user as "réessayez dans un moment".
    void aLimitSaysItsWait_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<QString>("said");
        QTest::newRow("sign-ups, an hour") << QByteArray("Too many new accounts from this address: try again in 3598 seconds")
                                            << QByteArray("3598")
                                            << "Trop de comptes créés depuis cette adresse : réessayez dans 60 min";
        QTest::newRow("sign-ins, a minute") << QByteArray("Too many sign-in attempts: try again in 58 seconds")
                                             << QByteArray("58") << "Trop de tentatives : réessayez dans 58 s";
        QTest::newRow("a day") << QByteArray("Too many sign-in attempts: try again in 86400 seconds")
                               << QByteArray("86400") << "Trop de tentatives : réessayez dans 24 h";
        // A date, or garbage, is no count of seconds: the wait goes unsaid.
        QTest::newRow("a date") << QByteArray("Too many sign-in attempts")
                                << QByteArray("Wed, 21 Oct 2026 07:28:00 GMT")
                                << "Trop de tentatives : réessayez dans un moment";
        QTest::newRow("negative") << QByteArray("Too many sign-in attempts") << QByteArray("-5")
                                  << "Trop de tentatives : réessayez dans un moment";
        QTest::newRow("none") << QByteArray("Too many sign-in attempts") << QByteArray()
                              << "Trop de tentatives : réessayez dans un moment";
    }
    void aLimitSaysItsWait()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, retryAfter);
        QFETCH(QString, said);
        LoopbackServer::Headers headers;
        if (!retryAfter.isEmpty())
            headers.append({"Retry-After", retryAfter});
        server.script(QStringLiteral("/auth/v1/signup"),
                      LoopbackServer::reply(429, "{\"code\":429,\"error_code\":\"over_request_rate_limit\",\"msg\":\"" + message + "\"}",
                                            headers));
        const auto signedUp = wait(client().signUp(QStringLiteral("e@x.fr"), QStringLiteral("pw")));
        QVERIFY(!signedUp);
        QCOMPARE(signedUp.error().message(), said);
    }

    void userAnswerThatDoesNotDecode()
    {
        server.answer(QStringLiteral("/auth/v1/user"), 200, R"({"email":"e@x.fr"})");
        const auto user = wait(client().fetchUser(QStringLiteral("t")));
        QVERIFY(!user);
        QVERIFY(std::holds_alternative<RestCodingError>(user.error()));
        server.answer(QStringLiteral("/auth/v1/user"), 200, R"({"id":"u1"})");
        QCOMPARE(*wait(client().fetchUser(QStringLiteral("t"))),
            (TokenUser{QStringLiteral("u1"), QString()}));
    }

    // --- Real sockets that misbehave ------------------------------------------------------------

    void closedPortIsUnreachable()
    {
        const SupabaseClient closed
            = clientAt(QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::closedPort()));
        QCOMPARE(wait(closed.signIn(QStringLiteral("e"), QStringLiteral("p"))).error(),
            SupabaseError::unreachable());
        QVERIFY(!wait(closed.health(4s)));
        QCOMPARE(wait(closed.providerStatus(QStringLiteral("google"), 5s)),
            SupabaseClient::ProviderStatus::Unreachable);
    }

    void silenceTimesOutOnTheClock()
    {
        server.stayQuiet(QStringLiteral("/auth/v1/health"));
        server.stayQuiet(QStringLiteral("/auth/v1/settings"));
        server.stayQuiet(QStringLiteral("/auth/v1/token"));
        server.clearRequests();
        const SupabaseClient quiet = client();

        auto health = quiet.health(4s);
        QTRY_COMPARE(server.requestCount(QStringLiteral("/auth/v1/health")), 1);
        clock.advance(4s - 1ms);
        QVERIFY(!health.isReady());
        clock.advance(1ms);
        // A time-out is no proof that the host is out of reach.
        QVERIFY(wait(std::move(health)));

        auto provider = quiet.providerStatus(QStringLiteral("google"), 5s);
        QTRY_COMPARE(server.requestCount(QStringLiteral("/auth/v1/settings")), 1);
        clock.advance(5s);
        QCOMPARE(wait(std::move(provider)), SupabaseClient::ProviderStatus::Undetermined);

        auto signIn = quiet.signIn(QStringLiteral("e"), QStringLiteral("p"));
        QTRY_COMPARE(server.requestCount(QStringLiteral("/auth/v1/token")), 1);
        clock.advance(59s);
        QVERIFY(!signIn.isReady());
        clock.advance(1s);
        QCOMPARE(wait(std::move(signIn)).error(), SupabaseError::network());
    }

    // Qt reports a peer that answers something other than HTTP exactly as a connection the peer
    // closed before answering (a remote close without a status): the client cannot tell them apart,
    // and both are network failures that leave the host reachable.
    void garbageIsANetworkFailure()
    {
        GarbageServer garbage;
        QVERIFY(garbage.isListening());
        const SupabaseClient talking
            = clientAt(QStringLiteral("http://127.0.0.1:%1").arg(garbage.serverPort()));
        QCOMPARE(wait(talking.signIn(QStringLiteral("e"), QStringLiteral("p"))).error(),
            SupabaseError::network());
        QVERIFY(wait(talking.health(4s)));
    }

    void errorPagesAndCutBodies()
    {
        LoopbackServer::Reply page
            = LoopbackServer::reply(502, "<html><body>Bad gateway</body></html>");
        page.contentType = "text/html";
        server.script(QStringLiteral("/auth/v1/token"), page);
        QCOMPARE(wait(client().signIn(QStringLiteral("e"), QStringLiteral("p"))).error(),
            SupabaseError::server(QStringLiteral("Erreur 502")));
        // Any HTTP answer proves the host is there.
        server.script(QStringLiteral("/auth/v1/health"), page);
        QVERIFY(wait(client().health(4s)));

        server.cutShort(QStringLiteral("/auth/v1/token"),
            R"({"access_token":"a","refresh_token":"r","expires_in":3600})");
        QCOMPARE(wait(client().signIn(QStringLiteral("e"), QStringLiteral("p"))).error(),
            SupabaseError::network());
    }
};

QTEST_GUILESS_MAIN(TestAccountClient)
#include "tst_client.moc"
