#include "account/SupabaseClient.h"


#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

namespace zarn {

namespace {

Q_LOGGING_CATEGORY(lcSupabase, "zarn.account", QtWarningMsg)

// The part of a URL's text after `mark`, up to `end` when given; none without the mark.
std::optional<QString> urlPart(
    const QString& text, QChar mark, std::optional<QChar> end = std::nullopt)
{
    const qsizetype start = text.indexOf(mark);
    if (start < 0)
        return std::nullopt;
    const qsizetype stop = end ? text.indexOf(*end, start + 1) : -1;
    return stop < 0 ? text.mid(start + 1) : text.mid(start + 1, stop - start - 1);
}

// Percent-encodes a query item's text as URL components do, and also "&", "=" and "+", which would
// otherwise read as separators or spaces on the other side.
QByteArray queryItemText(const QString& text)
{
    return text.toUtf8().toPercentEncoding(QByteArrayLiteral("!$'()*,;:@/?"));
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

// Built outside the coroutines, where GCC 12 cannot take string literals' static storage.
QJsonObject credentialsBody(const QString& email, const QString& password)
{
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

QJsonObject refreshBody(const QString& refreshToken)
{
    return {{QStringLiteral("refresh_token"), refreshToken}};
}

QString endpoint(const char* path)
{
    return QString::fromLatin1(path);
}

URLError timedOutError(const QUrl& url)
{
    return URLError{URLError::TimedOut, QStringLiteral("timed out: %1").arg(url.path())};
}

RestCodingError unreadableJson(const QJsonParseError& error)
{
    return RestCodingError{QStringLiteral("JSON illisible : %1").arg(error.errorString())};
}

} // namespace

QJsonObject Session::toJson() const
{
    return {
        {QStringLiteral("accessToken"), accessToken},
        {QStringLiteral("refreshToken"), refreshToken},
        {QStringLiteral("expiresAt"), rest::formatDate(expiresAt)},
        {QStringLiteral("userID"), userID},
        {QStringLiteral("email"), email},
    };
}

std::optional<Session> Session::fromJson(const QJsonObject& object)
{
    for (const QStringView key :
        {u"accessToken", u"refreshToken", u"expiresAt", u"userID", u"email"})
        if (!object.value(key).isString())
            return std::nullopt;
    const std::optional<QDateTime> expiresAt
        = rest::parseDate(object.value(u"expiresAt").toString());
    if (!expiresAt)
        return std::nullopt;
    return Session{object.value(u"accessToken").toString(),
        object.value(u"refreshToken").toString(), *expiresAt, object.value(u"userID").toString(),
        object.value(u"email").toString()};
}

std::expected<TokenUser, RestCodingError> TokenUser::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::unexpected(
            RestCodingError{QStringLiteral("Un objet utilisateur était attendu")});
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(u"id");
    if (!id.isString())
        return std::unexpected(RestCodingError{QStringLiteral("Clé absente : id")});
    const QJsonValue email = object.value(u"email");
    if (!email.isUndefined() && !email.isNull() && !email.isString())
        return std::unexpected(RestCodingError{QStringLiteral("Texte attendu : email")});
    return TokenUser{id.toString(), email.toString()};
}

SupabaseClient::SupabaseClient(
    QString baseURL, QString anonKey, std::shared_ptr<const HTTPTransport> transport, Clock& clock)
    : m_baseURL(std::move(baseURL))
    , m_anonKey(std::move(anonKey))
    , m_transport(std::move(transport))
    , m_clock(&clock)
{
}

std::shared_ptr<const HTTPTransport> SupabaseClient::applicationTransport(Clock& clock)
{
    return std::make_shared<URLSessionTransport>(
        URLSessionTransport::makeSession(kRequestTimeout, &clock), kMaxAnswerBytes);
}

// --- Configuration ------------------------------------------------------------------------------

QString SupabaseClient::builtInBaseURL()
{
    // ".invalid" never resolves: an unconfigured build finds the service unreachable.
    static const QString url = QStringLiteral("https://zarnplus-accounts.invalid");
    return url;
}

QString SupabaseClient::builtInAnonKey()
{
    return QStringLiteral("zarnplus-unconfigured-publishable-key-00000000");
}

QString SupabaseClient::configuredBaseURL(const QVariantMap& information)
{
    const QVariant value = information.value(QStringLiteral("SupabaseURL"));
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        const QUrl url(text, QUrl::StrictMode);
        if (!text.isEmpty() && url.isValid() && url.scheme().startsWith(u"http"))
            return text;
    }
    return builtInBaseURL();
}

QString SupabaseClient::configuredAnonKey(const QVariantMap& information)
{
    const QVariant value = information.value(QStringLiteral("SupabaseAnonKey"));
    if (value.typeId() == QMetaType::QString)
        if (const QString text = value.toString().trimmed(); !text.isEmpty())
            return text;
    return builtInAnonKey();
}

// --- Requests -----------------------------------------------------------------------------------

QCoro::Task<HTTPReply> SupabaseClient::perform(QNetworkRequest request, QByteArray method,
    QByteArray body, Duration timeout, CancelToken callerCancel) const
{
    // The time-out runs on the client's clock, so that it is the same in fake time as in real time.
    CancelSource cancel;
    bool timedOut = false;
    Scheduled timer = m_clock->schedule(timeout, [&] {
        timedOut = true;
        cancel.cancel();
    });
    const quint64 forwarded = callerCancel.addCallback([&] { cancel.cancel(); });
    HTTPReply reply = co_await m_transport->send(request, method, body, cancel.token());
    callerCancel.removeCallback(forwarded);
    timer.cancel();
    if (!reply && timedOut)
        reply = std::unexpected(timedOutError(request.url()));
    co_return reply;
}

QString SupabaseClient::restPath(const QString& path)
{
    return QStringLiteral("/rest/v1/") + path;
}

SupabaseClient::Headers SupabaseClient::upsertHeaders()
{
    return {{QByteArrayLiteral("Prefer"), QByteArray(kUpsertPreference)}};
}

QCoro::Task<SupabaseClient::Result<ResponseBody>> SupabaseClient::send(QString path,
    QByteArray method, std::optional<QString> token, std::optional<QByteArray> body,
    Headers headers, CancelToken cancel) const
{
    // Plain concatenation: a base URL ending in "/" gives a doubled slash, as configured.
    const QUrl url(m_baseURL + path, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        co_return std::unexpected(SupabaseError::server(SupabaseError::invalidAddressText()));

    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + token.value_or(m_anonKey).toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    const HTTPReply reply
        = co_await perform(request, method, body.value_or(QByteArray()), kRequestTimeout, cancel);
    if (!reply) {
        qCInfo(lcSupabase) << method << url.path() << "failed:" << reply.error().description;
        co_return std::unexpected(SupabaseError::fromTransportError(reply.error()));
    }
    const int status = reply->response.statusCode;
    if (status >= 200 && status <= 299)
        co_return ResponseBody{reply->body};
    co_return std::unexpected(SupabaseError::fromErrorResponse(
        reply->body, status, SupabaseError::retryAfterSeconds(reply->response.findHeader("Retry-After"))));
}

QCoro::Task<bool> SupabaseClient::health(Duration timeout) const
{
    const QUrl url(m_baseURL + endpoint("/auth/v1/health"), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        co_return false;
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    const HTTPReply reply = co_await perform(request, "GET", {}, timeout);
    if (reply)
        co_return true;
    co_return SupabaseError::fromTransportError(reply.error()).kind
        != SupabaseError::Kind::Unreachable;
}

QCoro::Task<bool> SupabaseClient::answers(Duration timeout) const
{
    const QUrl url(m_baseURL + endpoint("/auth/v1/health"), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        co_return false;
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    const HTTPReply reply = co_await perform(request, "GET", {}, timeout);
    co_return reply.has_value();
}

QCoro::Task<SupabaseClient::ProviderStatus> SupabaseClient::providerStatus(
    QString provider, Duration timeout) const
{
    const QUrl url(m_baseURL + endpoint("/auth/v1/settings"), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        co_return ProviderStatus::Undetermined;
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + m_anonKey.toUtf8());
    const HTTPReply reply = co_await perform(request, "GET", {}, timeout);
    if (!reply)
        co_return SupabaseError::fromTransportError(reply.error()).kind
                == SupabaseError::Kind::Unreachable
            ? ProviderStatus::Unreachable
            : ProviderStatus::Undetermined;
    // The status is not examined: only a plain boolean under "external" says anything.
    const QJsonDocument document = QJsonDocument::fromJson(reply->body);
    const QJsonValue enabled = document.object().value(u"external").toObject().value(provider);
    if (!document.isObject() || !enabled.isBool())
        co_return ProviderStatus::Undetermined;
    co_return enabled.toBool() ? ProviderStatus::Enabled : ProviderStatus::Disabled;
}

QUrl SupabaseClient::authorizeURL(const QString& provider, const QString& redirectTo) const
{
    QUrl url(m_baseURL);
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral("auth/v1/authorize"), QUrl::StrictMode);
    url.setQuery(QStringLiteral("provider=%1&redirect_to=%2")
                     .arg(QString::fromLatin1(queryItemText(provider)),
                         QString::fromLatin1(queryItemText(redirectTo))),
        QUrl::StrictMode);
    return url;
}

// --- Sessions -----------------------------------------------------------------------------------

SupabaseClient::Result<Session> SupabaseClient::makeSession(
    const QByteArray& body, const QDateTime& now)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const auto unreadable = [] {
        return std::unexpected(SupabaseError::server(SupabaseError::unexpectedAnswerText()));
    };
    if (!document.isObject())
        return unreadable();
    const QJsonObject object = document.object();

    // Every member is optional, but one that is there must have its type.
    const QJsonValue access = object.value(u"access_token");
    const QJsonValue refresh = object.value(u"refresh_token");
    const QJsonValue expiresIn = object.value(u"expires_in");
    const QJsonValue user = object.value(u"user");
    const auto presentAs = [](const QJsonValue& value, auto isType) {
        return value.isUndefined() || value.isNull() || isType(value);
    };
    if (!presentAs(access, [](const QJsonValue& v) { return v.isString(); })
        || !presentAs(refresh, [](const QJsonValue& v) { return v.isString(); })
        || !presentAs(expiresIn, [](const QJsonValue& v) {
               return v.isDouble() && v.toDouble() == double(v.toInteger());
           }))
        return unreadable();
    std::optional<TokenUser> tokenUser;
    if (!user.isUndefined() && !user.isNull()) {
        auto decoded = TokenUser::fromJson(user);
        if (!decoded)
            return unreadable();
        tokenUser = *decoded;
    }

    if (!access.isString() || !refresh.isString())
        return std::unexpected(SupabaseError::emailConfirmationRequired());
    const qint64 lifetime
        = expiresIn.isDouble() ? expiresIn.toInteger() : qint64(toSeconds(kDefaultLifetime));
    return Session{access.toString(), refresh.toString(), now.addSecs(lifetime),
        tokenUser ? tokenUser->id : QString(), tokenUser ? tokenUser->email : QString()};
}

QCoro::Task<SupabaseClient::Result<Session>> SupabaseClient::postCredentials(
    QString path, QJsonObject body) const
{
    const Result<ResponseBody> answer = co_await send(
        path, "POST", std::nullopt, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return makeSession(answer->data, m_clock->wallNow());
}

QCoro::Task<SupabaseClient::Result<Session>> SupabaseClient::signIn(
    QString email, QString password) const
{
    co_return co_await postCredentials(
        endpoint("/auth/v1/token?grant_type=password"), credentialsBody(email, password));
}

QCoro::Task<SupabaseClient::Result<Session>> SupabaseClient::refresh(QString refreshToken) const
{
    co_return co_await postCredentials(
        endpoint("/auth/v1/token?grant_type=refresh_token"), refreshBody(refreshToken));
}

QCoro::Task<SupabaseClient::Result<Session>> SupabaseClient::signUp(
    QString email, QString password) const
{
    Result<Session> session
        = co_await postCredentials(endpoint("/auth/v1/signup"), credentialsBody(email, password));
    if (session || session.error().kind != SupabaseError::Kind::EmailConfirmationRequired)
        co_return session;
    // No tokens: a backend that confirms addresses at once still lets the new account sign in.
    const Result<Session> retry = co_await signIn(email, password);
    if (retry)
        co_return retry;
    co_return std::unexpected(SupabaseError::emailConfirmationRequired());
}

QCoro::Task<SupabaseClient::RestResult<TokenUser>> SupabaseClient::fetchUser(
    QString accessToken) const
{
    const Result<ResponseBody> answer
        = co_await send(endpoint("/auth/v1/user"), "GET", accessToken, std::nullopt);
    if (!answer)
        co_return std::unexpected(Failure(answer.error()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer->data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        co_return std::unexpected(Failure(unreadableJson(parseError)));
    auto user
        = TokenUser::fromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
    if (!user)
        co_return std::unexpected(Failure(user.error()));
    co_return *user;
}

// --- The web sign-in's callback -----------------------------------------------------------------

std::optional<QString> SupabaseClient::percentDecoded(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype run = 0; // start of the text since the last escape
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += text.mid(run, i - run).toUtf8();
        bytes += char(high * 16 + low);
        i += 2;
        run = i + 1;
    }
    bytes += text.mid(run).toUtf8();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QHash<QString, QString> SupabaseClient::callbackParameters(QStringView text)
{
    QHash<QString, QString> parameters;
    for (const QStringView piece : text.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        QList<QStringView> parts;
        if (equals < 0) {
            parts = {piece};
        } else {
            for (const QStringView part : {piece.left(equals), piece.mid(equals + 1)})
                if (!part.isEmpty())
                    parts.append(part);
        }
        if (parts.isEmpty())
            continue;
        const QString key = percentDecoded(parts[0]).value_or(parts[0].toString());
        const QString raw = parts.size() > 1 ? parts[1].toString() : QString();
        QString spaced = raw;
        spaced.replace(u'+', u' ');
        parameters.insert(key, percentDecoded(spaced).value_or(raw));
    }
    return parameters;
}

std::optional<QJsonObject> SupabaseClient::tokenClaims(QStringView accessToken)
{
    const QList<QStringView> pieces = accessToken.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    QByteArray payload = pieces[1].toLatin1();
    payload.replace('-', '+').replace('_', '/');
    while (payload.size() % 4 != 0)
        payload += '=';
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

SupabaseClient::Result<Session> SupabaseClient::sessionFromCallback(
    const QUrl& url, const QDateTime& now)
{
    // The parameters are read from the URL's text as received: decoding is the parser's.
    const QString text = url.toString(QUrl::FullyEncoded);
    const QString parameterText = urlPart(text, u'#')
                                      .or_else([&] { return urlPart(text, u'?', u'#'); })
                                      .value_or(QString());
    const QHash<QString, QString> parameters = callbackParameters(parameterText);

    if (const auto description = parameters.constFind(QStringLiteral("error_description"));
        description != parameters.cend())
        return std::unexpected(SupabaseError::server(*description));
    if (const auto error = parameters.constFind(QStringLiteral("error"));
        error != parameters.cend())
        return std::unexpected(SupabaseError::server(*error));
    const auto access = parameters.constFind(QStringLiteral("access_token"));
    const auto refresh = parameters.constFind(QStringLiteral("refresh_token"));
    if (access == parameters.cend() || refresh == parameters.cend())
        return std::unexpected(SupabaseError::server(SupabaseError::unexpectedAnswerText()));

    // Decimal text only: white space around the number, or anything else, counts as no number.
    double lifetime = toSeconds(kDefaultLifetime);
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    if (const QString expiresIn = parameters.value(QStringLiteral("expires_in"));
        decimal.match(expiresIn).hasMatch())
        lifetime = expiresIn.toDouble();

    const QJsonObject claims = tokenClaims(*access).value_or(QJsonObject());
    const QJsonValue sub = claims.value(u"sub");
    const QJsonValue email = claims.value(u"email");
    return Session{*access, *refresh, now.addMSecs(qint64(lifetime * 1000)),
        sub.isString() ? sub.toString() : QString(),
        email.isString() ? email.toString() : QString()};
}

} // namespace zarn
