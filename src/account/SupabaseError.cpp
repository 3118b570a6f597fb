#include "account/SupabaseError.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zarn {

namespace {

QString supabaseText(const char* text)
{
    return QCoreApplication::translate("Supabase", text);
}

// A member's value, only when it is text.
std::optional<QString> textMember(const QJsonObject& object, QStringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

} // namespace

QString SupabaseError::invalidAddressText()
{
    return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Adresse invalide"));
}
QString SupabaseError::unexpectedAnswerText()
{
    return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Réponse inattendue"));
}
QString SupabaseError::statusText(int status)
{
    return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Erreur %1")).arg(status);
}

QString SupabaseError::message() const
{
    switch (kind) {
    case Kind::ProviderDisabled:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "La connexion %1 n'est pas activée sur le service")).arg(payload);
    case Kind::Server:
        return payload;
    case Kind::InvalidCredentials:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "E-mail ou mot de passe incorrect"));
    case Kind::EmailTaken:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Un compte existe déjà avec cet e-mail"));
    case Kind::Network:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Pas de connexion"));
    case Kind::Unreachable:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Le service de comptes est injoignable"));
    case Kind::EmailConfirmationRequired:
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "Vérifiez votre boîte mail pour confirmer le compte"));
    }
    return payload;
}

SupabaseError SupabaseError::fromTransportError(const URLError& error)
{
    switch (error.code) {
    case URLError::CannotFindHost:
    case URLError::CannotConnectToHost:
    case URLError::DNSLookupFailed:
    case URLError::BadServerResponse:
    case URLError::UnsupportedURL:
        return unreachable();
    default:
        return network();
    }
}

SupabaseError SupabaseError::fromErrorResponse(const QByteArray& body, int status, std::optional<qint64> retryAfter)
{
    SupabaseError error = classifyErrorResponse(body, status, retryAfter);
    error.status = status;
    return error;
}

std::optional<qint64> SupabaseError::retryAfterSeconds(const std::optional<QByteArray>& header)
{
    if (!header)
        return std::nullopt;
    const QByteArray text = header->trimmed();
    if (text.isEmpty() || text.size() > 12
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toLongLong();
}

QString SupabaseError::waitText(qint64 seconds)
{
    const auto roundedUp = [seconds](qint64 unit) { return (std::max<qint64>(seconds, 1) + unit - 1) / unit; };
    if (seconds <= 90)
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "%1 s")).arg(std::max<qint64>(seconds, 1));
    if (seconds <= 90 * 60)
        return supabaseText(QT_TRANSLATE_NOOP("Supabase", "%1 min")).arg(roundedUp(60));
    return supabaseText(QT_TRANSLATE_NOOP("Supabase", "%1 h")).arg(roundedUp(3600));
}

SupabaseError SupabaseError::classifyErrorResponse(const QByteArray& body, int status, std::optional<qint64> retryAfter)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return server(statusText(status));
    const QJsonObject object = document.object();

    // A code that is not text is passed over for "error".
    const QString code = textMember(object, u"error_code")
                             .or_else([&] { return textMember(object, u"error"); })
                             .value_or(QString());
    QString message = statusText(status);
    for (const QStringView key : {u"msg", u"message", u"error_description"}) {
        if (const std::optional<QString> text = textMember(object, key)) {
            message = *text;
            break;
        }
    }

    if (code == u"invalid_credentials" || code == u"invalid_grant")
        return invalidCredentials();
    // The server's own words are in English: its refusals that reach the user are said in the
    // interface's language from their codes.
    if (code == u"over_request_rate_limit") {
        // The wait the server gave is said: the sign-up limit's lasts an hour, not "a moment".
        if (!retryAfter)
            return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Trop de tentatives : réessayez dans un moment")));
        const QString wait = waitText(*retryAfter);
        if (message.contains(u"new accounts", Qt::CaseInsensitive))
            return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Trop de comptes créés depuis cette adresse : réessayez dans %1")).arg(wait));
        return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Trop de tentatives : réessayez dans %1")).arg(wait));
    }
    if (code == u"unexpected_failure" && status == 503)
        return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Le service de comptes est momentanément indisponible")));
    // A sign-in before the address is confirmed: still a refusal, said as the sign-up says it.
    if (code == u"email_not_confirmed")
        return server(emailConfirmationRequired().message());
    if (code == u"weak_password")
        return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Mot de passe refusé : de 6 caractères à 72 octets")));
    if (code == u"validation_failed")
        return server(supabaseText(QT_TRANSLATE_NOOP("Supabase", "Adresse e-mail invalide")));
    if (code == u"user_already_exists" || code == u"email_exists")
        return emailTaken();
    const QString lowered = message.toLower();
    if (lowered.contains(u"invalid login credentials"))
        return invalidCredentials();
    if (lowered.contains(u"already registered") || lowered.contains(u"already been registered"))
        return emailTaken();
    return server(message);
}

} // namespace zarn
