#pragma once

#include "platform/tray/TrayIcon.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

#include <functional>
#include <memory>

namespace zarn {

class X11Connection;

// The icon in the tray of the desktop the application runs on: given to the panel's
// StatusNotifierWatcher when one is on the session bus, else docked in the X11 system tray. A
// watcher that comes later (a panel started after the application) takes the icon over, and one
// that goes hands it back. What was set is carried from one to the other.
class DesktopTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    // Makes the menu of our own that a host asking the icon to show its menu gets.
    using PopupMaker = std::function<std::unique_ptr<TrayMenuPopup>()>;

    // x11: the connection that reaches the X11 system tray; none: Qt does not run on X11.
    // makePopup: none where no host needs it shown for it.
    DesktopTrayIcon(const QDBusConnection& bus, X11Connection* x11, PopupMaker makePopup = {},
                    QObject* parent = nullptr);
    ~DesktopTrayIcon() override;

    void setIcon(const QImage& icon) override;
    void setToolTip(const QString& text) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    void show() override;
    void hide() override;
    bool isShown() const override;
    QString problem() const override;

    // Whether the icon goes through a StatusNotifierWatcher now, rather than the X11 tray.
    bool viaStatusNotifier() const { return m_viaStatusNotifier; }
    TrayIcon& current() const { return *m_current; }

private:
    void use(bool statusNotifier);

    QDBusConnection m_bus;
    X11Connection* m_x11;
    PopupMaker m_makePopup;
    QDBusServiceWatcher m_watcher;
    std::unique_ptr<TrayIcon> m_current;
    bool m_viaStatusNotifier = false;
    QImage m_icon;
    QString m_toolTip;
    QList<TrayMenuItem> m_menu;
    bool m_showing = false;
};

// The desktop's tray icon for this process: on the session bus, and in the X11 tray when there is a
// connection to it.
std::unique_ptr<TrayIcon> makeDesktopTrayIcon(X11Connection* x11 = nullptr, DesktopTrayIcon::PopupMaker makePopup = {});

} // namespace zarn
