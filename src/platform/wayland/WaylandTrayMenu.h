#pragma once

#include "platform/tray/TrayIcon.h"
#include "platform/tray/TrayMenuWindow.h"
#include "platform/wayland/WaylandLayerSurface.h"

namespace zarn {

// The tray icon's menu on the compositor's overlay layer, for a bar that asks the icon to show its
// menu and draws none (sway's). A Qt popup needs a window of Qt's to hang from, which this
// application does not show under Wayland, so the menu's levels are drawn into one transparent
// surface over the whole output the point is on: a press beside the menu lands there too and
// closes it, as a popup's grab does, and the surface takes the keyboard while it is open.
class WaylandTrayMenu final : public TrayMenuPopup {
    Q_OBJECT
public:
    explicit WaylandTrayMenu(WaylandConnection& connection, QObject* parent = nullptr);
    ~WaylandTrayMenu() override;

    void popup(const QList<TrayMenuItem>& items, const QPoint& at) override;
    void setItems(const QList<TrayMenuItem>& items) override;
    bool isOpen() const override { return m_menu.isOpen(); }
    // Closes every level.
    void close() { m_menu.closeMenu(); }

    const WaylandLayerSurface& surface() const { return m_surface; }
    // What the surface shows now: the open levels where they lie, transparent elsewhere.
    QImage picture() const;

private:
    void scheduleDraw();
    void draw();

    WaylandLayerSurface m_surface;
    TrayMenuWindow m_menu;
    Qt::MouseButtons m_buttons;
    bool m_drawQueued = false;
};

} // namespace zarn
