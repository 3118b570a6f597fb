#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The panel's universal search: the query the search field edits and whether a search is under
// way. It searches nothing yet; the home height and the top row read whether the user has typed
// something to search for. Main thread only.
class SearchCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the panel controller owns the search centre")
    // The text typed in the search field; empty by default.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // A query is searched: it holds more than spaces and tabs.
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    // The highlighted hit; 0 with a new query.
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)
public:
    using QObject::QObject;

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool isSearching() const { return m_isSearching; }
    int selection() const { return m_selection; }
    void setSelection(int selection);
    // Empties the query and drops the selection.
    Q_INVOKABLE void clear();

    // Whether a query searches anything: trimmed of spaces and tabs at both ends, it is not empty.
    static bool searches(const QString& query);

signals:
    void queryChanged();
    void isSearchingChanged();
    void selectionChanged();

private:
    QString m_query;
    bool m_isSearching = false;
    int m_selection = 0;
};

} // namespace zarn
