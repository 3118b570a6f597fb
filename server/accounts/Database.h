#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct pg_conn;

namespace accounts {

// A parameter of a statement: text, or SQL NULL.
using Parameter = std::optional<QByteArray>;

// What a statement answered: its rows as text (NULL as none), or the server's error.
struct QueryResult {
    bool ok = false;
    // SQLSTATE of a failure ("23505", "42501"), empty when the failure is the connection's.
    QByteArray sqlState;
    QString error;
    QList<QList<std::optional<QByteArray>>> rows;

    // The first row's first value, or none.
    std::optional<QByteArray> value() const
    {
        return rows.isEmpty() || rows.first().isEmpty() ? std::nullopt : rows.first().first();
    }
};

// One connection to PostgreSQL through libpq. Statements take their values as bound parameters,
// never spliced into the text. Blocking, and for one thread at a time: each of the server's workers
// has its own.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Connects with a libpq connection string ("host=/tmp/x port=5432 dbname=postgres").
    bool open(const QByteArray& connectionString, QString* error);
    // Statements of plain SQL with no parameters, several at once (the schema).
    QueryResult script(const QByteArray& sql);
    QueryResult query(const QByteArray& sql, const QList<Parameter>& parameters = {});

    // Reconnects a connection that broke (the database restarted); false when it stays down.
    bool ensureConnected();

    // How long one statement may run before the database cancels it.
    static constexpr int kStatementTimeoutMs = 30'000;

private:
    // The session's settings, after each connection.
    void configure();

    pg_conn* m_connection = nullptr;
};

// Runs statements in one transaction, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    bool began() const { return m_began; }
    QueryResult commit();

private:
    Database& m_database;
    bool m_began = false;
    bool m_done = false;
};

} // namespace accounts
