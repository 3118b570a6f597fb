#include "platform/tray/XEmbedTrayIcon.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"
#include "platform/tray/TrayMenuWindow.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QScopeGuard>
#include <QSurfaceFormat>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace zarn {

namespace {
constexpr uint32_t kTrayRequestDock = 0;
constexpr uint32_t kTrayEmbedVersion = 0;
constexpr uint32_t kTrayEmbedMapped = 1 << 0;
// What the window asks for before the tray gives it its own size.
constexpr int kTrayIconInitialSize = 22;

const QString kTrayMissing = QStringLiteral("aucune zone de notification sur cet écran");
const QString kTrayWithoutX11 = QStringLiteral("l'application ne s'affiche pas par X11");

int trayScreenNumber(X11Connection& connection)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int number = 0; screens.rem > 0; ++number, xcb_screen_next(&screens))
        if (screens.data->root == connection.root())
            return number;
    return 0;
}

// The colour a tray shows behind `window`, which it has mapped inside itself: the window's
// background becomes its parent's, and one pixel of it is cleared and read back. Done on a
// connection of its own, off the main thread: the read waits for the server, and the icon's own
// connection must keep reading the tray's comings and goings meanwhile. Invalid when the display
// can't be reached, the window is gone or no longer shown, or its depth differs from its parent's.
QColor readTrayBackdrop(const QByteArray& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return {};
    const uint32_t parentRelative = XCB_BACK_PIXMAP_PARENT_RELATIVE;
    if (xcb_generic_error_t* refused = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, window, XCB_CW_BACK_PIXMAP, &parentRelative))) {
        std::free(refused);
        return {};
    }
    xcb_clear_area(c, 0, window, 0, 0, 1, 1);
    XcbReply<xcb_get_image_reply_t> pixel(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 1, 1, ~0u), nullptr));
    if (!pixel || pixel->depth != 24 || xcb_get_image_data_length(pixel.get()) < 4)
        return {};
    const uint8_t* bytes = xcb_get_image_data(pixel.get());
    // A 24-bit pixel in 32 bits, in the server's byte order.
    const bool mostFirst = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const uint32_t value = mostFirst
        ? uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]
        : uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
    return QColor::fromRgb(QRgb(value & 0xffffff));
}
} // namespace

// The window the tray embeds: the icon scaled to whatever size the tray gives it.
class TrayIconWindow final : public QRasterWindow {
public:
    TrayIconWindow(bool translucent, std::function<void(const QPoint&)> pressed)
        : m_translucent(translucent)
        , m_pressed(std::move(pressed))
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        if (translucent) {
            QSurfaceFormat format = this->format();
            format.setAlphaBufferSize(8);
            setFormat(format);
        }
        resize(kTrayIconInitialSize, kTrayIconInitialSize);
        // Trays that size their sockets from the icon's own hints (GTK's) give a window without a
        // minimum size one pixel of width.
        setMinimumSize(QSize(kTrayIconInitialSize, kTrayIconInitialSize));
    }

    void setIcon(const QImage& icon)
    {
        m_icon = icon;
        m_scaled = {};
        update();
    }
    bool isTranslucent() const { return m_translucent && format().alphaBufferSize() > 0; }
    // Without alpha the window covers the tray: it paints the tray's own colour under the mark,
    // once known, rather than a light box on a dark panel.
    void setBackdrop(const QColor& colour)
    {
        if (colour == m_backdrop)
            return;
        m_backdrop = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (isTranslucent()) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(QPoint(0, 0), size()), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.fillRect(QRect(QPoint(0, 0), size()),
                m_backdrop.isValid() ? m_backdrop : QGuiApplication::palette().color(QPalette::Window));
        }
        if (m_icon.isNull() || size().isEmpty())
            return;
        const QSizeF target = QSizeF(m_icon.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const qreal ratio = devicePixelRatio();
        const QSize pixels = (target * ratio).toSize().expandedTo(QSize(1, 1));
        // Scaled once per size: the smooth scaling averages the pixels a large icon loses.
        if (m_scaled.size() != pixels) {
            m_scaled = m_icon.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(ratio);
        }
        const QPointF origin((width() - target.width()) / 2, (height() - target.height()) / 2);
        painter.drawImage(origin, m_scaled);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_pressed(event->globalPosition().toPoint());
    }

