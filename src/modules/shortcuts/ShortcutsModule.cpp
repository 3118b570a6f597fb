/*
 * Turns the controller's state and the search text into what the page binds to: the face map, the
 * rows and the favourites' tiles. The connected controller signals and each change of the query
 * lead to refresh(), which works all three out again from the current state. In the other
 * direction, the page's run and open requests carry an identifier, which is looked up in the
 * current listing before anything reaches the controller or its bridge.
 */
#include "modules/shortcuts/ShortcutsModule.h"

#include "panel/QuickActionCenter.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// Names and query both pass through here, so they are compared in the same form.
QString foldedForSearch(const QString& text) { return text::trimmedHorizontally(text::fold(text)); }

} // namespace

ShortcutsModule::ShortcutsModule(ShortcutsController& controller, QObject* parent)
    : ZarnModule(parent), m_controller(controller), m_rows({"id", "name", "isFavorite", "runState"}),
      m_favoriteTiles({"id", "name", "isRunning"})
{
    for (auto signal : {&ShortcutsController::shortcutsChanged, &ShortcutsController::isLoadingChanged,
                        &ShortcutsController::runningChanged, &ShortcutsController::justFinishedChanged,
                        &ShortcutsController::favoritesChanged})
        connect(&m_controller, signal, this, &ShortcutsModule::refresh);
    // The controller may already hold shortcuts and favourites, for which no signal will come.
    refresh();
}

ModuleDescriptor ShortcutsModule::descriptor() const
{
    return {
        .id = QStringLiteral("shortcuts"),
        .title = QCoreApplication::translate("Modules", "Raccourcis"),
        .subtitle = QCoreApplication::translate("Modules", "Lancer un raccourci"),
        .symbolName = QStringLiteral("square.2.layers.3d"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Dock,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl ShortcutsModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Shortcuts/ShortcutsCard.qml"));
}

QUrl ShortcutsModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Shortcuts/ShortcutsPage.qml"));
}

void ShortcutsModule::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    // Kept as typed, spaces included; trimming happens only where the query is compared.
    m_query = query;
    emit queryChanged();
    refresh();
}

void ShortcutsModule::pageAppeared()
{
    // The controller is only referenced and may outlive this module, so the callback must not hold
    // a bare pointer. Calling this again replaces the callback, so an outcome is not announced
    // twice.
    QPointer<ShortcutsModule> self(this);
    // Successes and failures alike; the flag is not shown.
    m_controller.onResult = [self](const QString& text, bool) {
        if (self && self->quickActions)
            self->quickActions->announce(text);
    };
}

// Returns a copy, which stays valid when a later listing replaces the controller's list.
std::optional<Shortcut> ShortcutsModule::listed(const QString& id) const
{
    for (const Shortcut& shortcut : m_controller.shortcuts()) {
        if (shortcut.id == id)
            return shortcut;
    }
    return std::nullopt;
}

void ShortcutsModule::run(const QString& id)
{
    if (const std::optional<Shortcut> shortcut = listed(id))
        m_controller.run(*shortcut);
}

void ShortcutsModule::openShortcut(const QString& id)
{
    // The bridge opens by name, so the identifier serves only to find the current name.
    if (const std::optional<Shortcut> shortcut = listed(id))
        m_controller.bridge().openShortcut(shortcut->name);
}

bool ShortcutsModule::isSearching(const QString& query) { return !text::trimmedHorizontally(query).isEmpty(); }

QList<Shortcut> ShortcutsModule::filtered(const QList<Shortcut>& shortcuts, const QString& query)
{
    const QString wanted = foldedForSearch(query);
    // The loop would keep everything too, as each string contains the empty one; returning here
    // spares the folding.
    if (wanted.isEmpty())
        return shortcuts;
    QList<Shortcut> kept;
    for (const Shortcut& shortcut : shortcuts) {
        if (foldedForSearch(shortcut.name).contains(wanted))
            kept.append(shortcut);
    }
    return kept;
}

QVariantMap ShortcutsModule::describe(const ShortcutsController& controller, const QString& query)
{
    QStringList ids;
    for (const Shortcut& shortcut : controller.shortcuts())
        ids << shortcut.id;
    const bool searching = isSearching(query);
    // An empty listing is reported by isEmpty alone, so the no-match text needs at least one
    // listed shortcut.
    const bool noMatch = !controller.shortcuts().isEmpty() && filtered(controller.shortcuts(), query).isEmpty();
    // The ids entry makes the map differ when only the order or the membership changes: a and b
    // listed with b as favourite gives "a", newline, "b|b".
    return {
        {QStringLiteral("isLoading"), controller.isLoading()},
        {QStringLiteral("isEmpty"), controller.shortcuts().isEmpty()},
        {QStringLiteral("showsFavorites"), !searching && !controller.favoriteShortcuts().isEmpty()},
        {QStringLiteral("noMatch"),
         noMatch ? QCoreApplication::translate("Shortcuts", "Rien ne correspond à « %@ »").replace(QStringLiteral("%@"), query)
                 : QString()},
        {QStringLiteral("ids"), ids.join(u'\n') + u'|' + controller.favorites().join(u'\n')},
    };
}

void ShortcutsModule::refresh()
{
    QVariantMap face = describe(m_controller, m_query);
    // faceChanged goes out before the two models are filled, so a directly connected handler still
    // sees the previous rows.
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    const auto runState = [this](const QString& id) {
        // Running is tested first: when a shortcut is run again during its check mark, the
        // controller signals the new run before it clears the mark, and the identifier is briefly
        // in both sets.
        if (m_controller.running().contains(id))
            return QStringLiteral("running");
        if (m_controller.justFinished().contains(id))
            return QStringLiteral("done");
        return QStringLiteral("idle");
    };
    // A listing may name one identifier twice; its first row stands for it.
    QSet<QString> seen;
    QList<QVariantMap> rows;
    for (const Shortcut& shortcut : filtered(m_controller.shortcuts(), m_query)) {
        if (seen.contains(shortcut.id))
            continue;
        seen.insert(shortcut.id);
        rows.append({{QStringLiteral("id"), shortcut.id},
                     {QStringLiteral("name"), shortcut.name},
                     {QStringLiteral("isFavorite"), m_controller.favorites().contains(shortcut.id)},
                     {QStringLiteral("runState"), runState(shortcut.id)}});
    }
    m_rows.setRows(std::move(rows));
    // The tiles need their own count of what was seen; otherwise a favourite that already has a
    // row would get no tile.
    seen.clear();
    QList<QVariantMap> tiles;
    // The query plays no part here: during a search the tiles stay filled, and showsFavorites
    // tells the page to hide them.
    for (const Shortcut& shortcut : m_controller.favoriteShortcuts()) {
        if (seen.contains(shortcut.id))
            continue;
        seen.insert(shortcut.id);
        tiles.append({{QStringLiteral("id"), shortcut.id},
                      {QStringLiteral("name"), shortcut.name},
                      {QStringLiteral("isRunning"), m_controller.running().contains(shortcut.id)}});
    }
    m_favoriteTiles.setRows(std::move(tiles));
}

} // namespace zarn
