#include "RestRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace accounts {

namespace {

using Type = Column::Type;

const QList<Table>& restTables()
{
    static const QList<Table> tables{
        {QStringLiteral("profiles"),
            {{QStringLiteral("id"), Type::Uuid}, {QStringLiteral("email"), Type::Text},
                {QStringLiteral("display_name"), Type::Text}},
            {QStringLiteral("id")}},
        {QStringLiteral("devices"),
            {{QStringLiteral("user_id"), Type::Uuid}, {QStringLiteral("device_id"), Type::Text},
                {QStringLiteral("name"), Type::Text}, {QStringLiteral("app_version"), Type::Text},
                {QStringLiteral("last_seen"), Type::Timestamp}},
            {QStringLiteral("user_id"), QStringLiteral("device_id")}},
        {QStringLiteral("user_settings"),
            {{QStringLiteral("user_id"), Type::Uuid}, {QStringLiteral("notes"), Type::Text},
                {QStringLiteral("shortcuts_favorites"), Type::Json},
                {QStringLiteral("music_source"), Type::Text},
                {QStringLiteral("home_order"), Type::Json},
                {QStringLiteral("home_hidden"), Type::Json},
                {QStringLiteral("updated_at"), Type::Timestamp}},
            {QStringLiteral("user_id")}},
    };
    return tables;
}

RestFailure unknownColumn(const Table& table, QStringView name)
{
    return {400, "42703", QStringLiteral("column %1.%2 does not exist").arg(table.name, name)};
}

// The columns of a comma-separated list, each named once; all of them for "*" or nothing.
std::expected<QList<const Column*>, RestFailure> columnList(
    const Table& table, const QString& text, bool allowAll)
{
    QList<const Column*> columns;
    const QString trimmed = text.trimmed();
    if (allowAll && (trimmed.isEmpty() || trimmed == u"*")) {
        for (const Column& column : table.columns)
            columns.append(&column);
        return columns;
    }
    for (const QString& name : trimmed.split(u',')) {
        const Column* column = table.column(name.trimmed());
        if (!column)
            return std::unexpected(unknownColumn(table, name.trimmed()));
        if (!columns.contains(column))
            columns.append(column);
    }
    return columns;
}

QByteArray cast(const Column& column)
{
    switch (column.type) {
    case Type::Uuid:
        return "::uuid";
    case Type::Timestamp:
        return "::timestamptz";
    case Type::Json:
        return "::jsonb";
    case Type::Text:
        return "::text";
    }
    return {};
}

QByteArray quoted(const QString& name)
{
    return '"' + name.toUtf8() + '"';
}

// json_build_object('a', t."a", …): dates as ISO 8601 text in UTC with milliseconds and "Z".
QByteArray rowObject(const QList<const Column*>& columns)
{
    QByteArray sql = "json_build_object(";
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column& column = *columns[i];
        if (i > 0)
            sql += ", ";
        sql += '\'' + column.name.toUtf8() + "', ";
        if (column.type == Type::Timestamp)
            sql += "to_char(t." + quoted(column.name)
                + " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";
        else
            sql += "t." + quoted(column.name);
    }
    return sql + ')';
}

QByteArray placeholder(QList<Parameter>* parameters, Parameter value)
{
    parameters->append(std::move(value));
    return '$' + QByteArray::number(parameters->size());
}

// A JSON value as the text of a column's parameter, or the reason it does not fit.
std::expected<Parameter, RestFailure> parameterOf(
    const Table& table, const Column& column, const QJsonValue& value)
{
    if (value.isNull())
        return Parameter();
    if (column.type == Type::Json) {
        const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray())
            : value.isObject()                         ? QJsonDocument(value.toObject())
                                                       : QJsonDocument(QJsonArray{value});
        QByteArray text = document.toJson(QJsonDocument::Compact);
        if (!value.isArray() && !value.isObject())
            text = text.mid(1, text.size() - 2); // a scalar, written inside an array and taken out
        return Parameter(text);
    }
    if (!value.isString())
        return std::unexpected(RestFailure{400, "22P02",
            QStringLiteral("invalid input for column %1.%2: text expected")
                .arg(table.name, column.name)});
    const QByteArray text = value.toString().toUtf8();
    if (text.contains('\0'))
        return std::unexpected(
            RestFailure{400, "22P05", QStringLiteral("unsupported Unicode escape sequence")});
    return Parameter(text);
}

} // namespace

const Column* Table::column(QStringView name) const
{
    for (const Column& column : columns)
        if (column.name == name)
            return &column;
    return nullptr;
}

const Table* restTable(QStringView name)
{
    for (const Table& table : restTables())
        if (table.name == name)
            return &table;
    return nullptr;
}

std::expected<RestRead, RestFailure> parseRead(const Table& table, const QUrlQuery& query)
{
    RestRead read{&table, {}, {}};
    bool selected = false;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"select") {
            auto columns = columnList(table, value, true);
            if (!columns)
                return std::unexpected(columns.error());
            read.select = *columns;
            selected = true;
            continue;
        }
        const Column* column = table.column(key);
        if (!column)
            return std::unexpected(unknownColumn(table, key));
        if (!value.startsWith(u"eq."))
            return std::unexpected(RestFailure{400, "PGRST100",
                QStringLiteral("unsupported filter on %1: only eq. is accepted").arg(key)});
        read.filters.append({column, value.mid(3)});
    }
    if (!selected)
        read.select = *columnList(table, QString(), true);
    return read;
}

