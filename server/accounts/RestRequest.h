#pragma once

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <expected>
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
};

// GET /rest/v1/<table>?select=a,b&col=eq.value
struct RestRead {
    const Table* table = nullptr;
    QList<const Column*> select;
    QList<std::pair<const Column*, QString>> filters;
};

// POST /rest/v1/<table>[?on_conflict=a,b] with one row or an array of rows.
struct RestWrite {
    enum class Resolution { None, MergeDuplicates, IgnoreDuplicates };
    const Table* table = nullptr;
    QList<const Column*> columns;
    QList<QList<Parameter>> rows;
    QList<const Column*> conflict;
    Resolution resolution = Resolution::None;
    bool returnRows = false;
};

std::expected<RestRead, RestFailure> parseRead(const Table& table, const QUrlQuery& query);
std::expected<RestWrite, RestFailure> parseWrite(
    const Table& table, const QUrlQuery& query, const QByteArray& prefer, const QByteArray& body);

// The statements, whose one value is the JSON array of the rows read or written. Every value is a
// bound parameter; the names in the text come from the table lists above only.
QByteArray readStatement(const RestRead& read, QList<Parameter>* parameters);
QByteArray writeStatement(const RestWrite& write, QList<Parameter>* parameters);

// The HTTP status of a failed statement's SQLSTATE.
int statusOfSqlState(const QByteArray& sqlState);

} // namespace accounts
