#pragma once

#include "AccessTokens.h"
#include "Database.h"
#include "HttpFront.h"
#include "Throttle.h"
#include "WorkerPool.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace accounts {

struct ServerOptions {
    // libpq connection string of the database; each worker opens its own connection with it.
    QByteArray connectionString;
    // The publishable key every request must carry as "apikey".
    QByteArray anonKey;
    // The HS256 secret of the access tokens.
    QByteArray jwtSecret;
    // Whether a new account gets a session at once, without confirming its e-mail address.
    bool autoConfirm = false;
    // The access tokens' lifetime, in seconds.
    qint64 tokenLifetime = 3600;
    // How long a refresh token already exchanged may be presented again.
    std::chrono::milliseconds refreshReuseInterval{10'000};
    // Threads (and database connections) that run requests other than password checks.
    int workers = 4;
    // Threads (and database connections) that check and hash passwords: at most this many hashes
    // run at once, and no other request waits behind them.
    int hashWorkers = 2;
    // Password checks and sign-ups that may wait for a hashing thread; more are refused at once
    // with 429, except for callers the account knows, who go before those waiting.
    int hashQueue = 16;
    // Blowfish's cost of new password hashes (2^cost rounds); older hashes of a lower cost are
    // hashed again at their owner's next sign-in.
    int passwordCost = 12;
    HttpLimits limits;
    // Wrong passwords from one address at one account.
    ThrottlePolicy accountThrottle;
    // Password checks each account grants to callers it does not know: this many at once, then one
    // more each `unknownRefill`. Known callers (a device that signed in to the account within
    // `deviceMemory`, by its cookie or its address, or the bearer of one of its access tokens) do
    // not spend it.
    int unknownChecks = 5;
    std::chrono::milliseconds unknownRefill{12'000};
    std::chrono::seconds deviceMemory{std::chrono::days(30)};
    // A session whose refresh token has not been exchanged for this long ends.
    std::chrono::seconds sessionIdle{std::chrono::days(60)};
    // How long revoked refresh tokens are kept: a copy presented meanwhile ends its session (or,
    // once the session has ended, is told so); later it is unknown.
    std::chrono::seconds revokedKept{std::chrono::days(7)};
    ThrottlePolicy addressThrottle{20, 50, std::chrono::minutes(5), std::chrono::milliseconds(500),
        std::chrono::seconds(8), std::chrono::minutes(15), false};
    // New accounts one address may make in `signupWindow`.
    int signupsPerAddress = 10;
    std::chrono::milliseconds signupWindow{std::chrono::hours(1)};
    // Proxies whose requests name their client in X-Forwarded-For: behind them every client would
    // otherwise share the proxy's address.
    QList<QHostAddress> trustedProxies;
    // Test switches: no identity provider is reachable, so /authorize can end at once, signed in as
    // this address or failing with this description. Google is off without one of them.
    std::optional<QString> googleTestUser;
    std::optional<QString> googleTestError;
};

// The form in which addresses are stored and compared, the same for every path: composed (NFC) and
// in lower case by Unicode's rules, whatever the database's locale would make of it.
QString foldedEmail(const QString& email);

// The account service: authentication under /auth/v1 and the three tables under /rest/v1. Requests
// are read on the calling thread and run on a pool of workers; the health check has a worker of its
// own, so that it answers while the others are busy.
class AccountServer final : public QObject {
    Q_OBJECT
public:
    explicit AccountServer(ServerOptions options, QObject* parent = nullptr);
    ~AccountServer() override;

    // Listens on the address; the port chosen (a free one for 0), or 0 when it could not.
    quint16 listen(const QHostAddress& address, quint16 port);

    // The only place a sign-in may end.
    static constexpr const char* kCallbackURL = "zarnplus://auth-callback";
    // The cookie by which a device that signed in is known to the account at its next sign-in.
    static constexpr const char* kDeviceCookie = "zarnplus-device";

private:
    // Whether a password was checked, and how it went: the throttle counts only these.
    enum class Guess { None, Wrong, Right };
    struct Graded {
        Reply reply;
        Guess guess = Guess::None;
    };

    void dispatch(HttpRequest request, HttpFront::Respond respond);
    void passwordAttempt(HttpRequest request, HttpFront::Respond respond);
    void signUpAttempt(HttpRequest request, HttpFront::Respond respond);
    // Whether the caller proves it is known to the account: a device cookie of the account, or
    // one of its access tokens.
    bool isKnown(const HttpRequest& request, const QString& account) const;
    // Addresses from which an account signed in, was made or refreshed its session, within
    // `deviceMemory`: a device there is known to it, whatever it carries. Kept in memory, at most
    // kFamiliarAddresses per account.
    bool isFamiliar(const QString& account, const QString& address) const;
    void rememberAddress(const QString& account, const QString& address);
    // The account of a session's answer, or none when the answer holds none.
    static QString sessionAccount(const Reply& reply);
    // Whether the hashing queue takes one more job from a caller it does not know.
    bool hashQueueHasRoom() const;
    // Ends idle sessions and forgets old revoked refresh tokens, on a worker.
    void pruneSessions();
    // The client's address: the peer's, or a trusted proxy's word for it.
    QHostAddress clientAddress(const HttpRequest& request) const;
    // One request's answer, on a worker.
    Reply handle(const HttpRequest& request, Database& db) const;
    Reply route(const HttpRequest& request, Database& db) const;

    Reply settings() const;
    Reply signUp(const QByteArray& body, Database& db) const;
    Graded passwordGrant(const QByteArray& body, Database& db) const;
    Reply refreshGrant(const QByteArray& body, Database& db) const;
    Reply user(const HttpRequest& request, Database& db) const;
    Reply logout(const HttpRequest& request, Database& db) const;
    Reply authorize(const HttpRequest& request, Database& db) const;
    Reply rest(const HttpRequest& request, const QString& table, Database& db) const;
    Reply health(Database& db) const;

    // A new session's tokens for the user: a refresh token stored under the session, an access
    // token signed. None when the database refused.
    std::optional<QByteArray> issueSession(
        Database& db, const QString& userId, const QString& email, const QString& sessionId) const;
    // The session issued and the transaction committed: the grant's answer.
    Reply sessionReply(Database& db, const QString& userId, const QString& email,
        const QString& sessionId, Transaction& transaction) const;
    std::optional<TokenClaims> bearer(const HttpRequest& request, Reply* refusal) const;
    bool googleEnabled() const { return m_options.googleTestUser || m_options.googleTestError; }
    static Reply databaseFailure(const QueryResult& result);

    ServerOptions m_options;
    AccessTokens m_tokens;
    // Keyed by address and account.
    Throttle m_accountThrottle;
    Throttle m_addressThrottle;
    // Keyed by account.
    CheckBudget m_unknownChecks;
    RateLimit m_signups;
    std::unique_ptr<WorkerPool> m_workers;
    std::unique_ptr<WorkerPool> m_hashWorkers;
    // Jobs given to the hashing workers and not answered yet.
    int m_hashing = 0;
    static constexpr int kFamiliarAddresses = 16;
    QHash<QString, QHash<QString, std::chrono::steady_clock::time_point>> m_familiar;
    std::unique_ptr<WorkerPool> m_healthWorker;
    HttpFront* m_front = nullptr;
};

} // namespace accounts
