#include "AccessTokens.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace accounts {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Compares in time that does not depend on where the texts differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray signatureOf(const QByteArray& signingInput, const QByteArray& secret)
{
    return QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

} // namespace

QByteArray AccessTokens::sign(const TokenClaims& claims, const QDateTime& issuedAt) const
{
    const QByteArray header = QJsonDocument(
        QJsonObject{{"alg", "HS256"},
            {"typ", "JWT"}}).toJson(QJsonDocument::Compact);
    QJsonObject payload{
        {"sub", claims.userId},
        {"email", claims.email},
        {"role", claims.role},
        {"aud", "authenticated"},
        {"iat", issuedAt.toSecsSinceEpoch()},
        {"exp", claims.expiresAt.toSecsSinceEpoch()},
    };
    if (!claims.sessionId.isEmpty())
        payload.insert("session_id", claims.sessionId);
    const QByteArray signingInput = header.toBase64(kBase64Url) + '.'
        + QJsonDocument(payload).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
    return signingInput + '.' + signatureOf(signingInput, m_secret);
}

std::optional<TokenClaims> AccessTokens::verify(
    const QByteArray& token, const QDateTime& now, TokenRefusal* refusal) const
{
    const auto refuse = [refusal](TokenRefusal why) {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    const QList<QByteArray> pieces = token.split('.');
    if (pieces.size() != 3)
        return refuse(TokenRefusal::Malformed);
    const auto decode = [](const QByteArray& piece) {
        const auto decoded = QByteArray::fromBase64Encoding(
            piece, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? QJsonDocument::fromJson(*decoded).object() : QJsonObject();
    };
    // Only the algorithm this server signs with: a token that names another ("none") is refused.
    if (decode(pieces[0]).value(u"alg").toString() != u"HS256")
        return refuse(TokenRefusal::Malformed);
    if (!sameBytes(signatureOf(pieces[0] + '.' + pieces[1], m_secret), pieces[2]))
        return refuse(TokenRefusal::BadSignature);
    const QJsonObject payload = decode(pieces[1]);
    const QJsonValue sub = payload.value(u"sub");
    const QJsonValue exp = payload.value(u"exp");
    if (!sub.isString() || !exp.isDouble())
        return refuse(TokenRefusal::Malformed);
    TokenClaims claims{sub.toString(), payload.value(u"email").toString(),
        payload.value(u"role").toString(), QDateTime::fromSecsSinceEpoch(exp.toInteger(), Qt::UTC),
        payload.value(u"session_id").toString()};
    if (claims.expiresAt <= now)
        return refuse(TokenRefusal::Expired);
    // Signed for this service's users alone, and only from its start if it names one.
    const QJsonValue audience = payload.value(u"aud");
    const bool forUsers = audience.isArray()
        ? audience.toArray().contains(QJsonValue(QStringLiteral("authenticated")))
        : audience.toString() == u"authenticated";
    if (!forUsers)
        return refuse(TokenRefusal::WrongAudience);
    const QJsonValue notBefore = payload.value(u"nbf");
    if (!notBefore.isUndefined()
        && (!notBefore.isDouble()
            || QDateTime::fromSecsSinceEpoch(notBefore.toInteger(), Qt::UTC) > now))
        return refuse(TokenRefusal::NotYetValid);
    if (claims.role != u"authenticated")
        return refuse(TokenRefusal::WrongRole);
    return claims;
}

QByteArray AccessTokens::deviceProof(const QString& account, const QDateTime& issuedAt) const
{
    const QByteArray seconds = QByteArray::number(issuedAt.toSecsSinceEpoch());
    // Its own prefix: a device's proof can never pass for a token's signature, nor the reverse.
    return seconds + '.' + signatureOf("device\n" + account.toUtf8() + '\n' + seconds, m_secret);
}

bool AccessTokens::provesDevice(const QByteArray& proof, const QString& account,
    const QDateTime& now, std::chrono::seconds memory) const
{
    const qsizetype dot = proof.indexOf('.');
    if (dot <= 0)
        return false;
    bool ok = false;
    const qint64 issued = proof.left(dot).toLongLong(&ok);
    if (!ok || QByteArray::number(issued) != proof.left(dot))
        return false;
    const qint64 age = now.toSecsSinceEpoch() - issued;
    // A minute ahead is a clock's step, not a forgery that would outlive its memory.
    if (age < -60 || age > memory.count())
        return false;
    return sameBytes(proof, deviceProof(account, QDateTime::fromSecsSinceEpoch(issued, Qt::UTC)));
}

QByteArray AccessTokens::newRefreshToken()
{
    return randomBytes(32).toBase64(kBase64Url);
}

QByteArray AccessTokens::digest(const QByteArray& token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

QByteArray AccessTokens::newSecret()
{
    return randomBytes(48);
}

} // namespace accounts
