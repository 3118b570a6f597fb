#pragma once

#include "platform/tray/TrayIcon.h"

#include <QImage>
#include <QList>
#include <QRasterWindow>
#include <QTimer>

#include <functional>
#include <memory>

class QPainter;

namespace zarn {

// A popup menu drawn by ourselves, for the tray icons that show their menu in a window of our own
// (no widgets in the process). Each level is one window: the top level takes the pointer and the
// keyboard while open, and a submenu opens as another TrayMenuWindow beside its row. Choosing an
// entry closes every level and emits triggered() with its path from the top level down.
class TrayMenuWindow final : public QRasterWindow {
    Q_OBJECT
public:
    explicit TrayMenuWindow(const QList<TrayMenuItem>& items = {});
    ~TrayMenuWindow() override;

    const QList<TrayMenuItem>& items() const { return m_items; }
    // Replaces the entries; an open menu shows the new ones at once, and keeps its open submenu
    // while the entry under it still has children.
    void setItems(const QList<TrayMenuItem>& items);

    // Opens the top level with its top-left corner at a global point, or another corner when the
    // screen has no room there.
    void popup(const QPoint& globalPos);
    // Closes every level.
    void closeMenu();
    bool isOpen() const { return levelShown(); }

    // Has the menu drawn by a host instead of in windows of its own (a compositor's layer surface,
    // where Qt's popups can't go): no level is ever shown as a window, `changed` runs whenever what
    // an open level shows, or where, may have changed, and the host draws openLevels() and sends
    // the pointer's events (with desktop positions) and the keys to this top level. Set before the
    // first popup().
    void drawElsewhere(std::function<void()> changed) { m_elsewhere = std::move(changed); }
    // The open levels from the top level down; their geometry() is where each lies on the desktop.
    QList<const TrayMenuWindow*> openLevels() const;

    // The open submenu of this level, or none.
    TrayMenuWindow* submenu() const { return m_submenu.get(); }
    // The row under the highlight, or -1.
    int highlightedRow() const { return m_highlight; }
    // A row's rectangle in this window's coordinates; empty for a row that does not exist.
    QRect rowRect(int row) const;
    // This level drawn into a picture the size of the window.
    QImage renderImage() const;

    // Where a menu of this size opens at a point: down and right when there is room, otherwise up
    // or left of it, and always inside the available area (when it fits at all).
    static QRect placeAt(QSize size, QPoint at, const QRect& available);
    // Where a submenu opens beside its parent's row: to the right of the parent, or to its left
    // when the right lacks room; its first row level with the parent's row.
    static QRect placeBeside(
        QSize size, const QRect& parent, const QRect& row, const QRect& available);

signals:
    void triggered(const QList<int>& path);
    // The whole menu closed, with or without a choice.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Row {
        QRect rect;
        bool selectable = false;
    };

    TrayMenuWindow(const QList<TrayMenuItem>& items, TrayMenuWindow* parentMenu, int parentRow);

    TrayMenuWindow* topLevel();
    const TrayMenuWindow* topLevel() const;
    // Shown as a window, or by the host of a menu drawn elsewhere.
    bool levelShown() const;
    void showLevel();
    void hideLevel();
    // What this level shows may have changed: repainted, or told to the host.
    void changed();
    QList<int> pathTo(int row) const;
    void layout();
    void paint(QPainter& painter) const;
    void setHighlight(int row);
    void moveHighlight(int step);
    bool hasChildren(int row) const;
    int rowAt(const QPoint& pos) const;
    // The deepest open level under a global point, or none.
    TrayMenuWindow* levelAt(const QPoint& globalPos);
    TrayMenuWindow* deepestLevel();
    QRect availableArea() const;
    // Puts this level (and its open submenu) where it belongs for its current size.
    void place();

    void openSubmenu(int row, bool highlightFirst);
    void closeSubmenu();
    void activate(int row);
    void choose(const QList<int>& path);
    void hideLevels();

    // Pointer events come to whichever level the window system picks (the grabbing top level, or
    // the level under the pointer): each is handled by the level under the pointer.
    void pointerMoved(const QPoint& globalPos);
    void pointerPressed(const QPoint& globalPos);
    void pointerReleased(const QPoint& globalPos);
    void handleKey(int key);

    QList<TrayMenuItem> m_items;
    QList<Row> m_rows;
    QSize m_contentSize;
    int m_iconLeft = 0;
    int m_textLeft = 0;
    bool m_hasShortcuts = false, m_hasChildren = false;
    // Where the top level was opened.
    QPoint m_anchor;
    TrayMenuWindow* m_parentMenu = nullptr;
    int m_parentRow = -1;
    std::unique_ptr<TrayMenuWindow> m_submenu;
    int m_submenuRow = -1;
    int m_highlight = -1;
    // Opens (or closes) the hovered row's submenu once the pointer rests on it.
    QTimer m_hoverTimer;
    // A release chooses only once the pointer has pressed in the menu, or moved in it away from
    // where the menu opened: the release of the press that opened it lands wherever the pointer
    // was, and choosing then still works by dragging onto an entry.
    bool m_armed = false;
    // The top level's host of a menu drawn elsewhere; empty: levels are windows.
    std::function<void()> m_elsewhere;
    bool m_shownElsewhere = false;
};

} // namespace zarn