private:
    bool m_translucent;
    std::function<void(const QPoint&)> m_pressed;
    QImage m_icon, m_scaled;
    QColor m_backdrop;
};

XEmbedTrayIcon::XEmbedTrayIcon(X11Connection& connection, QObject* parent)
    : TrayIcon(parent)
    , m_connection(connection)
{
    if (const auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        m_qtConnection = x11->connection();
    if (!connection.isValid() || !m_qtConnection)
        return;
    m_selection = atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(trayScreenNumber(connection)));
    m_opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
    m_managerAtom = atom("MANAGER");
    m_visualAtom = atom("_NET_SYSTEM_TRAY_VISUAL");
    m_embedInfo = atom("_XEMBED_INFO");
    m_subscription
        = connection.subscribe([this](const xcb_generic_event_t* event) { handle(event); });
    qGuiApp->installNativeEventFilter(this);
    // A new manager announces itself to the root window's structure listeners.
    watchStructure(connection.root());
    connection.flush();
}

XEmbedTrayIcon::~XEmbedTrayIcon()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    if (m_subscription)
        m_connection.unsubscribe(m_subscription);
    m_menu.reset();
    releaseWindow(true);
}

void XEmbedTrayIcon::setIcon(const QImage& icon)
{
    m_icon = icon;
    if (m_window)
        m_window->setIcon(icon);
}

void XEmbedTrayIcon::setToolTip(const QString& text)
{
    m_toolTip = text;
    // Trays that show a tooltip read the window's name.
    if (m_window)
        m_window->setTitle(text);
}

void XEmbedTrayIcon::setMenu(const QList<TrayMenuItem>& items)
{
    m_items = items;
    // The menu compares: an equal menu changes nothing there.
    if (m_menu)
        m_menu->setItems(items);
}

void XEmbedTrayIcon::show()
{
    if (m_wanted)
        return;
    m_wanted = true;
    dock();
    updateState();
}

void XEmbedTrayIcon::hide()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    if (m_menu)
        m_menu->closeMenu();
    releaseWindow();
    m_manager = XCB_NONE;
    updateState();
}

QString XEmbedTrayIcon::problem() const
{
    if (!m_wanted || m_docked)
        return {};
    if (!m_subscription)
        return kTrayWithoutX11;
    // Asked of a live manager and not yet taken: no problem to report yet.
    return m_manager == XCB_NONE ? kTrayMissing : QString();
}

QWindow* XEmbedTrayIcon::iconWindow() const
{
    return m_window.get();
}

void XEmbedTrayIcon::openMenu(const QPoint& globalPos)
{
    if (!m_menu) {
        m_menu = std::make_unique<TrayMenuWindow>(m_items);
        // Queued: the choice is handed on once the menu's own event is over, so that a receiver
        // may rebuild the menu or drop the icon.
        connect(m_menu.get(), &TrayMenuWindow::triggered, this, &TrayIcon::triggered,
            Qt::QueuedConnection);
    }
    emit aboutToShowMenu();
    if (m_items.isEmpty())
        return;
    m_menu->setItems(m_items);
    m_menu->popup(globalPos);
}

xcb_atom_t XEmbedTrayIcon::atom(const QByteArray& name) const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

bool XEmbedTrayIcon::watchStructure(xcb_window_t window, uint32_t* sequence)
{
    // Event masks belong to each client: this adds to what our connection selected there.
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes)
        return false;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const xcb_void_cookie_t cookie
        = xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask);
    if (sequence)
        *sequence = cookie.sequence;
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

