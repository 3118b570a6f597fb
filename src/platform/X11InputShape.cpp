#include "platform/X11InputShape.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <xcb/shape.h>

#include <vector>

namespace zarn {

X11InputShape::X11InputShape(X11Connection& connection) : m_connection(connection)
{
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
    if (!m_available || window == XCB_NONE)
        return false;
    std::vector<xcb_rectangle_t> boxes;
    boxes.reserve(rects.size());
    for (const QRect& r : rects)
        if (!r.isEmpty())
            boxes.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_shape_rectangles(m_connection.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         window, 0, 0, uint32_t(boxes.size()), boxes.data());
    m_connection.flush();
    return true;
}

std::optional<QList<QRect>> X11InputShape::inputRegion(quint32 window) const
{
    if (!m_available)
        return std::nullopt;
    xcb_connection_t* c = m_connection.get();
    const XcbReply<xcb_shape_get_rectangles_reply_t> reply(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr));
    if (!reply)
        return std::nullopt;
    QList<QRect> rects;
    const xcb_rectangle_t* boxes = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        rects << QRect(boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    return rects;
}

} // namespace zarn
