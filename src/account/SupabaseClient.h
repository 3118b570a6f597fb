#pragma once

#include "account/RestCoding.h"
#include "account/SupabaseError.h"
#include "home/HTTPTransport.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <expected>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace zarn {

// A signed-in backend session.
struct Session {
    // The bearer token of the user's own requests.
    QString accessToken;
    // Exchanged for a new session by `SupabaseClient::refresh`.
    QString refreshToken;
    // When the access token expires (calendar time).
    QDateTime expiresAt;
    // The backend's id of the user; empty when the answer did not carry it.
    QString userID;
    // Empty when the answer did not carry it.
    QString email;

    bool operator==(const Session&) const = default;

    // The five fields under their own names, all required; the date as REST date text.
    QJsonObject toJson() const;
    static std::optional<Session> fromJson(const QJsonObject& object);
};

// The body of a 2xx answer, as received. (A plain struct: a coroutine's result type must not
// compare with everything, as the byte array does.)
struct ResponseBody {
    QByteArray data;
};

// The user of a token answer, and the answer of the user lookup.
struct TokenUser {
    QString id;
    // Empty when the answer has none.
    QString email;
    bool operator==(const TokenUser&) const = default;

    // "id" is required; "email" is optional. Other members are ignored.
    static std::expected<TokenUser, RestCodingError> fromJson(const QJsonValue& value);
};

// The only code that speaks to the account backend: its authentication service under "/auth/v1"
// and its REST tables under "/rest/v1/". A plain value with no state beyond its configuration, so
// any number of its operations may run at once; each is one request, never retried.
class SupabaseClient {
public:
    enum class ProviderStatus { Enabled, Disabled, Unreachable, Undetermined };
    // What a user lookup or a REST operation can fail with: the backend's failure, or a body that
    // could not be read or written.
    using Failure = std::variant<SupabaseError, RestCodingError>;
    template <typename T> using Result = std::expected<T, SupabaseError>;
    template <typename T> using RestResult = std::expected<T, Failure>;
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    // Whether a REST or user request failed because the backend refused its access token.
    static bool refusesToken(const Failure& failure)
    {
        const auto* error = std::get_if<SupabaseError>(&failure);
        return error && error->refusesToken();
    }

    static constexpr Duration kRequestTimeout = 60s;
    static constexpr Duration kDefaultLifetime = 3600s;
    // The largest answer taken by the transport the application gives the client. A session, a
    // user or a profile's rows are a few kilobytes; the largest is a settings row, whose note the
    // server keeps up to 1 MiB and answers JSON-escaped (up to six bytes for one: a control
    // character as "\u0001"), beside three lists of up to 64 KiB: under 7 MiB in all.
    static constexpr qint64 kMaxAnswerBytes = 8 * 1024 * 1024;

    // `clock` times out the requests and stamps the sessions. The transport's session should run on
    // the same clock and wait at least kRequestTimeout for data (the process-wide session of the
    // other web clients gives up after 15 s), as applicationTransport(clock) does.
    SupabaseClient(QString baseURL, QString anonKey, std::shared_ptr<const HTTPTransport> transport,
        Clock& clock);
    // The transport the application gives the client: a session of its own on `clock` that waits
    // kRequestTimeout for data, answers up to kMaxAnswerBytes.
    static std::shared_ptr<const HTTPTransport> applicationTransport(Clock& clock);

    const QString& baseURL() const { return m_baseURL; }
    const QString& anonKey() const { return m_anonKey; }

    // --- Configuration --------------------------------------------------------------------------
    // Both read the application's information (platform/ApplicationInformation.h).
    // "SupabaseURL" trimmed, when it is an http or https URL; the built-in URL otherwise.
    static QString configuredBaseURL(const QVariantMap& information);
    // "SupabaseAnonKey" trimmed, when not empty; the built-in key otherwise.
    static QString configuredAnonKey(const QVariantMap& information);
    // The built-in deployment names none: its host never resolves, so the service is unreachable.
    static QString builtInBaseURL();
    static QString builtInAnonKey();

