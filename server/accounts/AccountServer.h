#pragma once

#include "AccessTokens.h"
#include "Database.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QHttpServer;
class QHttpServerRequest;

namespace accounts {

struct ServerOptions {
    // The publishable key every request must carry as "apikey".
    QByteArray anonKey;
    // The HS256 secret of the access tokens.
    QByteArray jwtSecret;
    // Whether a new account gets a session at once, without confirming its e-mail address.
    bool autoConfirm = false;
    // The access tokens' lifetime, in seconds.
    qint64 tokenLifetime = 3600;
    // Test switches: no identity provider is reachable, so /authorize can end at once, signed in as
    // this address or failing with this description. Google is off without one of them.
    std::optional<QString> googleTestUser;
    std::optional<QString> googleTestError;
};

// An answer before it is written.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// The account service: authentication under /auth/v1 and the three tables under /rest/v1.
class AccountServer {
public:
    AccountServer(Database& database, ServerOptions options);
    ~AccountServer();

    // Listens on the address; the port chosen (a free one for 0), or 0 when it could not.
    quint16 listen(const QHostAddress& address, quint16 port);

    // One request's answer.
    Reply handle(const QHttpServerRequest& request);

    // The only place a sign-in may end.
    static constexpr const char* kCallbackURL = "zarnplus://auth-callback";

private:
    Reply health() const;
    Reply settings() const;
    Reply signUp(const QByteArray& body);
    Reply token(const QString& grantType, const QByteArray& body);
    Reply passwordGrant(const QByteArray& body);
    Reply refreshGrant(const QByteArray& body);
    Reply user(const QHttpServerRequest& request);
    Reply logout(const QHttpServerRequest& request);
    Reply authorize(const QHttpServerRequest& request);
    Reply rest(const QHttpServerRequest& request, const QString& table);

    // A new session for the user: a refresh token stored, an access token signed. None when the
    // database refused.
    std::optional<QByteArray> issueSession(const QString& userId, const QString& email);
    // The session issued and the transaction committed: the grant's answer.
    Reply sessionReply(const QString& userId, const QString& email, Transaction& transaction);
    std::optional<TokenClaims> bearer(const QHttpServerRequest& request, Reply* refusal) const;
    bool googleEnabled() const { return m_options.googleTestUser || m_options.googleTestError; }
    Reply databaseFailure(const QueryResult& result) const;

    Database& m_database;
    ServerOptions m_options;
    AccessTokens m_tokens;
    std::unique_ptr<QHttpServer> m_server;
};

} // namespace accounts
