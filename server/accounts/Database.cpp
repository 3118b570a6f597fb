#include "Database.h"

#include <libpq-fe.h>

#include <vector>

namespace accounts {

namespace {

QueryResult resultOf(PGresult* result, PGconn* connection)
{
    QueryResult answer;
    if (!result) {
        answer.error = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        return answer;
    }
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        answer.ok = true;
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        answer.rows.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            QList<std::optional<QByteArray>> values;
            values.reserve(columns);
            for (int column = 0; column < columns; ++column)
                values.append(PQgetisnull(result, row, column)
                        ? std::nullopt
                        : std::optional(QByteArray(
                            PQgetvalue(result, row, column), PQgetlength(result, row, column))));
            answer.rows.append(std::move(values));
        }
    } else {
        if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE))
            answer.sqlState = state;
        if (const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
            answer.error = QString::fromUtf8(message);
        else
            answer.error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    }
    PQclear(result);
    return answer;
}

} // namespace

Database::~Database()
{
    if (m_connection)
        PQfinish(m_connection);
}

bool Database::open(
    const QByteArray& connectionString, QString* error, const QByteArray& applicationName)
{
    m_applicationName = applicationName;
    m_connection = PQconnectdb(connectionString.constData());
    if (PQstatus(m_connection) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        return false;
    }
    configure();
    return true;
}

void Database::configure()
{
    // Texts in UTF-8 and times in UTC, whatever the server's defaults; and no statement holds a
    // worker for ever.
    PQsetClientEncoding(m_connection, "UTF8");
    script("SET TimeZone = 'UTC'");
    script("SET statement_timeout = " + QByteArray::number(kStatementTimeoutMs));
    query("SELECT set_config('application_name', $1, false)", {m_applicationName});
}

bool Database::ensureConnected()
{
    if (!m_connection)
        return false;
    if (PQstatus(m_connection) == CONNECTION_OK)
        return true;
    PQreset(m_connection);
    if (PQstatus(m_connection) != CONNECTION_OK)
        return false;
    configure();
    return true;
}

bool Database::isConnected() const
{
    return m_connection && PQstatus(m_connection) == CONNECTION_OK;
}

bool Database::answers()
{
    return retryingOnce([this] { return script("SELECT 1"); }).ok;
}

QueryResult Database::outcome(QueryResult result)
{
    // libpq marks the connection bad when the server went away under the statement; a statement on
    // a connection already bad fails the same way.
    if (!result.ok && !isConnected()) {
        result.connectionLost = true;
        m_lost = true;
    }
    return result;
}

QueryResult Database::script(const QByteArray& sql)
{
    return outcome(resultOf(PQexec(m_connection, sql.constData()), m_connection));
}

QueryResult Database::query(const QByteArray& sql, const QList<Parameter>& parameters)
{
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Parameter& parameter : parameters) {
        values.push_back(parameter ? parameter->constData() : nullptr);
        lengths.push_back(parameter ? int(parameter->size()) : 0);
        formats.push_back(0);
    }
    return outcome(
        resultOf(PQexecParams(m_connection, sql.constData(), int(parameters.size()), nullptr,
                     values.data(), lengths.data(), formats.data(), 0),
            m_connection));
}

Transaction::Transaction(Database& database)
    : m_database(database)
{
    m_beginning = m_database.script("BEGIN");
    m_began = m_beginning.ok;
}

Transaction::~Transaction()
{
    if (m_began && !m_done)
        m_database.script("ROLLBACK");
}

QueryResult Transaction::commit()
{
    m_done = true;
    QueryResult committed = m_database.script("COMMIT");
    // Whether the database applied it before the connection went cannot be known.
    if (committed.connectionLost)
        m_database.m_commitLost = true;
    return committed;
}

} // namespace accounts
