#pragma once

#include "modules/recents/RecentsStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zarn {

// The recents page's lines: each section's title, then its files. The files keep whether they
// have faded in already, so a row built again as it scrolls back does not fade in twice.
class RecentLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the recents module owns its lines")
public:
    enum Role { IsTitleRole = Qt::UserRole + 1, TitleRole, UrlRole, NameRole, KindRole, LastUsedRole, RowIndexRole, IsShownRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void update(const QList<RecentsGroup>& groups);
    void markShown(const QUrl& url);

private:
    struct Line {
        std::optional<RecentsSection> title;
        RecentItem item;
        int rowIndex = -1; // the file's place across all sections
        bool operator==(const Line&) const = default;
    };
    QList<Line> m_lines;
    QSet<QUrl> m_shown;
};

// The recents module: a dock glyph and the page of the files used recently, under dated
// sections, with a filter. Only the page's activity starts and stops the list.
class RecentsModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // "loading", "list", "nothing" or "noMatch": what the page shows under its field.
    Q_PROPERTY(QString pageState READ pageState NOTIFY pageStateChanged)
    Q_PROPERTY(zarn::RecentLinesModel* lines READ lines CONSTANT)
    // Why the last file asked to open could not be; empty once one opens, or the filter changes.
    Q_PROPERTY(QString openProblem READ openProblem NOTIFY openProblemChanged)
public:
    explicit RecentsModule(std::unique_ptr<RecentsStore> store, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    RecentsStore& store() const { return *m_store; }
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QUrl&)> revealFile;
    PanelEditingAction panelEditing;

    QString query() const { return m_store->query(); }
    void setQuery(const QString& query) { m_store->setQuery(query); }
    QString pageState() const;
    RecentLinesModel* lines() { return &m_lines; }
    QString openProblem() const { return m_openProblem; }

    // The fade-in delay of the row at this place: 0.02 s a row, at most 0.25 s.
    Q_INVOKABLE static double appearanceDelay(int rowIndex);
    // "<kind> · <how long ago>", or the time alone without a kind.
    Q_INVOKABLE QString subtitle(const QString& kind, const QDateTime& lastUsed) const;
    Q_INVOKABLE void start() { m_store->start(); }
    Q_INVOKABLE void stop() { m_store->stop(); }
    Q_INVOKABLE void markShown(const QUrl& url) { m_lines.markShown(url); }
    // Opens the file, or says it no longer exists.
    Q_INVOKABLE void open(const QUrl& url);
    Q_INVOKABLE void reveal(const QUrl& url) const;
    Q_INVOKABLE void setEditing(bool editing);

signals:
    void queryChanged();
    void pageStateChanged();
    void openProblemChanged();

private:
    void refresh();
    void setOpenProblem(const QString& problem);

    ModuleDescriptor m_descriptor;
    std::unique_ptr<RecentsStore> m_store;
    RecentLinesModel m_lines;
    QString m_pageState;
    QString m_openProblem;
};

} // namespace zarn
