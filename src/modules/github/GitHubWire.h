#pragma once

// Strict readers of the service's JSON answers. A reader that meets a value of the wrong type, a
// date that is not an internet date-time or a URL that does not parse throws `GitHubWireError`;
// each decoder catches it at its top and answers that the whole body is unreadable.
#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

namespace zarn::githubwire {

struct GitHubWireError {};

// "2026-03-10T14:05:00Z" or "…+01:00": an ISO 8601 internet date-time with a zone and no fraction.
// Qt's own ISO reader also takes dates without a time, fractions and missing zones.
std::optional<QDateTime> parseDate(QStringView text);
// A URL the platform would take: not empty and valid under strict parsing.
std::optional<QUrl> parseURL(const QString& text);
// The whole text as a signed decimal integer (an optional "+" or "-", then digits) that fits 64 bits.
std::optional<qint64> parseInteger(QStringView text);
// The whole text as a decimal number (digits with an optional fraction and sign), no surrounding blanks.
std::optional<double> parseDecimal(QStringView text);

// 1 to `maxLength` characters, each an ASCII letter, a digit, ".", "_" or "-": a login, an owner or a
// repository name that can go into a path or a query document as it is.
bool isNameText(QStringView text, qsizetype maxLength = 100);

QJsonObject rootObject(const QByteArray& body);
QJsonArray rootArray(const QByteArray& body);

// A member name for the readers below.
inline QLatin1StringView key(const char* name) { return QLatin1StringView(name); }

// Each reader: absent key or null gives none (the opt… forms) or throws (the required forms).
bool isMissing(const QJsonValue& value);
std::optional<QString> optText(const QJsonObject& object, QLatin1StringView key);
QString text(const QJsonObject& object, QLatin1StringView key);
std::optional<qint64> optInteger(const QJsonObject& object, QLatin1StringView key);
qint64 integer(const QJsonObject& object, QLatin1StringView key);
std::optional<bool> optBool(const QJsonObject& object, QLatin1StringView key);
bool boolean(const QJsonObject& object, QLatin1StringView key);
std::optional<QDateTime> optDate(const QJsonObject& object, QLatin1StringView key);
QDateTime date(const QJsonObject& object, QLatin1StringView key);
std::optional<QUrl> optURL(const QJsonObject& object, QLatin1StringView key);
QUrl url(const QJsonObject& object, QLatin1StringView key);
std::optional<QJsonObject> optObject(const QJsonObject& object, QLatin1StringView key);
QJsonObject object(const QJsonObject& object, QLatin1StringView key);
std::optional<QJsonArray> optArray(const QJsonObject& object, QLatin1StringView key);
QJsonArray array(const QJsonObject& object, QLatin1StringView key);
// An element of a list that must be an object (or null, which gives none).
std::optional<QJsonObject> optObject(const QJsonValue& value);

} // namespace zarn::githubwire
