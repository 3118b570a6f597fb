#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

struct pg_conn;

namespace accounts {

// A parameter of a statement: text, or SQL NULL.
using Parameter = std::optional<QByteArray>;

// What a statement answered: its rows as text (NULL as none), or the server's error.
struct QueryResult {
    bool ok = false;
    // SQLSTATE of a failure ("23505", "42501"), empty when the failure is the connection's.
    QByteArray sqlState;
    // The connection was lost under the statement (the database restarted or went away).
    bool connectionLost = false;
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

    // Connects with a libpq connection string ("host=/tmp/x port=5432 dbname=postgres"); the name
    // is what the database's activity views show for the connection.
    bool open(const QByteArray& connectionString, QString* error,
        const QByteArray& applicationName = "zarnplus-accounts");
    // Statements of plain SQL with no parameters, several at once (the schema).
    QueryResult script(const QByteArray& sql);
    QueryResult query(const QByteArray& sql, const QList<Parameter>& parameters = {});

    // Reconnects a connection that broke (the database restarted); false when it stays down.
    bool ensureConnected();
    // Whether the connection is up as far as libpq knows: one the database dropped since the last
    // statement still looks up until the next statement fails.
    bool isConnected() const;
    // Whether the database answers a statement now, on a new connection if the old one is gone.
    bool answers();

    // Runs one request's statements. A connection that turns out lost under them (a database that
    // restarted since the last request leaves every connection stale) is made again and the
    // statements run once more, unless the loss came with a COMMIT, which may have been applied.
    template <typename Work>
    std::invoke_result_t<Work&> retryingOnce(Work&& work)
    {
        for (int attempt = 0;; ++attempt) {
            ensureConnected();
            m_lost = false;
            m_commitLost = false;
            auto result = work();
            if (!m_lost || m_commitLost || attempt > 0)
                return result;
        }
    }

    // How long one statement may run before the database cancels it.
    static constexpr int kStatementTimeoutMs = 30'000;

private:
    // The session's settings, after each connection.
    void configure();

    QueryResult outcome(QueryResult result);

    pg_conn* m_connection = nullptr;
    QByteArray m_applicationName;
    // A statement since the last retryingOnce found the connection lost; a COMMIT did.
    bool m_lost = false;
    bool m_commitLost = false;

    friend class Transaction;
};

// Runs statements in one transaction, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    bool began() const { return m_began; }
    // Why BEGIN failed.
    const QueryResult& beginning() const { return m_beginning; }
    QueryResult commit();

private:
    Database& m_database;
    QueryResult m_beginning;
    bool m_began = false;
    bool m_done = false;
};

} // namespace accounts
