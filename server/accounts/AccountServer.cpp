#include "AccountServer.h"

#include "RestRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <limits>

Q_LOGGING_CATEGORY(lcAccounts, "zarn.accounts", QtInfoMsg)

namespace accounts {

namespace {

constexpr int kMinimumPassword = 6;
// Blowfish reads the first 72 bytes only: a longer password would be cut without a word.
constexpr int kMaximumPassword = 72;

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The authentication service's failures: a machine code and a message.
Reply authError(int status, const char* code, const QString& message)
{
    return {status, json({{"code", status}, {"error_code", code}, {"msg", message}}),
        "application/json", {}};
}

// A refused grant in the OAuth shape, with no other code beside it: clients read "invalid_grant"
// from "error" alone.
Reply grantError(const char* error, const QString& description)
{
    return {
        400, json({{"error", error}, {"error_description", description}}), "application/json", {}};
}

// The REST dialect's failures: PostgreSQL's fields, or the dialect's own "PGRST" codes.
Reply restError(int status, const QByteArray& code, const QString& message,
    const QString& details = {})
{
    return {status,
        json({{"code", QString::fromUtf8(code)}, {"message", message},
            {"details", details.isEmpty() ? QJsonValue() : QJsonValue(details)},
            {"hint", QJsonValue()}}),
        "application/json; charset=utf-8", {}};
}

// The two text members of a credentials body; none when the body is not such an object.
struct Credentials {
    QString email;
    QString password;
};

std::optional<QJsonObject> objectBody(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool plausibleEmail(const QString& email)
{
    // One pattern per worker thread: a pattern's lazy compilation is not shared safely.
    thread_local const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

// Percent-encoding of a form value, spaces as "+".
QByteArray formValue(const QString& text)
{
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return encoded;
}

QJsonObject userObject(const QString& id, const QString& email)
{
    return {{"id", id}, {"email", email}, {"aud", "authenticated"}, {"role", "authenticated"}};
}

// The Retry-After of a refusal that lasts `wait`: whole seconds, at least one.
qint64 retrySeconds(std::chrono::milliseconds wait)
{
    return std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(wait).count());
}

Reply databaseUnavailable()
{
    qCWarning(lcAccounts) << "the database is out of reach";
    return authError(503, "unexpected_failure", QStringLiteral("Database unavailable"));
}

Reply sessionNotStored(const Database& db)
{
    if (!db.isConnected())
        return databaseUnavailable();
    return authError(500, "unexpected_failure", QStringLiteral("The session could not be stored"));
}

// A 429 for `wait`, with the message that says what was refused ("%1" the seconds).
Reply rateLimited(std::chrono::milliseconds wait, const QString& message)
{
    const qint64 seconds = retrySeconds(wait);
    Reply reply = authError(429, "over_request_rate_limit", message.arg(seconds));
    reply.headers.append({"Retry-After", QByteArray::number(seconds)});
    return reply;
}

Reply tooManyAttempts(std::chrono::milliseconds wait)
{
    return rateLimited(wait, QStringLiteral("Too many sign-in attempts: try again in %1 seconds"));
}

Reply tooManySignUps(std::chrono::milliseconds wait)
{
    return rateLimited(
        wait, QStringLiteral("Too many new accounts from this address: try again in %1 seconds"));
}

// The cost of a Blowfish hash ("$2a$06$…"), or 0 for another kind of hash.
int hashCost(const QByteArray& hash)
{
    if (hash.size() < 7 || !hash.startsWith("$2") || hash[3] != '$' || hash[6] != '$')
        return 0;
    return hash.mid(4, 2).toInt();
}

QString newSessionId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

QString foldedEmail(const QString& email)
{
    return email.normalized(QString::NormalizationForm_C).toLower();
}

AccountServer::AccountServer(ServerOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_tokens(m_options.jwtSecret)
    , m_accountThrottle(m_options.accountThrottle)
    , m_addressThrottle(m_options.addressThrottle)
    , m_unknownChecks(m_options.unknownChecks, m_options.unknownRefill)
    , m_signups(m_options.signupsPerAddress, m_options.signupWindow)
    , m_workers(std::make_unique<WorkerPool>(
          m_options.connectionString, m_options.workers, "zarnplus-accounts worker"))
    , m_hashWorkers(std::make_unique<WorkerPool>(
          m_options.connectionString, m_options.hashWorkers, "zarnplus-accounts passwords"))
    , m_healthWorker(
          std::make_unique<WorkerPool>(m_options.connectionString, 1, "zarnplus-accounts health"))
{
    m_front = new HttpFront(
        m_options.limits,
        [this](HttpRequest request, HttpFront::Respond respond) {
            dispatch(std::move(request), std::move(respond));
        },
        this);
    // Sessions are pruned at start and every hour.
    pruneSessions();
    auto* pruning = new QTimer(this);
    pruning->setInterval(std::chrono::hours(1));
    connect(pruning, &QTimer::timeout, this, &AccountServer::pruneSessions);
    pruning->start();
}

AccountServer::~AccountServer()
{
    // The connections first, then the workers (which wait for their running jobs): answers that
    // come back after find no one to deliver them to.
    // The health check asks the workers: it goes before them.
    delete m_front;
    m_healthWorker.reset();
    m_hashWorkers.reset();
    m_workers.reset();
}

quint16 AccountServer::listen(const QHostAddress& address, quint16 port)
{
    return m_front->listen(address, port);
}

void AccountServer::dispatch(HttpRequest request, HttpFront::Respond respond)
{
    // The path alone goes to the log: queries and bodies can carry addresses, passwords and tokens.
    const auto answer = [respond, method = request.method, path = request.path](const Reply& reply) {
        qCInfo(lcAccounts).noquote() << method << path << reply.status;
        respond(reply);
    };
    const QString path = request.path;
    // The authorize page is opened by a browser, which carries no key; everything else needs it.
    if (path != u"/auth/v1/authorize") {
        const std::optional<QByteArray> apikey = request.header("apikey");
        if (!apikey)
            return answer(
                {401, json({{"message", "No API key found in request"}}), "application/json", {}});
        if (*apikey != m_options.anonKey)
            return answer({401, json({{"message", "Invalid API key"}}), "application/json", {}});
    }
    if (path == u"/auth/v1/health") {
        if (request.method != "GET")
            return answer(authError(405, "method_not_allowed", QStringLiteral("Method not allowed")));
        m_healthWorker->run<Reply>([this](Database& db) { return health(db); }, this, answer);
        return;
    }
    if (path == u"/auth/v1/token" && request.method == "POST"
        && request.query.queryItemValue(QStringLiteral("grant_type")) == u"password")
        return passwordAttempt(std::move(request), answer);
    if (path == u"/auth/v1/signup" && request.method == "POST")
        return signUpAttempt(std::move(request), answer);
    // A session refreshed: its device is known where it is now.
    const bool refreshing = path == u"/auth/v1/token"
        && request.query.queryItemValue(QStringLiteral("grant_type")) == u"refresh_token";
    const QString address = clientAddress(request).toString();
    m_workers->run<Reply>(
        [this, request = std::move(request)](Database& db) { return handle(request, db); }, this,
        [this, answer, refreshing, address](const Reply& reply) {
            if (refreshing)
                rememberAddress(sessionAccount(reply), address);
            answer(reply);
        });
}

QString AccountServer::sessionAccount(const Reply& reply)
{
    if (reply.status != 200 || !reply.body.contains("\"access_token\""))
        return {};
    const QJsonObject session = QJsonDocument::fromJson(reply.body).object();
    if (!session.value(u"access_token").isString())
        return {};
    return foldedEmail(session.value(u"user").toObject().value(u"email").toString());
}

bool AccountServer::isFamiliar(const QString& account, const QString& address) const
{
    const auto addresses = m_familiar.constFind(account);
    if (addresses == m_familiar.cend())
        return false;
    const auto seen = addresses->constFind(address);
    return seen != addresses->cend()
        && std::chrono::steady_clock::now() - *seen < m_options.deviceMemory;
}

void AccountServer::rememberAddress(const QString& account, const QString& address)
{
    if (account.isEmpty())
        return;
    const auto now = std::chrono::steady_clock::now();
    QHash<QString, std::chrono::steady_clock::time_point>& addresses = m_familiar[account];
    addresses.insert(address, now);
    // The oldest go first: a device that moves about keeps its latest places.
    for (auto it = addresses.begin(); it != addresses.end();)
        it = now - *it >= m_options.deviceMemory ? addresses.erase(it) : std::next(it);
    while (addresses.size() > kFamiliarAddresses)
        addresses.erase(std::min_element(addresses.begin(), addresses.end()));
}

QHostAddress AccountServer::clientAddress(const HttpRequest& request) const
{
    if (!m_options.trustedProxies.contains(request.peer))
        return request.peer;
    // The proxy appends the address it saw to what the client sent: only the last one is its word.
    const std::optional<QByteArray> forwarded = request.header("X-Forwarded-For");
    if (!forwarded)
        return request.peer;
    const QHostAddress named(QString::fromLatin1(forwarded->split(',').last().trimmed()));
    if (named.isNull())
        return request.peer;
    bool isV4 = false;
    const quint32 v4 = named.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : named;
}

void AccountServer::signUpAttempt(HttpRequest request, HttpFront::Respond respond)
{
    if (!hashQueueHasRoom())
        return respond(tooManyAttempts(std::chrono::seconds(1)));
    const auto wait = m_signups.admit(clientAddress(request).toString(), Throttle::Clock::now());
    if (wait.count() > 0)
        return respond(tooManySignUps(wait));
    // A new account's password is hashed: on the hashing workers, as a sign-in's is.
    ++m_hashing;
    const QString address = clientAddress(request).toString();
    m_hashWorkers->run<Reply>(
        [this, request = std::move(request)](Database& db) { return handle(request, db); }, this,
        [this, respond, address](Reply reply) {
            --m_hashing;
            rememberAddress(sessionAccount(reply), address);
            respond(reply);
        });
}

bool AccountServer::hashQueueHasRoom() const
{
    return m_hashing < m_options.hashWorkers + m_options.hashQueue;
}

bool AccountServer::isKnown(const HttpRequest& request, const QString& account) const
{
    if (account.isEmpty())
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QByteArray prefix = QByteArray(kDeviceCookie) + '=';
    for (const auto& [name, value] : request.headers) {
        if (name.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& cookie : value.split(';')) {
            const QByteArray trimmed = cookie.trimmed();
            if (trimmed.startsWith(prefix)
                && m_tokens.provesDevice(
                    trimmed.mid(prefix.size()), account, now, m_options.deviceMemory))
                return true;
        }
    }
    // A signed-in application asking for the password again carries its session's token.
    const QByteArray authorization = request.header("Authorization").value_or(QByteArray());
    if (!authorization.startsWith("Bearer "))
        return false;
    const std::optional<TokenClaims> claims = m_tokens.verify(authorization.mid(7).trimmed(), now);
    return claims && foldedEmail(claims->email) == account;
}

void AccountServer::passwordAttempt(HttpRequest request, HttpFront::Respond respond)
{
    const std::optional<QJsonObject> object = objectBody(request.body);
    const QString account = object ? foldedEmail(object->value(u"email").toString()) : QString();
    const QString address = clientAddress(request).toString();
    // One address guessing at one account, or at many, is refused for a while past its failures.
    // Callers the account does not know share a small budget of checks, spent by wrong passwords
    // only; callers it knows (the owner's devices) never wait for it, so that strangers' guesses
    // from any number of addresses never lock the owner out.
    const QString pair = address + u' ' + account;
    const bool known = isKnown(request, account) || isFamiliar(account, address);
    const auto now = Throttle::Clock::now();
    if (!known && !hashQueueHasRoom())
        return respond(tooManyAttempts(std::chrono::seconds(1)));
    if (const auto wait = m_addressThrottle.admit(address, now); wait.count() > 0)
        return respond(tooManyAttempts(wait));
    if (const auto wait = m_accountThrottle.admit(pair, now); wait.count() > 0) {
        m_addressThrottle.abandon(address);
        return respond(tooManyAttempts(wait));
    }
    if (!known) {
        if (const auto wait = m_unknownChecks.admit(account, now); wait.count() > 0) {
            m_addressThrottle.abandon(address);
            m_accountThrottle.abandon(pair);
            return respond(tooManyAttempts(wait));
        }
    }
    ++m_hashing;
    m_hashWorkers->run<Graded>(
        [this, body = request.body](
            Database& db) { return db.retryingOnce([&] { return passwordGrant(body, db); }); },
        this,
        [this, account, address, pair, known, respond](Graded graded) {
            --m_hashing;
            const auto now = Throttle::Clock::now();
            if (!known && graded.guess != Guess::Wrong)
                m_unknownChecks.giveBack(account, now);
            if (graded.guess == Guess::None) {
                m_accountThrottle.abandon(pair);
                m_addressThrottle.abandon(address);
                return respond(graded.reply);
            }
            const bool failed = graded.guess == Guess::Wrong;
            if (!failed)
                rememberAddress(sessionAccount(graded.reply), address);
            const auto delay = std::max(m_accountThrottle.settle(pair, failed, now),
                m_addressThrottle.settle(address, failed, now));
            if (delay.count() <= 0)
                return respond(graded.reply);
            // A wrong guess past the free ones is answered late; the throttle refuses the next
            // attempt until then.
            QTimer::singleShot(delay, Qt::PreciseTimer, this, [respond, reply = graded.reply] { respond(reply); });
        },
        known);
}

void AccountServer::pruneSessions()
{
    m_workers->run([idle = m_options.sessionIdle, kept = m_options.revokedKept](Database& db) {
        const QueryResult pruned = db.retryingOnce([&] {
            return db.query("DELETE FROM auth.refresh_tokens WHERE (NOT revoked AND created_at < "
                            "now() - make_interval(secs => $1::double precision)) OR (revoked AND "
                            "coalesce(revoked_at, rotated_at, created_at) < now() - "
                            "make_interval(secs => $2::double precision))",
                {QByteArray::number(qint64(idle.count())), QByteArray::number(qint64(kept.count()))});
        });
        if (!pruned.ok)
            qCWarning(lcAccounts).noquote() << "pruning sessions failed:" << pruned.error;
    });
}

Reply AccountServer::handle(const HttpRequest& request, Database& db) const
{
    return db.retryingOnce([&] { return route(request, db); });
}

Reply AccountServer::route(const HttpRequest& request, Database& db) const
{
    const QString& path = request.path;
    const auto only = [&](QByteArrayView allowed, auto handler) -> Reply {
        if (request.method != allowed)
            return authError(405, "method_not_allowed", QStringLiteral("Method not allowed"));
        return handler();
    };

    if (path == u"/auth/v1/settings")
        return only("GET", [&] { return settings(); });
    if (path == u"/auth/v1/signup")
        return only("POST", [&] { return signUp(request.body, db); });
    if (path == u"/auth/v1/token")
        return only("POST", [&] {
            const QString grantType = request.query.queryItemValue(QStringLiteral("grant_type"));
            if (grantType == u"password")
                return passwordGrant(request.body, db).reply;
            if (grantType == u"refresh_token")
                return refreshGrant(request.body, db);
            return grantError("unsupported_grant_type", QStringLiteral("Unsupported grant type"));
        });
    if (path == u"/auth/v1/user")
        return only("GET", [&] { return user(request, db); });
    if (path == u"/auth/v1/logout")
        return only("POST", [&] { return logout(request, db); });
    if (path == u"/auth/v1/authorize")
        return only("GET", [&] { return authorize(request, db); });
    if (path.startsWith(u"/rest/v1/"))
        return rest(request, path.mid(9), db);
    return authError(404, "not_found", QStringLiteral("No such endpoint"));
}

Reply AccountServer::health(Database& db) const
{
    // Up only when the database answers, on this connection and on every worker's: requests run on
    // theirs, and a server whose workers cannot reach it serves nothing.
    constexpr std::chrono::seconds kPatience{5};
    if (!db.answers() || !m_workers->connectionsAnswer(kPatience)
        || !m_hashWorkers->connectionsAnswer(kPatience))
        return databaseUnavailable();
    return {200, json({{"name", "zarnplus-accounts"}, {"description", "Zarn+ account server"}}),
        "application/json", {}};
}

Reply AccountServer::settings() const
{
    return {200,
        json({{"external", QJsonObject{{"email", true}, {"google", googleEnabled()}}},
            {"disable_signup", false}, {"mailer_autoconfirm", m_options.autoConfirm}}),
        "application/json", {}};
}

Reply AccountServer::signUp(const QByteArray& body, Database& db) const
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"email").isString() || !object->value(u"password").isString())
        return authError(400, "validation_failed",
            QStringLiteral("An e-mail address and a password are required"));
    const QString email = foldedEmail(object->value(u"email").toString());
    const QString password = object->value(u"password").toString();
    if (!plausibleEmail(email))
        return authError(400, "validation_failed",
            QStringLiteral("Unable to validate email address: invalid format"));
    const QByteArray passwordBytes = password.toUtf8();
    if (password.size() < kMinimumPassword || passwordBytes.size() > kMaximumPassword
        || passwordBytes.contains('\0'))
        return authError(422, "weak_password",
            QStringLiteral("Password should be between %1 characters and %2 bytes long")
                .arg(kMinimumPassword)
                .arg(kMaximumPassword));

