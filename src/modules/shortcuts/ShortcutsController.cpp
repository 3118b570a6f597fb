/*
 * Keeps the shortcut list fresh by polling the bridge, follows each run from its start to its
 * check mark, and writes the favourites to the settings. Changes are compared with the stored
 * value first, so a signal means that something really differs. The listing and run coroutines
 * start at once and carry on after their caller returns. The controller may be destroyed while
 * they wait, so they look at a QPointer before touching a member again.
 */
#include "modules/shortcuts/ShortcutsController.h"

#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QPointer>

namespace zarn {

ShortcutsController::ShortcutsController(Clock& clock, Defaults& defaults, std::unique_ptr<ShortcutsBridge> bridge,
                                         QObject* parent)
    : QObject(parent), m_clock(clock), m_defaults(defaults), m_bridge(std::move(bridge))
{
    // A stored value of another kind reads as no favourites.
    m_favorites = m_defaults.stringList(QString::fromLatin1(kFavoritesKey)).value_or(QStringList{});
}

ShortcutsController::~ShortcutsController() = default;

void ShortcutsController::setFavorites(const QStringList& favorites)
{
    if (favorites == m_favorites)
        return;
    m_favorites = favorites;
    m_defaults.set(QString::fromLatin1(kFavoritesKey), m_favorites);
    emit favoritesChanged();
    if (onFavoritesChange)
        onFavoritesChange(m_favorites);
}

void ShortcutsController::toggleFavorite(const QString& id)
{
    // Edits a copy: changing m_favorites in place would make setFavorites() find no difference and
    // neither save nor signal. With [a, b], toggling a gives [b], and toggling it again gives [b,
    // a].
    QStringList next = m_favorites;
    const qsizetype at = next.indexOf(id);
    if (at >= 0)
        next.removeAt(at);
    else
        next.append(id);
    setFavorites(next);
}

QList<Shortcut> ShortcutsController::favoriteShortcuts() const
{
    QList<Shortcut> found;
    for (const QString& id : m_favorites) {
        for (const Shortcut& shortcut : m_shortcuts) {
            if (shortcut.id == id) {
                found.append(shortcut);
                // The first listed shortcut with the identifier stands for it, even if the listing
                // repeats it.
                break;
            }
        }
    }
    return found;
}

void ShortcutsController::start()
{
    // Replacing the source drops the previous one, so an earlier loop ends and two loops don't
    // poll side by side.
    m_polling = std::make_unique<CancelSource>();
    pollLoop(m_polling->token());
}

void ShortcutsController::stop() { m_polling.reset(); }

QCoro::Task<> ShortcutsController::pollLoop(CancelToken token)
{
    QPointer<ShortcutsController> self(this);
    while (!token.isCancelled()) {
        if (!self)
            co_return;
        // The wait starts after the listing ends: one that takes 20 s puts 50 s between two
        // starts.
        auto listing = refresh();
        co_await listing;
        if (!self || token.isCancelled())
            co_return;
        auto sleeping = m_clock.sleep(kPollInterval, token);
        co_await sleeping;
    }
}

QCoro::Task<> ShortcutsController::refresh()
{
    QPointer<ShortcutsController> self(this);
    if (!m_hasLoaded && !m_isLoading) {
        m_isLoading = true;
        emit isLoadingChanged();
    }
    // No token is passed, so a listing under way when stop() is called still delivers its result.
    auto listing = m_bridge->list();
    QList<Shortcut> listed = co_await listing;
    if (!self)
        co_return;
    if (m_isLoading) {
        m_isLoading = false;
        emit isLoadingChanged();
    }
    if (!m_hasLoaded) {
        m_hasLoaded = true;
        emit hasLoadedChanged();
    }
    if (listed != m_shortcuts) {
        m_shortcuts = std::move(listed);
        emit shortcutsChanged();
    }
}

void ShortcutsController::setRunning(const QString& id, bool on)
{
    if (on == m_running.contains(id))
        return;
    if (on)
        m_running.insert(id);
    else
        m_running.remove(id);
    emit runningChanged();
}

void ShortcutsController::setJustFinished(const QString& id, bool on)
{
    if (on == m_justFinished.contains(id))
        return;
    if (on)
        m_justFinished.insert(id);
    else
        m_justFinished.remove(id);
    emit justFinishedChanged();
}

void ShortcutsController::run(const Shortcut& shortcut)
{
    if (m_running.contains(shortcut.id))
        return;
    // Marked before runTask(), which runs at once up to its first wait; a second click then stops
    // at the check above.
    setRunning(shortcut.id, true);
    setJustFinished(shortcut.id, false);
    runTask(shortcut);
}

// Takes the shortcut by value, since the caller's object may be gone when the wait ends.
QCoro::Task<> ShortcutsController::runTask(Shortcut shortcut)
{
    QPointer<ShortcutsController> self(this);
    auto running = m_bridge->run(shortcut.name);
    const std::optional<QString> failure = co_await running;
    if (!self)
        co_return;
    setRunning(shortcut.id, false);
    const QString text = failure.value_or(QCoreApplication::translate("Shortcuts", "Raccourci terminé"));
    // Two successes in a row signal lastResultChanged once, yet onResult hears of both.
    if (m_lastResult != text) {
        m_lastResult = text;
        emit lastResultChanged();
    }
    if (onResult)
        onResult(text, failure.has_value());
    if (failure)
        co_return;
    setJustFinished(shortcut.id, true);
    const CancelToken life = m_life.token();
    auto waiting = m_clock.sleep(kCheckMarkTime, life);
    co_await waiting;
    if (!self || life.isCancelled())
        co_return;
    setJustFinished(shortcut.id, false);
}

} // namespace zarn
