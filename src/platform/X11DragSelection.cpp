#include "platform/X11DragSelection.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace zarn {

X11DragSelection::X11DragSelection(X11Connection& connection, QObject* parent)
    : QObject(parent), m_connection(connection)
{
    if (!connection.isValid())
        return;
    xcb_connection_t* c = connection.get();
    m_fixesEvent = connection.extensionFirstEvent(&xcb_xfixes_id);
    if (!connection.extensionOpcode(&xcb_xfixes_id)) {
        qCWarning(lcPlatform) << "the X server lacks XFixes: file drags are not seen";
        return;
    }
    XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    if (!version)
        return;
    m_selection = atom("XdndSelection");
    m_typeList = atom("XdndTypeList");
    m_uriList = atom("text/uri-list");
    m_property = atom("ZARN_DRAG_TARGETS");

    // An unmapped window of our own receives the answers to our selection requests.
    m_window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, connection.root(), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_xfixes_select_selection_input(c, m_window, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    m_subscription = connection.subscribe([this](const xcb_generic_event_t* event) { handle(event); });
    connection.flush();
}

X11DragSelection::~X11DragSelection()
{
    if (m_window == XCB_NONE)
        return;
    m_connection.unsubscribe(m_subscription);
    xcb_destroy_window(m_connection.get(), m_window);
    m_connection.flush();
}

xcb_atom_t X11DragSelection::atom(const char* name) const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

void X11DragSelection::handle(const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == m_fixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection != m_selection || notify->owner == XCB_NONE)
            return;
        ++m_changeCount;
        m_selectionTime = notify->selection_timestamp;
        m_offersFiles.reset();
        m_listsUris = false;
        m_uriListRequested = false;
        readTargets(notify->owner);
        emit changed();
    } else if (type == XCB_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (notify->requestor != m_window || notify->selection != m_selection || m_offersFiles)
            return;
        // A source that took the selection "now", with no input event to date it (a drag begun by
        // a program rather than a hand), knows the drag by no time and answers only requests
        // stamped "now": refused at the drag's own time, ask once more that way.
        if (notify->property == XCB_NONE && m_requestTime != XCB_CURRENT_TIME) {
            requestUriList(XCB_CURRENT_TIME);
            return;
        }
        m_offersFiles = notify->property != XCB_NONE && listsFiles();
        emit changed();
    }
}

void X11DragSelection::readTargets(xcb_window_t owner)
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, owner, m_typeList, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) > 0) {
        takeTargets(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()) / 4);
        return;
    }
    // Sources that offer three types or fewer publish no list, and not every source answers
    // "TARGETS" for a drag: ask for the URI list itself, as a drop target would.
    requestUriList(m_selectionTime);
}

void X11DragSelection::requestUriList(xcb_timestamp_t time) const
{
    m_uriListRequested = true;
    m_requestTime = time;
    // First stamped with the time the source took the selection: Qt's sources answer a request for
    // a drag begun by a press and a move only when its time is the drag's own, and refuse one
    // stamped "now".
    xcb_convert_selection(m_connection.get(), m_window, m_selection, m_uriList, m_property, time);
    m_connection.flush();
}

// A listed URI list may hold web addresses only (a link or an image dragged from a browser), so it
// is read before the drag counts as a file drag; a list without one settles the answer at once.
void X11DragSelection::takeTargets(const xcb_atom_t* atoms, int count)
{
    for (int i = 0; i < count; ++i)
        m_listsUris = m_listsUris || atoms[i] == m_uriList;
    if (!m_listsUris)
        m_offersFiles = false;
}

std::optional<bool> X11DragSelection::offersFiles() const
{
    if (!m_offersFiles && m_listsUris && !m_uriListRequested)
        requestUriList(m_selectionTime);
    return m_offersFiles;
}

// Whether the URI list the source answered names a local file: a line of "file:" URIs. A list too
// large to come in one piece (INCR) is taken as offering files.
bool X11DragSelection::listsFiles()
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384), nullptr));
    if (!reply)
        return false;
    if (reply->type == atom("INCR"))
        return true;
    const QByteArray text(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    for (const QByteArray& line : text.split('\n'))
        if (line.trimmed().toLower().startsWith("file:"))
            return true;
    return false;
}

} // namespace zarn
