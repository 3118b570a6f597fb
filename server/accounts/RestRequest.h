#pragma once

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <expected>
#include <optional>
#include <utility>

namespace accounts {

// The tables the REST interface reaches, with their columns: nothing else can be named in a
// request.
struct Column {
    enum class Type { Uuid, Text, Timestamp, Json };
    QString name;
    Type type;
};

struct Table {
    QString name;
    QList<Column> columns;
    // The conflict target of an upsert that names none.
    QStringList primaryKey;

    const Column* column(QStringView name) const;
};

// The three tables of the REST interface; none for any other name.
const Table* restTable(QStringView name);

// A refused request, answered as {"code", "message", "details", "hint"}.
struct RestFailure {
    int status = 400;
    QByteArray code;
    QString message;
    // What the message leaves out; none when nothing.
    QString details = {};
};

// What the Prefer headers ask for.
struct RestPreferences {
    enum class Resolution { None, MergeDuplicates, IgnoreDuplicates };
    Resolution resolution = Resolution::None;
    // "return=representation": the rows written come back.
    bool returnRows = false;
    // "count=exact": the rows that match are counted, in Content-Range.
    bool countExact = false;
};
// The preferences of every Prefer header's value, comma-separated; unknown ones are passed over.
RestPreferences parsePreferences(const QList<QByteArray>& values);

// col=eq.value, on reads, updates and deletions.
using RestFilters = QList<std::pair<const Column*, QString>>;

// ORDER BY of a read: order=col[.asc|.desc][.nullsfirst|.nullslast],…
struct RestOrder {
    const Column* column = nullptr;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

// GET or HEAD /rest/v1/<table>?select=a,b&col=eq.value&order=a.desc&limit=10&offset=20
struct RestRead {
    const Table* table = nullptr;
    QList<const Column*> select;
    RestFilters filters;
    QList<RestOrder> order;
    std::optional<qint64> limit;
    qint64 offset = 0;
    bool countExact = false;
};

// POST /rest/v1/<table>[?on_conflict=a,b][&columns=a,b][&select=a,b] with one row or an array of
// rows.
struct RestWrite {
    using Resolution = RestPreferences::Resolution;
    const Table* table = nullptr;
    QList<const Column*> columns;
    QList<QList<Parameter>> rows;
    QList<const Column*> conflict;
    Resolution resolution = Resolution::None;
    bool returnRows = false;
    // The columns of the rows that come back.
    QList<const Column*> select;
};

// PATCH /rest/v1/<table>?col=eq.value[&select=a,b] with one object: its columns set on every row
// that the filters (and the user's rights) reach.
struct RestUpdate {
    const Table* table = nullptr;
    QList<const Column*> columns;
    QList<Parameter> values;
    RestFilters filters;
    bool returnRows = false;
    QList<const Column*> select;
};

// DELETE /rest/v1/<table>?col=eq.value: the database decides whether the user may.
struct RestDelete {
    const Table* table = nullptr;
    RestFilters filters;
};

std::expected<RestRead, RestFailure> parseRead(
    const Table& table, const QUrlQuery& query, const RestPreferences& preferences = {});
std::expected<RestWrite, RestFailure> parseWrite(const Table& table, const QUrlQuery& query,
    const RestPreferences& preferences, const QByteArray& body);
std::expected<RestUpdate, RestFailure> parseUpdate(const Table& table, const QUrlQuery& query,
    const RestPreferences& preferences, const QByteArray& body);
std::expected<RestDelete, RestFailure> parseDelete(const Table& table, const QUrlQuery& query);

// The statements. A read's values: the JSON array of the rows, their number, and the number of
// rows that match when counted (else NULL); a write's, update's or deletion's: the JSON array of
// the rows it reached and their number. Every value is a bound parameter; the names in the text
// come from the table lists above only.
QByteArray readStatement(const RestRead& read, QList<Parameter>* parameters);
QByteArray writeStatement(const RestWrite& write, QList<Parameter>* parameters);
QByteArray updateStatement(const RestUpdate& update, QList<Parameter>* parameters);
QByteArray deleteStatement(const RestDelete& deletion, QList<Parameter>* parameters);

// The HTTP status of a failed statement's SQLSTATE.
int statusOfSqlState(const QByteArray& sqlState);

} // namespace accounts
