#pragma once

#include "platform/tray/TrayIcon.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <memory>

class QWindow;

namespace zarn {

class X11Connection;
class TrayMenuWindow;
class TrayIconWindow;

// The icon docked in an X11 system tray: a small window of ours that the tray's manager (the
// owner of the "_NET_SYSTEM_TRAY_S<screen>" selection) embeds, with a menu window of our own that
// opens on a press. The icon follows the manager: without one it waits for a "MANAGER"
// announcement on the root window, and when the manager goes away it docks into the next one.
//
// The icon counts as shown once the manager has reparented its window into the tray: a manager
// that holds the selection but never takes the window shows nothing. shownChanged() is emitted
// when isShown() or problem() changes.
//
// Made on the main thread of a QGuiApplication on the xcb platform; the connection watches the
// root window and the manager, Qt's own draws the windows.
class XEmbedTrayIcon final : public TrayIcon, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit XEmbedTrayIcon(X11Connection& connection, QObject* parent = nullptr);
    ~XEmbedTrayIcon() override;

    void setIcon(const QImage& icon) override;
    void setToolTip(const QString& text) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    void show() override;
    void hide() override;
    bool isShown() const override { return m_docked; }
    QString problem() const override;

    // The window offered to the tray, while there is one.
    QWindow* iconWindow() const;
    // The menu's top level, open or not; none before the menu first opens.
    TrayMenuWindow* menuWindow() const { return m_menu.get(); }
    // Opens the menu at a global point, as a press on the icon does.
    void openMenu(const QPoint& globalPos);

private:
    // Qt's own events: the tray's reparenting of the window, seen before the mapping that follows.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    xcb_atom_t atom(const QByteArray& name) const;
    bool watchStructure(xcb_window_t window, uint32_t* sequence = nullptr);
    int visualDepth(xcb_visualid_t visual) const;
    // The window holding the tray's selection now; none without a tray.
    xcb_window_t selectionOwner() const;
    void handle(const xcb_generic_event_t* event);
    void dock();
    void releaseWindow(bool now = false);
    // Reads, without waiting, the colour the tray shows behind the window it has just mapped.
    void readBackdrop();
    void iconPressed(const QPoint& globalPos);
    void updateState();

    X11Connection& m_connection;
    // Qt's connection, on which our windows live; none when Qt does not draw through X11.
    xcb_connection_t* m_qtConnection = nullptr;
    int m_subscription = 0;
    xcb_atom_t m_selection = XCB_NONE, m_opcode = XCB_NONE, m_managerAtom = XCB_NONE,
               m_visualAtom = XCB_NONE, m_embedInfo = XCB_NONE;

    QImage m_icon;
    QString m_toolTip;
    QList<TrayMenuItem> m_items;
    std::unique_ptr<TrayMenuWindow> m_menu;

    bool m_wanted = false;
    xcb_window_t m_manager = XCB_NONE;
    // The request that began watching the manager, in the connection's full sequence numbers.
    uint32_t m_managerWatchedAt = 0;
    std::unique_ptr<TrayIconWindow> m_window;
    xcb_window_t m_windowId = XCB_NONE;
    bool m_docked = false;
    // What was last announced through shownChanged().
    bool m_announcedShown = false;
    QString m_announcedProblem;
};

} // namespace zarn
