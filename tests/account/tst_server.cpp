// The account server as a client meets it, over raw HTTP on the fixture's throw-away cluster: what
// the REST interface answers, the limits on bodies, slow clients and connections, the throttle on
// password guesses, the health check, the token secret, addresses in any letter case, sign-out and
// the password hashes' cost. Besides, the parts whose rules are best read in a table: the access
// tokens it signs and refuses, and the throttle's arithmetic.
#include "AccessTokens.h"
#include "Database.h"
#include "RestRequest.h"
#include "Throttle.h"
#include "support/AccountBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

using namespace accounts;
using namespace zarn::test;
using namespace std::chrono_literals;

// Runs real account server processes over a PostgreSQL cluster and checks their answers on plain
// sockets, while token signing, the table allow-list and the throttle arithmetic are called in
// process. The free helpers stack: requestBytes builds the text, connectTo opens a socket from a
// chosen loopback address, readAnswer parses one answer, and exchange chains the three for most
// tests. initTestCase has to succeed first, since it fills the port, token and user id that later
// tests share. Tests that need other limits start their own process on the same cluster, so
// accounts get random addresses to stay apart. Qt Test runs a slot once per row of the slot with
// the same name and "_data".
Q_DECLARE_METATYPE(std::optional<TokenRefusal>)

