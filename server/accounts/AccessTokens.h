#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace accounts {

// What an access token says about its bearer.
struct TokenClaims {
    QString userId;
    QString email;
    QString role;
    QDateTime expiresAt;
    // The session the token belongs to, which a sign-out ends; empty in tokens signed before
    // sessions had one.
    QString sessionId = {};
    bool operator==(const TokenClaims&) const = default;
};

// Why a bearer token was refused.
enum class TokenRefusal { Malformed, BadSignature, Expired, WrongRole, WrongAudience, NotYetValid };

// HS256 JSON Web Tokens with the claims sub, email, role, session_id, aud, iat and exp, signed with the
// server's secret.
class AccessTokens {
public:
    explicit AccessTokens(QByteArray secret)
        : m_secret(std::move(secret))
    {
    }

    QByteArray sign(const TokenClaims& claims, const QDateTime& issuedAt) const;
    // The claims of a token signed with this secret, for role "authenticated", not expired at
    // `now`.
    std::optional<TokenClaims> verify(
        const QByteArray& token, const QDateTime& now, TokenRefusal* refusal = nullptr) const;

    // A device's word that it signed in to the account (by its folded address) at `issuedAt`:
    // "<seconds since the epoch>.<HMAC of both>", kept by the client as a cookie.
    QByteArray deviceProof(const QString& account, const QDateTime& issuedAt) const;
    // Whether the proof was made for that account, no longer than `memory` before `now`.
    bool provesDevice(const QByteArray& proof, const QString& account, const QDateTime& now,
        std::chrono::seconds memory) const;

    // A new opaque refresh token: 32 random bytes, base64url.
    static QByteArray newRefreshToken();
    // How refresh tokens are kept: their SHA-256 digest in hex.
    static QByteArray digest(const QByteArray& token);
    // A new random secret for a server started without one.
    static QByteArray newSecret();

private:
    QByteArray m_secret;
};

} // namespace accounts
