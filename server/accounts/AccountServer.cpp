#include "AccountServer.h"

#include "RestRequest.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrlQuery>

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

Reply restError(int status, const QByteArray& code, const QString& message)
{
    return {status,
        json({{"code", QString::fromUtf8(code)}, {"message", message}, {"details", QJsonValue()},
            {"hint", QJsonValue()}}),
        "application/json", {}};
}

std::optional<QByteArray> headerValue(const QHttpServerRequest& request, QByteArrayView name)
{
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case M::Get:
        return "GET";
    case M::Post:
        return "POST";
    case M::Put:
        return "PUT";
    case M::Delete:
        return "DELETE";
    case M::Patch:
        return "PATCH";
    case M::Head:
        return "HEAD";
    case M::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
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
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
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

} // namespace

AccountServer::AccountServer(Database& database, ServerOptions options)
    : m_database(database)
    , m_options(std::move(options))
    , m_tokens(m_options.jwtSecret)
    , m_server(std::make_unique<QHttpServer>())
{
    m_server->setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            const Reply reply = handle(request);
            // The path alone: queries and bodies can carry addresses, passwords and tokens.
            qCInfo(lcAccounts).noquote()
                << methodName(request.method()) << request.url().path() << reply.status;
            QHttpServerResponse response(
                reply.contentType, reply.body, QHttpServerResponder::StatusCode(reply.status));
            for (const auto& [name, value] : reply.headers)
                response.addHeader(name, value);
            response.write(std::move(responder));
        });
}

AccountServer::~AccountServer() = default;

quint16 AccountServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

Reply AccountServer::handle(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    // The authorize page is opened by a browser, which carries no key; everything else needs it.
    if (path != u"/auth/v1/authorize") {
        const std::optional<QByteArray> apikey = headerValue(request, "apikey");
        if (!apikey)
            return {
                401, json({{"message", "No API key found in request"}}), "application/json", {}};
        if (*apikey != m_options.anonKey)
            return {401, json({{"message", "Invalid API key"}}), "application/json", {}};
    }
    if (!m_database.ensureConnected()) {
        qCWarning(lcAccounts) << "the database is out of reach";
        return authError(503, "unexpected_failure", QStringLiteral("Database unavailable"));
    }

    const auto method = request.method();
    using M = QHttpServerRequest::Method;
    const auto only = [&](M allowed, auto handler) -> Reply {
        if (method != allowed)
            return authError(405, "method_not_allowed", QStringLiteral("Method not allowed"));
        return handler();
    };

    if (path == u"/auth/v1/health")
        return only(M::Get, [&] { return health(); });
    if (path == u"/auth/v1/settings")
        return only(M::Get, [&] { return settings(); });
    if (path == u"/auth/v1/signup")
        return only(M::Post, [&] { return signUp(request.body()); });
    if (path == u"/auth/v1/token")
        return only(M::Post, [&] {
            return token(
                request.query().queryItemValue(QStringLiteral("grant_type")), request.body());
        });
    if (path == u"/auth/v1/user")
        return only(M::Get, [&] { return user(request); });
    if (path == u"/auth/v1/logout")
        return only(M::Post, [&] { return logout(request); });
    if (path == u"/auth/v1/authorize")
        return only(M::Get, [&] { return authorize(request); });
    if (path.startsWith(u"/rest/v1/"))
        return rest(request, path.mid(9));
    return authError(404, "not_found", QStringLiteral("No such endpoint"));
}

Reply AccountServer::health() const
{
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

Reply AccountServer::signUp(const QByteArray& body)
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"email").isString() || !object->value(u"password").isString())
        return authError(400, "validation_failed",
            QStringLiteral("An e-mail address and a password are required"));
    const QString email = object->value(u"email").toString().toLower();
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

    Transaction transaction(m_database);
    const QueryResult inserted = m_database.query(
        "INSERT INTO auth.users (email, encrypted_password, email_confirmed_at) "
        "VALUES ($1, crypt($2, gen_salt('bf')), CASE WHEN $3::boolean THEN now() END) "
        "ON CONFLICT (email) DO NOTHING RETURNING id",
        {email.toUtf8(), passwordBytes, QByteArray(m_options.autoConfirm ? "true" : "false")});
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
    return sessionReply(id, email, transaction);
}

Reply AccountServer::token(const QString& grantType, const QByteArray& body)
{
    if (grantType == u"password")
        return passwordGrant(body);
    if (grantType == u"refresh_token")
        return refreshGrant(body);
    return grantError("unsupported_grant_type", QStringLiteral("Unsupported grant type"));
}

