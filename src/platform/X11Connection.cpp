#include "platform/X11Connection.h"

#include "platform/Logging.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <cstdlib>

namespace zarn {

X11Connection::X11Connection(const QByteArray& displayName, QObject* parent)
    : QObject(parent), m_displayName(displayName)
{
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        qCInfo(lcPlatform) << "no X display" << displayName;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_screen = screens.data;
    m_root = m_screen->root;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Connection::dispatchPending);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11Connection::dispatchQueued);
}

X11Connection::~X11Connection()
{
    for (xcb_generic_event_t* event : m_ahead)
        std::free(event);
    if (m_connection)
        xcb_disconnect(m_connection);
}

uint8_t X11Connection::extensionOpcode(xcb_extension_t* extension) const
{
    if (!m_connection)
        return 0;
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(m_connection, extension);
    return reply && reply->present ? reply->major_opcode : 0;
}

uint8_t X11Connection::extensionFirstEvent(xcb_extension_t* extension) const
{
    if (!m_connection)
        return 0;
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(m_connection, extension);
    return reply && reply->present ? reply->first_event : 0;
}

int X11Connection::subscribe(Handler handler)
{
    const int id = m_nextId++;
    m_handlers.emplace(id, std::move(handler));
    return id;
}

void X11Connection::unsubscribe(int id) { m_handlers.erase(id); }

void X11Connection::flush()
{
    if (m_connection)
        xcb_flush(m_connection);
}

xcb_generic_event_t* X11Connection::takeEvent()
{
    if (m_ahead.empty())
        return xcb_poll_for_event(m_connection);
    xcb_generic_event_t* event = m_ahead.front();
    m_ahead.pop_front();
    return event;
}

bool X11Connection::moreEventsQueued()
{
    if (m_ahead.empty() && m_connection)
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            m_ahead.push_back(event);
    return !m_ahead.empty();
}

void X11Connection::dispatchQueued()
{
    if (!m_connection)
        return;
    if (m_ahead.empty()) {
        // Reads no socket: only what xcb took in while it waited for an answer.
        xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection);
        if (!event)
            return;
        m_ahead.push_back(event);
    }
    dispatchPending();
}

void X11Connection::dispatchPending()
{
    if (!m_connection)
        return;
    while (xcb_generic_event_t* event = takeEvent()) {
        // Handlers may subscribe or unsubscribe while dispatching.
        const auto handlers = m_handlers;
        for (const auto& [id, handler] : handlers)
            if (m_handlers.contains(id))
                handler(event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        qCWarning(lcPlatform) << "the X connection broke";
        m_notifier->setEnabled(false);
    }
}

} // namespace zarn
