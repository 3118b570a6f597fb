/*
 * Keeps a list of maps in step with a newer list by the smallest row signals it can find, so that
 * views keep their delegates. setRows drops rows whose key has gone, then fills the places from
 * the top by moving, inserting or replacing. Role numbers are Qt::UserRole + 1 plus the place in
 * m_roles, a rule that replaceAt, data and roleNames share. KeyedRows wraps this for QML: its
 * setters turn properties into setRoles and setRows calls.
 */
#include "ui/KeyedListModel.h"

#include <QHash>

namespace zarn {

KeyedListModel::KeyedListModel(QByteArrayList roles, QByteArray keyRole, QObject* parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
    , m_keyRole(QString::fromUtf8(keyRole))
{
    // Checks m_roles, since the parameter has been moved from by now.
    Q_ASSERT(m_roles.contains(keyRole));
}

void KeyedListModel::setRoles(QByteArrayList roles, QByteArray keyRole)
{
    // Names and rows change inside one reset, so a view never reads old rows under new role
    // numbers.
    beginResetModel();
    const bool hadRows = !m_rows.isEmpty();
    m_roles = std::move(roles);
    m_keyRole = QString::fromUtf8(keyRole);
    m_rows.clear();
    endResetModel();
    if (hadRows)
        emit countChanged();
}

void KeyedListModel::setRows(QList<QVariantMap> rows)
{
    if (rows == m_rows)
        return;
    const qsizetype before = m_rows.size();
    // A row without the key role yields an empty text, so all such rows count as repeats of one
    // key.
    auto keyOf = [this](const QVariantMap& row) { return row.value(m_keyRole).toString(); };

    // Rows whose key went (or that a repeated key has fewer of now), from the end so that the rows
    // before keep their place.
    QHash<QString, qsizetype> wanted;
    for (const QVariantMap& row : std::as_const(rows))
        ++wanted[keyOf(row)];
    QList<bool> stays(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        auto left = wanted.find(keyOf(m_rows[row]));
        // Each match uses up one wanted copy, so the earliest repeats stay: with two rows of key 7
        // and one wanted, the second goes.
        stays[row] = left != wanted.end() && left.value()-- > 0;
    }
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (stays[row])
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_rows.removeAt(row);
        endRemoveRows();
    }
    // Then each place in turn: the row already there, one moved up from further down, or a new one.
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Places before this one are final, so the search starts here. Old keys A, B, C and new C,
        // A, D: B was removed above, C moves up from 1 to 0, A is already at 1, and D is inserted
        // at 2. Nothing is left over at the end, as each survivor has a matching new row.
        const QString key = keyOf(rows[row]);
        qsizetype from = row;
        while (from < m_rows.size() && keyOf(m_rows[from]) != key)
            ++from;
        if (from == m_rows.size()) {
            beginInsertRows({}, int(row), int(row));
            m_rows.insert(row, std::move(rows[row]));
            endInsertRows();
            continue;
        }
        if (from != row) {
            beginMoveRows({}, int(from), int(from), {}, int(row));
            m_rows.move(from, row);
            endMoveRows();
        }
        replaceAt(row, std::move(rows[row]));
    }
    // Equal numbers of removals and insertions leave the count as it was and stay silent.
    if (m_rows.size() != before)
        emit countChanged();
}

void KeyedListModel::replaceAt(qsizetype row, QVariantMap next)
{
    if (m_rows[row] == next)
        return;
    QList<int> changed;
    for (qsizetype role = 0; role < m_roles.size(); ++role) {
        const QString name = QString::fromUtf8(m_roles[role]);
        // Values under names outside m_roles are stored too, but their change alone signals
        // nothing.
        if (m_rows[row].value(name) != next.value(name))
            changed.append(Qt::UserRole + 1 + int(role));
    }
    // Stored before the signal, because views answer it by reading data().
    m_rows[row] = std::move(next);
    if (!changed.isEmpty())
        emit dataChanged(index(int(row)), index(int(row)), changed);
}

QVariantMap KeyedListModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : QVariantMap{};
}

int KeyedListModel::indexOfKey(const QVariant& key) const
{
    const QString text = key.toString();
    // With repeated keys the first row wins.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].value(m_keyRole).toString() == text)
            return int(row);
    }
    return -1;
}

int KeyedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const
{
    // Built-in roles such as Qt::DisplayRole give a negative position here and so an empty value.
    const qsizetype position = role - (Qt::UserRole + 1);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || position < 0 || position >= m_roles.size())
        return {};
    return m_rows[index.row()].value(QString::fromUtf8(m_roles[position]));
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype role = 0; role < m_roles.size(); ++role)
        names.insert(Qt::UserRole + 1 + int(role), m_roles[role]);
    return names;
}

KeyedRows::KeyedRows(QObject* parent) : KeyedListModel({"id"}, "id", parent) {}

void KeyedRows::setRoleNames(const QStringList& roles)
{
    if (roles == m_roleNames)
        return;
    m_roleNames = roles;
    applyRoles();
}

void KeyedRows::setKeyRole(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    applyRoles();
}

void KeyedRows::applyRoles()
{
    QByteArrayList names;
    for (const QString& role : std::as_const(m_roleNames))
        names << role.toUtf8();
    // The key must be among the roles even if QML left it out; roles() still returns the list as
    // QML gave it.
    if (!names.contains(m_key.toUtf8()))
        names << m_key.toUtf8();
    // Copied first, because setRoles empties the list. The rows then return as insertions, so
    // their delegates are made anew.
    const QList<QVariantMap> kept = rows();
    setRoles(names, m_key.toUtf8());
    setRows(kept);
    emit rolesChanged();
}

QVariantList KeyedRows::rowList() const
{
    QVariantList list;
    for (const QVariantMap& row : rows())
        list << row;
    return list;
}

void KeyedRows::setRowList(const QVariantList& rows)
{
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const QVariant& row : rows)
        maps << row.toMap();
    if (maps == this->rows())
        return;
    setRows(std::move(maps));
    emit rowsChanged();
}

} // namespace zarn