    Transaction transaction(db);
    const QueryResult inserted = db.query(
        "INSERT INTO auth.users (email, encrypted_password, email_confirmed_at) "
        "VALUES ($1, crypt($2, gen_salt('bf', $4::int)), CASE WHEN $3::boolean THEN now() END) "
        "ON CONFLICT (email) DO NOTHING RETURNING id",
        {email.toUtf8(), passwordBytes, QByteArray(m_options.autoConfirm ? "true" : "false"),
            QByteArray::number(m_options.passwordCost)});
    if (!inserted.ok)
        return databaseFailure(inserted);
    if (inserted.rows.isEmpty())
        return authError(422, "user_already_exists", QStringLiteral("User already registered"));
    const QString id = QString::fromUtf8(inserted.value().value_or(QByteArray()));

    if (!m_options.autoConfirm) {
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return databaseFailure(committed);
        // No session until the address is confirmed: the user alone answers.
        QJsonObject user = userObject(id, email);
        user.insert("confirmation_sent_at", QJsonValue());
        return {200, json(user), "application/json", {}};
    }
    return sessionReply(db, id, email, newSessionId(), transaction);
}

AccountServer::Graded AccountServer::passwordGrant(const QByteArray& body, Database& db) const
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"email").isString() || !object->value(u"password").isString())
        return {authError(400, "validation_failed",
            QStringLiteral("An e-mail address and a password are required"))};
    const QByteArray password = object->value(u"password").toString().toUtf8();
    const Reply wrong
        = authError(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
    if (password.contains('\0'))
        return {wrong, Guess::Wrong};

    Transaction transaction(db);
    const QueryResult found = db.query(
        "SELECT id, email, email_confirmed_at IS NOT NULL, encrypted_password FROM auth.users "
        "WHERE email = $1 AND encrypted_password IS NOT NULL AND "
        "encrypted_password = crypt($2, encrypted_password)",
        {foldedEmail(object->value(u"email").toString()).toUtf8(), password});
    if (!found.ok)
        return {databaseFailure(found)};
    if (found.rows.isEmpty()) {
        // The statement hashed the password only for an address with an account. A hash of the
        // same cost is made for the others too, so that the answer's time does not tell which
        // addresses have an account.
        const QueryResult spent = db.query("SELECT crypt($1, gen_salt('bf', $2::int)) FROM auth.users "
                                           "WHERE email = $3 HAVING count(*) = 0",
            {password, QByteArray::number(m_options.passwordCost),
                foldedEmail(object->value(u"email").toString()).toUtf8()});
        if (!spent.ok)
            return {databaseFailure(spent)};
        return {wrong, Guess::Wrong};
    }
    const auto& row = found.rows.first();
    const QString id = QString::fromUtf8(row[0].value_or(QByteArray()));
    // A hash of a weaker cost than today's is made again while the password is at hand.
    if (hashCost(row[3].value_or(QByteArray())) < m_options.passwordCost) {
        const QueryResult rehashed = db.query(
            "UPDATE auth.users SET encrypted_password = crypt($2, gen_salt('bf', $3::int)) "
            "WHERE id = $1::uuid",
            {id.toUtf8(), password, QByteArray::number(m_options.passwordCost)});
        if (!rehashed.ok)
            return {databaseFailure(rehashed), Guess::Right};
    }
    if (row[2] != QByteArray("t")) {
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return {databaseFailure(committed), Guess::Right};
        return {authError(400, "email_not_confirmed", QStringLiteral("Email not confirmed")),
            Guess::Right};
    }
    return {sessionReply(db, id, QString::fromUtf8(row[1].value_or(QByteArray())), newSessionId(),
                transaction),
        Guess::Right};
}

