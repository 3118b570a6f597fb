#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The rows of a list a view shows, each a map from role name to value, brought in step with newer
// rows by their key: rows that stay keep their delegate (its hover, its running transition), rows
// that went are removed, new ones inserted, moved ones moved and changed ones announced, so a poll
// that brings the same list again changes nothing on screen. Owners make one with the roles their
// delegates read and hand it newer rows; QML reads the roles and `count`.
//     KeyedListModel rows({"id", "title", "unread"});
//     rows.setRows({{{"id", 7}, {"title", "Léa"}, {"unread", 2}}, …});
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the list's owner")
    // The number of rows.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // `roles` are the names delegates read; `keyRole`, one of them, tells rows apart.
    explicit KeyedListModel(
        QByteArrayList roles, QByteArray keyRole = "id", QObject* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap>& rows() const { return m_rows; }
    // Removes, moves, inserts and changes rows until the list equals `rows`. Keys compare by their
    // text (7 and "7" are one key); rows with the same key are told apart by their order.
    void setRows(QList<QVariantMap> rows);

    // The row at `row` as a map (empty outside the list), for views that act on a row.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The position of the row with `key`, or -1.
    Q_INVOKABLE int indexOfKey(const QVariant& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // Names the roles anew; the list empties.
    void setRoles(QByteArrayList roles, QByteArray keyRole);

private:
    void replaceAt(qsizetype row, QVariantMap next);

    QByteArrayList m_roles;
    QString m_keyRole;
    QList<QVariantMap> m_rows;
};

// A keyed list made and fed in QML, for views whose rows come as a list of maps from a function
// of their owner: the same diffing, so delegates survive a refresh that brings the same rows.
//     ListView { model: KeyedRows { roles: ["key", "title"]; keyRole: "key"; rows: face.rows } }
class KeyedRows : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    // The role names delegates read; set before the rows.
    Q_PROPERTY(QStringList roles READ roles WRITE setRoleNames NOTIFY rolesChanged)
    // The role that tells rows apart.
    Q_PROPERTY(QString keyRole READ keyRole WRITE setKeyRole NOTIFY rolesChanged)
    // The newest rows: maps from role name to value.
    Q_PROPERTY(QVariantList rows READ rowList WRITE setRowList NOTIFY rowsChanged)
public:
    explicit KeyedRows(QObject* parent = nullptr);

    QStringList roles() const { return m_roleNames; }
    void setRoleNames(const QStringList& roles);
    QString keyRole() const { return m_key; }
    void setKeyRole(const QString& key);
    QVariantList rowList() const;
    void setRowList(const QVariantList& rows);

signals:
    void rolesChanged();
    void rowsChanged();

private:
    void applyRoles();

    QStringList m_roleNames;
    QString m_key = QStringLiteral("id");
};

} // namespace zarn
