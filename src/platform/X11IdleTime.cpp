/*
 * Asks the X server afresh on each call how long the user has been idle, and turns its
 * milliseconds into seconds.
 */
#include "platform/X11IdleTime.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <xcb/screensaver.h>

namespace zarn {

std::function<double()> x11IdleSeconds(X11Connection& connection)
{
    // The closure holds the connection by reference, so the connection must outlive it.
    return [&connection]() -> double {
        if (!connection.isValid())
            return 0;
        xcb_connection_t* c = connection.get();
        const xcb_screensaver_query_info_cookie_t cookie = xcb_screensaver_query_info(c, connection.root());
        const XcbReply<xcb_screensaver_query_info_reply_t> reply(xcb_screensaver_query_info_reply(c, cookie, nullptr));
        return reply ? reply->ms_since_user_input / 1000.0 : 0;
    };
}

} // namespace zarn