Reply AccountServer::refreshGrant(const QByteArray& body, Database& db) const
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"refresh_token").isString())
        return grantError("invalid_request", QStringLiteral("A refresh token is required"));

    // Each refresh token is exchanged once for the next, which carries on its session. The same
    // token presented again within the reuse interval (a client whose answer was lost retries with
    // the one it holds) gets another; later, it is a copy in someone else's hands, and the session
    // ends.
    const QByteArray digest
        = AccessTokens::digest(object->value(u"refresh_token").toString().toUtf8());
    Transaction transaction(db);
    const QueryResult found = db.query(
        "SELECT u.id, u.email, r.session_id, r.revoked, "
        "r.rotated_at > now() - make_interval(secs => $2::double precision), "
        "r.rotated_at IS NOT NULL, "
        "EXISTS (SELECT FROM auth.refresh_tokens s WHERE s.session_id = r.session_id AND NOT s.revoked), "
        "r.created_at < now() - make_interval(secs => $3::double precision) "
        "FROM auth.refresh_tokens r JOIN auth.users u ON u.id = r.user_id "
        "WHERE r.token_hash = $1 FOR UPDATE OF r",
        {digest, QByteArray::number(double(m_options.refreshReuseInterval.count()) / 1000),
            QByteArray::number(qint64(m_options.sessionIdle.count()))});
    if (!found.ok)
        return databaseFailure(found);
    if (found.rows.isEmpty())
        return grantError(
            "invalid_grant", QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    const auto& row = found.rows.first();
    const QString userId = QString::fromUtf8(row[0].value_or(QByteArray()));
    const QString email = QString::fromUtf8(row[1].value_or(QByteArray()));
    const std::optional<QByteArray>& sessionId = row[2];
    const auto yes = [](const std::optional<QByteArray>& value) { return value == QByteArray("t"); };
    if (!yes(row[3]) && yes(row[7])) {
        // Not exchanged for longer than a session may stay idle: it ends, as the next pruning
        // would end it.
        const QueryResult ended = db.query("UPDATE auth.refresh_tokens SET revoked = true, "
                                           "revoked_at = now() WHERE token_hash = $1",
            {digest});
        if (!ended.ok)
            return databaseFailure(ended);
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return databaseFailure(committed);
        return grantError("invalid_grant", QStringLiteral("Invalid Refresh Token: Session Ended"));
    }
    if (!yes(row[3])) {
        const QueryResult taken = db.query(
            "UPDATE auth.refresh_tokens SET revoked = true, rotated_at = now(), revoked_at = now() "
            "WHERE token_hash = $1",
            {digest});
        if (!taken.ok)
            return databaseFailure(taken);
        // A token from before sessions had an id starts one.
        return sessionReply(db, userId, email,
            sessionId ? QString::fromUtf8(*sessionId) : newSessionId(), transaction);
    }
    const bool rotated = yes(row[5]);
    const bool sessionLive = sessionId && yes(row[6]);
    if (rotated && sessionLive && yes(row[4]))
        return sessionReply(db, userId, email, QString::fromUtf8(*sessionId), transaction);
    if (rotated && sessionLive) {
        const QueryResult ended = db.query(
            "UPDATE auth.refresh_tokens SET revoked = true, revoked_at = now() "
            "WHERE session_id = $1::uuid AND NOT revoked",
            {*sessionId});
        if (!ended.ok)
            return databaseFailure(ended);
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return databaseFailure(committed);
        qCWarning(lcAccounts) << "a refresh token was used again after its reuse interval: its "
                                 "session is ended";
        return grantError("invalid_grant", QStringLiteral("Invalid Refresh Token: Already Used"));
    }
    // Signed out, ended as a copy was presented, or idle too long: the token was never used again.
    return grantError("invalid_grant", QStringLiteral("Invalid Refresh Token: Session Ended"));
}

