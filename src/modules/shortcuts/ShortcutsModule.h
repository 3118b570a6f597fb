#pragma once

#include "modules/shortcuts/ShortcutsController.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

class QuickActionCenter;

// Shortcuts in the dock: a glyph, and a page with a search field above the favourites' tiles and
// one row per shortcut, which runs it, stars it or (double click) opens it in Shortcuts. The list
// is read only while the page is on screen in the revealed panel.
class ShortcutsModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // What the page shows: isLoading (the first listing runs), isEmpty (nothing listed),
    // showsFavorites, noMatch (the no-match text, empty unless the search lists nothing), ids (the
    // listed and favourite identifiers, which the page animates on).
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The rows, keyed by id: id, name, isFavorite, runState ("idle", "running" or "done").
    Q_PROPERTY(zarn::KeyedListModel* rows READ rows CONSTANT)
    // The favourites' tiles, keyed by id: id, name, isRunning.
    Q_PROPERTY(zarn::KeyedListModel* favoriteTiles READ favoriteTiles CONSTANT)
    // The search text as typed; the page empties it each time it is built.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
public:
    explicit ShortcutsModule(ShortcutsController& controller, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    ShortcutsController& controller() const { return m_controller; }
    QVariantMap face() const { return m_face; }
    KeyedListModel* rows() { return &m_rows; }
    KeyedListModel* favoriteTiles() { return &m_favoriteTiles; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);

    // Where run outcomes are announced; none announces nothing.
    QPointer<QuickActionCenter> quickActions;
    // The panel's editing hold, for the search field; the application fills it.
    PanelEditingAction panelEditing;

    Q_INVOKABLE void start() { m_controller.start(); }
    Q_INVOKABLE void stop() { m_controller.stop(); }
    // The page came on screen: run outcomes are announced from now on.
    Q_INVOKABLE void pageAppeared();
    // A tile's click or a row's play glyph, by id; nothing for a shortcut no longer listed.
    Q_INVOKABLE void run(const QString& id);
    Q_INVOKABLE void toggleFavorite(const QString& id) { m_controller.toggleFavorite(id); }
    // A row's double click.
    Q_INVOKABLE void openShortcut(const QString& id);
    Q_INVOKABLE void openApplication() { m_controller.bridge().openApplication(); }
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

    // Whether the query, trimmed of spaces and tabs, holds anything.
    static bool isSearching(const QString& query);
    // The shortcuts whose folded name holds the folded, trimmed query, in list order; all of them
    // when that is empty.
    static QList<Shortcut> filtered(const QList<Shortcut>& shortcuts, const QString& query);
    static QVariantMap describe(const ShortcutsController& controller, const QString& query);

signals:
    void faceChanged();
    void queryChanged();

private:
    void refresh();
    std::optional<Shortcut> listed(const QString& id) const;

    ShortcutsController& m_controller;
    QString m_query;
    QVariantMap m_face;
    KeyedListModel m_rows;
    KeyedListModel m_favoriteTiles;
};

} // namespace zarn
