#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <expected>

namespace zarn::mork {

// One row as the file leaves it after every committed change: its cells by column name, values
// as the raw bytes the file holds (escapes undone).
struct Row {
    QByteArray scope;
    quint64 id = 0;
    QHash<QByteArray, QByteArray> cells;
};

// A Mork file replayed: the tables' rows in file order, and every row by scope and id.
class Database {
public:
    // The rows of the tables whose row scope is `scope` ("ns:msg:db:row:scope:msgs:all"), in the
    // order the tables list them, each row once.
    QList<const Row*> rowsOfScope(QByteArrayView scope) const;
    // The row with that scope and id; null when the file has none.
    const Row* row(QByteArrayView scope, quint64 id) const;

private:
    friend class Parser;
    struct Table {
        QByteArray scope;
        QList<quint64> rows;
    };
    QHash<QByteArray, QHash<quint64, Row>> m_rows;
    // Keyed by scope, then table id, in the order they were first seen.
    QList<std::pair<QByteArray, quint64>> m_tableOrder;
    QHash<QByteArray, QHash<quint64, Table>> m_tables;
};

// Reads a whole Mork 1.4 file. Transaction groups are applied only when the file holds their
// commit: a group aborted, or still being written when the file was read, changes nothing.
// An error says what made the file unreadable.
std::expected<Database, QString> read(QByteArrayView text);

} // namespace zarn::mork