Reply AccountServer::sessionReply(Database& db, const QString& userId, const QString& email,
    const QString& sessionId, Transaction& transaction) const
{
    const std::optional<QByteArray> session = issueSession(db, userId, email, sessionId);
    if (!session)
        return sessionNotStored(db);
    if (const QueryResult committed = transaction.commit(); !committed.ok)
        return databaseFailure(committed);
    // The device is known to the account from now on: its next password check, from wherever it
    // comes, does not spend the budget of strangers.
    const QByteArray cookie = QByteArray(kDeviceCookie) + '='
        + m_tokens.deviceProof(foldedEmail(email), QDateTime::currentDateTimeUtc())
        + "; Path=/auth/v1; Max-Age=" + QByteArray::number(qint64(m_options.deviceMemory.count()))
        + "; HttpOnly; SameSite=Strict";
    return {200, *session, "application/json", {{"Set-Cookie", cookie}}};
}

std::optional<QByteArray> AccountServer::issueSession(
    Database& db, const QString& userId, const QString& email, const QString& sessionId) const
{
    const QByteArray refreshToken = AccessTokens::newRefreshToken();
    const QueryResult stored = db.query("INSERT INTO auth.refresh_tokens (token_hash, user_id, "
                                        "session_id) VALUES ($1, $2::uuid, $3::uuid)",
        {AccessTokens::digest(refreshToken), userId.toUtf8(), sessionId.toUtf8()});
    if (!stored.ok) {
        qCWarning(lcAccounts) << "storing a refresh token failed:" << stored.error;
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime expiresAt = now.addSecs(m_options.tokenLifetime);
    const QByteArray accessToken = m_tokens.sign(
        {userId, email, QStringLiteral("authenticated"), expiresAt, sessionId}, now);
    return json({
        {"access_token", QString::fromLatin1(accessToken)},
        {"token_type", "bearer"},
        {"expires_in", m_options.tokenLifetime},
        {"expires_at", expiresAt.toSecsSinceEpoch()},
        {"refresh_token", QString::fromLatin1(refreshToken)},
        {"user", userObject(userId, email)},
    });
}

std::optional<TokenClaims> AccountServer::bearer(const HttpRequest& request, Reply* refusal) const
{
    const QByteArray authorization = request.header("Authorization").value_or(QByteArray());
    if (!authorization.startsWith("Bearer ")) {
        *refusal = authError(
            401, "no_authorization", QStringLiteral("This endpoint requires a Bearer token"));
        return std::nullopt;
    }
    TokenRefusal why = TokenRefusal::Malformed;
    std::optional<TokenClaims> claims
        = m_tokens.verify(authorization.mid(7).trimmed(), QDateTime::currentDateTimeUtc(), &why);
    if (!claims) {
        const QString reason = why == TokenRefusal::Expired ? QStringLiteral("token has expired")
            : why == TokenRefusal::WrongRole
            ? QStringLiteral("the token is not a user's")
            : why == TokenRefusal::WrongAudience
            ? QStringLiteral("the token is meant for another audience")
            : why == TokenRefusal::NotYetValid ? QStringLiteral("the token is not valid yet")
                                               : QStringLiteral("unable to parse or verify signature");
        *refusal = authError(401, "bad_jwt", QStringLiteral("invalid JWT: ") + reason);
    }
    return claims;
}

Reply AccountServer::user(const HttpRequest& request, Database& db) const
{
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return refusal;
    // A token outlives its session by up to its lifetime: the session must still be live (a token
    // from before sessions had an id cannot be told apart, and passes).
    const QueryResult found = db.query(
        "SELECT id, email, $2::uuid IS NULL OR EXISTS (SELECT FROM auth.refresh_tokens r "
        "WHERE r.session_id = $2::uuid AND r.user_id = u.id AND NOT r.revoked) "
        "FROM auth.users u WHERE id = $1::uuid",
        {claims->userId.toUtf8(),
            claims->sessionId.isEmpty() ? Parameter() : Parameter(claims->sessionId.toUtf8())});
    if (!found.ok)
        return databaseFailure(found);
    if (found.rows.isEmpty())
        return authError(
            403, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
    const auto& row = found.rows.first();
    if (row[2] != QByteArray("t"))
        return authError(403, "session_not_found",
            QStringLiteral("Session from session_id claim in JWT does not exist"));
    return {200,
        json(userObject(QString::fromUtf8(row[0].value_or(QByteArray())),
            QString::fromUtf8(row[1].value_or(QByteArray())))),
        "application/json", {}};
}

Reply AccountServer::logout(const HttpRequest& request, Database& db) const
{
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return refusal;
    // "local" (the default): this session ends, its refresh tokens are not accepted again, and
    // the user's other computers keep theirs; "others": every other session ends; "global": all.
    // A token from before sessions had an id stands for every session of that time, which cannot
    // be told apart.
    const QString scope = request.query.queryItemValue(QStringLiteral("scope"));
    if (!scope.isEmpty() && scope != u"local" && scope != u"others" && scope != u"global")
        return authError(400, "validation_failed",
            QStringLiteral("scope must be one of global, local or others"));
    const Parameter session = claims->sessionId.isEmpty() ? Parameter() : claims->sessionId.toUtf8();
    const QueryResult revoked = scope == u"global"
        ? db.query("UPDATE auth.refresh_tokens SET revoked = true, revoked_at = now() "
                   "WHERE user_id = $1::uuid AND NOT revoked",
              {claims->userId.toUtf8()})
        : scope == u"others"
        ? db.query("UPDATE auth.refresh_tokens SET revoked = true, revoked_at = now() WHERE user_id = $1::uuid AND "
                   "session_id IS DISTINCT FROM $2::uuid AND NOT revoked",
              {claims->userId.toUtf8(), session})
        : db.query("UPDATE auth.refresh_tokens SET revoked = true, revoked_at = now() WHERE user_id = $1::uuid AND "
                   "session_id IS NOT DISTINCT FROM $2::uuid AND NOT revoked",
              {claims->userId.toUtf8(), session});
    if (!revoked.ok)
        return databaseFailure(revoked);
    return {204, {}, "application/json", {}};
}

Reply AccountServer::authorize(const HttpRequest& request, Database& db) const
{
    const QUrlQuery& query = request.query;
    const QString provider = query.queryItemValue(QStringLiteral("provider"), QUrl::FullyDecoded);
    const QString redirectTo
        = query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    if (provider != u"google" || !googleEnabled())
        return authError(400, "validation_failed",
            QStringLiteral("Unsupported provider: provider is not enabled"));
    // Only the application's own callback: anything else would hand tokens to another site.
    if (redirectTo != QLatin1String(kCallbackURL))
        return authError(400, "validation_failed", QStringLiteral("redirect_to is not allowed"));

    QByteArray fragment;
    if (m_options.googleTestError) {
        fragment = "error=access_denied&error_description=" + formValue(*m_options.googleTestError);
    } else {
        const QString email = foldedEmail(*m_options.googleTestUser);
        Transaction transaction(db);
        const QueryResult found = db.query(
            "WITH created AS (INSERT INTO auth.users (email, email_confirmed_at) VALUES ($1, "
            "now()) "
            "ON CONFLICT (email) DO NOTHING RETURNING id) "
            "SELECT id FROM created UNION ALL SELECT id FROM auth.users WHERE email = $1",
            {email.toUtf8()});
        if (!found.ok || found.rows.isEmpty())
            return databaseFailure(found);
        const QString id = QString::fromUtf8(found.value().value_or(QByteArray()));
        const std::optional<QByteArray> session = issueSession(db, id, email, newSessionId());
        if (!session)
            return sessionNotStored(db);
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return databaseFailure(committed);
        const QJsonObject answer = QJsonDocument::fromJson(*session).object();
        fragment = "access_token=" + formValue(answer.value(u"access_token").toString())
            + "&expires_in=" + QByteArray::number(m_options.tokenLifetime) + "&refresh_token="
            + formValue(answer.value(u"refresh_token").toString()) + "&token_type=bearer";
    }
    return {302, {}, "text/plain", {{"Location", QByteArray(kCallbackURL) + '#' + fragment}}};
}

Reply AccountServer::rest(const HttpRequest& request, const QString& tableName, Database& db) const
{
    const Table* table = restTable(tableName);
    if (!table)
        return restError(
            404, "42P01", QStringLiteral("relation \"public.%1\" does not exist").arg(tableName));

    const std::optional<QByteArray> authorization = request.header("Authorization");
    if (!authorization || *authorization == "Bearer " + m_options.anonKey)
        return restError(
            401, "42501", QStringLiteral("permission denied for table %1").arg(table->name));
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return restError(401, "PGRST301",
            QJsonDocument::fromJson(refusal.body).object().value(u"msg").toString());

    // One object instead of an array: exactly one row, or 406 (and nothing written).
    bool singular = false;
    const QByteArray accept = request.header("Accept").value_or(QByteArray()).toLower();
    if (!accept.isEmpty()) {
        bool acceptable = false;
        for (const QByteArray& range : accept.split(',')) {
            const QByteArray type = range.split(';').first().trimmed();
            if (type == "application/vnd.pgrst.object+json" || type == "application/vnd.pgrst.object")
                singular = acceptable = true;
            else if (type == "application/json" || type == "*/*" || type == "application/*")
                acceptable = true;
        }
        if (!acceptable)
            return restError(406, "PGRST107",
                QStringLiteral("None of these media types are available: %1")
                    .arg(QString::fromLatin1(accept)));
    }
    QList<QByteArray> preferValues;
    for (const auto& [name, value] : request.headers)
        if (name.compare("Prefer", Qt::CaseInsensitive) == 0)
            preferValues.append(value);
    const RestPreferences preferences = parsePreferences(preferValues);

    const auto refused = [](const RestFailure& failure) {
        return restError(failure.status, failure.code, failure.message, failure.details);
    };
    QList<Parameter> parameters;
    QByteArray statement;
    int success = 200;
    bool answerRows = true;
    bool isRead = false;
    std::optional<RestRead> read;
    if (request.method == "GET" || request.method == "HEAD") {
        auto parsed = parseRead(*table, request.query, preferences);
        if (!parsed)
            return refused(parsed.error());
        read = *parsed;
        statement = readStatement(*read, &parameters);
        isRead = true;
        answerRows = request.method == "GET";
    } else if (request.method == "POST") {
        auto write = parseWrite(*table, request.query, preferences, request.body);
        if (!write)
            return refused(write.error());
        success = 201;
        answerRows = write->returnRows;
        if (write->rows.isEmpty())
            return {201, answerRows ? QByteArray("[]") : QByteArray(), "application/json", {}};
        statement = writeStatement(*write, &parameters);
    } else if (request.method == "PATCH") {
        auto update = parseUpdate(*table, request.query, preferences, request.body);
        if (!update)
            return refused(update.error());
        answerRows = update->returnRows;
        success = answerRows ? 200 : 204;
        // An empty object changes nothing.
        if (update->columns.isEmpty() && !singular)
            return {success, answerRows ? QByteArray("[]") : QByteArray(), "application/json",
                {{"Content-Range", "*/*"}}};
        if (update->columns.isEmpty())
            return restError(406, "PGRST116",
                QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                QStringLiteral("The result contains 0 rows"));
        statement = updateStatement(*update, &parameters);
    } else if (request.method == "DELETE") {
        auto deletion = parseDelete(*table, request.query);
        if (!deletion)
            return refused(deletion.error());
        answerRows = preferences.returnRows;
        success = answerRows ? 200 : 204;
        statement = deleteStatement(*deletion, &parameters);
    } else {
        return restError(405, "PGRST117",
            QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromLatin1(request.method)));
    }

    // The request runs as "authenticated" for this user alone: row-level security decides what it
    // reaches, and the role and the user end with the transaction.
    Transaction transaction(db);
    if (!transaction.began())
        return databaseFailure(transaction.beginning());
    if (const QueryResult role = db.script("SET LOCAL ROLE authenticated"); !role.ok)
        return databaseFailure(role);
    if (const QueryResult user = db.query(
            "SELECT set_config('request.jwt.claim.sub', $1, true)", {claims->userId.toUtf8()});
        !user.ok)
        return databaseFailure(user);
    const QueryResult result = db.query(statement, parameters);
    if (!result.ok)
        return databaseFailure(result);
    const QList<std::optional<QByteArray>> row = result.rows.value(0);
    const QByteArray rows = row.value(0).value_or(QByteArray("[]"));
    const qint64 count = row.value(1).value_or(QByteArray("0")).toLongLong();
    // How many rows match in all, when they were counted; -1 when not.
    const qint64 total = isRead && row.value(2) ? row.value(2)->toLongLong() : -1;
    if (singular && count != 1)
        // The transaction is rolled back: a write that reached other than one row is undone.
        return restError(406, "PGRST116",
            QStringLiteral("JSON object requested, multiple (or no) rows returned"),
            QStringLiteral("The result contains %1 rows").arg(count));
    const qint64 first = isRead ? read->offset : 0;
    if (total >= 0 && first > 0 && first >= total && count == 0)
        return restError(416, "PGRST103", QStringLiteral("Requested range not satisfiable"),
            QStringLiteral("An offset of %1 was requested, but there are only %2 rows.")
                .arg(first)
                .arg(total));
    if (const QueryResult committed = transaction.commit(); !committed.ok)
        return databaseFailure(committed);

    // Content-Range: the rows given, counted from the offset, and how many match in all.
    const QByteArray range = (count > 0 ? QByteArray::number(first) + '-'
                                     + QByteArray::number(first + count - 1)
                                         : QByteArray("*"))
        + '/' + (total >= 0 ? QByteArray::number(total) : QByteArray("*"));
    if (count < total)
        success = 206;
    Reply reply{success, {}, "application/json; charset=utf-8", {{"Content-Range", range}}};
    if (singular) {
        reply.contentType = "application/vnd.pgrst.object+json; charset=utf-8";
        if (answerRows)
            reply.body = QJsonDocument(QJsonDocument::fromJson(rows).array().first().toObject())
                             .toJson(QJsonDocument::Compact);
    } else if (answerRows) {
        reply.body = rows;
    }
    return reply;
}

Reply AccountServer::databaseFailure(const QueryResult& result)
{
    if (result.connectionLost)
        return databaseUnavailable();
    const int status = statusOfSqlState(result.sqlState);
    if (status >= 500)
        qCWarning(lcAccounts).noquote() << "database failure" << result.sqlState << result.error;
    return restError(status, result.sqlState.isEmpty() ? QByteArray("XX000") : result.sqlState,
        status >= 500 ? QStringLiteral("Internal database failure") : result.error);
}

} // namespace accounts