int XEmbedTrayIcon::visualDepth(xcb_visualid_t visual) const
{
    for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(m_connection.screen());
         depths.rem > 0; xcb_depth_next(&depths))
        for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
             visuals.rem > 0; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == visual)
                return depths.data->depth;
    return 0;
}

xcb_window_t XEmbedTrayIcon::selectionOwner() const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

void XEmbedTrayIcon::dock()
{
    if (!m_wanted || m_window || !m_subscription)
        return;
    xcb_connection_t* c = m_connection.get();
    const xcb_window_t owner = selectionOwner();
    // Watching the manager also tells whether its window still exists: it may have gone already.
    if (owner == XCB_NONE || !watchStructure(owner, &m_managerWatchedAt)) {
        m_manager = XCB_NONE;
        qCInfo(lcPlatform) << "no system tray yet: waiting for one";
        return;
    }
    m_manager = owner;

    // A manager that draws its icons over the panel with alpha names a 32-bit visual.
    bool translucent = false;
    XcbReply<xcb_get_property_reply_t> visual(xcb_get_property_reply(
        c, xcb_get_property(c, false, m_manager, m_visualAtom, XCB_ATOM_VISUALID, 0, 1), nullptr));
    if (visual && visual->format == 32 && xcb_get_property_value_length(visual.get()) >= 4)
        translucent
            = visualDepth(*static_cast<const xcb_visualid_t*>(xcb_get_property_value(visual.get())))
            == 32;

    m_window = std::make_unique<TrayIconWindow>(
        translucent, [this](const QPoint& at) { iconPressed(at); });
    m_window->setIcon(m_icon);
    m_window->setTitle(m_toolTip);
    m_window->create();
    m_windowId = xcb_window_t(m_window->winId());
    // The window was made on Qt's connection: the server must know it before ours names it.
    std::free(
        xcb_get_input_focus_reply(m_qtConnection, xcb_get_input_focus(m_qtConnection), nullptr));

    // The tray maps the window when the XEmbed info says so; Qt usually writes it, not always.
    XcbReply<xcb_get_property_reply_t> info(xcb_get_property_reply(c,
        xcb_get_property(c, false, m_windowId, m_embedInfo, XCB_GET_PROPERTY_TYPE_ANY, 0, 2),
        nullptr));
    const bool hasInfo = info && info->format == 32
        && xcb_get_property_value_length(info.get()) >= 8
        && (static_cast<const uint32_t*>(xcb_get_property_value(info.get()))[1] & kTrayEmbedMapped);
    if (!hasInfo) {
        qCInfo(lcPlatform) << "writing the XEmbed info of window" << m_windowId;
        const uint32_t data[] = {kTrayEmbedVersion, kTrayEmbedMapped};
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, m_windowId, m_embedInfo, m_embedInfo, 32, 2, data);
    }
    if (!watchStructure(m_windowId))
        qCWarning(lcPlatform) << "cannot follow window" << m_windowId << "into the system tray";

    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    // The manager's own window: toolkits route client messages by it.
    request.window = m_manager;
    request.type = m_opcode;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = kTrayRequestDock;
    request.data.data32[2] = m_windowId;
    xcb_send_event(
        c, false, m_manager, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
    m_connection.flush();
    qCInfo(lcPlatform) << "asked the system tray" << m_manager << "to dock window" << m_windowId;
}

void XEmbedTrayIcon::releaseWindow(bool now)
{
    m_docked = false;
    m_windowId = XCB_NONE;
    if (!m_window)
        return;
    // Destroying the window takes it out of the tray, which every tray follows.
    std::unique_ptr<TrayIconWindow> window = std::move(m_window);
    window->destroy();
    // Otherwise later: this may run within the window's own press, through aboutToShowMenu().
    if (!now)
        window.release()->deleteLater();
}

