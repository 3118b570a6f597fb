#pragma once

#include "home/HTTPTransport.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarn {

// Every failure the account backend client reports. `message()` is the French text that stores and
// views show (looked up in the string tables under that text).
struct SupabaseError {
    enum class Kind {
        // The backend has this sign-in provider switched off; the payload is the provider's name.
        ProviderDisabled,
        // Any other failure; the payload is the backend's own message or one of the client's texts.
        Server,
        // Wrong e-mail or password, or a refresh token the backend refuses.
        InvalidCredentials,
        EmailTaken,
        // A network failure other than an unreachable host, or an answer that is not HTTP.
        Network,
        // The backend's host cannot be found or connected to.
        Unreachable,
        // The account exists but gets no session until its e-mail address is confirmed.
        EmailConfirmationRequired,
    };

    Kind kind = Kind::Server;
    QString payload;
    // The HTTP status of the error answer it was read from; 0 for any other failure. Not part of
    // what the error is: two errors are equal by their kind and payload.
    int status = 0;

    bool operator==(const SupabaseError& other) const
    {
        return kind == other.kind && payload == other.payload;
    }
    // The backend refused the bearer token itself (expired, or signed with a secret it no longer
    // has): a refreshed token may succeed where this one failed.
    bool refusesToken() const { return status == 401; }

    static SupabaseError providerDisabled(QString provider)
    {
        return {Kind::ProviderDisabled, std::move(provider)};
    }
    static SupabaseError server(QString message) { return {Kind::Server, std::move(message)}; }
    static SupabaseError invalidCredentials() { return {Kind::InvalidCredentials, {}}; }
    static SupabaseError emailTaken() { return {Kind::EmailTaken, {}}; }
    static SupabaseError network() { return {Kind::Network, {}}; }
    static SupabaseError unreachable() { return {Kind::Unreachable, {}}; }
    static SupabaseError emailConfirmationRequired()
    {
        return {Kind::EmailConfirmationRequired, {}};
    }

    // The text shown for the error, in the interface language.
    QString message() const;

    // A request that failed before an answer: `Unreachable` when the host cannot be found or
    // connected to (or answered something that is not HTTP), `Network` for everything else.
    static SupabaseError fromTransportError(const URLError& error);
    // An answer outside 200–299: the code ("error_code", else "error") decides first, then the
    // message; the status only ever appears in the fallback text "Erreur <status>".
    // `retryAfter`: the wait the answer's "Retry-After" header gave, in seconds, said with a refusal
    // for too many requests.
    static SupabaseError fromErrorResponse(const QByteArray& body, int status,
                                           std::optional<qint64> retryAfter = std::nullopt);

    // The case and payload of an error answer, before its status is noted.
    static SupabaseError classifyErrorResponse(const QByteArray& body, int status,
                                               std::optional<qint64> retryAfter = std::nullopt);
    // The seconds of a "Retry-After" header given as a count of seconds; none for a date, garbage or
    // an absent header.
    static std::optional<qint64> retryAfterSeconds(const std::optional<QByteArray>& header);
    // A wait as the user reads it: "58 s", "60 min", "2 h", rounded up.
    static QString waitText(qint64 seconds);

    // The client's own texts.
    static QString invalidAddressText();
    static QString unexpectedAnswerText();
    static QString statusText(int status);
};

// What a user answer, a REST answer or a REST row could not be read or written as.
struct RestCodingError {
    QString description;
    bool operator==(const RestCodingError&) const = default;
};

} // namespace zarn
