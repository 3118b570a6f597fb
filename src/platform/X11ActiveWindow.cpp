/*
 * Finds the active window's class in three blocking round trips to the X server: the atom's
 * number, the window it names on the root, then that window's WM_CLASS. A step without a usable
 * answer ends the search with none.
 */
#include "platform/X11ActiveWindow.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QByteArray>
#include <QList>

namespace zarn {

std::optional<QString> activeWindowClass(X11Connection& connection)
{
    if (!connection.isValid())
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    static constexpr char kActive[] = "_NET_ACTIVE_WINDOW";
    // Asks only for an existing atom (true), so XCB_NONE means no client has ever named it; the
    // length leaves out the final zero.
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, sizeof kActive - 1, kActive), nullptr));
    if (!atom || atom->atom == XCB_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> active(xcb_get_property_reply(
        c, xcb_get_property(c, false, connection.root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A property that is absent or of another type comes back with no value, so the length is
    // checked before reading.
    if (!active || xcb_get_property_value_length(active.get()) < int(sizeof(xcb_window_t)))
        return std::nullopt;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    if (window == XCB_NONE)
        return std::nullopt;
    // The length counts 32-bit units: at most 1024 bytes are read.
    const XcbReply<xcb_get_property_reply_t> wmClass(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!wmClass)
        return std::nullopt;
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(wmClass.get())),
                           xcb_get_property_value_length(wmClass.get()));
    // "instance\0Class\0"
    const QList<QByteArray> parts = value.split('\0');
    // "term\0Term\0" splits into "term", "Term" and an empty part; a window without WM_CLASS gives
    // a single empty part.
    if (parts.size() < 2)
        return std::nullopt;
    return QString::fromUtf8(parts[1]);
}

} // namespace zarn
