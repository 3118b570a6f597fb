#pragma once

#include "panel/QuickActionCenter.h"
#include "panel/SearchSources.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// One found item: which store it comes from, its two lines and what its row can copy or send.
struct SearchHit {
    enum class Kind { Clipboard, File, Conversation, Appointment, Reminder };

    QString id; // the source's prefix and the item's identifier
    Kind kind = Kind::Clipboard;
    QString title;
    QString subtitle;
    std::optional<Shareable> shareable; // none for a conversation
    bool operator==(const SearchHit&) const = default;

    // "Copié", "Dépôt", "Message", "Agenda" or "Rappel", in the interface language.
    static QString label(Kind kind);
    // The module whose page shows this kind of item.
    static QString moduleID(Kind kind);
    static QString symbolName(Kind kind);

    // The hit as the rows read it: id, title, subtitle, label, moduleID, symbolName, and shareText
    // or shareFile when it has something to share.
    QVariantMap toVariant() const;
};

// The stores the search reads; an absent one contributes no hits.
struct SearchSources {
    ClipboardSearchSource* clipboard = nullptr;
    ShelfSource* shelf = nullptr;
    ConversationSource* messages = nullptr;
    AppointmentSource* calendar = nullptr;
    ReminderSource* reminders = nullptr;
};

// The panel's universal search: the query the search field edits, the hits it finds in five
// stores (the clipboard, the shelf, today's agenda, the reminders and the conversations, at most
// six of each, in that order, unranked) and the keyboard's selection among them. The hits are
// worked out again whenever the query or a store changes, on the next read. Main thread only.
class SearchCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the panel controller owns the search centre")
    // The text typed in the search field, untrimmed; empty by default.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // A query is searched: it holds more than spaces and tabs.
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    // The index of the highlighted hit; 0 with every new query. It may point past a list that a
    // store change shortened, and then selects nothing.
    Q_PROPERTY(int selection READ selection NOTIFY selectionChanged)
    // The hits of the query (see SearchHit::toVariant); empty while not searching.
    Q_PROPERTY(QVariantList results READ resultsValue NOTIFY resultsChanged)
public:
    // Hits taken from each store at most.
    static constexpr qsizetype kPerSource = 6;

    explicit SearchCenter(SearchSources sources = {}, QObject* parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool isSearching() const { return m_isSearching; }
    int selection() const { return m_selection; }

    const QList<SearchHit>& results() const;
    QVariantList resultsValue() const;
    // The hit under the selection; none when the selection is past the end.
    std::optional<SearchHit> selectedHit() const;
    // The module of the selected hit, or an empty text without one.
    Q_INVOKABLE QString selectedModuleID() const;
    // Moves the selection by `delta` hits, stopping at the first and the last; nothing without
    // hits.
    Q_INVOKABLE void moveSelection(int delta);
    // Empties the query and puts the selection back on the first hit.
    Q_INVOKABLE void clear();

    // Whether a query searches anything: trimmed of spaces and tabs at both ends, it is not empty.
    static bool searches(const QString& query);
    // Whether `text` contains the already folded `foldedQuery`, regardless of case and accents.
    static bool matches(const QString& text, const QString& foldedQuery);

signals:
    void queryChanged();
    void isSearchingChanged();
    void selectionChanged();
    void resultsChanged();

private:
    void setSelection(int selection);
    void invalidate();
    QList<SearchHit> compute() const;

    SearchSources m_sources;
    QString m_query;
    bool m_isSearching = false;
    int m_selection = 0;
    // The hits of the query, worked out on the first read after a change.
    mutable QList<SearchHit> m_results;
    mutable bool m_resultsValid = true;
    // The same, as the views read them.
    mutable std::optional<QVariantList> m_variants;
};

} // namespace zarn
