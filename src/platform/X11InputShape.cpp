/*
 * Reads and replaces the input and bounding shapes of X windows. The constructor settles once
 * whether SHAPE 1.1 is there, and setters and readers alike give up early when it is not. The
 * public region methods differ only in the shape kind they pass to a shared private pair. The
 * compositor check rests on a selection's owner instead, so it works without SHAPE.
 */
#include "platform/X11InputShape.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <xcb/shape.h>

#include <vector>

namespace zarn {

X11InputShape::X11InputShape(X11Connection& connection) : m_connection(connection)
{
    // The opcode is checked before any SHAPE request, since xcb shuts down a connection that sends
    // a request for an extension the server lacks.
    if (!connection.isValid() || connection.extensionOpcode(&xcb_shape_id) == 0)
        return;
    xcb_connection_t* c = connection.get();
    const XcbReply<xcb_shape_query_version_reply_t> version(
        xcb_shape_query_version_reply(c, xcb_shape_query_version(c), nullptr));
    // Input shapes came with SHAPE 1.1.
    m_available = version
        && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 1));
    if (!m_available)
        qCWarning(lcPlatform) << "X SHAPE 1.1 is missing: the panel window takes clicks over its whole area";
}

bool X11InputShape::setInputRegion(quint32 window, const QList<QRect>& rects)
{
    return setRegion(window, rects, XCB_SHAPE_SK_INPUT);
}

bool X11InputShape::setBoundingRegion(quint32 window, const QList<QRect>& rects)
{
    return setRegion(window, rects, XCB_SHAPE_SK_BOUNDING);
}

std::optional<QList<QRect>> X11InputShape::inputRegion(quint32 window) const
{
    return region(window, XCB_SHAPE_SK_INPUT);
}

std::optional<QList<QRect>> X11InputShape::boundingRegion(quint32 window) const
{
    return region(window, XCB_SHAPE_SK_BOUNDING);
}

bool X11InputShape::hasCompositor() const
{
    if (!m_connection.isValid())
        return false;
    xcb_connection_t* c = m_connection.get();
    // The screen of our connection is the default one; the selection names its number.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(0);
    // The 1 asks for an existing atom only: a name nobody has interned comes back as XCB_NONE,
    // which already means no compositor.
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

bool X11InputShape::setRegion(quint32 window, const QList<QRect>& rects, uint8_t kind)
{
    if (!m_available || window == XCB_NONE)
        return false;
    std::vector<xcb_rectangle_t> boxes;
    boxes.reserve(rects.size());
    // Empty rectangles must go before the unsigned casts, where a width of -1 would become 65535.
    // With none left, zero boxes are sent and the region becomes empty.
    for (const QRect& r : rects)
        if (!r.isEmpty())
            boxes.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_shape_rectangles(m_connection.get(), XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED,
                         window, 0, 0, uint32_t(boxes.size()), boxes.data());
    m_connection.flush();
    // The request is unchecked: true means it was sent, not that the server accepted it.
    return true;
}

std::optional<QList<QRect>> X11InputShape::region(quint32 window, uint8_t kind) const
{
    if (!m_available)
        return std::nullopt;
    xcb_connection_t* c = m_connection.get();
    const XcbReply<xcb_shape_get_rectangles_reply_t> reply(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, kind), nullptr));
    if (!reply)
        return std::nullopt;
    QList<QRect> rects;
    const xcb_rectangle_t* boxes = xcb_shape_get_rectangles_rectangles(reply.get());
    // The server gives its own split of the region, so the rectangles can differ in number and
    // order from those set.
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        rects << QRect(boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    return rects;
}

} // namespace zarn
