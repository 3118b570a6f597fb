#pragma once

#include "app/AppLanguage.h"
#include "app/StatusMenuModel.h"
#include "platform/LoginItem.h"
#include "platform/tray/TrayIcon.h"
#include "services/UpdateWatch.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;

// The application's one permanent presence: the tray item with its drawn "Zarn+" image (a red badge
// while an update waits), its tooltip and its menu. Menu commands call the delegate's callbacks or
// this subsystem's services (interface language, opening at login); the controller decides nothing
// about panels or updates itself.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        Defaults* defaults = nullptr;
        LoginItem* loginItem = nullptr;
        // Whether the application counts as installed (opening at login is offered only then).
        bool isInstalled = false;
        QString version = QStringLiteral("0.0");
        // The host of the product's web site, shown in the last update subtitle.
        QString websiteHost = QStringLiteral("zarnplus.app");
        // The host the download entry opens; empty: websiteHost.
        std::function<QString()> downloadHost = {};
        // Whether the hot key is ours; empty: it is.
        std::function<bool()> hotKeyWorks = {};
        // Stores a language choice and relaunches; the default stores it and calls relaunch.
        std::function<void(std::optional<AppLanguage>)> chooseLanguage;
        // The system's language list, for the override's fallback.
        QStringList systemLanguages = QLocale::system().uiLanguages();
        // Makes the tray icon at install; none: one on the session bus's StatusNotifierWatcher.
        std::function<std::unique_ptr<TrayIcon>()> makeTrayIcon;
        // How the keyboard opens the panel now, as the menu names it; empty: Alt+Space.
        std::function<QString()> hotKeyName;
        // What the session can't do, shown under the header; empty: nothing.
        QString sessionNote;
    };

    explicit StatusItemController(Environment environment, QObject* parent = nullptr);
    ~StatusItemController() override;

    std::function<void()> onReveal;
    std::function<void()> onShowWelcome;
    std::function<void()> onCheckForUpdates;
    // Called with the raw edge, "bottom" or "top".
    std::function<void(const QString&)> onSetEdge;
    std::function<void()> onInstallUpdate;
    // Quitting; the default leaves the event loop.
    std::function<void()> onQuit;

    // Creates the tray item once.
    void install();
    // Hides and drops the tray item.
    void remove();
    bool isInstalled() const { return m_statusItem != nullptr; }
    TrayIcon* statusItem() const { return m_statusItem.get(); }

    const std::optional<UpdateWatch::Pending>& pending() const { return m_pending; }
    // Redraws the badge when presence changes and rebuilds the menu; an equal value does nothing.
    void setPending(const std::optional<UpdateWatch::Pending>& pending);

    // The menu as data, freshly built; menuNeedsUpdate refreshes the login entry in it.
    QList<StatusMenuEntry> makeMenu() const;
    // Rebuilds the tray menu (after the edge changed).
    void rebuildMenu();
    // The tray's menu for these entries: subtitles, checks (every choice and the login entry can
    // be checked) and shortcuts kept.
    static QList<TrayMenuItem> trayMenu(const QList<StatusMenuEntry>& entries);
    // The login entry as it shows when the menu opens.
    StatusMenuEntry loginEntry() const;
    // Runs the command of an entry.
    void perform(const StatusMenuEntry& entry);

    // The tray image: the mark, 22 points square at size 13 (scaled by pixelRatio), with the red
    // badge "1" on its top right corner when hasPending.
    static QImage statusImage(bool hasPending, qreal size = 13, qreal pixelRatio = 2);
    // A menu entry's symbol, 16 points square; null for an unknown name or without the symbol font.
    static QImage symbolImage(const QString& name, qreal pixelRatio = 2);
    // Title and subtitle of the update entry for a pending update.
    static std::pair<QString, QString> updateItemTexts(const UpdateWatch::Pending& pending,
                                                       const QString& websiteHost);
    // Whether executable lies under /usr, /opt or the user's ~/.local: the places a package or a
    // user install puts it, as opposed to a build folder.
    static bool isInstalledPath(const QString& executable, const QString& home);
    // Turns opening at login on once, at the end of the first run; records nothing when not installed.
    void offerLaunchAtLogin();

    // "Zarn+ · Au bord de l'écran.", or what waits while an update does.
    static QString tooltip(bool hasPending = false);

    // The menu's count of rebuilds, for tests of what triggers one.
    int menuBuilds() const { return m_menuBuilds; }

private:
    void toggleLaunchAtLogin();
    // Runs the entry the tray names by its indexes in the menu last shown.
    void performAt(const QList<int>& path);

    Environment m_environment;
    std::optional<UpdateWatch::Pending> m_pending;
    std::unique_ptr<TrayIcon> m_statusItem;
    // The entries the tray shows, which its choices are looked up in.
    QList<StatusMenuEntry> m_entries;
    int m_menuBuilds = 0;
};

} // namespace zarn