void XEmbedTrayIcon::readBackdrop()
{
    if (!m_window || m_window->isTranslucent())
        return;
    const xcb_window_t window = m_windowId;
    auto* reading = new QFutureWatcher<QColor>(this);
    connect(reading, &QFutureWatcher<QColor>::finished, this, [this, reading, window] {
        reading->deleteLater();
        // The window may have left that tray meanwhile: the next one is read when it maps it.
        if (window != m_windowId || !m_window)
            return;
        const QColor backdrop = reading->result();
        if (backdrop.isValid())
            m_window->setBackdrop(backdrop);
        else
            qCInfo(lcPlatform) << "the system tray's colour behind window" << window << "could not be read";
    });
    reading->setFuture(QtConcurrent::run(readTrayBackdrop, m_connection.displayName(), window));
}

void XEmbedTrayIcon::iconPressed(const QPoint& globalPos)
{
    // A press on the icon while its menu is open closes it, as elsewhere outside the menu.
    if (m_menu && m_menu->isOpen()) {
        m_menu->closeMenu();
        return;
    }
    openMenu(globalPos);
}

void XEmbedTrayIcon::handle(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->window != m_connection.root() || message->type != m_managerAtom
            || message->format != 32 || message->data.data32[1] != m_selection)
            return;
        const xcb_window_t owner = message->data.data32[2];
        if (!m_wanted || owner == m_manager)
            return;
        // Read late, the announcement may come from a tray that has gone since, after the one the
        // icon is docking into or docked in: leaving that one would ask it again for nothing.
        if (m_manager != XCB_NONE && selectionOwner() == m_manager)
            return;
        qCInfo(lcPlatform) << "a system tray appeared:" << owner;
        releaseWindow();
        dock();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        // A manager that restarts may get the window id its predecessor had, whose destruction
        // can still be on its way: only a destruction after we began watching counts.
        if (destroyed->window == m_manager && m_manager != XCB_NONE
            && int32_t(event->full_sequence - m_managerWatchedAt) >= 0) {
            qCInfo(lcPlatform) << "the system tray" << m_manager << "went away";
            releaseWindow();
            m_manager = XCB_NONE;
            // Another manager may have taken the selection already.
            dock();
        } else if (destroyed->window == m_windowId && m_windowId != XCB_NONE) {
            qCInfo(lcPlatform) << "the system tray destroyed our window";
            releaseWindow();
            m_manager = XCB_NONE;
        } else {
            return;
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (mapped->window == m_windowId && m_windowId != XCB_NONE && m_docked)
            readBackdrop();
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (reparent->window != m_windowId || m_windowId == XCB_NONE)
            return;
        if (reparent->parent == m_connection.root()) {
            // Given back, as a tray does when it quits or drops an icon. Asking the same manager
            // again could go round forever: the next one to announce itself takes the icon.
            qCInfo(lcPlatform) << "the system tray gave our window back";
            releaseWindow();
            m_manager = XCB_NONE;
        } else {
            m_docked = true;
            // Mapped inside the tray, so no window manager sees it; Qt then paints it. Usually
            // shown already, when Qt's connection saw the reparenting first (below).
            m_window->show();
        }
        break;
    }
    default:
        return;
    }
    updateState();
}

// The tray maps the window right after taking it. Shown once Qt had handled that mapping, the
// window was shown as if unmapped, and Qt warned "QXcbWindow::setNetWmStateOnUnmappedWindow()
// called on mapped window" at each docking: our connection may read the reparenting late, and Qt's
// reads it when it comes, before the mapping. Nothing is taken from Qt.
bool XEmbedTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_window || m_windowId == XCB_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY)
        return false;
    const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
    if (reparent->window == m_windowId && reparent->parent != m_connection.root())
        m_window->show();
    return false;
}

void XEmbedTrayIcon::updateState()
{
    const QString now = problem();
    if (m_docked == m_announcedShown && now == m_announcedProblem)
        return;
    m_announcedShown = m_docked;
    m_announcedProblem = now;
    emit shownChanged();
}

} // namespace zarn
