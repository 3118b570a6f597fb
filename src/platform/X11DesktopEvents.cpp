#include "platform/X11DesktopEvents.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <cstring>

namespace zarn {

namespace {
xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}
} // namespace

X11DesktopEvents::X11DesktopEvents(X11Connection& connection, QObject* parent)
    : DesktopEvents(parent), m_connection(connection)
{
    if (!connection.isValid())
        return;
    m_currentDesktop = intern(connection.get(), "_NET_CURRENT_DESKTOP");
    m_activeWindow = intern(connection.get(), "_NET_ACTIVE_WINDOW");
}

X11DesktopEvents::~X11DesktopEvents() { stop(); }

void X11DesktopEvents::start()
{
    if (m_subscription || !m_connection.isValid())
        return;
    m_subscription = m_connection.subscribe([this](const xcb_generic_event_t* event) { handle(event); });
    // Event masks belong to each client: this selects the root's property changes for our own
    // connection only, next to whatever else it selected there (nothing else does).
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection.get(), xcb_get_window_attributes(m_connection.get(), m_connection.root()), nullptr));
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection.get(), m_connection.root(), XCB_CW_EVENT_MASK, &mask);
    m_connection.flush();
}

void X11DesktopEvents::stop()
{
    if (!m_subscription)
        return;
    m_connection.unsubscribe(std::exchange(m_subscription, 0));
}

void X11DesktopEvents::handle(const xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != m_connection.root() || notify->state != XCB_PROPERTY_NEW_VALUE)
        return;
    if (notify->atom == m_currentDesktop && m_currentDesktop != XCB_NONE)
        emit currentDesktopChanged();
    else if (notify->atom == m_activeWindow && m_activeWindow != XCB_NONE)
        emit activeWindowChanged();
}

} // namespace zarn
