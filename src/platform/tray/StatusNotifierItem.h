#pragma once

#include "platform/tray/TrayIcon.h"

#include <QDBusConnection>

#include <memory>

class QDBusServiceWatcher;

namespace zarn {

class DBusMenuExporter;
class StatusNotifierItemObject;

// The tray icon for the panels that run a StatusNotifierWatcher: the icon and its tooltip are an
// org.kde.StatusNotifierItem object, the menu a com.canonical.dbusmenu one, and the panel's host
// draws both. show() publishes them under a bus name of our own and registers that name with the
// watcher; a watcher that appears later (a panel restarted) gets it again.
//
// shownChanged() is emitted when isShown() or problem() changes: a refusal arrives while the icon
// was not shown yet, and a view showing the reason must hear of it.
class StatusNotifierItem final : public TrayIcon {
    Q_OBJECT
public:
    static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString kInterface = QStringLiteral("org.kde.StatusNotifierItem");
    static inline const QString kItemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString kMenuPath = QStringLiteral("/MenuBar");
    // How long the watcher may take to answer a registration.
    static constexpr int kRegisterTimeoutMs = 5000;

    // The bus is the session bus in the application. The id names the application to the host; the
    // title is its name shown beside the tooltip.
    explicit StatusNotifierItem(QDBusConnection bus, const QString& id = QStringLiteral("zarnplus"),
        const QString& title = QStringLiteral("Zarn+"), QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher is on the bus now. One synchronous question to the bus: for the choice of a
    // tray at start, not for following it.
    static bool hostAvailable(const QDBusConnection& bus);

    // "org.kde.StatusNotifierItem-<pid>-<n>", n counting the items of this process: the name taken
    // while shown.
    QString serviceName() const { return m_serviceName; }

    // Shows the menu for the hosts that ask the item to (ContextMenu, or Activate on an item that
    // is a menu) rather than drawing the exported one. None: such a request shows nothing.
    void setMenuPopup(std::unique_ptr<TrayMenuPopup> popup);
    // A host asked for the menu at a desktop point.
    void showMenuAt(const QPoint& at);

    void setIcon(const QImage& icon) override;
    void setToolTip(const QString& text) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    void show() override;
    void hide() override;

    bool isShown() const override { return m_shown; }
    QString problem() const override { return m_problem; }

private:
    bool publish();
    void withdraw();
    void registerWithWatcher();
    void watcherOwnerChanged(const QString& newOwner);
    void setState(bool shown, const QString& problem);

    QDBusConnection m_bus;
    QList<TrayMenuItem> m_items;
    std::unique_ptr<TrayMenuPopup> m_popup;
    QString m_serviceName;
    StatusNotifierItemObject* m_item = nullptr;
    DBusMenuExporter* m_menu = nullptr;
    QDBusServiceWatcher* m_watcher = nullptr;
    // The objects and the name are on the bus: show() was asked and could publish them.
    bool m_published = false;
    bool m_shown = false;
    QString m_problem;
    // Bumped by each registration, by the watcher going and by hide(): an answer to an older
    // registration is dropped.
    quint64 m_attempt = 0;
};

} // namespace zarn
