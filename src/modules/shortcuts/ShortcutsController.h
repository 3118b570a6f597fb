#pragma once

#include "modules/shortcuts/ShortcutsBridge.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;

// The Shortcuts module's state: the listed shortcuts, which run and which just finished, and the
// favourites, kept in the settings under "shortcuts.favorites". While the page is on screen it lists
// the shortcuts at once and then 30 s after each listing ends. One run per shortcut at a time; a
// successful run shows its check mark for 1.5 s. Main thread only.
class ShortcutsController : public QObject {
    Q_OBJECT
public:
    static constexpr auto kFavoritesKey = "shortcuts.favorites";
    static constexpr Duration kPollInterval = 30s;
    static constexpr Duration kCheckMarkTime = 1500ms;

    ShortcutsController(Clock& clock, Defaults& defaults, std::unique_ptr<ShortcutsBridge> bridge,
                        QObject* parent = nullptr);
    ~ShortcutsController() override;

    const QList<Shortcut>& shortcuts() const { return m_shortcuts; }
    // True only while the first listing of the controller's life runs.
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }
    const QSet<QString>& running() const { return m_running; }
    const QSet<QString>& justFinished() const { return m_justFinished; }
    const std::optional<QString>& lastResult() const { return m_lastResult; }
    bool isPolling() const { return m_polling != nullptr; }
    ShortcutsBridge& bridge() const { return *m_bridge; }

    // The favourites' identifiers in the order they were added; they may name shortcuts no longer
    // listed. Assigning a different list writes it to the settings and calls onFavoritesChange.
    const QStringList& favorites() const { return m_favorites; }
    void setFavorites(const QStringList& favorites);
    void toggleFavorite(const QString& id);
    // The favourites that are listed now, in favourites order.
    QList<Shortcut> favoriteShortcuts() const;

    // Called with the new favourites after each change (settings sync listens).
    std::function<void(const QStringList&)> onFavoritesChange;
    // Called when a run ends, with its outcome text and whether it failed (the page announces it).
    std::function<void(const QString&, bool)> onResult;

    // (Re)starts the listing loop; its first listing comes at once.
    void start();
    void stop();
    // One listing; an unchanged list is not stored again.
    QCoro::Task<> refresh();
    // Runs the shortcut unless it is already running; the outcome arrives through the state and
    // onResult.
    void run(const Shortcut& shortcut);

signals:
    void shortcutsChanged();
    void isLoadingChanged();
    void hasLoadedChanged();
    void runningChanged();
    void justFinishedChanged();
    void lastResultChanged();
    void favoritesChanged();

private:
    QCoro::Task<> pollLoop(CancelToken token);
    QCoro::Task<> runTask(Shortcut shortcut);
    void setRunning(const QString& id, bool on);
    void setJustFinished(const QString& id, bool on);

    Clock& m_clock;
    Defaults& m_defaults;
    std::unique_ptr<ShortcutsBridge> m_bridge;
    QList<Shortcut> m_shortcuts;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    QSet<QString> m_running;
    QSet<QString> m_justFinished;
    std::optional<QString> m_lastResult;
    QStringList m_favorites;
    std::unique_ptr<CancelSource> m_polling;
    // Cancels the check marks' waits when the controller goes.
    CancelSource m_life;
};

} // namespace zarn
