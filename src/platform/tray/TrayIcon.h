#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

namespace zarn {

// One entry of a tray icon's menu, as plain data.
struct TrayMenuItem {
    enum class Kind { Item, Separator };
    Kind kind = Kind::Item;
    QString title;
    // A second line for the menus that draw one, the entry's description for the others.
    QString subtitle;
    bool enabled = true;
    // A check box: shown checked or not, whatever its state.
    bool checkable = false;
    bool checked = false;
    // Shown beside the title, in QKeySequence's portable text ("Ctrl+Q"); not bound to anything.
    QString shortcut;
    // A symbol before the title; only its shape counts (menus draw it in the title's colour, a
    // host that can't draws it as it is). Null: none.
    QImage icon;
    // A submenu: the entry itself then triggers nothing.
    QList<TrayMenuItem> children;

    static TrayMenuItem separator() { return {.kind = Kind::Separator}; }
};

// Every field, submenus included. Declared outside the type: a defaulted member could not compare
// the list of children, whose own comparison needs the type complete.
bool operator==(const TrayMenuItem& a, const TrayMenuItem& b);

// A menu of our own, opened at a desktop point for a tray host that asks the icon to show its menu
// and draws none itself (sway's bar).
class TrayMenuPopup : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the menu with these entries at a desktop point (y-down pixels), or moves it there.
    virtual void popup(const QList<TrayMenuItem>& items, const QPoint& at) = 0;
    // The entries changed: an open menu shows the new ones.
    virtual void setItems(const QList<TrayMenuItem>& items) = 0;
    virtual bool isOpen() const = 0;

signals:
    // An entry was chosen, named as TrayIcon::triggered() names it; the menu is closed.
    void triggered(const QList<int>& path);
};

// The application's icon in the desktop's tray, with its tooltip and its menu: the menu opens on a
// click, from the tray's host or from a window of our own. Nothing shows before show().
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A square or oblong picture; the tray scales it to its own size, keeping its proportions.
    virtual void setIcon(const QImage& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Replaces the whole menu; an equal menu changes nothing.
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

    // Whether the desktop shows the icon now: a tray host has taken it.
    virtual bool isShown() const = 0;
    // Why the icon is not shown while show() was asked, in a short French text; empty when shown
    // or hidden on purpose.
    virtual QString problem() const = 0;

signals:
    // An entry was chosen, named by its indexes from the top level down ({3, 1}: the second entry
    // of the fourth entry's submenu).
    void triggered(const QList<int>& path);
    // The menu is about to open: a setMenu() now shows in it.
    void aboutToShowMenu();
    void shownChanged();
};

} // namespace zarn
