#include "platform/wayland/WaylandTrayMenu.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace zarn {

WaylandTrayMenu::WaylandTrayMenu(WaylandConnection& connection, QObject* parent)
    : TrayMenuPopup(parent), m_surface(connection, QStringLiteral("zarnplus-menu"))
{
    m_menu.drawElsewhere([this] { scheduleDraw(); });
    connect(&m_menu, &TrayMenuWindow::triggered, this, &TrayMenuPopup::triggered);
    connect(&m_menu, &TrayMenuWindow::closed, this, [this] { scheduleDraw(); });
    // The whole surface takes the pointer: a press beside the menu closes it.
    m_surface.setInputRegion(std::nullopt);
    m_surface.setKeyboardInteractive(true);
    m_surface.onPointer = [this](const WaylandPointerEvent& event) { sendPointerEvent(&m_menu, event, m_buttons); };
    m_surface.onKey = [this](QKeyEvent& event) { QCoreApplication::sendEvent(&m_menu, &event); };
    m_surface.onClosed = [this] { m_menu.closeMenu(); };
}

WaylandTrayMenu::~WaylandTrayMenu()
{
    m_surface.onPointer = nullptr;
    m_surface.onKey = nullptr;
    m_surface.onClosed = nullptr;
    m_menu.drawElsewhere({});
    m_menu.disconnect(this);
}

void WaylandTrayMenu::popup(const QList<TrayMenuItem>& items, const QPoint& at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        qCWarning(lcPlatform) << "no screen to show the tray menu on";
        return;
    }
    m_buttons = Qt::NoButton;
    m_menu.setItems(items);
    // A bar's point may lie on the bar's own strip, outside the screen's free area: the menu is
    // kept inside it.
    m_menu.popup(at);
    m_surface.place(screen->geometry());
    m_surface.takeKeyboard();
    draw();
}

void WaylandTrayMenu::setItems(const QList<TrayMenuItem>& items)
{
    m_menu.setItems(items);
}

QImage WaylandTrayMenu::picture() const
{
    const QRect area = m_surface.geometry();
    if (!m_menu.isOpen() || area.isEmpty())
        return {};
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const TrayMenuWindow* level : m_menu.openLevels())
        painter.drawImage(QRect(level->geometry().topLeft() - area.topLeft(), level->geometry().size()),
                          level->renderImage());
    return picture;
}

void WaylandTrayMenu::scheduleDraw()
{
    // A pointer's move may highlight a row and close a submenu at once: one picture for both.
    if (std::exchange(m_drawQueued, true))
        return;
    QMetaObject::invokeMethod(this, [this] { draw(); }, Qt::QueuedConnection);
}

void WaylandTrayMenu::draw()
{
    m_drawQueued = false;
    if (!m_menu.isOpen()) {
        if (m_surface.isShown())
            m_surface.hide();
        return;
    }
    m_surface.present(picture());
}

} // namespace zarn