std::expected<RestWrite, RestFailure> parseWrite(
    const Table& table, const QUrlQuery& query, const QByteArray& prefer, const QByteArray& body)
{
    RestWrite write;
    write.table = &table;
    for (const QByteArray& raw : prefer.split(',')) {
        const QByteArray preference = raw.trimmed();
        if (preference == "resolution=merge-duplicates")
            write.resolution = RestWrite::Resolution::MergeDuplicates;
        else if (preference == "resolution=ignore-duplicates")
            write.resolution = RestWrite::Resolution::IgnoreDuplicates;
        else if (preference == "return=representation")
            write.returnRows = true;
    }
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != u"on_conflict")
            return std::unexpected(
                RestFailure{400, "PGRST100", QStringLiteral("unexpected parameter %1").arg(key)});
        auto columns = columnList(table, value, false);
        if (!columns)
            return std::unexpected(columns.error());
        write.conflict = *columns;
    }
    if (write.conflict.isEmpty())
        for (const QString& name : table.primaryKey)
            write.conflict.append(table.column(name));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError
        || (!document.isObject() && !document.isArray()))
        return std::unexpected(
            RestFailure{400, "PGRST102", QStringLiteral("Empty or invalid json")});
    QList<QJsonObject> objects;
    if (document.isObject()) {
        objects.append(document.object());
    } else {
        for (const QJsonValue& element : document.array()) {
            if (!element.isObject())
                return std::unexpected(
                    RestFailure{400, "PGRST102", QStringLiteral("All rows must be objects")});
            objects.append(element.toObject());
        }
    }
    if (objects.isEmpty())
        return write;

    const QStringList keys = objects.first().keys();
    for (const QString& key : keys) {
        const Column* column = table.column(key);
        if (!column)
            return std::unexpected(RestFailure{400, "PGRST204",
                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                    .arg(key, table.name)});
        write.columns.append(column);
    }
    if (write.columns.isEmpty())
        return std::unexpected(
            RestFailure{400, "PGRST102", QStringLiteral("A row needs at least one column")});
    for (const QJsonObject& object : objects) {
        if (object.keys() != keys)
            return std::unexpected(
                RestFailure{400, "PGRST102", QStringLiteral("All object keys must match")});
        QList<Parameter> row;
        for (const Column* column : write.columns) {
            auto parameter = parameterOf(table, *column, object.value(column->name));
            if (!parameter)
                return std::unexpected(parameter.error());
            row.append(*parameter);
        }
        write.rows.append(std::move(row));
    }
    return write;
}

QByteArray readStatement(const RestRead& read, QList<Parameter>* parameters)
{
    QByteArray sql = "SELECT coalesce(json_agg(" + rowObject(read.select)
        + "), '[]'::json) FROM public." + quoted(read.table->name) + " t";
    for (qsizetype i = 0; i < read.filters.size(); ++i) {
        const auto& [column, value] = read.filters[i];
        sql += (i == 0 ? " WHERE " : " AND ");
        sql += "t." + quoted(column->name) + " = " + placeholder(parameters, value.toUtf8())
            + cast(*column);
    }
    return sql;
}

QByteArray writeStatement(const RestWrite& write, QList<Parameter>* parameters)
{
    QByteArray sql = "WITH written AS (INSERT INTO public." + quoted(write.table->name) + " AS t (";
    for (qsizetype i = 0; i < write.columns.size(); ++i)
        sql += (i ? ", " : "") + quoted(write.columns[i]->name);
    sql += ") VALUES ";
    for (qsizetype r = 0; r < write.rows.size(); ++r) {
        sql += r ? ", (" : "(";
        for (qsizetype i = 0; i < write.columns.size(); ++i)
            sql += (i ? ", " : "") + placeholder(parameters, write.rows[r][i])
                + cast(*write.columns[i]);
        sql += ')';
    }
    if (write.resolution != RestWrite::Resolution::None) {
        sql += " ON CONFLICT (";
        for (qsizetype i = 0; i < write.conflict.size(); ++i)
            sql += (i ? ", " : "") + quoted(write.conflict[i]->name);
        sql += ')';
        if (write.resolution == RestWrite::Resolution::IgnoreDuplicates) {
            sql += " DO NOTHING";
        } else {
            // Every column sent is written again; a row of conflict columns alone still comes back.
            QList<const Column*> updated;
            for (const Column* column : write.columns)
                if (!write.conflict.contains(column))
                    updated.append(column);
            if (updated.isEmpty())
                updated.append(write.conflict.first());
            sql += " DO UPDATE SET ";
            for (qsizetype i = 0; i < updated.size(); ++i)
                sql += (i ? ", " : "") + quoted(updated[i]->name) + " = EXCLUDED."
                    + quoted(updated[i]->name);
        }
    }
    QList<const Column*> all;
    for (const Column& column : write.table->columns)
        all.append(&column);
    sql += " RETURNING *) SELECT coalesce(json_agg(" + rowObject(all)
        + "), '[]'::json) FROM written t";
    return sql;
}

int statusOfSqlState(const QByteArray& sqlState)
{
    if (sqlState == "42501")
        return 403;
    if (sqlState == "23505" || sqlState == "23503")
        return 409;
    if (sqlState.startsWith("22") || sqlState.startsWith("23") || sqlState == "42703"
        || sqlState == "42P10")
        return 400;
    return 500;
}

} // namespace accounts
