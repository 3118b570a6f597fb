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

RestPreferences parsePreferences(const QList<QByteArray>& values)
{
    RestPreferences preferences;
    for (const QByteArray& value : values) {
        for (const QByteArray& raw : value.split(',')) {
            const QByteArray preference = raw.trimmed();
            if (preference == "resolution=merge-duplicates")
                preferences.resolution = RestPreferences::Resolution::MergeDuplicates;
            else if (preference == "resolution=ignore-duplicates")
                preferences.resolution = RestPreferences::Resolution::IgnoreDuplicates;
            else if (preference == "return=representation")
                preferences.returnRows = true;
            else if (preference == "return=minimal" || preference == "return=headers-only")
                preferences.returnRows = false;
            else if (preference == "count=exact")
                preferences.countExact = true;
        }
    }
    return preferences;
}

namespace {

RestFailure parseFailure(const QString& message, const QString& what)
{
    return {400, "PGRST100", QStringLiteral("failed to parse %1 (%2)").arg(what, message), {}};
}

// A filter's key and value, added to `filters`; false with the failure when it is not one.
std::optional<RestFailure> addFilter(
    const Table& table, const QString& key, const QString& value, RestFilters* filters)
{
    const Column* column = table.column(key);
    if (!column)
        return unknownColumn(table, key);
    if (!value.startsWith(u"eq."))
        return RestFailure{400, "PGRST100",
            QStringLiteral("failed to parse filter (%1)").arg(value),
            QStringLiteral("Only the operator eq is accepted here")};
    filters->append({column, value.mid(3)});
    return std::nullopt;
}

std::expected<QList<RestOrder>, RestFailure> orderList(const Table& table, const QString& text)
{
    QList<RestOrder> order;
    for (const QString& term : text.split(u',')) {
        const QStringList parts = term.trimmed().split(u'.');
        RestOrder item;
        item.column = table.column(parts.first());
        if (!item.column)
            return std::unexpected(unknownColumn(table, parts.first()));
        bool direction = false;
        bool nulls = false;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString& word = parts[i];
            if (!direction && !nulls && (word == u"asc" || word == u"desc")) {
                item.descending = word == u"desc";
                direction = true;
            } else if (!nulls && (word == u"nullsfirst" || word == u"nullslast")) {
                item.nullsFirst = word == u"nullsfirst";
                nulls = true;
            } else {
                return std::unexpected(parseFailure(term, QStringLiteral("order")));
            }
        }
        order.append(item);
    }
    return order;
}

std::optional<qint64> count(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0 || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return value;
}

// The rows of a body: one object or an array of objects, all with the same keys (or, with
// `columns`, those columns of each, a missing one as NULL).
struct BodyRows {
    QList<const Column*> columns;
    QList<QList<Parameter>> rows;
};
std::expected<BodyRows, RestFailure> bodyRows(const Table& table, const QByteArray& body,
    const std::optional<QList<const Column*>>& named, bool arrays)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError
        || (!document.isObject() && !(arrays && document.isArray())))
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
    BodyRows result;
    if (objects.isEmpty())
        return result;
    if (named) {
        result.columns = *named;
    } else {
        for (const QString& key : objects.first().keys()) {
            const Column* column = table.column(key);
            if (!column)
                return std::unexpected(RestFailure{400, "PGRST204",
                    QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                        .arg(key, table.name)});
            result.columns.append(column);
        }
    }
    const QStringList keys = objects.first().keys();
    for (const QJsonObject& object : objects) {
        if (!named && object.keys() != keys)
            return std::unexpected(
                RestFailure{400, "PGRST102", QStringLiteral("All object keys must match")});
        QList<Parameter> row;
        for (const Column* column : result.columns) {
            auto parameter = parameterOf(table, *column, object.value(column->name));
            if (!parameter)
                return std::unexpected(parameter.error());
            row.append(*parameter);
        }
        result.rows.append(std::move(row));
    }
    return result;
}

QList<const Column*> allColumns(const Table& table)
{
    QList<const Column*> columns;
    for (const Column& column : table.columns)
        columns.append(&column);
    return columns;
}

QByteArray whereClause(const RestFilters& filters, QList<Parameter>* parameters)
{
    QByteArray sql;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const auto& [column, value] = filters[i];
        sql += (i == 0 ? " WHERE " : " AND ");
        sql += "t." + quoted(column->name) + " = " + placeholder(parameters, value.toUtf8())
            + cast(*column);
    }
    return sql;
}

// What a statement that changed rows answers: those rows as `select` asks, and their number.
QByteArray changedRows(const QList<const Column*>& select)
{
    return " RETURNING t.*) SELECT coalesce(json_agg(" + rowObject(select)
        + "), '[]'::json), count(*) FROM changed t";
}

} // namespace

std::expected<RestRead, RestFailure> parseRead(
    const Table& table, const QUrlQuery& query, const RestPreferences& preferences)
{
    RestRead read{&table, allColumns(table), {}, {}, std::nullopt, 0, preferences.countExact};
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"select") {
            auto columns = columnList(table, value, true);
            if (!columns)
                return std::unexpected(columns.error());
            read.select = *columns;
        } else if (key == u"order") {
            auto order = orderList(table, value);
            if (!order)
                return std::unexpected(order.error());
            read.order = *order;
        } else if (key == u"limit") {
            read.limit = count(value);
            if (!read.limit)
                return std::unexpected(parseFailure(value, QStringLiteral("limit")));
        } else if (key == u"offset") {
            const std::optional<qint64> offset = count(value);
            if (!offset)
                return std::unexpected(parseFailure(value, QStringLiteral("offset")));
            read.offset = *offset;
        } else if (const auto failure = addFilter(table, key, value, &read.filters)) {
            return std::unexpected(*failure);
        }
    }
    return read;
}