namespace {

// The token rows pass this fixed moment as the current time, for signing and for verifying, so
// that their expiry and not-before cases do not depend on the real clock.
const QDateTime kNow(QDate(2026, 4, 2), QTime(10, 0), Qt::UTC);
const QByteArray kPassword = "correct horse battery";

// The parts of a JWT use the URL alphabet of Base64 without "=" padding. The tokens put together
// by hand below need that exact form, or they would be refused for their encoding instead of for
// the claim under test.
QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString uniqueEmail(const char* who)
{
    return QStringLiteral("%1.%2@zarnplus.test")
        .arg(QLatin1String(who), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// One answer as it came over the wire.
struct Answer {
    // Stays 0 when no complete header block came, which no server sends, so a comparison with a
    // real status fails instead of passing by chance.
    int status = 0;
    // Kept in the order received, repeated names included; header() gives the first match.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const
    {
        // HTTP header names carry no case, so "content-length" and "Content-Length" have to find
        // the same entry. A header that is absent gives an empty value, the same as one sent
        // empty.
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    // A body that is not JSON, or is an array, becomes an empty object, so lookups in it give
    // undefined values and the comparison that follows reports the failure.
    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
    // The machine code of a refusal, whichever of the two shapes it has.
    QString code() const
    {
        // The keys are tried from the most specific to the least, and a value that is not a string
        // is passed over. A body such as {"code":400,"error_code":"invalid_credentials"} gives
        // "invalid_credentials", while {"code":"42703"} falls through to the last key and gives
        // "42703".
        const QJsonObject o = object();
        for (const QStringView key : {u"error_code", u"error", u"code"})
            if (o.value(key).isString())
                return o.value(key).toString();
        return {};
    }
};

// A connection to the server on 127.0.0.1, from `from` (any address of the loopback network, so
// that a test can be several clients).
std::unique_ptr<QTcpSocket> connectTo(quint16 port, const QString& from = QStringLiteral("127.0.0.1"))
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(QHostAddress(from));
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        qWarning() << "no connection:" << socket->errorString();
    // The socket is handed back even when the connection failed. readAnswer then finds it
    // unconnected and returns status 0, so the test fails at its own comparison, with the warning
    // above as the explanation.
    return socket;
}

// Reads one final answer (after any "100 Continue"); status 0 when none came within `timeout`.
Answer readAnswer(QTcpSocket& socket, int timeout = 15'000)
{
    // One clock covers the whole answer: interim answers, headers and body draw on the same
    // timeout, so a server that trickles bytes cannot stretch the wait step by step.
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer;
    // Waits only when nothing is buffered, because waitForReadyRead waits for new bytes even if
    // older ones are still unread. The floor of 1 ms matters once the deadline has passed: a
    // negative difference could come out as -1, which Qt takes as no timeout at all.
    const auto more = [&] {
        if (socket.bytesAvailable() == 0)
            socket.waitForReadyRead(int(std::max<qint64>(1, timeout - clock.elapsed())));
        const QByteArray read = socket.readAll();
        buffer += read;
        return !read.isEmpty();
    };
    for (;;) {
        // An empty read alone does not end the loop; it takes an empty read together with a passed
        // deadline or a closed connection. Bytes that arrived just before the server closed are
        // therefore still parsed.
        while (!buffer.contains("\r\n\r\n"))
            if (!more() && (clock.elapsed() >= timeout || socket.state() != QAbstractSocket::ConnectedState))
                return {};
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // Splitting at "\n" leaves a "\r" at the end of each line, which the trimming below
        // removes from the headers. In the first line the status is the second word: "HTTP/1.1 413
        // Payload Too Large" gives 413, and a line without one gives 0.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Answer answer;
        answer.status = lines.first().split(' ').value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            answer.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        // Drops the header block and its four-byte separator. What remains is the start of the
        // body or, after an interim 100, the start of the final answer, so the buffer must not be
        // cleared here.
        buffer.remove(0, end + 4);
        if (answer.status == 100)
            continue;
        // Without a Content-Length the length is 0 and the body is returned empty, so a test that
        // compares a body also depends on the server announcing its size.
        const qint64 length = answer.header("Content-Length").toLongLong();
        // If the connection closes or time runs out here, the status and headers are kept and the
        // body is cut short, unlike above, where an incomplete header block gives an empty answer.
        while (buffer.size() < length)
            if (!more() && (clock.elapsed() >= timeout || socket.state() != QAbstractSocket::ConnectedState))
                break;
        // Bytes past the announced length are lost with the local buffer. A caller that reuses a
        // connection therefore has to read one answer before it sends the next request.
        answer.body = buffer.left(length);
        return answer;
    }
}

// Returns the whole request as one string, which lets tests send only part of it: chopping the
// result leaves headers that still announce the full body.
QByteArray requestBytes(const QByteArray& method, const QByteArray& target, const QByteArray& body,
    const QList<std::pair<QByteArray, QByteArray>>& headers = {})
{
    // HTTP/1.1 without a Connection header asks for the connection to be kept, which the
    // keep-alive test relies on. The api key goes with every request built here; the access token
    // is added through the headers argument.
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: "
        + AccountBackend::kAnonKey + "\r\nContent-Type: application/json\r\n";
    for (const auto& [name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    // A POST gets a length even when its body is empty, so the server knows that nothing follows.
    // GET, HEAD and DELETE without a body send none.
    if (!body.isEmpty() || method == "POST")
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return bytes + "\r\n" + body;
}

Answer exchange(quint16 port, const QByteArray& method, const QByteArray& target,
    const QByteArray& body = {}, const QList<std::pair<QByteArray, QByteArray>>& headers = {},
    const QString& from = QStringLiteral("127.0.0.1"))
{
    // Every call uses a new connection, which closes when the socket goes at the end of this
    // function. It thus counts against the connection limits only while the request runs. The
    // write merely fills the socket's buffer; the bytes leave while readAnswer waits.
    const auto socket = connectTo(port, from);
    socket->write(requestBytes(method, target, body, headers));
    return readAnswer(*socket);
}

// Going through QJsonDocument escapes quotes and control characters and writes the address as
// UTF-8, which the accented addresses further down need.
QByteArray credentials(const QString& email, const QByteArray& password)
{
    return QJsonDocument(QJsonObject{{"email", email}, {"password", QString::fromUtf8(password)}})
        .toJson(QJsonDocument::Compact);
}

Answer signIn(quint16 port, const QString& email, const QByteArray& password,
    const QString& from = QStringLiteral("127.0.0.1"))
{
    return exchange(port, "POST", "/auth/v1/token?grant_type=password", credentials(email, password),
        {}, from);
}

// The device cookie a session's answer set ("zarnplus-device=…"), empty when none.
QByteArray deviceCookie(const Answer& answer)
{
    // Keeps "name=value" and drops the attributes after the first semicolon, so the result can be
    // sent back as it stands in a Cookie header.
    const QByteArray set = answer.header("Set-Cookie");
    return set.startsWith("zarnplus-device=") ? set.split(';').first() : QByteArray();
}

// The refresh token travels in the body and no access token goes with it, so the answer depends on
// the refresh token alone.
Answer refresh(quint16 port, const QString& token)
{
    return exchange(port, "POST", "/auth/v1/token?grant_type=refresh_token",
        QJsonDocument(QJsonObject{{"refresh_token", token}}).toJson(QJsonDocument::Compact));
}

QList<std::pair<QByteArray, QByteArray>> bearer(const QString& token)
{
    return {{"Authorization", "Bearer " + token.toLatin1()}};
}

// Whether the server closed the connection within `timeout`.
bool closedWithin(QTcpSocket& socket, int timeout)
{
    // Polls in slices of 50 ms and returns as soon as the state changes. Whatever arrives
    // meanwhile is thrown away, so an answer that matters has to be read before this is called.
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeout) {
        socket.waitForReadyRead(50);
        socket.readAll();
    }
    return socket.state() != QAbstractSocket::ConnectedState;
}

quint16 portOf(const QUrl& url)
{
    return quint16(url.port());
}

// A database of its own on the fixture's cluster, for a test that changes what a database holds or
// allows: made at once, dropped (with whatever still connects to it) when the object goes.
class ScratchDatabase {
public:
    // The prefix must begin with a letter and be lower case, because the name is put unquoted into
    // SQL and compared with the catalogue's spelling later. The connection string given must
    // contain "dbname=postgres": without it the replacement changes nothing, and `connection`
    // would lead to the cluster's own database.
    ScratchDatabase(const QString& clusterConnection, const char* prefix)
        : name(prefix + QUuid::createUuid().toString(QUuid::Id128).left(8).toLatin1()),
          connection(QString(clusterConnection).replace(QStringLiteral("dbname=postgres"),
                                                        QStringLiteral("dbname=") + name))
    {
        // Creation runs over `admin`, connected to the cluster's own database. `error` is filled
        // by open, and m_made turns true only if both steps succeed.
        m_made = admin.open(clusterConnection.toUtf8(), &error) && admin.script("CREATE DATABASE " + name).ok;
    }
    // FORCE ends sessions that are still connected, so a server or a Database object that outlives
    // this one does not make the drop fail. PostgreSQL refuses to drop the database a session is
    // connected to, which is another reason for `admin` to stay on the cluster's own one.
    ~ScratchDatabase()
    {
        if (m_made)
            admin.script("DROP DATABASE " + name + " WITH (FORCE)");
    }
    // A copy would drop the same database a second time when it goes.
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    bool isMade() const { return m_made; }

    // Declared before `connection`, whose initial value uses it: members are initialised in the
    // order of their declaration, whatever the order in the constructor's list.
    const QByteArray name;
    const QString connection;
    // A connection to the cluster's own database, which may alter this one.
    Database admin;
    QString error;

private:
    bool m_made = false;
};

} // namespace

class TestAccountServer : public QObject {
    Q_OBJECT

    const QByteArray m_secret = "a-secret-of-at-least-thirty-two-bytes!";
    // Built from m_secret, so the secret must stay declared first. The token rows are signed and
    // verified with it in process; no server started here is given it.
    const AccessTokens m_tokens{m_secret};
    AccountBackend m_backend;
    // Port of the shared server whose sign-ups return a session at once, set in initTestCase.
    quint16 m_open = 0;
    // A token of a user of the open server, and that user's id.
    QString m_token;
    // Replaces "{user}" in the request rows, which are written before the id is known.
    QString m_userId;

    // Signs at kNow for a fixed user, whatever expiry is asked for. The expired rows need this:
    // signing does not object to an expiry that has already passed, so it is left to verify to
    // refuse the token.
    QByteArray signedFor(const QString& role, const QDateTime& expiresAt) const
    {
        return m_tokens.sign({QStringLiteral("5d0c0d9e-0000-4000-8000-000000000001"),
                                 QStringLiteral("zoe@exemple.fr"), role, expiresAt},
            kNow);
    }

    // A server of our own on the fixture's cluster.
    void startOwn(AccountServerProcess& server, const QStringList& options)
    {
        // The options come from the calling test, which also owns the server object, so different
        // limits can run side by side on one cluster and see the same accounts.
        QString error;
        QVERIFY2(server.start(m_backend.connectionString(), options, &error), qPrintable(error));
    }

    // A user signed up on a server that gives sessions at once.
    QJsonObject signUp(quint16 port, const QString& email, const QByteArray& password = kPassword)
    {
        const Answer answer = exchange(port, "POST", "/auth/v1/signup", credentials(email, password));
        if (answer.status != 200)
            qWarning() << "sign-up failed:" << answer.status << answer.body;
        return answer.object();
    }

    // Reads the column straight from the database, past the server, so the cost prefix of the hash
    // can be checked. The address must be in its stored, folded form. A missing row and a failed
    // connection both give an empty result.
    QByteArray storedHash(const QString& email)
    {
        Database db;
        QString error;
        if (!db.open(m_backend.connectionString().toUtf8(), &error))
            return {};
        return db.query("SELECT encrypted_password FROM auth.users WHERE email = $1", {email.toUtf8()})
            .value()
            .value_or(QByteArray());
    }

private slots:
    void initTestCase()
    {
        // When this slot fails Qt Test runs none of the tests, so a missing cluster is reported
        // once, with its reason, rather than by every test.
        QString error;
        QVERIFY2(m_backend.adoptFixtureOrStart(&error), qPrintable(error));
        m_open = portOf(m_backend.openURL());
        const QJsonObject session = signUp(m_open, uniqueEmail("rest"));
        m_token = session.value(u"access_token").toString();
        m_userId = session.value(u"user").toObject().value(u"id").toString();
        // An empty token would make each signed-in request below fail for a reason unrelated to
        // what it checks.
        QVERIFY(!m_token.isEmpty());
    }

    void signedTokens_data()
    {
        QTest::addColumn<QByteArray>("token");
        // An empty optional means that the token must be accepted. The column can hold this type
        // because it is declared as a metatype at the top.
        QTest::addColumn<std::optional<TokenRefusal>>("refusal");
        // The rows below that tamper with a token start from the pieces of this valid one, so each
        // differs from an accepted token in a single respect.
        const QByteArray good = signedFor(QStringLiteral("authenticated"), kNow.addSecs(3600));
        const QList<QByteArray> pieces = good.split('.');
        QTest::newRow("good") << good << std::optional<TokenRefusal>();
        QTest::newRow("expired") << signedFor(QStringLiteral("authenticated"), kNow.addSecs(-1))
                                 << std::optional(TokenRefusal::Expired);
        // The boundary case: an expiry equal to the current time already counts as expired, so a
        // token is good only strictly before it.
        QTest::newRow("expiring now") << signedFor(QStringLiteral("authenticated"), kNow)
                                      << std::optional(TokenRefusal::Expired);
        // The signature and the expiry are valid here, which leaves the role as the only ground
        // for refusal.
        QTest::newRow("another role") << signedFor(QStringLiteral("service_role"),
            kNow.addSecs(3600)) << std::optional(TokenRefusal::WrongRole);
        QTest::newRow("other secret")
            << AccessTokens("another-secret-of-thirty-two-bytes-or-more")
                   .sign(
                       {QStringLiteral("u"), {}, QStringLiteral("authenticated"), kNow.addSecs(60)},
                       kNow)
            << std::optional(TokenRefusal::BadSignature);
        // The claims stay well formed after the change, and the old signature is kept. The token
        // must fail on its signature, which covers the encoded payload, even though nothing in the
        // new content looks wrong.
        QByteArray payload = QByteArray::fromBase64(pieces[1], QByteArray::Base64UrlEncoding);
        payload.replace("zoe@", "eve@");
        QTest::newRow("payload changed") << pieces[0] + '.' + base64Url(payload) + '.' + pieces[2]
                                         << std::optional(TokenRefusal::BadSignature);
        // Three pieces with the last one empty, as an unsigned token has. The expected refusal is
        // Malformed, not BadSignature: a header that names another algorithm is not a token in the
        // accepted form.
        QTest::newRow("alg none") << base64Url(R"({"alg":"none"})") + '.' + pieces[1] + '.'
                                  << std::optional(TokenRefusal::Malformed);
        QTest::newRow("two pieces")
            << pieces[0] + '.' + pieces[1] << std::optional(TokenRefusal::Malformed);
        QTest::newRow("garbage") << QByteArray("not a token")
                                 << std::optional(TokenRefusal::Malformed);
        // Signed with the right secret, yet not for this service's users or not yet valid.
        const auto signedPayload = [this](QJsonObject changes) {
            // These defaults make an accepted token on their own. Their email and expiry are also
            // what signedTokens compares for accepted rows, so a row that is to pass must leave
            // both alone.
            QJsonObject payload{{"sub", "5d0c0d9e-0000-4000-8000-000000000001"},
                {"email", "zoe@exemple.fr"}, {"role", "authenticated"}, {"aud", "authenticated"},
                {"exp", kNow.addSecs(3600).toSecsSinceEpoch()}};
            for (auto it = changes.begin(); it != changes.end(); ++it) {
                // A null stands for "leave this claim out", as in the row without an audience; any
                // other value replaces the default or adds a claim such as nbf.
                if (it.value().isNull())
                    payload.remove(it.key());
                else
                    payload.insert(it.key(), it.value());
            }
            // An HS256 signature is taken over the encoded text "header.payload", not over the
            // JSON, so exactly these bytes must go into both the hash and the token.
            const QByteArray input = base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.'
                + base64Url(QJsonDocument(payload).toJson(QJsonDocument::Compact));
            return input + '.'
                + base64Url(QMessageAuthenticationCode::hash(input, m_secret, QCryptographicHash::Sha256));
        };
        QTest::newRow("another audience") << signedPayload({{"aud", "service"}})
                                          << std::optional(TokenRefusal::WrongAudience);
        QTest::newRow("no audience") << signedPayload({{"aud", QJsonValue::Null}})
                                     << std::optional(TokenRefusal::WrongAudience);
        // The standard lets "aud" be a list as well as a string. One matching entry is enough,
        // whatever else the list names.
        QTest::newRow("audiences with ours")
            << signedPayload({{"aud", QJsonArray{"service", "authenticated"}}})
            << std::optional<TokenRefusal>();
        QTest::newRow("not valid before an hour from now")
            << signedPayload({{"nbf", kNow.addSecs(3600).toSecsSinceEpoch()}})
            << std::optional(TokenRefusal::NotYetValid);
        QTest::newRow("valid since a minute ago")
            << signedPayload({{"nbf", kNow.addSecs(-60).toSecsSinceEpoch()}})
            << std::optional<TokenRefusal>();
    }
    void signedTokens()
    {
        QFETCH(QByteArray, token);
        QFETCH(std::optional<TokenRefusal>, refusal);
        // The starting value only serves to initialise it; it is read just when verify returned no
        // claims and has given its reason.
        TokenRefusal why = TokenRefusal::Malformed;
        const std::optional<TokenClaims> claims = m_tokens.verify(token, kNow, &why);
        // `!refusal` is true for the rows that expect acceptance, so the claims must be present
        // exactly there.
        QCOMPARE(claims.has_value(), !refusal);
        // All accepted rows carry this same email and expiry. A new accepted row with other values
        // would need columns of its own.
        if (claims) {
            QCOMPARE(claims->email, QStringLiteral("zoe@exemple.fr"));
            QCOMPARE(claims->expiresAt, kNow.addSecs(3600));
        } else {
            QCOMPARE(why, *refusal);
        }
    }

    void refreshTokensAreRandomAndKeptAsDigests()
    {
        // A digest must not contain the token it was made from, since the digest is what the
        // refresh token table holds. The test of idle sessions finds its rows there by computing
        // the same digest.
        const QByteArray first = AccessTokens::newRefreshToken();
        QVERIFY(first != AccessTokens::newRefreshToken());
        QCOMPARE(first.size(), 43);
        QCOMPARE(AccessTokens::digest(first).size(), 64);
        QVERIFY(!AccessTokens::digest(first).contains(first));
    }

    void onlyThreeTables()
    {
        QVERIFY(restTable(u"profiles") && restTable(u"devices") && restTable(u"user_settings"));
        // Names have to match exactly: another case, a trailing character, a table of the auth
        // schema or one of PostgreSQL's own catalogues must all be unknown here.
        for (const QStringView name :
            {u"users", u"refresh_tokens", u"pg_authid", u"Profiles", u"profiles;"})
            QVERIFY(!restTable(name));
    }

    // Steps "time op expected": at `time` ms, `a` admits an attempt (expected: the refusal's length,
    // 0 when it may go on), `f` settles it as a failure (expected: how long its answer waits), `s`
    // as a success.
    void throttle_data()
    {
        QTest::addColumn<bool>("successForgets");
        QTest::addColumn<QString>("steps");
        // Two failures are free, so both answers go out at once and the third attempt is admitted
        // without a wait.
        QTest::newRow("free failures cost nothing")
            << true << "0 a 0, 0 f 0, 10 a 0, 10 f 0, 20 a 0";
        // The third failure is the first that costs: its answer waits 500 ms, so an attempt at 100
        // is told 400. The fourth, at 500, waits twice as long and blocks until 1500, which leaves
        // 1 ms at 1499 and nothing at 1500.
        QTest::newRow("then each answer waits longer, and attempts meanwhile are refused")
            << true
            << "0 a 0, 0 f 0, 0 a 0, 0 f 0, 0 a 0, 0 f 500, 100 a 400, 500 a 0, 500 f 1000, "
               "1499 a 1, 1500 a 0";
        // The fifth failure, at 1500, reaches lockAfter. Its own answer does not wait, but the key
        // is locked for 10 s, until 11500, so 9900 ms remain at 1600. The success at 11500 clears
        // the count, and the failure at 11600 is free again.
        QTest::newRow("locked after lockAfter failures, then the owner is back")
            << true
            << "0 a 0, 0 f 0, 0 a 0, 0 f 0, 0 a 0, 0 f 500, 500 a 0, 500 f 1000, 1500 a 0, "
               "1500 f 0, 1600 a 9900, 11500 a 0, 11500 s 0, 11600 a 0, 11600 f 0";
        // Attempts under way count like failures until they are settled, or a burst would slip
        // past the limit. Two are admitted and the third is refused. After one settles at 5, one
        // failure and one open attempt still make two, so 5 is refused as well. At 6 nothing is
        // open, and a single attempt may go on.
        QTest::newRow("guesses sent together: past the free ones, one at a time")
            << true << "0 a 0, 0 a 0, 0 a 1000, 0 a 1000, 5 f 0, 5 a 1000, 6 f 0, 6 a 0";
        // The gap of 60001 ms is just over forgetAfter. Had the two old failures still counted,
        // the one at 60001 would be the third and cost 500 instead of 0.
        QTest::newRow("a key forgets its failures after a quiet while")
            << true << "0 a 0, 0 f 0, 0 a 0, 0 f 0, 60001 a 0, 60001 f 0, 60002 a 0, 60002 f 0";
        // With successForgets off, the success between the failures changes nothing: the last
        // failure is the third and waits 500. Otherwise someone with an account could clear an
        // address's count by signing in to it.
        QTest::newRow("an address keeps its failures after a success")
            << false << "0 a 0, 0 f 0, 0 a 0, 0 f 0, 0 a 0, 0 s 0, 0 a 0, 0 f 500";
    }
    void throttle()
    {
        QFETCH(bool, successForgets);
        QFETCH(QString, steps);
        // Small round values that the rows above are computed from. Changing one of them means
        // working out the expected times again.
        ThrottlePolicy policy;
        policy.freeFailures = 2;
        policy.lockAfter = 5;
        policy.lockout = 10s;
        policy.firstDelay = 500ms;
        policy.longestDelay = 8s;
        policy.forgetAfter = 60s;
        policy.successForgets = successForgets;
        Throttle throttle(policy);
        // The clock is read once and every step's time is an offset from it, handed in as an
        // argument. Nothing sleeps, so a row that spans a minute runs at once.
        const auto start = Throttle::Clock::now();
        const QString key = QStringLiteral("zoe@exemple.fr");
        for (const QString& step : steps.split(u',')) {
            const QStringList parts = step.trimmed().split(u' ');
            const auto at = start + std::chrono::milliseconds(parts[0].toLongLong());
            const qint64 expected = parts[2].toLongLong();
            // The steps share one Throttle and build on each other, so the first step that differs
            // ends the row and its text is shown with the value it gave.
            qint64 got = 0;
            if (parts[1] == u"a")
                got = throttle.admit(key, at).count();
            else if (parts[1] == u"f")
                got = throttle.settle(key, true, at).count();
            else
                got = throttle.settle(key, false, at).count();
            QVERIFY2(got == expected,
                qPrintable(QStringLiteral("%1 gave %2").arg(step.trimmed()).arg(got)));
        }
    }

    // The checks an account grants to callers it does not know, two at once and one more each
    // second: steps "time op expected", `a` asking for a check (expected: the wait, 0 when it may
    // go on), `g` giving one back.
    void checkBudget_data()
    {
        QTest::addColumn<QString>("steps");
        // A refused request takes nothing from the budget: after the refusals at 0 and 400, the
        // check that comes back at 1000 is still there. The next is due a second later, hence 1000
        // for the other request at 1000.
        QTest::newRow("its burst, then one a refill")
            << "0 a 0, 0 a 0, 0 a 1000, 400 a 600, 1000 a 0, 1000 a 1000, 2000 a 0";
        // Giving a check back does not move the refill: the one returned at 10 is taken again at
        // 10, and the next is still due at 1000, 990 ms later.
        QTest::newRow("a check given back is there again") << "0 a 0, 0 a 0, 10 g 0, 10 a 0, 10 a 990";
        // A minute would have earned sixty checks, but two are the most it holds, so the third
        // request at 60000 waits a full second.
        QTest::newRow("a quiet while fills it, never past its burst")
            << "0 a 0, 0 a 0, 60000 a 0, 60000 a 0, 60000 a 1000";
    }
    void checkBudget()
    {
        QFETCH(QString, steps);
        // Two checks at most, and one more per second: the numbers the rows are written for.
        CheckBudget budget(2, 1s);
        const auto start = Throttle::Clock::now();
        const QString key = QStringLiteral("zoe@exemple.fr");
        for (const QString& step : steps.split(u',')) {
            const QStringList parts = step.trimmed().split(u' ');
            const auto at = start + std::chrono::milliseconds(parts[0].toLongLong());
            // giveBack reports nothing, so this stays 0 and the expected value of a `g` step has
            // to be written as 0.
            qint64 got = 0;
            if (parts[1] == u"a")
                got = budget.admit(key, at).count();
            else
                budget.giveBack(key, at);
            QVERIFY2(got == parts[2].toLongLong(),
                qPrintable(QStringLiteral("%1 gave %2").arg(step.trimmed()).arg(got)));
        }
        // Another account's budget is its own.
        QCOMPARE(budget.admit(QStringLiteral("eve@exemple.fr"), start).count(), 0);
    }

    // What the REST interface answers for requests it takes and requests it refuses.
    void restAnswers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("prefer");
        QTest::addColumn<int>("status");
        // An empty code marks a request that must succeed, whose rows are then checked; otherwise
        // the code has to match exactly.
        QTest::addColumn<QString>("code");
        const QByteArray upsert = "resolution=merge-duplicates,return=representation";
        // The filter names the user by id, and exactly one row must come back.
        QTest::newRow("own profile") << QByteArray("GET")
                                     << QByteArray("/rest/v1/profiles?select=id,email&id=eq.{user}")
                                     << QByteArray() << QByteArray() << 200 << QString();
        // Decoded, the filter's value is "x'; DROP TABLE devices--". It must be compared as plain
        // text, match no device and give an empty list with status 200.
        QTest::newRow("a value with quotes stays a value")
            << QByteArray("GET")
            << QByteArray("/rest/v1/devices?select=name&device_id=eq.x'%3B%20DROP%20TABLE%20devices--")
            << QByteArray() << QByteArray() << 200 << QString();
        QTest::newRow("device upsert")
            << QByteArray("POST") << QByteArray("/rest/v1/devices?on_conflict=user_id,device_id")
            << QByteArray(R"({"user_id":"{user}","device_id":"d1","name":null,"last_seen":"2026-01-05T08:09:10.007Z"})")
            << upsert << 201 << QString();
        QTest::newRow("settings, lists as json")
            << QByteArray("POST") << QByteArray("/rest/v1/user_settings")
            << QByteArray(R"({"user_id":"{user}","home_order":["music","focus"]})") << upsert << 201
            << QString();
        // 42703 is PostgreSQL's code for an undefined column, so a client sees the same code as if
        // the query had reached the table.
        QTest::newRow("unknown selected column")
            << QByteArray("GET") << QByteArray("/rest/v1/profiles?select=id,password")
            << QByteArray() << QByteArray() << 400 << QStringLiteral("42703");
        // %22 is a double quote. Names are matched as they stand, so a quoted id is an unknown
        // column even though id exists.
        QTest::newRow("quoted column name")
            << QByteArray("GET") << QByteArray("/rest/v1/profiles?select=%22id%22") << QByteArray()
            << QByteArray() << 400 << QStringLiteral("42703");
        QTest::newRow("other operator")
            << QByteArray("GET") << QByteArray("/rest/v1/profiles?id=neq.x") << QByteArray()
            << QByteArray() << 400 << QStringLiteral("PGRST100");
        QTest::newRow("unknown key")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QByteArray(R"({"user_id":"{user}","owner":"x"})") << upsert << 400
            << QStringLiteral("PGRST204");
        // The rows of one request become one statement, which needs the same columns throughout;
        // the second object lacks device_id. restDialect shows the way around this, naming the
        // columns in the URL.
        QTest::newRow("keys that differ")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QByteArray(R"([{"user_id":"{user}","device_id":"a"},{"user_id":"{user}"}])")
            << upsert << 400 << QStringLiteral("PGRST102");
        // A number is not turned into text on the way, so a client's type mistake is reported
        // instead of being stored as "7".
        QTest::newRow("number for text")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QByteArray(R"({"user_id":"{user}","device_id":7})") << upsert << 400
            << QStringLiteral("22P02");
        // The escape stays as it is in the raw string and becomes a NUL when the JSON is parsed.
        // PostgreSQL text cannot hold that character, and 22P05 is its code for it.
        QTest::newRow("nul in text")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QByteArray(R"({"user_id":"{user}","device_id":"a\u0000b"})") << upsert << 400
            << QStringLiteral("22P05");
        QTest::newRow("not json") << QByteArray("POST") << QByteArray("/rest/v1/devices")
                                  << QByteArray("user_id=u") << upsert << 400
                                  << QStringLiteral("PGRST102");
        // The row is well formed, but its user_id is not the token's user. 42501 is PostgreSQL's
        // code for insufficient privilege, answered as 403.
        QTest::newRow("another user's row")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QByteArray(R"({"user_id":"5d0c0d9e-0000-4000-8000-000000000001","device_id":"x"})")
            << upsert << 403 << QStringLiteral("42501");
        // The name has 201 characters. 23514 is PostgreSQL's code for a broken CHECK constraint;
        // it reaches the client as 400 rather than as a server failure.
        QTest::newRow("a name past its bound")
            << QByteArray("POST") << QByteArray("/rest/v1/devices")
            << QJsonDocument(QJsonObject{{"user_id", "{user}"}, {"device_id", "d2"},
                                  {"name", QString(201, u'n')}})
                   .toJson(QJsonDocument::Compact)
            << upsert << 400 << QStringLiteral("23514");
        // The database does have a users table, in its auth schema, but here it has to look like a
        // table that does not exist.
        QTest::newRow("a table that is not there")
            << QByteArray("GET") << QByteArray("/rest/v1/users") << QByteArray() << QByteArray()
            << 404 << QStringLiteral("42P01");
    }
    void restAnswers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, prefer);
        QFETCH(int, status);
        QFETCH(QString, code);
        // The same replacement is made in the target and in the body, so a row can name the
        // signed-in user in either.
        target.replace("{user}", m_userId.toLatin1());
        body.replace("{user}", m_userId.toLatin1());
        auto headers = bearer(m_token);
        if (!prefer.isEmpty())
            headers.append({"Prefer", prefer});
        const Answer answer = exchange(m_open, method, target, body, headers);
        QVERIFY2(answer.status == status, answer.body.constData());
        // A refused request has no rows to look at, so the test ends with the code.
        if (!code.isEmpty()) {
            QCOMPARE(answer.code(), code);
            return;
        }
        // What was asked for comes back, this user's own.
        const QJsonArray rows = answer.array();
        // The branches follow the rows that succeed: the profile read gives the user's one row, a
        // POST gives back the one row it wrote because its Prefer header asks for it, and the
        // remaining GET is the filter that matches no device.
        if (target.contains("profiles")) {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first().toObject().value(u"id").toString(), m_userId);
        } else if (method == "POST") {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first().toObject().value(u"user_id").toString(), m_userId);
        } else {
            QCOMPARE(rows.size(), 0);
        }
    }

    // The REST dialect as the hosted backend's client libraries speak it, for a user with three
    // devices ("d1" named "a", "d2" "b", "d3" "c"): ordering and pages, counts in Content-Range
    // and HEAD, one object instead of an array, several rows written and returned, PATCH with
    // filters, and the dialect's own refusals. Each row's `after` reads the devices again, as
    // "device_id:name" in order, so that a refused request is seen to have written nothing.
    // These forms were refused with a bare 400 or 405, or misread (order and limit taken for
    // columns, a single object answered as an array).
    void restDialect_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("prefer");
        QTest::addColumn<QByteArray>("accept");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The JSON answered (with {user}), or the refusal's code when it starts with "!".
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("contentRange");
        // Expected state of the user's devices afterwards, read from the database and not from the
        // answer.
        QTest::addColumn<QString>("after");
        const QByteArray object = "application/vnd.pgrst.object+json";
        const QByteArray upsert = "resolution=merge-duplicates,return=representation";
        const QByteArray ids = "/rest/v1/devices?select=device_id";
        const QString unchanged = QStringLiteral("d1:a d2:b d3:c");
        // The return type is written out because QTestData cannot be copied: with a deduced type
        // the lambda would try to return it by value.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        // Content-Range reads first-last/total, counted from 0, with "*" as the total when no
        // count was asked for.
        row("order, descending") << QByteArray("GET") << ids + "&order=device_id.desc" << QByteArray() << QByteArray() << QByteArray()
            << 200 << QByteArray(R"([{"device_id":"d3"},{"device_id":"d2"},{"device_id":"d1"}])") << QByteArray("0-2/*") << unchanged;
        // app_version is '1' for d1 and d2 and NULL for d3. An ascending order puts nulls last by
        // default, giving d2, d1, d3; nullsfirst brings d3 to the front, and the tie between the
        // other two is settled by device_id, descending.
        row("order by two columns, nulls first") << QByteArray("GET") << ids + "&order=app_version.asc.nullsfirst,device_id.desc" << QByteArray() << QByteArray() << QByteArray()
            << 200 << QByteArray(R"([{"device_id":"d3"},{"device_id":"d2"},{"device_id":"d1"}])") << QByteArray() << unchanged;
        // One row after skipping one is d2, at position 1, hence "1-1".
        row("limit and offset") << QByteArray("GET") << ids + "&order=device_id&limit=1&offset=1" << QByteArray() << QByteArray() << QByteArray()
            << 200 << QByteArray(R"([{"device_id":"d2"}])") << QByteArray("1-1/*") << unchanged;
        // The page holds 2 of 3 rows, so the status is 206 and the total appears after the slash.
        // In the next row the same count covers everything and the status is 200.
        row("exact count of a page") << QByteArray("GET") << ids + "&order=device_id&limit=2" << QByteArray("count=exact") << QByteArray() << QByteArray()
            << 206 << QByteArray(R"([{"device_id":"d1"},{"device_id":"d2"}])") << QByteArray("0-1/3") << unchanged;
        // No order is asked for, so the sequence of the rows is open and the body is left
        // unchecked; the range still proves the count.
        row("exact count of everything") << QByteArray("GET") << ids << QByteArray("count=exact") << QByteArray() << QByteArray()
            << 200 << QByteArray() << QByteArray("0-2/3") << unchanged;
        row("HEAD with a count") << QByteArray("HEAD") << ids << QByteArray("count=exact") << QByteArray() << QByteArray()
            << 200 << QByteArray() << QByteArray("0-2/3") << unchanged;
        row("HEAD, nothing matches") << QByteArray("HEAD") << ids + "&device_id=eq.zz" << QByteArray("count=exact") << QByteArray() << QByteArray()
            << 200 << QByteArray() << QByteArray("*/0") << unchanged;
        row("offset past the end") << QByteArray("GET") << ids + "&offset=5" << QByteArray("count=exact") << QByteArray() << QByteArray()
            << 416 << QByteArray("!PGRST103") << QByteArray() << unchanged;
        row("one object") << QByteArray("GET") << QByteArray("/rest/v1/devices?select=name&device_id=eq.d2") << QByteArray() << object << QByteArray()
            << 200 << QByteArray(R"({"name":"b"})") << QByteArray() << unchanged;
        // The single-object form promises exactly one row. Three rows and no row are both refused
        // with the same code, so a client cannot take the first of several for the answer.
        row("one object of three rows") << QByteArray("GET") << ids << QByteArray() << object << QByteArray()
            << 406 << QByteArray("!PGRST116") << QByteArray() << unchanged;
        row("one object of no row") << QByteArray("GET") << ids + "&device_id=eq.zz" << QByteArray() << object << QByteArray()
            << 406 << QByteArray("!PGRST116") << QByteArray() << unchanged;
        row("rows written, returned") << QByteArray("POST") << QByteArray("/rest/v1/devices?select=device_id,name") << QByteArray("return=representation") << QByteArray()
            << QByteArray(R"([{"user_id":"{user}","device_id":"n1","name":"x"},{"user_id":"{user}","device_id":"n2","name":"y"}])")
            << 201 << QByteArray(R"([{"device_id":"n1","name":"x"},{"device_id":"n2","name":"y"}])") << QByteArray() << QStringLiteral("d1:a d2:b d3:c n1:x n2:y");
        // One of the two rows exists already: d1 is renamed and n3 is added, in a single request
        // and with both rows returned in the order sent.
        row("rows upserted on a conflict target") << QByteArray("POST") << QByteArray("/rest/v1/devices?on_conflict=user_id,device_id&select=device_id,name") << upsert << QByteArray()
            << QByteArray(R"([{"user_id":"{user}","device_id":"d1","name":"renamed"},{"user_id":"{user}","device_id":"n3","name":"z"}])")
            << 201 << QByteArray(R"([{"device_id":"d1","name":"renamed"},{"device_id":"n3","name":"z"}])") << QByteArray() << QStringLiteral("d1:renamed d2:b d3:c n3:z");
        // Without a Prefer header nothing is returned: 201 with an empty body.
        row("a row written, not returned") << QByteArray("POST") << QByteArray("/rest/v1/devices") << QByteArray() << QByteArray()
            << QByteArray(R"({"user_id":"{user}","device_id":"n4","name":"w"})")
            << 201 << QByteArray() << QByteArray() << QStringLiteral("d1:a d2:b d3:c n4:w");
        // Only the columns named in the URL are written. The name "ignored" is dropped, and the
        // two objects may have different keys, which without that list is refused. Both names come
        // back as null and appear empty in the final state, "n5: n6:".
        row("the columns named, the others left") << QByteArray("POST") << QByteArray("/rest/v1/devices?columns=user_id,device_id&select=device_id,name") << QByteArray("return=representation") << QByteArray()
            << QByteArray(R"([{"user_id":"{user}","device_id":"n5","name":"ignored"},{"user_id":"{user}","device_id":"n6"}])")
            << 201 << QByteArray(R"([{"device_id":"n5","name":null},{"device_id":"n6","name":null}])") << QByteArray() << QStringLiteral("d1:a d2:b d3:c n5: n6:");
        row("one object upserted") << QByteArray("POST") << QByteArray("/rest/v1/devices?on_conflict=user_id,device_id&select=device_id,name") << upsert << object
            << QByteArray(R"({"user_id":"{user}","device_id":"d3","name":"sea"})")
            << 201 << QByteArray(R"({"device_id":"d3","name":"sea"})") << QByteArray() << QStringLiteral("d1:a d2:b d3:sea");
        // The refusal is about the shape of the answer, yet the two rows must not remain: the
        // final state shows that the write was undone as a whole.
        row("one object asked of two rows written: none is") << QByteArray("POST") << QByteArray("/rest/v1/devices") << QByteArray("return=representation") << object
            << QByteArray(R"([{"user_id":"{user}","device_id":"n7"},{"user_id":"{user}","device_id":"n8"}])")
            << 406 << QByteArray("!PGRST116") << QByteArray() << unchanged;
        row("settings upserted, one object back") << QByteArray("POST") << QByteArray("/rest/v1/user_settings?on_conflict=user_id&select=user_id,notes") << upsert << object
            << QByteArray(R"({"user_id":"{user}","notes":"n"})")
            << 201 << QByteArray(R"({"user_id":"{user}","notes":"n"})") << QByteArray() << unchanged;
        row("PATCH with a filter, returned") << QByteArray("PATCH") << QByteArray("/rest/v1/devices?device_id=eq.d2&select=device_id,name") << QByteArray("return=representation") << QByteArray()
            << QByteArray(R"({"name":"bee"})")
            << 200 << QByteArray(R"([{"device_id":"d2","name":"bee"}])") << QByteArray() << QStringLiteral("d1:a d2:bee d3:c");
        // app_version changes too, but the final state lists names alone, so only "ay" shows
        // there.
        row("PATCH, not returned") << QByteArray("PATCH") << QByteArray("/rest/v1/devices?device_id=eq.d1") << QByteArray() << QByteArray()
            << QByteArray(R"({"name":"ay","app_version":"2.0"})")
            << 204 << QByteArray() << QByteArray() << QStringLiteral("d1:ay d2:b d3:c");
        row("PATCH of the own profile, one object") << QByteArray("PATCH") << QByteArray("/rest/v1/profiles?id=eq.{user}&select=display_name") << QByteArray("return=representation") << object
            << QByteArray(R"({"display_name":"Zoé"})")
            << 200 << QByteArray(R"({"display_name":"Zoé"})") << QByteArray() << unchanged;
        // A filter on another user's row is not an error: the row is invisible to this user, so
        // the update matches nothing and gives an empty list with 200.
        row("PATCH of another's profile reaches nothing") << QByteArray("PATCH") << QByteArray("/rest/v1/profiles?id=eq.5d0c0d9e-0000-4000-8000-000000000001") << QByteArray("return=representation") << QByteArray()
            << QByteArray(R"({"display_name":"x"})")
            << 200 << QByteArray("[]") << QByteArray() << unchanged;
        // Without a filter the PATCH reaches all three devices, and three rows do not fit one
        // object. As with the POST above, the change must be undone and not merely refused in the
        // answer.
        row("one object asked of a PATCH of three rows: none changes") << QByteArray("PATCH") << QByteArray("/rest/v1/devices") << QByteArray("return=representation") << object
            << QByteArray(R"({"name":"same"})")
            << 406 << QByteArray("!PGRST116") << QByteArray() << unchanged;
        row("PATCH of a column that is not there") << QByteArray("PATCH") << QByteArray("/rest/v1/devices?device_id=eq.d1") << QByteArray() << QByteArray()
            << QByteArray(R"({"owner":"x"})") << 400 << QByteArray("!PGRST204") << QByteArray() << unchanged;
        row("PATCH with another operator") << QByteArray("PATCH") << QByteArray("/rest/v1/devices?device_id=like.d*") << QByteArray() << QByteArray()
            << QByteArray(R"({"name":"x"})") << 400 << QByteArray("!PGRST100") << QByteArray() << unchanged;
        row("PATCH of an array") << QByteArray("PATCH") << QByteArray("/rest/v1/devices?device_id=eq.d1") << QByteArray() << QByteArray()
            << QByteArray(R"([{"name":"x"}])") << 400 << QByteArray("!PGRST102") << QByteArray() << unchanged;
        // A direction that cannot be read is a syntax error of the URL; the next row has a
        // readable order on a column that does not exist and gets PostgreSQL's code instead.
        row("an order it cannot read") << QByteArray("GET") << ids + "&order=device_id.sideways" << QByteArray() << QByteArray() << QByteArray()
            << 400 << QByteArray("!PGRST100") << QByteArray() << unchanged;
        row("an order by a column that is not there") << QByteArray("GET") << ids + "&order=owner" << QByteArray() << QByteArray() << QByteArray()
            << 400 << QByteArray("!42703") << QByteArray() << unchanged;
        row("a limit that is not a number") << QByteArray("GET") << ids + "&limit=-1" << QByteArray() << QByteArray() << QByteArray()
            << 400 << QByteArray("!PGRST100") << QByteArray() << unchanged;
        // The method is understood, unlike PUT below: the refusal is one of permission, 403, not
        // of method, 405.
        row("DELETE, which users may not") << QByteArray("DELETE") << QByteArray("/rest/v1/devices?device_id=eq.d1") << QByteArray() << QByteArray() << QByteArray()
            << 403 << QByteArray("!42501") << QByteArray() << unchanged;
        row("PUT") << QByteArray("PUT") << QByteArray("/rest/v1/devices?device_id=eq.d1") << QByteArray() << QByteArray()
            << QByteArray(R"({"user_id":"{user}","device_id":"d1"})") << 405 << QByteArray("!PGRST117") << QByteArray() << unchanged;
        row("a representation it does not make") << QByteArray("GET") << ids << QByteArray() << QByteArray("text/csv") << QByteArray()
            << 406 << QByteArray("!PGRST107") << QByteArray() << unchanged;
    }
    void restDialect()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, prefer);
        QFETCH(QByteArray, accept);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, contentRange);
        QFETCH(QString, after);

        // Each row gets a user of its own, so rows that write do not change the starting devices
        // or the final state of the others.
        const QJsonObject session = signUp(m_open, uniqueEmail("dialect"));
        const QString token = session.value(u"access_token").toString();
        const QByteArray user = session.value(u"user").toObject().value(u"id").toString().toLatin1();
        QVERIFY(!token.isEmpty());
        Database db;
        QString error;
        QVERIFY2(db.open(m_backend.connectionString().toUtf8(), &error), qPrintable(error));
        // Inserted past the server, so the starting state does not depend on the requests under
        // test. The missing app_version of d3 is what the nullsfirst row sorts by.
        QVERIFY(db.query("INSERT INTO public.devices (user_id, device_id, name, app_version) VALUES "
                         "($1::uuid, 'd1', 'a', '1'), ($1::uuid, 'd2', 'b', '1'), ($1::uuid, 'd3', 'c', NULL)",
                      {user})
                    .ok);

        for (QByteArray* text : {&target, &body, &answer})
            text->replace("{user}", user);
        auto headers = bearer(token);
        if (!prefer.isEmpty())
            headers.append({"Prefer", prefer});
        if (!accept.isEmpty())
            headers.append({"Accept", accept});
        const Answer got = exchange(m_open, method, target, body, headers);
        QVERIFY2(got.status == status, qPrintable(QStringLiteral("%1 %2").arg(got.status).arg(QString::fromUtf8(got.body))));
        // The mark "!" is cut off before the comparison, so "!PGRST116" expects the code
        // "PGRST116".
        if (answer.startsWith('!')) {
            QCOMPARE(got.code(), QString::fromLatin1(answer.mid(1)));
            // The dialect's shape: its four members.
            for (const QStringView key : {u"code", u"message", u"details", u"hint"})
                QVERIFY2(got.object().contains(key), got.body.constData());
            QVERIFY(!got.object().value(u"message").toString().isEmpty());
        } else if (!answer.isEmpty()) {
            // Compared as parsed JSON: spaces and the order of keys do not matter, the order of
            // array elements does. The content type must be the single-object one exactly when the
            // expected answer begins with a brace.
            QCOMPARE(QJsonDocument::fromJson(got.body), QJsonDocument::fromJson(answer));
            QCOMPARE(got.header("Content-Type").startsWith(
                         "application/vnd.pgrst.object+json"), answer.startsWith('{'));
        } else if (status != 204 && method != "GET") {
            // Reached by HEAD requests and by writes that did not ask for their rows: they must
            // send no body at all.
            QCOMPARE(got.body, QByteArray());
        }
        if (!contentRange.isEmpty())
            QCOMPARE(got.header("Content-Range"), contentRange);

        // What the user's devices are now, read by the database itself.
        const QueryResult devices = db.query("SELECT string_agg(device_id || ':' || coalesce(name, ''), ' ' "
                                             "ORDER BY device_id) FROM public.devices WHERE user_id = $1::uuid",
            {user});
        // The aggregate of no rows is NULL, which becomes an empty string here, and a device
        // without a name appears as "n5:" because its NULL name is turned into an empty one.
        QCOMPARE(QString::fromUtf8(devices.value().value_or(QByteArray())), after);
    }

    void bodiesOverTheLimitAreRefusedBeforeTheyArrive()
    {
        AccountServerProcess server;
        startOwn(server, {QStringLiteral("--max-body"), QStringLiteral("4096")});

        // Headers that announce 50 MB, and no byte of it: the refusal comes at once.
        auto socket = connectTo(server.port());
        // Only the headers are written, so an answer can come only if the server decides on the
        // announced length without waiting for the body.
        socket->write("POST /rest/v1/user_settings HTTP/1.1\r\nHost: x\r\napikey: x\r\n"
                      "Content-Length: 52428800\r\n\r\n");
        Answer answer = readAnswer(*socket);
        QCOMPARE(answer.status, 413);
        QVERIFY(answer.object().value(u"msg").toString().contains(u"4096"));
        // The connection has to go with the refusal: on a kept one, body bytes sent afterwards
        // would be read as the next request.
        QVERIFY(closedWithin(*socket, 5000));

        // A client that asks before sending is told no instead of "go on".
        socket = connectTo(server.port());
        // The announced 5000 bytes are over the limit of 4096, and the final answer must say so
        // before any of the body is sent.
        socket->write("POST /auth/v1/signup HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                      "Content-Length: 5000\r\n\r\n");
        answer = readAnswer(*socket);
        QCOMPARE(answer.status, 413);

        // Within the limit, the request goes through.
        answer = exchange(server.port(), "POST", "/auth/v1/signup",
            credentials(QStringLiteral("x@y.z"), QByteArray(4000, 'p')));
        // The JSON around the 4000 letters brings the body to 4031 bytes, under the limit of 4096,
        // so the refusal must come from the check of the password.
        QCOMPARE(answer.status, 422); // the password's own bound, past the body's

        // The default limit holds a settings row, not a note past a megabyte.
        QJsonObject row{{"user_id", m_userId}, {"notes", QString(1 << 20, u'n')}};
        // The note alone has 1048576 characters; the id and the JSON around it push the body past
        // one megabyte.
        answer = exchange(m_open, "POST", "/rest/v1/user_settings",
            QJsonDocument(row).toJson(QJsonDocument::Compact), bearer(m_token));
        QCOMPARE(answer.status, 413);
    }

    // The application's own HTTP client, which keeps connections and sends bodies without asking:
    // its requests are served one after another on a kept connection, and a body past the limit
    // comes back as 413, not as a broken connection.
    void qtsHttpClientIsServed()
    {
        QNetworkAccessManager manager;
        // Returns the status, or -1 when nothing came within 30 s. The wait runs the event loop,
        // which QNetworkAccessManager needs to make any progress.
        const auto send = [&](const QByteArray& method, const QString& path, const QByteArray& body) {
            QNetworkRequest request(QUrl(m_backend.openURL().toString() + path));
            request.setRawHeader("apikey", AccountBackend::kAnonKey);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
            // The reply belongs to the caller of the manager, so it is held here and deleted when
            // the lambda returns, before the next request.
            std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            if (!finished.wait(30'000))
                return -1;
            // Without an HTTP answer the attribute is missing and this gives 0, which is how a
            // broken connection would show instead of 413.
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        for (int i = 0; i < 3; ++i)
            QCOMPARE(send("GET", QStringLiteral("/auth/v1/health"), {}), 200);
        QCOMPARE(send("POST", QStringLiteral("/auth/v1/signup"), credentials(uniqueEmail("qt"), kPassword)), 200);
        QCOMPARE(send("POST", QStringLiteral("/auth/v1/signup"), QByteArray(3 << 20, ' ')), 413);
        // The oversized upload must not leave the client unable to go on: the same manager is
        // served right after it.
        QCOMPARE(send("GET", QStringLiteral("/auth/v1/health"), {}), 200);
    }

    void aSlowRequestDoesNotHoldUpOthers()
    {
        // One worker, and a password hash that takes a good while.
        AccountServerProcess server;
        // bcrypt's cost is an exponent, so 14 means 2^14 = 16384 rounds, long enough for the
        // health check below to be answered while the hash is being made.
        startOwn(server,
            {QStringLiteral("--workers"), QStringLiteral("1"), QStringLiteral("--password-cost"),
                QStringLiteral("14"), QStringLiteral("--auto-confirm")});
        const quint16 port = server.port();
        // A client that sends half of its body and waits.
        auto uploader = connectTo(port);
        // The headers announce 800 bytes, but the last 400 are cut off, so this request stays
        // unfinished for the whole test.
        uploader->write(requestBytes("POST", "/auth/v1/signup", QByteArray(800, ' ')).chopped(400));
        // No event loop runs at this point, so the bytes have to be pushed out by waiting;
        // otherwise they would sit in the socket's buffer while the test goes on.
        uploader->waitForBytesWritten(1000);
        auto signingUp = connectTo(port);
        signingUp->write(requestBytes("POST", "/auth/v1/signup", credentials(uniqueEmail("slow"), kPassword)));
        signingUp->waitForBytesWritten(1000);
        // Time for the server to receive the sign-up and begin hashing, so that the health check
        // really comes in the middle of it.
        QTest::qWait(50);

        // The health check, with the database, answers while both are still under way.
        const Answer health = exchange(port, "GET", "/auth/v1/health");
        QCOMPARE(health.status, 200);
        // Both checks are needed: bytesAvailable sees only what Qt has read already, and
        // waitForReadyRead(0) polls the connection itself. Together they prove that the health
        // answer overtook the sign-up.
        QCOMPARE(signingUp->bytesAvailable(), 0);
        QVERIFY(!signingUp->waitForReadyRead(0));
        const Answer signedUp = readAnswer(*signingUp, 60'000);
        QCOMPARE(signedUp.status, 200);
        // The stored prefix confirms that the costly hash was in use; with a cheap one the test
        // could pass without showing anything.
        QVERIFY(storedHash(signedUp.object().value(u"user").toObject().value(u"email").toString())
                    .startsWith("$2a$14$"));
    }

    void wrongPasswordsAreThrottled()
    {
        AccountServerProcess server;
        // The refill of 600 s is far longer than the test, so an account's four checks for unknown
        // callers do not come back while it runs. The lockout of 1.5 s for accounts and of 30 s
        // for addresses are separate limits.
        startOwn(server,
            {QStringLiteral("--auto-confirm"), QStringLiteral("--account-free-failures"),
                QStringLiteral("2"), QStringLiteral("--account-lockout"), QStringLiteral("1.5"),
                QStringLiteral("--address-free-failures"), QStringLiteral("3"),
                QStringLiteral("--address-lockout"), QStringLiteral("30"),
                QStringLiteral("--unknown-checks"), QStringLiteral("4"),
                QStringLiteral("--unknown-check-refill"), QStringLiteral("600")});
        const quint16 port = server.port();
        const QString owner = uniqueEmail("owner");
        const Answer made = exchange(port, "POST", "/auth/v1/signup", credentials(owner, kPassword),
            {}, QStringLiteral("127.0.0.5"));
        QCOMPARE(made.status, 200);
        const QByteArray ownersDevice = deviceCookie(made);
        QVERIFY(!ownersDevice.isEmpty());
        // Each guess from an address of its own: only the account's count matters here.
        int next = 10;
        const auto from = [&next] { return QStringLiteral("127.0.0.%1").arg(next++); };

        // A stranger guessing from one address: two free failures, two answered late, then that
        // address is refused at the account for a while.
        const QString stranger = from();
        // Four attempts do two things at once: they bring this address to its lockout at the
        // account, and they use up the four checks of --unknown-checks.
        for (int i = 0; i < 4; ++i) {
            const Answer answer = signIn(port, owner, "wrong password", stranger);
            QCOMPARE(answer.status, 400);
            QCOMPARE(answer.code(), QStringLiteral("invalid_credentials"));
        }
        // The password is right this time, so the refusal shows that it was not even compared.
        Answer answer = signIn(port, owner, kPassword, stranger);
        QCOMPARE(answer.status, 429);
        QCOMPARE(answer.code(), QStringLiteral("over_request_rate_limit"));
        const int retryAfter = answer.header("Retry-After").toInt();
        // The lockout lasts 1.5 s and the header holds whole seconds, so 2 is expected, or 1 if
        // more than half a second has already gone.
        QVERIFY(retryAfter >= 1 && retryAfter <= 2);

        // The four wrong passwords spent the checks the account grants to callers it does not
        // know: from a new address, even the right password is refused unchecked.
        answer = signIn(port, owner, kPassword, from());
        QCOMPARE(answer.status, 429);
        QVERIFY(answer.header("Retry-After").toInt() > 1);
        // Its owner's device, from any address, is known and passes; so does the bearer of one of
        // the account's access tokens. A device of another account, a proof made up or past its
        // time, or another account's token is no one the account knows.
        const auto withCookie = [&](const QByteArray& cookie, const QByteArray& password) {
            return exchange(port, "POST", "/auth/v1/token?grant_type=password",
                credentials(owner, password), {{"Cookie", "theme=dark; " + cookie}}, from());
        };
        QCOMPARE(withCookie(ownersDevice, kPassword).status, 200);
        // A wrong password from the known device is answered as wrong, not as refused, and the
        // next line shows that it does not shut the device out.
        QCOMPARE(withCookie(ownersDevice, "wrong password").status, 400);
        QCOMPARE(withCookie(ownersDevice, kPassword).status, 200);
        const QString token = made.object().value(u"access_token").toString();
        QCOMPARE(exchange(port, "POST", "/auth/v1/token?grant_type=password",
                     credentials(owner, kPassword), bearer(token), from())
                     .status,
            200);
        const QString stranger2 = uniqueEmail("stranger");
        const Answer strangers = exchange(port, "POST", "/auth/v1/signup", credentials(stranger2, kPassword));
        QCOMPARE(strangers.status, 200);
        // Putting a "1" after the equals sign changes the value of the cookie and leaves its name
        // alone.
        const QByteArray forged = QByteArray(ownersDevice).replace('=', "=1");
        const AccessTokens tokens(AccountServerProcess::kSecret);
        // Made with the server's own secret for the right account, so nothing but its age, 31
        // days, can be the reason for refusing it.
        const QByteArray stale = "zarnplus-device="
            + tokens.deviceProof(owner, QDateTime::currentDateTimeUtc().addDays(-31));
        for (const QByteArray& cookie : {deviceCookie(strangers), forged, stale})
            QCOMPARE(withCookie(cookie, kPassword).status, 429);
        // Where the account was made, or signed in or refreshed lately, its owner's device is
        // known without its cookie; another account's place is not.
        QCOMPARE(signIn(port, owner, kPassword, QStringLiteral("127.0.0.5")).status, 200);
        const QString refreshedFrom = from();
        // The refresh itself makes its address known to the account: the sign-in that follows from
        // there carries no cookie and passes although the checks for unknown callers are spent.
        QCOMPARE(exchange(port, "POST", "/auth/v1/token?grant_type=refresh_token",
                     QJsonDocument(QJsonObject{{"refresh_token", made.object().value(u"refresh_token")}})
                         .toJson(QJsonDocument::Compact),
                     {}, refreshedFrom)
                     .status,
            200);
        QCOMPARE(signIn(port, owner, kPassword, refreshedFrom).status, 200);
        QCOMPARE(signIn(port, owner, kPassword, QStringLiteral("127.0.0.1")).status, 429);
        QCOMPARE(exchange(port, "POST", "/auth/v1/token?grant_type=password",
                     credentials(owner, kPassword),
                     bearer(strangers.object().value(u"access_token").toString()), from())
                     .status,
            429);

        // Eight guesses sent at once at another account from eight addresses: its four checks
        // are made, the others refused unchecked.
        const QString second = uniqueEmail("second");
        // A new account has its own four checks, untouched by everything spent on the first one.
        QVERIFY(!signUp(port, second).isEmpty());
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        for (int i = 0; i < 8; ++i) {
            // All eight connections are open and their requests written before any answer is read,
            // so the guesses are under way together. The eight addresses keep the limit per
            // address out of it.
            guesses.push_back(connectTo(port, from()));
            guesses.back()->write(requestBytes("POST", "/auth/v1/token?grant_type=password",
                credentials(second, "guess " + QByteArray::number(i))));
        }
        for (auto& guess : guesses)
            QVERIFY(guess->waitForBytesWritten(5000));
        int checked = 0;
        int refused = 0;
        for (auto& guess : guesses) {
            const int status = readAnswer(*guess).status;
            // A comparison adds 0 or 1. As four and four make up all eight, no guess can have had
            // any other answer.
            checked += status == 400;
            refused += status == 429;
        }
        QCOMPARE(checked, 4);
        QCOMPARE(refused, 4);

        // One address guessing at many accounts: refused after its failures, while another
        // address signs in.
        const QString guesser = QStringLiteral("127.0.0.2");
        // Every attempt names a different account that does not exist, so only the address's count
        // grows. These are still answered 400, the later ones more slowly, and the address is
        // refused from then on.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(signIn(port, uniqueEmail("nobody"), "guess", guesser).status, 400);
        const QString third = uniqueEmail("third");
        QVERIFY(!signUp(port, third).isEmpty());
        QCOMPARE(signIn(port, third, kPassword, guesser).status, 429);
        QCOMPARE(signIn(port, third, kPassword, QStringLiteral("127.0.0.3")).status, 200);
    }

    // Forty guessers at once, each guess from an address never seen before, some with a device
    // cookie of their own account: the owner's device signs in every time from new addresses,
    // and the guessers get no more checks than the account grants to callers it does not know.
    // The owner's right password used to get 429 in 19 of 19 tries, while the guessers had about
    // three checks a second.
    void guessersFromManyAddressesDoNotKeepTheOwnerOut()
    {
        constexpr int kBurst = 3;
        constexpr double kRefillSeconds = 2;
        AccountServerProcess server;
        // Cost 4, the lowest bcrypt allows, keeps hashing from being what slows the guessers down:
        // the limit on checks has to do it.
        startOwn(server,
            {QStringLiteral("--auto-confirm"), QStringLiteral("--password-cost"), QStringLiteral("4"),
                QStringLiteral("--unknown-checks"), QString::number(kBurst),
                QStringLiteral("--unknown-check-refill"), QString::number(kRefillSeconds)});
        const quint16 port = server.port();
        const QString owner = uniqueEmail("besieged");
        QVERIFY(!signUp(port, owner).isEmpty());
        // The owner signed in from this device once, before the guessing began.
        const Answer before = signIn(port, owner, kPassword, QStringLiteral("127.200.0.1"));
        QCOMPARE(before.status, 200);
        const QByteArray device = deviceCookie(before);
        QVERIFY(!device.isEmpty());
        // An account of the guessers' own gives them a genuine device cookie, valid for that
        // account and not for the owner's.
        const Answer theirs = exchange(port, "POST", "/auth/v1/signup",
            credentials(uniqueEmail("guesser"), kPassword), {}, QStringLiteral("127.201.0.1"));
        const QByteArray guessersDevice = deviceCookie(theirs);
        QVERIFY(!guessersDevice.isEmpty());

        // Shared by the forty guessing threads and the main one, hence atomic.
        std::atomic<bool> guessing = true;
        std::atomic<int> checked = 0;
        std::atomic<int> refused = 0;
        std::atomic<int> other = 0;
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> guessers;
        for (int g = 0; g < 40; ++g) {
            // The sockets are made, used and destroyed within the thread, as Qt requires; the port
            // and the cookies are only read. The thread number is captured by value because the
            // loop variable moves on.
            guessers.emplace_back([&, g] {
                for (int i = 0; guessing; ++i) {
                    const QString address = QStringLiteral("127.%1.%2.%3")
                                                .arg(1 + g)
                                                .arg(i / 250 % 250)
                                                .arg(1 + i % 250);
                    QList<std::pair<QByteArray, QByteArray>> headers;
                    // The odd-numbered half of the threads sends the cookie, so both kinds of
                    // stranger are present at the same time.
                    if (g % 2)
                        headers.append({"Cookie", guessersDevice});
                    const Answer answer = exchange(port, "POST", "/auth/v1/token?grant_type=password",
                        credentials(owner, "guess " + QByteArray::number(g * 100000 + i)), headers,
                        address);
                    (answer.status == 400 ? checked : answer.status == 429 ? refused : other)++;
                }
            });
        }
        int ownerIn = 0;
        QList<int> ownerStatuses;
        // The owner tries once the strangers' budget is spent, the account under siege.
        QTRY_VERIFY_WITH_TIMEOUT(refused.load() > 0, 30000);
        // Ten tries, 300 ms apart, stretch over at least three seconds of the siege, each from an
        // address new to the account. The answers are collected here and judged once the guessers
        // have stopped.
        for (int i = 0; i < 10; ++i) {
            const Answer answer = exchange(port, "POST", "/auth/v1/token?grant_type=password",
                credentials(owner, kPassword), {{"Cookie", device}},
                QStringLiteral("127.202.0.%1").arg(1 + i));
            ownerStatuses.append(answer.status);
            ownerIn += answer.status == 200;
            QTest::qWait(300);
        }
        // The threads have to be joined before a check below can leave the function: destroying a
        // std::thread that is still joinable ends the whole process.
        guessing = false;
        for (std::thread& guesser : guessers)
            guesser.join();
        // Read after the joins, so that the time includes the last guesses that may have been
        // checked.
        const double seconds = double(clock.elapsed()) / 1000;
        QStringList statuses;
        for (const int status : std::as_const(ownerStatuses))
            statuses << QString::number(status);
        QVERIFY2(ownerIn == 10, qPrintable(QStringLiteral("owner's answers: ") + statuses.join(u' ')));
        // The budget: its burst, and one more check each refill since the guessing began.
        const int budget = kBurst + int(std::ceil(seconds / kRefillSeconds));
        QVERIFY2(checked >= kBurst && checked <= budget,
            qPrintable(QStringLiteral("%1 guesses checked in %2 s (budget %3), %4 refused, %5 other")
                           .arg(checked.load())
                           .arg(seconds)
                           .arg(budget)
                           .arg(refused.load())
                           .arg(other.load())));
        // Shows that the guessers kept pushing: without many refusals, a low number of checks
        // would prove nothing.
        QVERIFY(refused > 10 * checked);
        // No guess met a lost connection or a server error, either of which would have kept the
        // number of checks low for the wrong reason.
        QCOMPARE(other.load(), 0);
    }

    // New accounts are limited per client address, and behind a trusted proxy the client is the
    // one the proxy names: 653 accounts were made in 30 s from 32 addresses.
    void newAccountsAreLimitedPerClient()
    {
        AccountServerProcess server;
        // Two sign-ups per client, and one address whose X-Forwarded-For header is believed.
        startOwn(server,
            {QStringLiteral("--auto-confirm"), QStringLiteral("--address-signups"), QStringLiteral("2"),
                QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.40")});
        const quint16 port = server.port();
        // A new email each time, so a refusal can only come from the client's count.
        const auto signUpFrom = [port](const QString& from, const QByteArray& forwardedFor = {}) {
            QList<std::pair<QByteArray, QByteArray>> headers;
            if (!forwardedFor.isEmpty())
                headers.append({"X-Forwarded-For", forwardedFor});
            return exchange(port, "POST", "/auth/v1/signup",
                credentials(uniqueEmail("limited"), kPassword), headers, from);
        };
        const struct {
            const char* from;
            QByteArray forwardedFor;
            int status;
        } steps[] = {
            {"127.0.0.30", {}, 200},
            {"127.0.0.30", {}, 200},
            {"127.0.0.30", {}, 429},
            {"127.0.0.31", {}, 200},
            // Through the proxy: each client it names counts alone, the last address it appended.
            {"127.0.0.40", "10.1.1.1", 200},
            {"127.0.0.40", "10.1.1.1", 200},
            {"127.0.0.40", "10.1.1.1", 429},
            {"127.0.0.40", "10.1.1.1, 10.1.1.2", 200},
            {"127.0.0.40", "10.1.1.2", 200},
            {"127.0.0.40", "10.1.1.2", 429},
            // Anyone else's header is not believed.
            {"127.0.0.41", "10.1.1.3", 200},
            {"127.0.0.41", "10.1.1.4", 200},
            {"127.0.0.41", "10.1.1.5", 429},
        };
        for (const auto& [from, forwardedFor, status] : steps) {
            const Answer answer = signUpFrom(QLatin1String(from), forwardedFor);
            QVERIFY2(answer.status == status,
                qPrintable(QStringLiteral("%1 (%2): %3 %4")
                               .arg(QLatin1String(from), QString::fromLatin1(forwardedFor))
                               .arg(answer.status)
                               .arg(QString::fromUtf8(answer.body))));
            if (status == 429) {
                QCOMPARE(answer.code(), QStringLiteral("over_request_rate_limit"));
                // A client that is refused must be told to wait for some time, not to try again at
                // once.
                QVERIFY(answer.header("Retry-After").toInt() > 0);
            }
        }
    }

    // A refresh whose answer was lost: the client presents the token it still holds again, and
    // within the reuse interval it is answered with a new session token instead of a refusal that
    // signed the user out. After the interval, the same token is a copy in other hands: the
    // session ends.
    void aRefreshTokenMayBePresentedAgainForAMoment()
    {
        // Two servers on one cluster see the same sessions but apply different reuse intervals,
        // 600 s and 10 ms, so both sides of the limit are tested on one token without a long wait.
        AccountServerProcess patient;
        startOwn(patient, {QStringLiteral("--auto-confirm"), QStringLiteral("--refresh-reuse-interval"),
                              QStringLiteral("600")});
        AccountServerProcess strict;
        startOwn(strict, {QStringLiteral("--refresh-reuse-interval"), QStringLiteral("0.01")});
        const QJsonObject session = signUp(patient.port(), uniqueEmail("lost-answer"));
        const QString first = session.value(u"refresh_token").toString();
        const auto nextToken = [](const Answer& answer) {
            return answer.object().value(u"refresh_token").toString();
        };

        // The answer is kept in the test but treated as if the client had not received it, so
        // `first` is presented a second time.
        const Answer lost = refresh(patient.port(), first);
        QCOMPARE(lost.status, 200);
        const Answer again = refresh(patient.port(), first);
        QCOMPARE(again.status, 200);
        // The repeat gets a token of its own, not a copy of the lost one, and the user behind it
        // stays the same.
        QVERIFY(nextToken(again) != nextToken(lost));
        QCOMPARE(again.object().value(u"user").toObject().value(u"id"),
            session.value(u"user").toObject().value(u"id"));
        const Answer onward = refresh(patient.port(), nextToken(again));
        QCOMPARE(onward.status, 200);

        // The same token, past the interval: refused, and the whole session with it.
        QTest::qWait(50);
        QCOMPARE(refresh(strict.port(), first).code(), QStringLiteral("invalid_grant"));
        // This token was not spent yet, so its refusal shows that the whole session ended. The
        // next line asks the patient server for the other unspent token and rules out the strict
        // server's short interval as the cause.
        QCOMPARE(refresh(strict.port(), nextToken(onward)).code(), QStringLiteral("invalid_grant"));
        QCOMPARE(refresh(patient.port(), nextToken(lost)).code(), QStringLiteral("invalid_grant"));

        // A token revoked by signing out is never answered again, even at once.
        const QJsonObject other = signIn(patient.port(), session.value(u"user").toObject().value(u"email").toString(), kPassword).object();
        // Exchanging the token first makes it a spent one, which the interval of 600 s would still
        // honour; the sign-out that follows has to override that.
        const Answer renewed = refresh(patient.port(), other.value(u"refresh_token").toString());
        QCOMPARE(renewed.status, 200);
        QCOMPARE(exchange(patient.port(), "POST", "/auth/v1/logout", "{}",
                     bearer(renewed.object().value(u"access_token").toString()))
                     .status,
            204);
        QCOMPARE(refresh(patient.port(), other.value(u"refresh_token").toString()).code(),
            QStringLiteral("invalid_grant"));
    }

    void connectionsThatNeverFinishAreClosed()
    {
        AccountServerProcess server;
        // Short limits for each stage of a connection: waiting for headers, for the rest of a
        // body, and for a request at all.
        startOwn(server,
            {QStringLiteral("--header-timeout"), QStringLiteral("0.3"),
                QStringLiteral("--body-timeout"), QStringLiteral("0.3"),
                QStringLiteral("--idle-timeout"), QStringLiteral("0.6")});
        const quint16 port = server.port();

        auto headers = connectTo(port);
        // The blank line that would end the headers is missing, so the server goes on waiting
        // until its limit for headers passes.
        headers->write("GET /auth/v1/health HTTP/1.1\r\nHost: x\r\n");
        QVERIFY(headers->waitForBytesWritten(5000));
        auto body = connectTo(port);
        // The headers are complete and announce 100 bytes, of which the last 50 are not sent: this
        // one runs into the limit for bodies.
        body->write(requestBytes("POST", "/auth/v1/signup", QByteArray(100, ' ')).chopped(50));
        QVERIFY(body->waitForBytesWritten(5000));
        // Connects and sends nothing; for this one only the closing is checked below, not an
        // answer.
        auto idle = connectTo(port);
        // Meanwhile everyone else is served.
        QCOMPARE(exchange(port, "GET", "/auth/v1/health").status, 200);

        QCOMPARE(readAnswer(*headers, 5000).status, 408);
        QVERIFY(closedWithin(*headers, 5000));
        QCOMPARE(readAnswer(*body, 5000).status, 408);
        QVERIFY(closedWithin(*body, 5000));
        QVERIFY(closedWithin(*idle, 5000));

        // A kept-alive connection answers one request after another.
        auto kept = connectTo(port);
        // Each answer is read in full before the next request goes out on the same socket. The
        // loop works only if the server keeps the connection and announces the right length for
        // its bodies.
        for (int i = 0; i < 3; ++i) {
            kept->write(requestBytes("GET", "/auth/v1/settings", {}));
            QCOMPARE(readAnswer(*kept).status, 200);
        }
    }

    void connectionsPerAddressAreCapped()
    {
        AccountServerProcess server;
        startOwn(server, {QStringLiteral("--max-connections-per-address"), QStringLiteral("3")});
        const quint16 port = server.port();
        const QString crowd = QStringLiteral("127.0.0.6");
        std::vector<std::unique_ptr<QTcpSocket>> held;
        // The vector keeps the sockets open; the cap counts connections, so they need not send
        // anything.
        for (int i = 0; i < 3; ++i)
            held.push_back(connectTo(port, crowd));
        // The fourth connection is answered without having sent a request: the cap applies when a
        // connection is accepted.
        auto oneTooMany = connectTo(port, crowd);
        QCOMPARE(readAnswer(*oneTooMany).status, 429);
        QVERIFY(closedWithin(*oneTooMany, 5000));
        QCOMPARE(exchange(port, "GET", "/auth/v1/health", {}, {}, QStringLiteral("127.0.0.7")).status, 200);

        // A connection that goes makes room.
        held.back()->disconnectFromHost();
        held.pop_back();
        // The server needs a moment to notice the closed connection. Two are held then, so the
        // request that follows is the third and fits.
        QTest::qWait(100);
        QCOMPARE(exchange(port, "GET", "/auth/v1/health", {}, {}, crowd).status, 200);
        // Garbage is refused cleanly.
        auto garbage = connectTo(port, QStringLiteral("127.0.0.8"));
        // Not an HTTP request line, yet it ends in a blank line, so the header block is complete
        // and the server has to judge it at once instead of waiting for more.
        garbage->write("\x16\x03\x01 hello\r\n\r\n");
        QCOMPARE(readAnswer(*garbage).status, 400);
    }

    // Idle connections by the hundred, from many addresses (each under its own cap), against a
    // server whose process may open few descriptors. The server raises its soft limit to the hard
    // one; where that is low too, the connections past its cap are refused at once, it keeps
    // answering, without spinning, and it serves again as soon as connections go. It used to run
    // out of descriptors, spin in its accept loop and answer nothing, health included.
    void idleConnectionsDoNotExhaustTheDescriptors_data()
    {
        // Soft and hard limit, written as prlimit takes them; `refused` is how many of the 120
        // connections must be turned away.
        QTest::addColumn<QString>("limits");
        QTest::addColumn<int>("refused");
        // 150 descriptors leave 150 - 64 - 2 workers - 1 password worker - the health check's = 82
        // connections.
        QTest::newRow("a soft limit the server raises") << "150:4096" << 0;
        // 120 connections against room for 82 leave 38 refused. The server cannot raise its limit
        // here, as the hard one is just as low.
        QTest::newRow("a hard limit") << "150:150" << 120 - 82;
    }
    void idleConnectionsDoNotExhaustTheDescriptors()
    {
        QFETCH(QString, limits);
        QFETCH(int, refused);
        AccountServerProcess server;
        // prlimit sets the limits and then replaces itself with the server, so the process id read
        // later is the server's own. The "--" ends prlimit's options, which keeps it from reading
        // the server's.
        server.launcher = {QStringLiteral("prlimit"), QStringLiteral("--nofile=") + limits,
            QStringLiteral("--")};
        // The numbers of workers enter into the 82 worked out above, so changing them here changes
        // the expected count of refusals.
        startOwn(server,
            {QStringLiteral("--workers"), QStringLiteral("2"), QStringLiteral("--hash-workers"),
                QStringLiteral("1"), QStringLiteral("--max-connections-per-address"),
                QStringLiteral("10")});
        const quint16 port = server.port();
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 120; ++i)
            crowd.push_back(connectTo(port, QStringLiteral("127.0.1.%1").arg(1 + i / 10)));
        // Those past the cap are answered and closed at once; the others stay open.
        const auto closed = [&crowd] {
            int count = 0;
            for (auto& socket : crowd) {
                // peek leaves the bytes in place, so counting again gives the same result. A
                // socket counts as refused once it has an answer or is closed, whichever is seen
                // first.
                const QByteArray said = socket->peek(64);
                if (!said.isEmpty() && !said.startsWith("HTTP/1.1 503"))
                    qWarning() << "a held connection was answered:" << said;
                count += socket->state() != QAbstractSocket::ConnectedState || !said.isEmpty();
            }
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(closed(), refused, 10'000);
        // A second look after a pause: the number must stay there, as a server that dropped its
        // held connections later would push it higher.
        QTest::qWait(200);
        QCOMPARE(closed(), refused);

        const auto cpuTicks = [&server] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(server.pid()));
            if (!stat.open(QIODevice::ReadOnly))
                return qint64(-1);
            // The line is cut after the last ")" because the program's name, in brackets before
            // it, may contain spaces. What follows begins with a space, so index 0 is empty and
            // index 1 is the third field; field 14 is therefore at index 12 and field 15 at index
            // 13.
            const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
            // utime and stime, the 14th and 15th fields of the line.
            return fields.value(12).toLongLong() + fields.value(13).toLongLong();
        };
        const qint64 before = cpuTicks();
        QElapsedTimer waited;
        waited.start();
        // Comes from an address outside the crowd, so the cap per address plays no part. Where the
        // total is used up it is turned away with 503 like the others, and promptly.
        const Answer health = exchange(port, "GET", "/auth/v1/health", {}, {}, QStringLiteral("127.0.2.1"));
        QCOMPARE(health.status, refused > 0 ? 503 : 200);
        QTest::qWait(1000);
        // A busy loop would take about all of the time waited.
        const qint64 spent = (cpuTicks() - before) * 1000 / ::sysconf(_SC_CLK_TCK);
        QVERIFY2(spent < waited.elapsed() / 2,
            qPrintable(QStringLiteral("%1 ms of processor in %2 ms").arg(spent).arg(waited.elapsed())));

        // Room made, the server serves again.
        for (int i = 0; i < 10; ++i)
            crowd.pop_back();
        // The front of the list was connected first, so under the hard limit these sockets are
        // among those the server holds, while the ones at the back may be refused already. Taking
        // both ends makes sure that places come free.
        crowd.erase(crowd.begin(), crowd.begin() + 10);
        QTRY_COMPARE_WITH_TIMEOUT(
            exchange(port, "GET", "/auth/v1/health", {}, {}, QStringLiteral("127.0.2.1")).status, 200,
            10'000);
    }

    // A server that starts while others' requests hold the tables leaves the schema it finds in
    // place alone instead of waiting on them: the script's triggers and policies, taken in its own
    // order, once deadlocked with those requests. A database whose schema is not this one's gets
    // the script again.
    void theSchemaIsAppliedOnlyWhenItChanged()
    {
        // A database of its own, as the test changes the schema, which the other servers rely on.
        ScratchDatabase scratch(m_backend.connectionString(), "schema_");
        QVERIFY2(scratch.isMade(), qPrintable(scratch.error));
        const QString& connection = scratch.connection;
        QString error;

        AccountServerProcess first;
        QVERIFY2(first.start(connection, {}, &error), qPrintable(error));
        Database busy;
        QVERIFY2(busy.open(connection.toUtf8(), &error), qPrintable(error));
        // Inside an open transaction the two reads keep their locks on the tables until the
        // rollback. Dropping or creating a policy needs an exclusive lock, so a server that ran
        // the script now would hang instead of starting.
        QVERIFY(busy.script("BEGIN").ok);
        QVERIFY(busy.script("SELECT count(*) FROM public.profiles").ok);
        QVERIFY(busy.script("SELECT count(*) FROM public.user_settings").ok);
        {
            AccountServerProcess beside;
            QVERIFY2(beside.start(connection, {}, &error), qPrintable(error));
            QCOMPARE(exchange(beside.port(), "GET", "/auth/v1/health").status, 200);
        }
        // The locks must go before the last server starts, since that one does have to run the
        // script.
        QVERIFY(busy.script("ROLLBACK").ok);

        const auto policies = [&busy] {
            return busy.script("SELECT count(*) FROM pg_policies WHERE policyname = 'own_devices'")
                .value();
        };
        // Removing a policy gives a visible trace: it comes back only if the script runs again.
        QVERIFY(busy.script("DROP POLICY own_devices ON public.devices").ok);
        // The comment on the schema is what tells a server whether the schema is its own. With
        // another text there, the next server applies the script and the policy count goes from 0
        // to 1.
        QVERIFY(busy.script("COMMENT ON SCHEMA auth IS 'zarnplus-accounts schema of an older server'").ok);
        QCOMPARE(policies(), QByteArray("0"));
        {
            AccountServerProcess upgraded;
            QVERIFY2(upgraded.start(connection, {}, &error), qPrintable(error));
        }
        QCOMPARE(policies(), QByteArray("1"));
    }

    void healthChecksTheDatabase()
    {
        ScratchDatabase scratch(m_backend.connectionString(), "health_");
        QVERIFY2(scratch.isMade(), qPrintable(scratch.error));
        const QByteArray& name = scratch.name;
        // Connected to the cluster's own database, so shutting the scratch one does not cut this
        // connection.
        Database& admin = scratch.admin;
        QString error;
        {
            AccountServerProcess server;
            QVERIFY2(server.start(scratch.connection, {}, &error), qPrintable(error));
            QCOMPARE(exchange(server.port(), "GET", "/auth/v1/health").status, 200);

            // Forbidding connections stops new ones but leaves those already open, so the sessions
            // are ended separately right after. In this order the server cannot slip back in
            // between.
            QVERIFY(admin.script("ALTER DATABASE " + name + " WITH ALLOW_CONNECTIONS false").ok);
            QVERIFY(admin.query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1",
                             {name})
                        .ok);
            // Gone once the server's connections are.
            for (int i = 0; i < 100; ++i) {
                if (admin.query("SELECT count(*) FROM pg_stat_activity WHERE datname = $1", {name}).value()
                    == QByteArray("0"))
                    break;
                QTest::qWait(50);
            }
            const Answer down = exchange(server.port(), "GET", "/auth/v1/health");
            QCOMPARE(down.status, 503);

            QVERIFY(admin.script("ALTER DATABASE " + name + " WITH ALLOW_CONNECTIONS true").ok);
            // The same server process recovers by itself once the database takes connections
            // again.
            QCOMPARE(exchange(server.port(), "GET", "/auth/v1/health").status, 200);

            // The workers, which run the requests, lose their connections and cannot make new
            // ones, while the health check's own connection stays: the check answered 200 while
            // every request failed.
            QVERIFY(admin.script("ALTER DATABASE " + name + " WITH ALLOW_CONNECTIONS false").ok);
            // The second argument makes PostgreSQL wait up to 5000 ms for each session to end, so
            // no polling is needed this time. Picking sessions by application name spares the
            // others.
            QVERIFY(admin.query("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE "
                                "datname = $1 AND application_name = 'zarnplus-accounts worker'",
                             {name})
                        .ok);
            QCOMPARE(exchange(server.port(), "GET", "/auth/v1/health").status, 503);
            QVERIFY(admin.script("ALTER DATABASE " + name + " WITH ALLOW_CONNECTIONS true").ok);
            QCOMPARE(exchange(server.port(), "GET", "/auth/v1/health").status, 200);
        }
    }

    // After the database restarted, every connection the server held is stale. Each kind of
    // request, coming first on such a connection, is answered from a new one: a password sign-in
    // answered 500 "Internal database failure" for good, its path never reconnecting.
    void everyRequestOutlivesADatabaseRestart()
    {
        // A cluster of its own, because restarting the shared one would cut the connections of the
        // other servers.
        AccountBackend cluster;
        QString error;
        QVERIFY2(cluster.startCluster(&error), qPrintable(error));
        // One worker: the request after each restart is sure to meet the stale connection.
        AccountServerProcess server;
        QVERIFY2(server.start(cluster.connectionString(),
                     AccountBackend::testServerOptions()
                         + QStringList{QStringLiteral("--auto-confirm"), QStringLiteral("--workers"),
                             QStringLiteral("1")},
                     &error),
            qPrintable(error));
        const quint16 port = server.port();
        const QString email = uniqueEmail("restart");
        // Not constant: the refresh below replaces it, and the requests that follow read the new
        // tokens from it.
        QJsonObject session = signUp(port, email);
        QVERIFY(!session.isEmpty());
        const auto token = [&session] { return session.value(u"access_token").toString(); };
        const QString userId = session.value(u"user").toObject().value(u"id").toString();

        // The order counts. The refresh comes before the requests that use the access token, so
        // they run on the renewed session, and the sign-out is last because it ends that session.
        const struct {
            const char* name;
            std::function<Answer()> request;
            int status;
        } requests[] = {
            {"password sign-in", [&] { return signIn(port, email, kPassword); }, 200},
            {"wrong password", [&] { return signIn(port, email, "wrong password"); }, 400},
            {"refresh",
                [&] {
                    // An exchanged refresh token should not be used again, so the session is
                    // replaced by the answer, but only by a successful one; a refusal leaves the
                    // old session for the message.
                    const Answer answer
                        = refresh(port, session.value(u"refresh_token").toString());
                    if (answer.status == 200)
                        session = answer.object();
                    return answer;
                },
                200},
            {"user", [&] { return exchange(port, "GET", "/auth/v1/user", {}, bearer(token())); }, 200},
            {"read", [&] {
                 return exchange(port, "GET", "/rest/v1/profiles?select=id", {}, bearer(token()));
             }, 200},
            {"write",
                [&] {
                    return exchange(port, "POST", "/rest/v1/devices?on_conflict=user_id,device_id",
                        R"({"user_id":")" + userId.toLatin1() + R"(","device_id":"d1","name":"x"})",
                        bearer(token()) + QList<std::pair<QByteArray, QByteArray>>{
                            {"Prefer", "resolution=merge-duplicates"}});
                },
                201},
            {"sign-up", [&] { return exchange(port, "POST", "/auth/v1/signup",
                                  credentials(uniqueEmail("after"), kPassword)); }, 200},
            {"sign-out", [&] {
                 return exchange(port, "POST", "/auth/v1/logout", "{}", bearer(token()));
             }, 204},
        };
        for (const auto& [name, request, status] : requests) {
            // One restart before every request, so that each kind is the first to use the stale
            // connection and cannot profit from a reconnect made by the one before it.
            QVERIFY2(cluster.restartCluster(&error), qPrintable(error));
            const Answer answer = request();
            QVERIFY2(answer.status == status,
                qPrintable(QStringLiteral("%1: %2 %3")
                               .arg(QLatin1String(name))
                               .arg(answer.status)
                               .arg(QString::fromUtf8(answer.body))));
        }

        // Sign-ins keep coming while the database restarts: those that meet it down are told it is
        // unavailable (never an internal failure), and from its return on every one succeeds.
        AccountServerProcess busy;
        QVERIFY2(busy.start(cluster.connectionString(),
                     AccountBackend::testServerOptions() + QStringList{QStringLiteral("--auto-confirm")},
                     &error),
            qPrintable(error));
        // Tells the loop below when to stop. The plain flag and the error text are written by the
        // thread and read only after the join.
        std::atomic<bool> restarted = false;
        bool restartedWell = false;
        std::thread restart([&] {
            restartedWell = cluster.restartCluster(&error);
            restarted = true;
        });
        QMap<int, int> during;
        // The number of sign-ins depends on how long the restart takes, so statuses are counted
        // rather than compared one by one.
        while (!restarted)
            ++during[signIn(busy.port(), email, kPassword).status];
        restart.join();
        QVERIFY2(restartedWell, qPrintable(error));
        QMap<int, int> after;
        // Several in a row, since a single success would say nothing about connections that other
        // requests use.
        for (int i = 0; i < 12; ++i)
            ++after[signIn(busy.port(), email, kPassword).status];
        qInfo() << "sign-ins while the database restarted:" << during;
        // Any status other than 200 and 503 is left over and fails the test: {200: 5, 503: 3}
        // passes, one 500 does not, nor does a 0 for a request without an answer.
        QVERIFY2(QSet<int>(during.keyBegin(), during.keyEnd()).subtract({200, 503}).isEmpty(),
            qPrintable(QDebug::toString(during)));
        QCOMPARE(after, (QMap<int, int>{{200, 12}}));
    }

    void aTokenSecretIsRequired_data()
    {
        QTest::addColumn<QString>("environmentSecret");
        QTest::addColumn<QByteArray>("fileText");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("complaint");
        // Empty text means that no file is passed at all, and the mode is then ignored.
        QTest::newRow("none") << QString() << QByteArray() << 0 << "a token secret is required";
        QTest::newRow("too short") << "short" << QByteArray() << 0 << "at least 32 bytes";
        // Forty characters would be long enough, so the refusal shows that blanks around a secret
        // are not counted.
        QTest::newRow("spaces") << QString(40, u' ') << QByteArray() << 0 << "at least 32 bytes";
        // The 48 bytes satisfy the length, which leaves the mode 0644, readable by group and
        // others, as the fault to report.
        QTest::newRow("a file others read")
            << QString() << QByteArray(48, 's') << 0644 << "can be read by others";
        QTest::newRow("a short file") << QString() << QByteArray("short\n") << 0600 << "at least 32 bytes";
        // Either source would do by itself. Given both, the server must refuse to choose, since a
        // wrong guess would silently sign with the secret nobody expected.
        QTest::newRow("both ways")
            << QString(40, u's') << QByteArray(48, 's') << 0600 << "one way";
    }
    void aTokenSecretIsRequired()
    {
        QFETCH(QString, environmentSecret);
        QFETCH(QByteArray, fileText);
        QFETCH(int, fileMode);
        QFETCH(QString, complaint);
        QTemporaryDir folder;
        // Everything else a server needs is present, so the secret is the only thing missing. Port
        // 0 lets the system choose, should it get as far as listening.
        QStringList arguments{QStringLiteral("--database"), m_backend.connectionString(),
            QStringLiteral("--anon-key"), QStringLiteral("k"), QStringLiteral("--port"), QStringLiteral("0")};
        if (!fileText.isEmpty()) {
            // The mode is set after the file has been written and closed, so it is exactly the
            // row's, whatever the umask of the run.
            const QString path = folder.filePath(QStringLiteral("secret"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileText);
            file.close();
            ::chmod(QFile::encodeName(path).constData(), mode_t(fileMode));
            arguments << QStringLiteral("--jwt-secret-file") << path;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is taken out of the inherited environment first; one set where the tests
        // run would supply a secret to the rows that expect none.
        environment.remove(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET"));
        if (!environmentSecret.isEmpty())
            environment.insert(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET"), environmentSecret);
        QProcess process;
        process.setProcessEnvironment(environment);
        // Both streams are read as one, so the complaint is found wherever it is printed.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(AccountServerProcess::program(), arguments);
        // A server that accepted the secret would keep running, and the test would fail here after
        // 20 s.
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitCode(), 1);
        const QString output = QString::fromLocal8Bit(process.readAll());
        QVERIFY2(output.contains(complaint), qPrintable(output));
    }

    void aKeptSecretOutlivesARestart()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("jwt-secret"));
        QProcessEnvironment environment = AccountServerProcess::defaultEnvironment();
        // The file must be the only source, as a server given both refuses to start.
        environment.remove(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET"));
        // The file does not exist yet: the server has to create it on the first start and read it
        // on the second.
        const QStringList options{QStringLiteral("--auto-confirm"), QStringLiteral("--jwt-secret-file"), path};
        QString error;
        AccountServerProcess server;
        QVERIFY2(server.start(m_backend.connectionString(), options, &error, environment), qPrintable(error));
        struct stat kept {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &kept), 0);
        // A secret written by the server must meet the rule it applies to files it is given: no
        // access for others.
        QCOMPARE(kept.st_mode & 0777, mode_t(0600));
        const QString token = signUp(server.port(), uniqueEmail("restart")).value(u"access_token").toString();
        QVERIFY(!token.isEmpty());

        // The second start gets the same options and the same file. Had it made a new secret, the
        // token signed before would fail its signature check below.
        QVERIFY2(server.start(m_backend.connectionString(), options, &error, environment), qPrintable(error));
        QCOMPARE(exchange(server.port(), "GET", "/auth/v1/user", {}, bearer(token)).status, 200);
    }

    void helpNamesTheLimits()
    {
        QProcess process;
        process.start(AccountServerProcess::program(), {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(10'000));
        const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
        // Besides the options, the help has to name the status of an oversized body and the
        // default limit in bytes. The failure message is the missing word itself.
        for (const char* option : {"--max-body", "413", "1048576", "--header-timeout", "--body-timeout",
                 "--max-connections-per-address", "--account-free-failures", "--address-lockout",
                 "--password-cost", "--jwt-secret-file", "--workers", "--max-connections",
                 "--address-signups", "--trusted-proxy", "--refresh-reuse-interval",
                 "--unknown-checks", "--unknown-check-refill", "--hash-workers", "--hash-queue",
                 "--session-idle-days"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    void addressesFoldTheSameOnEveryPath()
    {
        const QString tail = QUuid::createUuid().toString(QUuid::Id128).left(8);
        // Registered with capitals on both sides of the "@", so the stored address must already
        // differ from the one typed.
        const QString registered = QStringLiteral("Élodie.%1@Exemple.fr").arg(tail);
        QCOMPARE(exchange(m_open, "POST", "/auth/v1/signup", credentials(registered, kPassword)).status, 200);
        // The four forms differ in case, in the case of the random part as well, and in how the
        // accent is written: the last has a plain E followed by the combining accent U+0301.
        // Matching it takes Unicode normalisation on top of folding the case.
        const QStringList typed{registered, QStringLiteral("élodie.%1@exemple.fr").arg(tail),
            QStringLiteral("ÉLODIE.%1@EXEMPLE.FR").arg(tail.toUpper()),
            QStringLiteral("E\u0301lodie.%1@exemple.fr").arg(tail)};
        for (const QString& form : typed) {
            const Answer answer = signIn(m_open, form, kPassword);
            QVERIFY2(answer.status == 200, qPrintable(form + u' ' + QString::fromUtf8(answer.body)));
            // Whatever was typed, the answer gives the one stored form, in lower case with the
            // composed accent.
            QCOMPARE(answer.object().value(u"user").toObject().value(u"email").toString(),
                QStringLiteral("élodie.%1@exemple.fr").arg(tail));
            // Sign-up must fold addresses just as sign-in does, or the same person could end up
            // with two accounts.
            QCOMPARE(exchange(m_open, "POST", "/auth/v1/signup", credentials(form, kPassword)).code(),
                QStringLiteral("user_already_exists"));
        }
    }

    void signingOutEndsThatSessionOnly()
    {
        const QString email = uniqueEmail("two-computers");
        const QJsonObject first = signUp(m_open, email);
        // Two sessions of one account, each with its own tokens.
        const QJsonObject second = signIn(m_open, email, kPassword).object();
        QCOMPARE(exchange(m_open, "POST", "/auth/v1/logout", "{}",
                     bearer(first.value(u"access_token").toString()))
                     .status,
            204);
        // Its refresh token is told that its session has ended (it used to read "Already Used",
        // as if it had been exchanged), and its access token no longer reads the user, while the
        // other computer's does.
        const Answer ended = refresh(m_open, first.value(u"refresh_token").toString());
        QCOMPARE(ended.code(), QStringLiteral("invalid_grant"));
        // The text is compared too, since invalid_grant alone is also the code for a token that
        // was exchanged before.
        QCOMPARE(ended.object().value(u"error_description").toString(),
            QStringLiteral("Invalid Refresh Token: Session Ended"));
        const Answer gone = exchange(m_open, "GET", "/auth/v1/user", {},
            bearer(first.value(u"access_token").toString()));
        // The access token is unexpired and correctly signed, so the refusal shows that the server
        // looks up the session and does not rely on the token alone.
        QCOMPARE(gone.status, 403);
        QCOMPARE(gone.code(), QStringLiteral("session_not_found"));
        const Answer live = exchange(m_open, "GET", "/auth/v1/user", {},
            bearer(second.value(u"access_token").toString()));
        QCOMPARE(live.status, 200);
        QCOMPARE(live.object().value(u"email").toString(), email);
        // The other computer goes on, and its session outlives its refreshes.
        const Answer renewed = refresh(m_open, second.value(u"refresh_token").toString());
        QCOMPARE(renewed.status, 200);
        // Signs out with the access token from the refresh. It must end the same session, so the
        // refresh token that came with it is refused as well.
        QCOMPARE(exchange(m_open, "POST", "/auth/v1/logout", "{}",
                     bearer(renewed.object().value(u"access_token").toString()))
                     .status,
            204);
        QCOMPARE(refresh(m_open, renewed.object().value(u"refresh_token").toString()).code(),
            QStringLiteral("invalid_grant"));
    }

    // The scope of a sign-out: this session ("local", the default), every other one ("others"),
    // or all of them ("global"). The scope used to be ignored, every sign-out ending this session
    // alone.
    void signingOutReachesTheSessionsAsked_data()
    {
        QTest::addColumn<QByteArray>("scope");
        QTest::addColumn<int>("status");
        // Which of the three sessions can still refresh after the first signs out.
        QTest::addColumn<QList<bool>>("kept");
        // The first session is the one that signs out. Without a scope the result must be the same
        // as for "local" in the next row.
        QTest::newRow("default") << QByteArray() << 204 << QList<bool>{false, true, true};
        QTest::newRow("local") << QByteArray("local") << 204 << QList<bool>{false, true, true};
        QTest::newRow("others") << QByteArray("others") << 204 << QList<bool>{true, false, false};
        QTest::newRow("global") << QByteArray("global") << 204 << QList<bool>{false, false, false};
        // A scope that is not known must not fall back to one that is: the request is refused and
        // all three sessions live on.
        QTest::newRow("unknown") << QByteArray("everyone") << 400 << QList<bool>{true, true, true};
    }
    void signingOutReachesTheSessionsAsked()
    {
        QFETCH(QByteArray, scope);
        QFETCH(int, status);
        QFETCH(QList<bool>, kept);
        const QString email = uniqueEmail("scope");
        // One session from the sign-up and two from signing in, in the order that `kept` lists
        // them.
        QList<QJsonObject> sessions{signUp(m_open, email)};
        for (int i = 0; i < 2; ++i)
            sessions.append(signIn(m_open, email, kPassword).object());
        const QByteArray target = scope.isEmpty() ? "/auth/v1/logout" : "/auth/v1/logout?scope=" + scope;
        QCOMPARE(exchange(m_open, "POST", target, "{}",
                     bearer(sessions.first().value(u"access_token").toString()))
                     .status,
            status);
        // Each token is tried once, as a refresh spends it. Any status other than 200 counts as an
        // ended session.
        for (qsizetype i = 0; i < sessions.size(); ++i)
            QVERIFY2((refresh(m_open, sessions[i].value(u"refresh_token").toString()).status == 200) == kept[i],
                qPrintable(QStringLiteral("session %1").arg(i)));
    }

    // Sessions no one refreshed for longer than the idle time end, and revoked refresh tokens are
    // forgotten after a while: every sign-in used to add a row that lived for good, and every
    // refresh kept the one before.
    void idleSessionsEndAndRevokedTokensAreForgotten()
    {
        const QString email = uniqueEmail("idle");
        const QJsonObject idle = signUp(m_open, email);
        const QJsonObject active = signIn(m_open, email, kPassword).object();
        const QJsonObject forgotten = signIn(m_open, email, kPassword).object();
        // Leaves two rows for this session: the exchanged token, now revoked, and its successor.
        const Answer renewed = refresh(m_open, active.value(u"refresh_token").toString());
        QCOMPARE(renewed.status, 200);
        Database db;
        QString error;
        QVERIFY2(db.open(m_backend.connectionString().toUtf8(), &error), qPrintable(error));
        // The table holds digests, so a token the client knows has to be hashed before its row can
        // be found.
        const auto digestOf = [](const QJsonObject& session) {
            return AccessTokens::digest(session.value(u"refresh_token").toString().toUtf8());
        };
        // Moves one time stamp of a token's row back by whole days instead of waiting. The
        // column's name is joined into the text because a parameter cannot stand for a name; it
        // comes from the literals below.
        const auto age = [&](const QJsonObject& session, const char* column, int days) {
            return db.query("UPDATE auth.refresh_tokens SET " + QByteArray(column)
                    + " = now() - make_interval(days => $2::int) WHERE token_hash = $1",
                {digestOf(session), QByteArray::number(days)})
                .ok;
        };
        const auto rows = [&] {
            return db.query("SELECT count(*) FROM auth.refresh_tokens r JOIN auth.users u ON "
                            "u.id = r.user_id WHERE u.email = $1",
                {email.toUtf8()})
                .value()
                .value_or("-1")
                .toInt();
        };
        // Three sessions with one row each, plus the second row that the refresh made for
        // `active`.
        QCOMPARE(rows(), 4);
        // Its token last exchanged 61 days ago: the session has ended, whether or not the
        // pruning has come by yet.
        QVERIFY(age(idle, "created_at", 61));
        const Answer tooLate = refresh(m_open, idle.value(u"refresh_token").toString());
        QCOMPARE(tooLate.code(), QStringLiteral("invalid_grant"));
        QCOMPARE(tooLate.object().value(u"error_description").toString(),
            QStringLiteral("Invalid Refresh Token: Session Ended"));
        QCOMPARE(exchange(m_open, "GET", "/auth/v1/user", {},
                     bearer(idle.value(u"access_token").toString()))
                     .status,
            403);
        // A server's pruning, at its start: the rows of idle sessions and the tokens revoked
        // more than a week ago go; the live sessions and what was revoked lately stay.
        QVERIFY(age(forgotten, "created_at", 61));
        // The exchanged token becomes one revoked eight days ago, past the week such tokens are
        // kept; its successor stays live.
        QVERIFY(age(active, "revoked_at", 8));
        AccountServerProcess pruning;
        startOwn(pruning, {});
        // Pruning goes on beside the start, so the count is polled. Of the four rows, the
        // forgotten session's and the exchanged token's go; the renewed token and the one refused
        // a moment ago stay, as the two refreshes below show.
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 2, 10'000);
        QCOMPARE(refresh(pruning.port(), renewed.object().value(u"refresh_token").toString()).status, 200);
        QCOMPARE(refresh(pruning.port(), idle.value(u"refresh_token").toString()).object().value(u"error_description").toString(),
            QStringLiteral("Invalid Refresh Token: Session Ended"));
    }

    void passwordHashesAreMadeAgainAtTheCurrentCost()
    {
        const QString email = uniqueEmail("cost");
        {
            // The scope ends the first server before the second one starts on the same accounts.
            AccountServerProcess weak;
            startOwn(weak, {QStringLiteral("--auto-confirm"), QStringLiteral("--password-cost"), QStringLiteral("5")});
            QVERIFY(!signUp(weak.port(), email).isEmpty());
        }
        QVERIFY(storedHash(email).startsWith("$2a$05$"));
        AccountServerProcess stronger;
        startOwn(stronger, {QStringLiteral("--password-cost"), QStringLiteral("6")});
        QCOMPARE(signIn(stronger.port(), email, "wrong password").status, 400);
        // A wrong password must leave the hash alone: the server could only make a new one from
        // the text it was given, which would set the guess as the password.
        QVERIFY(storedHash(email).startsWith("$2a$05$"));
        QCOMPARE(signIn(stronger.port(), email, kPassword).status, 200);
        // Only with the right password at hand can the hash be made again, here at cost 6 instead
        // of 5; the sign-in after it proves that the new hash fits the same password.
        QVERIFY(storedHash(email).startsWith("$2a$06$"));
        QCOMPARE(signIn(stronger.port(), email, kPassword).status, 200);
    }
};

// Gives the tests a QCoreApplication, whose event loop the sockets, the network manager and qWait
// need, without asking for a display.
QTEST_GUILESS_MAIN(TestAccountServer)
#include "tst_server.moc"