Reply AccountServer::passwordGrant(const QByteArray& body)
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"email").isString() || !object->value(u"password").isString())
        return authError(400, "validation_failed",
            QStringLiteral("An e-mail address and a password are required"));
    const QByteArray password = object->value(u"password").toString().toUtf8();
    if (password.contains('\0'))
        return authError(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));

    Transaction transaction(m_database);
    const QueryResult found
        = m_database.query("SELECT id, email, email_confirmed_at IS NOT NULL FROM auth.users "
                           "WHERE email = lower($1) AND encrypted_password IS NOT NULL AND "
                           "encrypted_password = crypt($2, encrypted_password)",
            {object->value(u"email").toString().toUtf8(), password});
    if (!found.ok)
        return databaseFailure(found);
    if (found.rows.isEmpty())
        return authError(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
    const auto& row = found.rows.first();
    if (row[2] != QByteArray("t"))
        return authError(400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
    return sessionReply(QString::fromUtf8(row[0].value_or(QByteArray())),
        QString::fromUtf8(row[1].value_or(QByteArray())), transaction);
}

Reply AccountServer::refreshGrant(const QByteArray& body)
{
    const std::optional<QJsonObject> object = objectBody(body);
    if (!object || !object->value(u"refresh_token").isString())
        return grantError("invalid_request", QStringLiteral("A refresh token is required"));

    // Each refresh token is used once: taking it revokes it, in the transaction that stores the
    // next.
    Transaction transaction(m_database);
    const QueryResult taken = m_database.query(
        "UPDATE auth.refresh_tokens r SET revoked = true FROM auth.users u "
        "WHERE r.token_hash = $1 AND NOT r.revoked AND u.id = r.user_id RETURNING u.id, u.email",
        {AccessTokens::digest(object->value(u"refresh_token").toString().toUtf8())});
    if (!taken.ok)
        return databaseFailure(taken);
    if (taken.rows.isEmpty())
        return grantError(
            "invalid_grant", QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    const auto& row = taken.rows.first();
    return sessionReply(QString::fromUtf8(row[0].value_or(QByteArray())),
        QString::fromUtf8(row[1].value_or(QByteArray())), transaction);
}

Reply AccountServer::sessionReply(const QString& userId, const QString& email, Transaction& transaction)
{
    const std::optional<QByteArray> session = issueSession(userId, email);
    if (!session)
        return authError(
            500, "unexpected_failure", QStringLiteral("The session could not be stored"));
    if (const QueryResult committed = transaction.commit(); !committed.ok)
        return databaseFailure(committed);
    return {200, *session, "application/json", {}};
}

std::optional<QByteArray> AccountServer::issueSession(const QString& userId, const QString& email)
{
    const QByteArray refreshToken = AccessTokens::newRefreshToken();
    const QueryResult stored = m_database.query(
        "INSERT INTO auth.refresh_tokens (token_hash, user_id) VALUES ($1, $2::uuid)",
        {AccessTokens::digest(refreshToken), userId.toUtf8()});
    if (!stored.ok) {
        qCWarning(lcAccounts) << "storing a refresh token failed:" << stored.error;
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime expiresAt = now.addSecs(m_options.tokenLifetime);
    const QByteArray accessToken
        = m_tokens.sign({userId, email, QStringLiteral("authenticated"), expiresAt}, now);
    return json({
        {"access_token", QString::fromLatin1(accessToken)},
        {"token_type", "bearer"},
        {"expires_in", m_options.tokenLifetime},
        {"expires_at", expiresAt.toSecsSinceEpoch()},
        {"refresh_token", QString::fromLatin1(refreshToken)},
        {"user", userObject(userId, email)},
    });
}

std::optional<TokenClaims> AccountServer::bearer(
    const QHttpServerRequest& request, Reply* refusal) const
{
    const QByteArray authorization = headerValue(request, "Authorization").value_or(QByteArray());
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
            : QStringLiteral("unable to parse or verify signature");
        *refusal = authError(401, "bad_jwt", QStringLiteral("invalid JWT: ") + reason);
    }
    return claims;
}

Reply AccountServer::user(const QHttpServerRequest& request)
{
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return refusal;
    const QueryResult found = m_database.query(
        "SELECT id, email FROM auth.users WHERE id = $1::uuid", {claims->userId.toUtf8()});
    if (!found.ok)
        return databaseFailure(found);
    if (found.rows.isEmpty())
        return authError(
            403, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
    const auto& row = found.rows.first();
    return {200,
        json(userObject(QString::fromUtf8(row[0].value_or(QByteArray())),
            QString::fromUtf8(row[1].value_or(QByteArray())))),
        "application/json", {}};
}

Reply AccountServer::logout(const QHttpServerRequest& request)
{
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return refusal;
    // Every session of the user ends: none of their refresh tokens is accepted again.
    const QueryResult revoked = m_database.query(
        "UPDATE auth.refresh_tokens SET revoked = true WHERE user_id = $1::uuid AND NOT revoked",
        {claims->userId.toUtf8()});
    if (!revoked.ok)
        return databaseFailure(revoked);
    return {204, {}, "application/json", {}};
}

Reply AccountServer::authorize(const QHttpServerRequest& request)
{
    const QUrlQuery query = request.query();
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
        const QString email = m_options.googleTestUser->toLower();
        Transaction transaction(m_database);
        const QueryResult found = m_database.query(
            "WITH created AS (INSERT INTO auth.users (email, email_confirmed_at) VALUES ($1, "
            "now()) "
            "ON CONFLICT (email) DO NOTHING RETURNING id) "
            "SELECT id FROM created UNION ALL SELECT id FROM auth.users WHERE email = $1",
            {email.toUtf8()});
        if (!found.ok || found.rows.isEmpty())
            return databaseFailure(found);
        const QString id = QString::fromUtf8(found.value().value_or(QByteArray()));
        const std::optional<QByteArray> session = issueSession(id, email);
        if (!session)
            return authError(
                500, "unexpected_failure", QStringLiteral("The session could not be stored"));
        if (const QueryResult committed = transaction.commit(); !committed.ok)
            return databaseFailure(committed);
        const QJsonObject answer = QJsonDocument::fromJson(*session).object();
        fragment = "access_token=" + formValue(answer.value(u"access_token").toString())
            + "&expires_in=" + QByteArray::number(m_options.tokenLifetime) + "&refresh_token="
            + formValue(answer.value(u"refresh_token").toString()) + "&token_type=bearer";
    }
    return {302, {}, "text/plain", {{"Location", QByteArray(kCallbackURL) + '#' + fragment}}};
}

Reply AccountServer::rest(const QHttpServerRequest& request, const QString& tableName)
{
    const Table* table = restTable(tableName);
    if (!table)
        return restError(
            404, "42P01", QStringLiteral("relation \"public.%1\" does not exist").arg(tableName));

    const std::optional<QByteArray> authorization = headerValue(request, "Authorization");
    if (!authorization || *authorization == "Bearer " + m_options.anonKey)
        return restError(
            401, "42501", QStringLiteral("permission denied for table %1").arg(table->name));
    Reply refusal;
    const std::optional<TokenClaims> claims = bearer(request, &refusal);
    if (!claims)
        return restError(401, "PGRST301",
            QJsonDocument::fromJson(refusal.body).object().value(u"msg").toString());

    QList<Parameter> parameters;
    QByteArray statement;
    int success = 200;
    bool answerRows = true;
    if (request.method() == QHttpServerRequest::Method::Get) {
        auto read = parseRead(*table, request.query());
        if (!read)
            return restError(read.error().status, read.error().code, read.error().message);
        statement = readStatement(*read, &parameters);
    } else if (request.method() == QHttpServerRequest::Method::Post) {
        auto write = parseWrite(*table, request.query(),
            headerValue(request, "Prefer").value_or(QByteArray()), request.body());
        if (!write)
            return restError(write.error().status, write.error().code, write.error().message);
        success = 201;
        answerRows = write->returnRows;
        if (write->rows.isEmpty())
            return {201, answerRows ? QByteArray("[]") : QByteArray(), "application/json", {}};
        statement = writeStatement(*write, &parameters);
    } else {
        return restError(405, "PGRST117", QStringLiteral("Unsupported HTTP method"));
    }

    // The request runs as "authenticated" for this user alone: row-level security decides what it
    // reaches, and the role and the user end with the transaction.
    Transaction transaction(m_database);
    if (!transaction.began())
        return databaseFailure(QueryResult());
    if (const QueryResult role = m_database.script("SET LOCAL ROLE authenticated"); !role.ok)
        return databaseFailure(role);
    if (const QueryResult user = m_database.query(
            "SELECT set_config('request.jwt.claim.sub', $1, true)", {claims->userId.toUtf8()});
        !user.ok)
        return databaseFailure(user);
    const QueryResult result = m_database.query(statement, parameters);
    if (!result.ok)
        return databaseFailure(result);
    if (const QueryResult committed = transaction.commit(); !committed.ok)
        return databaseFailure(committed);
    return {success, answerRows ? result.value().value_or(QByteArray("[]")) : QByteArray(),
        "application/json", {}};
}

Reply AccountServer::databaseFailure(const QueryResult& result) const
{
    const int status = statusOfSqlState(result.sqlState);
    if (status >= 500)
        qCWarning(lcAccounts).noquote() << "database failure" << result.sqlState << result.error;
    return restError(status, result.sqlState.isEmpty() ? QByteArray("XX000") : result.sqlState,
        status >= 500 ? QStringLiteral("Internal database failure") : result.error);
}

} // namespace accounts