std::expected<RestWrite, RestFailure> parseWrite(const Table& table, const QUrlQuery& query,
    const RestPreferences& preferences, const QByteArray& body)
{
    RestWrite write;
    write.table = &table;
    write.resolution = preferences.resolution;
    write.returnRows = preferences.returnRows;
    write.select = allColumns(table);
    std::optional<QList<const Column*>> named;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"on_conflict" || key == u"columns" || key == u"select") {
            auto columns = columnList(table, value, key == u"select");
            if (!columns)
                return std::unexpected(columns.error());
            (key == u"on_conflict"     ? write.conflict
                    : key == u"select" ? write.select
                                       : named.emplace())
                = *columns;
            continue;
        }
        return std::unexpected(
            RestFailure{400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(key),
                QStringLiteral("An insertion takes no filter")});
    }
    if (write.conflict.isEmpty())
        for (const QString& name : table.primaryKey)
            write.conflict.append(table.column(name));

    auto rows = bodyRows(table, body, named, true);
    if (!rows)
        return std::unexpected(rows.error());
    if (rows->rows.isEmpty())
        return write;
    if (rows->columns.isEmpty())
        return std::unexpected(
            RestFailure{400, "PGRST102", QStringLiteral("A row needs at least one column")});
    write.columns = rows->columns;
    write.rows = rows->rows;
    return write;
}

std::expected<RestUpdate, RestFailure> parseUpdate(const Table& table, const QUrlQuery& query,
    const RestPreferences& preferences, const QByteArray& body)
{
    RestUpdate update;
    update.table = &table;
    update.returnRows = preferences.returnRows;
    update.select = allColumns(table);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"select") {
            auto columns = columnList(table, value, true);
            if (!columns)
                return std::unexpected(columns.error());
            update.select = *columns;
        } else if (const auto failure = addFilter(table, key, value, &update.filters)) {
            return std::unexpected(*failure);
        }
    }
    auto rows = bodyRows(table, body, std::nullopt, false);
    if (!rows)
        return std::unexpected(rows.error());
    update.columns = rows->columns;
    if (!rows->rows.isEmpty())
        update.values = rows->rows.first();
    return update;
}

std::expected<RestDelete, RestFailure> parseDelete(const Table& table, const QUrlQuery& query)
{
    RestDelete deletion{&table, {}};
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        if (const auto failure = addFilter(table, key, value, &deletion.filters))
            return std::unexpected(*failure);
    return deletion;
}

QByteArray readStatement(const RestRead& read, QList<Parameter>* parameters)
{
    const QByteArray where = whereClause(read.filters, parameters);
    QByteArray order;
    for (qsizetype i = 0; i < read.order.size(); ++i) {
        const RestOrder& item = read.order[i];
        order += (i ? ", t." : " ORDER BY t.") + quoted(item.column->name)
            + (item.descending ? " DESC" : " ASC");
        if (item.nullsFirst)
            order += *item.nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
    QByteArray sql
        = "WITH page AS (SELECT t.* FROM public." + quoted(read.table->name) + " t" + where + order;
    if (read.limit)
        sql += " LIMIT " + placeholder(parameters, QByteArray::number(*read.limit)) + "::bigint";
    if (read.offset > 0)
        sql += " OFFSET " + placeholder(parameters, QByteArray::number(read.offset)) + "::bigint";
    // The page keeps its order in the array: the same order, again, inside the aggregate.
    sql += ") SELECT coalesce(json_agg(" + rowObject(read.select) + order
        + "), '[]'::json), count(*), ";
    if (read.countExact)
        sql += "(SELECT count(*) FROM public." + quoted(read.table->name) + " t" + where + ")";
    else
        sql += "NULL::bigint";
    return sql + " FROM page t";
}

QByteArray writeStatement(const RestWrite& write, QList<Parameter>* parameters)
{
    QByteArray sql = "WITH changed AS (INSERT INTO public." + quoted(write.table->name) + " AS t (";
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
    return sql + changedRows(write.select);
}

QByteArray updateStatement(const RestUpdate& update, QList<Parameter>* parameters)
{
    QByteArray sql = "WITH changed AS (UPDATE public." + quoted(update.table->name) + " AS t SET ";
    for (qsizetype i = 0; i < update.columns.size(); ++i)
        sql += (i ? ", " : "") + quoted(update.columns[i]->name) + " = "
            + placeholder(parameters, update.values[i]) + cast(*update.columns[i]);
    return sql + whereClause(update.filters, parameters) + changedRows(update.select);
}

QByteArray deleteStatement(const RestDelete& deletion, QList<Parameter>* parameters)
{
    return "WITH changed AS (DELETE FROM public." + quoted(deletion.table->name) + " AS t"
        + whereClause(deletion.filters, parameters) + changedRows(allColumns(*deletion.table));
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
