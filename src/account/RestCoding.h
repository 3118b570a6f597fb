#pragma once

#include "account/SupabaseError.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <expected>
#include <optional>

namespace zarn {

// The JSON coding of the backend's table rows. A row names its fields in camelCase; on the wire
// they are snake_case keys ("userId" ↔ "user_id"), written in sorted order, and dates are ISO 8601
// text in UTC with milliseconds and a "Z" zone.
//
// A row type takes part by providing either or both of
//     void encode(RestWriter&) const;
//     static Row decode(RestReader&);   // asks the reader for its fields
namespace rest {

// "userId" → "user_id": each upper-case letter becomes "_" and its lower-case form.
QString snakeCase(QStringView field);
// "2026-01-05T08:09:10.250Z": always with milliseconds.
QString formatDate(const QDateTime& date);
// Reads a date with fractional seconds, else without; none when it reads neither way.
std::optional<QDateTime> parseDate(QStringView text);

} // namespace rest

// Collects a row's fields into the JSON object of its body.
class RestWriter {
public:
    void set(QStringView field, const QString& value);
    void set(QStringView field, const QStringList& value);
    void set(QStringView field, const QDateTime& value);
    void set(QStringView field, bool value);
    // Leaves the key out when there is no value.
    template <typename T> void set(QStringView field, const std::optional<T>& value)
    {
        if (value)
            set(field, *value);
    }

    const QJsonObject& object() const { return m_object; }
    // A date that cannot be written (invalid) fails the encoding, and nothing is sent.
    const std::optional<RestCodingError>& error() const { return m_error; }

private:
    QJsonObject m_object;
    std::optional<RestCodingError> m_error;
};

// Hands a row's fields out of one JSON object of an answer. The first field that is missing where
// required or of the wrong type records the error that fails the whole answer; later reads then
// return empty values.
class RestReader {
public:
    explicit RestReader(QJsonObject object)
        : m_object(std::move(object))
    {
    }

    QString string(QStringView field);
    // Absent or null gives none.
    std::optional<QString> optionalString(QStringView field);
    std::optional<QStringList> optionalStringList(QStringView field);
    QDateTime date(QStringView field);
    std::optional<QDateTime> optionalDate(QStringView field);

    const std::optional<RestCodingError>& error() const { return m_error; }

private:
    // The value under the field's key; none (and the error when required) when absent or null.
    std::optional<QJsonValue> value(QStringView field, bool required);
    void fail(QString description);
    std::optional<QDateTime> readDate(QStringView field, const QJsonValue& value);

    QJsonObject m_object;
    std::optional<RestCodingError> m_error;
};

template <typename Row>
concept RestEncodable = requires(const Row& row, RestWriter& writer)
{
    row.encode(writer);
};
template <typename Row>
concept RestDecodable = requires(RestReader& reader)
{
    {
        Row::decode(reader)
        } -> std::same_as<Row>;
};

namespace rest {

// The body of a row: compact JSON with sorted snake_case keys.
template <RestEncodable Row> std::expected<QByteArray, RestCodingError> encode(const Row& row)
{
    RestWriter writer;
    row.encode(writer);
    if (writer.error())
        return std::unexpected(*writer.error());
    return QJsonDocument(writer.object()).toJson(QJsonDocument::Compact);
}

// An answer's JSON array, every element an object; none with the reason otherwise.
std::expected<QList<QJsonObject>, RestCodingError> objectsOf(const QByteArray& body);

// An answer as an array of rows. An empty array is a valid answer; one unreadable row fails it all.
template <RestDecodable Row>
std::expected<QList<Row>, RestCodingError> decodeArray(const QByteArray& body)
{
    auto objects = objectsOf(body);
    if (!objects)
        return std::unexpected(objects.error());
    QList<Row> rows;
    rows.reserve(objects->size());
    for (const QJsonObject& object : *objects) {
        RestReader reader(object);
        Row row = Row::decode(reader);
        if (reader.error())
            return std::unexpected(*reader.error());
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace rest

} // namespace zarn
