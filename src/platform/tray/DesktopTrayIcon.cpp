/*
 * Keeps one live tray icon behind a lasting object and swaps it between a StatusNotifierItem and
 * an XEmbedTrayIcon as the watcher's name comes and goes on the bus. The setters store what they
 * are given before passing it on, so that use() can replay icon, tooltip, menu and shown state
 * into a newly made implementation. Its signals are relayed as this object's own. The
 * constructor's call of use() makes the first implementation, which the setters then rely on
 * without a check.
 */
#include "platform/tray/DesktopTrayIcon.h"

#include "platform/X11Connection.h"
#include "platform/tray/StatusNotifierItem.h"
#include "platform/tray/XEmbedTrayIcon.h"

namespace zarn {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

DesktopTrayIcon::DesktopTrayIcon(const QDBusConnection& bus, X11Connection* x11, PopupMaker makePopup, QObject* parent)
    : TrayIcon(parent)
    , m_bus(bus)
    , m_x11(x11)
    , m_makePopup(std::move(makePopup))
    , m_watcher(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { use(true); });
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { use(false); });
    // Without an X11 tray there is nothing else to wait in: the item waits for a watcher.
    use(!m_x11 || StatusNotifierItem::hostAvailable(m_bus));
}

DesktopTrayIcon::~DesktopTrayIcon() = default;

void DesktopTrayIcon::use(bool statusNotifier)
{
    // Without an X11 connection a request to fall back is turned round: use(false) becomes true
    // here, finds the item already in use and keeps it.
    statusNotifier = statusNotifier || !m_x11;
    if (m_current && statusNotifier == m_viaStatusNotifier)
        return;
    // Read before the old icon goes: its own signals are cut off below, so a change has to be
    // found by comparing at the end.
    const bool wasShown = isShown();
    if (m_current) {
        // Cut before hide(), so that the outgoing icon's change of state is not relayed in
        // mid-swap.
        m_current->disconnect(this);
        m_current->hide();
    }
    m_viaStatusNotifier = statusNotifier;
    if (statusNotifier) {
        auto item = std::make_unique<StatusNotifierItem>(m_bus);
        if (m_makePopup)
            item->setMenuPopup(m_makePopup());
        m_current = std::move(item);
    } else
        m_current = std::make_unique<XEmbedTrayIcon>(*m_x11);
    connect(m_current.get(), &TrayIcon::triggered, this, &TrayIcon::triggered);
    connect(m_current.get(), &TrayIcon::aboutToShowMenu, this, &TrayIcon::aboutToShowMenu);
    connect(m_current.get(), &TrayIcon::shownChanged, this, &TrayIcon::shownChanged);
    if (!m_icon.isNull())
        m_current->setIcon(m_icon);
    m_current->setToolTip(m_toolTip);
    m_current->setMenu(m_menu);
    // Shown last, so that the new icon appears with its contents already set.
    if (m_showing)
        m_current->show();
    if (isShown() != wasShown)
        emit shownChanged();
}

void DesktopTrayIcon::setIcon(const QImage& icon)
{
    m_icon = icon;
    m_current->setIcon(icon);
}

void DesktopTrayIcon::setToolTip(const QString& text)
{
    m_toolTip = text;
    m_current->setToolTip(text);
}

void DesktopTrayIcon::setMenu(const QList<TrayMenuItem>& items)
{
    m_menu = items;
    m_current->setMenu(items);
}

void DesktopTrayIcon::show()
{
    m_showing = true;
    m_current->show();
}

void DesktopTrayIcon::hide()
{
    m_showing = false;
    m_current->hide();
}

bool DesktopTrayIcon::isShown() const { return m_current && m_current->isShown(); }

QString DesktopTrayIcon::problem() const { return m_current ? m_current->problem() : QString(); }

std::unique_ptr<TrayIcon> makeDesktopTrayIcon(X11Connection* x11, DesktopTrayIcon::PopupMaker makePopup)
{
    return std::make_unique<DesktopTrayIcon>(QDBusConnection::sessionBus(), x11, std::move(makePopup));
}

} // namespace zarn