    // --- Operations -----------------------------------------------------------------------------
    // Whether the backend's host answers at all: any HTTP answer is true, and so is any failure
    // but an unreachable host (a time-out, an offline machine).
    QCoro::Task<bool> health(Duration timeout) const;
    // Whether the backend's host gave any HTTP answer, whatever its status, within the time-out.
    // A time-out, an offline machine or any other failure to get an answer is false.
    QCoro::Task<bool> answers(Duration timeout) const;
    // Whether the backend has the sign-in provider switched on.
    QCoro::Task<ProviderStatus> providerStatus(QString provider, Duration timeout) const;
    // <base>/auth/v1/authorize?provider=…&redirect_to=…, joined as a path (one "/" whatever the
    // base ends with).
    QUrl authorizeURL(const QString& provider, const QString& redirectTo) const;
    // The session that the web sign-in's callback URL carries; `now` stamps its expiry.
    static Result<Session> sessionFromCallback(const QUrl& url, const QDateTime& now);

    QCoro::Task<Result<Session>> signIn(QString email, QString password) const;
    // A sign-up answered without tokens retries as a sign-in; when that fails the account awaits
    // confirmation of its e-mail address.
    QCoro::Task<Result<Session>> signUp(QString email, QString password) const;
    QCoro::Task<Result<Session>> refresh(QString refreshToken) const;
    QCoro::Task<RestResult<TokenUser>> fetchUser(QString accessToken) const;

    // One request to <base><path>: the body of any 2xx answer, whatever it holds. `token` is the
    // bearer, the publishable key when none; `headers` are set last and replace earlier ones.
    // Cancelling `cancel` ends the request as a network failure.
    QCoro::Task<Result<ResponseBody>> send(QString path, QByteArray method,
        std::optional<QString> token, std::optional<QByteArray> body, Headers headers = {},
        CancelToken cancel = {}) const;

    // GET /rest/v1/<path>: the answer's rows. The path is used as given, unescaped.
    template <RestDecodable Row>
    QCoro::Task<RestResult<QList<Row>>> restGet(
        QString path, QString token, CancelToken cancel = {}) const
    {
        const Result<ResponseBody> body
            = co_await send(restPath(path), "GET", token, std::nullopt, {}, cancel);
        if (!body)
            co_return std::unexpected(Failure(body.error()));
        auto rows = rest::decodeArray<Row>(body->data);
        if (!rows)
            co_return std::unexpected(Failure(rows.error()));
        co_return std::move(*rows);
    }

    // POST /rest/v1/<path> of the row as an upsert that answers the written rows: the answer's
    // body, undecoded. A row that cannot be encoded sends nothing.
    template <RestEncodable Row>
    QCoro::Task<RestResult<ResponseBody>> restPost(
        QString path, Row row, QString token, CancelToken cancel = {}) const
    {
        const std::expected<QByteArray, RestCodingError> encoded = rest::encode(row);
        if (!encoded)
            co_return std::unexpected(Failure(encoded.error()));
        const Result<ResponseBody> body
            = co_await send(restPath(path), "POST", token, *encoded, upsertHeaders(), cancel);
        if (!body)
            co_return std::unexpected(Failure(body.error()));
        co_return *body;
    }

    static constexpr const char* kUpsertPreference
        = "resolution=merge-duplicates,return=representation";

    // --- Steps the operations share -------------------------------------------------------------
    // A token answer as a session expiring `now` + "expires_in" (3600 s when absent). An answer
    // without both tokens means the account awaits confirmation.
    static Result<Session> makeSession(const QByteArray& body, const QDateTime& now);
    // Form-encoded parameters: "+" is a space in values, percent escapes are decoded, and a part
    // that does not decode stays as received.
    static QHash<QString, QString> callbackParameters(QStringView text);
    // The claims of an access token, read without checking its signature.
    static std::optional<QJsonObject> tokenClaims(QStringView accessToken);
    // Percent-decoding that fails on a malformed escape or on bytes that are not UTF-8.
    static std::optional<QString> percentDecoded(QStringView text);

    // "/rest/v1/" followed by the path.
    static QString restPath(const QString& path);

private:
    static Headers upsertHeaders();
    QCoro::Task<HTTPReply> perform(QNetworkRequest request, QByteArray method, QByteArray body,
        Duration timeout, CancelToken cancel = {}) const;
    QCoro::Task<Result<Session>> postCredentials(QString path, QJsonObject body) const;

    QString m_baseURL;
    QString m_anonKey;
    std::shared_ptr<const HTTPTransport> m_transport;
    Clock* m_clock;
};

} // namespace zarn
