#pragma once

#include "AccessTokens.h"
#include "Database.h"
#include "HttpFront.h"
#include "Throttle.h"
#include "WorkerPool.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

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
    // Threads (and database connections) that run requests.
    int workers = 4;
    // Blowfish's cost of new password hashes (2^cost rounds); older hashes of a lower cost are
    // hashed again at their owner's next sign-in.
    int passwordCost = 12;
    HttpLimits limits;
    ThrottlePolicy accountThrottle;
    ThrottlePolicy addressThrottle{20, 50, std::chrono::minutes(5), std::chrono::milliseconds(500),
        std::chrono::seconds(8), std::chrono::minutes(15), false};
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

private:
    // Whether a password was checked, and how it went: the throttle counts only these.
    enum class Guess { None, Wrong, Right };
    struct Graded {
        Reply reply;
        Guess guess = Guess::None;
    };

    void dispatch(HttpRequest request, HttpFront::Respond respond);
    void passwordAttempt(HttpRequest request, HttpFront::Respond respond);
    // One request's answer, on a worker.
    Reply handle(const HttpRequest& request, Database& db) const;

    Reply settings() const;
    Reply signUp(const QByteArray& body, Database& db) const;
    Graded passwordGrant(const QByteArray& body, Database& db) const;
    Reply refreshGrant(const QByteArray& body, Database& db) const;
    Reply user(const HttpRequest& request, Database& db) const;
    Reply logout(const HttpRequest& request, Database& db) const;
    Reply authorize(const HttpRequest& request, Database& db) const;
    Reply rest(const HttpRequest& request, const QString& table, Database& db) const;
    static Reply health(Database& db);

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
    Throttle m_accountThrottle;
    Throttle m_addressThrottle;
    std::unique_ptr<WorkerPool> m_workers;
    std::unique_ptr<WorkerPool> m_healthWorker;
    HttpFront* m_front = nullptr;
};

} // namespace accounts
