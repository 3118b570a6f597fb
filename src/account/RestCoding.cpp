/*
 * Turns table rows into JSON text and back, one field at a time. On the way out a row sets its
 * fields on a writer, which renames the keys and formats the dates. On the way in the body is
 * split into objects, and each object gets a reader that the row asks for its fields. Writer and
 * reader both hold on to their first error and carry on, so the error has to be looked at before
 * the result is used.
 */
#include "account/RestCoding.h"

#include <QCoreApplication>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTimeZone>

namespace zarn {

namespace rest {

// Works letter by letter, so a run of capitals is split too: "userID" gives "user_i_d". A field
// has to be spelled "userId" to reach the key "user_id".
QString snakeCase(QStringView field)
{
    QString key;
    // Room for four added underscores before the string has to grow.
    key.reserve(field.size() + 4);
    for (const QChar c : field) {
        if (c.isUpper()) {
            key += u'_';
            key += c.toLower();
        } else {
            key += c;
        }
    }
    return key;
}

QString formatDate(const QDateTime& date)
{
    // The conversion to UTC has to come first, as the pattern writes no zone and the "Z" is simply
    // appended: 10:09 at +02:00 is written as 08:09 with "Z".
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

std::optional<QDateTime> parseDate(QStringView text)
{
    // Date, "T", time, optional fraction, then "Z" or an offset with or without its colon. The
    // milliseconds are kept; finer digits are dropped.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(Z|[+-]\d{2}:?\d{2})$)"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate day(number(1), number(2), number(3));
    int milliseconds = 0;
    // Padding and then cutting to three digits turns the fraction into milliseconds: "5" becomes
    // 500, "12" becomes 120 and "123456" becomes 123.
    if (const QStringView fraction = match.capturedView(7); !fraction.isEmpty())
        milliseconds = (fraction.toString() + QStringLiteral("00")).left(3).toInt();
    const QTime time(number(4), number(5), number(6), milliseconds);
    // The pattern only counts digits, so 2026-02-30 or 25:00:00 gets this far and is turned away
    // here.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (const QStringView zone = match.capturedView(8); zone != u"Z") {
        QString digits = zone.mid(1).toString();
        digits.remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.mid(2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // The offset is how far the written time is ahead of UTC: "+05:30" gives 19800 seconds, so
        // 12:00 there comes out as 06:30 UTC.
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.front() == u'-' ? -1 : 1);
    }
    return QDateTime(day, time, QTimeZone(offsetSeconds)).toUTC();
}

std::expected<QList<QJsonObject>, RestCodingError> objectsOf(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return std::unexpected(
            RestCodingError{QStringLiteral("JSON illisible : %1").arg(parseError.errorString())});
    if (!document.isArray())
        return std::unexpected(
            RestCodingError{QStringLiteral("Un tableau de lignes était attendu")});
    QList<QJsonObject> objects;
    // One element of another kind discards the objects gathered before it; an empty array gives an
    // empty list, not an error.
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return std::unexpected(RestCodingError{QStringLiteral("Une ligne n'est pas un objet")});
        objects.append(element.toObject());
    }
    return objects;
}

} // namespace rest

void RestWriter::set(QStringView field, const QString& value)
{
    m_object.insert(rest::snakeCase(field), value);
}

void RestWriter::set(QStringView field, const QStringList& value)
{
    m_object.insert(rest::snakeCase(field), QJsonArray::fromStringList(value));
}

void RestWriter::set(QStringView field, const QDateTime& value)
{
    if (!value.isValid()) {
        // The first bad date names the error and later ones do not replace it. The key stays out
        // of the object, and rest::encode returns the error in place of a body.
        if (!m_error)
            m_error = RestCodingError{QStringLiteral("Date invalide : %1").arg(field)};
        return;
    }
    m_object.insert(rest::snakeCase(field), rest::formatDate(value));
}

void RestWriter::set(QStringView field, bool value)
{
    m_object.insert(rest::snakeCase(field), value);
}

void RestReader::fail(QString description)
{
    // Only the first description is kept. Decoding is not interrupted: later fields are still
    // looked up, and decodeArray drops the row once it sees the error.
    if (!m_error)
        m_error = RestCodingError{std::move(description)};
}

std::optional<QJsonValue> RestReader::value(QStringView field, bool required)
{
    const QString key = rest::snakeCase(field);
    const QJsonValue found = m_object.value(key);
    // A missing key comes back as undefined, which is handled here just like an explicit null.
    if (found.isUndefined() || found.isNull()) {
        if (required)
            fail(QStringLiteral("Clé absente : %1").arg(key));
        return std::nullopt;
    }
    return found;
}

// The empty text returned on failure looks the same as an empty text in the row; only error()
// tells them apart.
QString RestReader::string(QStringView field)
{
    const std::optional<QJsonValue> found = value(field, true);
    if (!found)
        return {};
    if (!found->isString()) {
        fail(QStringLiteral("Texte attendu : %1").arg(rest::snakeCase(field)));
        return {};
    }
    return found->toString();
}

std::optional<QString> RestReader::optionalString(QStringView field)
{
    const std::optional<QJsonValue> found = value(field, false);
    if (!found)
        return std::nullopt;
    // Optional covers absence alone: a value of another type, such as a number, still records an
    // error.
    if (!found->isString()) {
        fail(QStringLiteral("Texte attendu : %1").arg(rest::snakeCase(field)));
        return std::nullopt;
    }
    return found->toString();
}

std::optional<QStringList> RestReader::optionalStringList(QStringView field)
{
    const std::optional<QJsonValue> found = value(field, false);
    if (!found)
        return std::nullopt;
    if (!found->isArray()) {
        fail(QStringLiteral("Tableau attendu : %1").arg(rest::snakeCase(field)));
        return std::nullopt;
    }
    QStringList list;
    for (const QJsonValue& element : found->toArray()) {
        // One element that is not text rejects the whole list, so a shortened list is not taken
        // for the row's value.
        if (!element.isString()) {
            fail(QStringLiteral("Tableau de textes attendu : %1").arg(rest::snakeCase(field)));
            return std::nullopt;
        }
        list.append(element.toString());
    }
    return list;
}

std::optional<QDateTime> RestReader::readDate(QStringView field, const QJsonValue& value)
{
    if (!value.isString()) {
        fail(QStringLiteral("Texte attendu : %1").arg(rest::snakeCase(field)));
        return std::nullopt;
    }
    const QString text = value.toString();
    std::optional<QDateTime> date = rest::parseDate(text);
    if (!date)
        fail(QCoreApplication::translate("Supabase", "Date illisible : %1").arg(text));
    return date;
}

QDateTime RestReader::date(QStringView field)
{
    const std::optional<QJsonValue> found = value(field, true);
    if (!found)
        return {};
    // Falls back to an invalid date, with the error already recorded by readDate.
    return readDate(field, *found).value_or(QDateTime());
}

std::optional<QDateTime> RestReader::optionalDate(QStringView field)
{
    const std::optional<QJsonValue> found = value(field, false);
    if (!found)
        return std::nullopt;
    return readDate(field, *found);
}

} // namespace zarn
