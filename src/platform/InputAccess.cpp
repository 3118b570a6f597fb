/*
 * Finds out whether raw key events may be selected by trying it on an X connection of its own, and
 * converts the result to and from its raw words. The selection ends with that connection on
 * return, so nothing goes on listening. An unreachable display or screen gives Unknown; a missing
 * XInput 2 or a refused selection gives Denied.
 */
#include "platform/InputAccess.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>

namespace zarn {

QString toRaw(InputAccess access)
{
    switch (access) {
    case InputAccess::Granted:
        return QStringLiteral("granted");
    case InputAccess::Denied:
        return QStringLiteral("denied");
    case InputAccess::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<InputAccess> inputAccessFromRaw(QStringView raw)
{
    if (raw == u"granted")
        return InputAccess::Granted;
    if (raw == u"denied")
        return InputAccess::Denied;
    if (raw == u"unknown")
        return InputAccess::Unknown;
    return std::nullopt;
}

InputAccess checkX11InputAccess()
{
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    // xcb_connect returns an object even when it fails, so the error state has to be asked for as
    // well.
    if (!connection || xcb_connection_has_error(connection.get()))
        return InputAccess::Unknown;
    xcb_connection_t* c = connection.get();

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return InputAccess::Denied;
    // XInput 2 wants the client to announce its version before it selects events.
    std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr), std::free);
    if (!version || version->major_version < 2)
        return InputAccess::Denied;

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the screen $DISPLAY names: ":0.1" gives screenNumber 1, hence one step.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return InputAccess::Unknown;

    // The request reads its mask words straight after the header, so the two must be adjacent; the
    // 1 in the header is the number of those words.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
    const xcb_void_cookie_t cookie =
        xcb_input_xi_select_events_checked(c, screens.data->root, 1, &selection.head);
    // Waits for the server's verdict; a null error means it accepted the selection.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, cookie),
                                                                     std::free);
    return error ? InputAccess::Denied : InputAccess::Granted;
}

} // namespace zarn
