/*
 * Listens for raw key presses over its own connection and runs a callback for each such event. The
 * factory checks the XInput version, builds the tap, whose constructor subscribes the handler, and
 * only then selects the events on the root window. Stopping unsubscribes the handler and drops the
 * callback before it clears the selection.
 */
#include "platform/X11KeystrokeTap.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <xcb/xinput.h>

namespace zarn {

std::unique_ptr<X11KeystrokeTap> X11KeystrokeTap::create(std::function<void()> onKeyDown, const QByteArray& displayName)
{
    auto connection = std::make_unique<X11Connection>(displayName);
    if (!connection->isValid())
        return nullptr;
    const uint8_t opcode = connection->extensionOpcode(&xcb_input_id);
    // 2.1 at least: raw events then keep coming while another client grabs the keyboard.
    XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        connection->get(), xcb_input_xi_query_version(connection->get(), 2, 2), nullptr));
    // A server answering 2.0 is turned away; 2.1 passes, though 2.2 was asked for.
    if (!opcode || !version || version->major_version < 2
        || (version->major_version == 2 && version->minor_version < 1)) {
        qCWarning(lcPlatform) << "keystrokes: the X server lacks XInput 2.1";
        return nullptr;
    }
    std::unique_ptr<X11KeystrokeTap> tap(new X11KeystrokeTap(std::move(connection), opcode, std::move(onKeyDown)));
    if (!tap->select(true)) {
        qCWarning(lcPlatform) << "keystrokes: the X server refused raw key events";
        return nullptr;
    }
    return tap;
}

X11KeystrokeTap::X11KeystrokeTap(std::unique_ptr<X11Connection> connection, uint8_t opcode,
                                 std::function<void()> onKeyDown)
    : m_connection(std::move(connection)), m_opcode(opcode), m_onKeyDown(std::move(onKeyDown))
{
    m_subscription = m_connection->subscribe([this](const xcb_generic_event_t* event) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // Extensions share the generic event type, so the opcode must match before the event type
        // means anything.
        if ((generic->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == m_opcode
            && generic->event_type == XCB_INPUT_RAW_KEY_PRESS && m_onKeyDown)
            m_onKeyDown();
    });
}

X11KeystrokeTap::~X11KeystrokeTap() { stop(); }

void X11KeystrokeTap::stop()
{
    if (!m_subscription)
        return;
    // The id is zeroed here, so the destructor's call after an explicit stop returns at once.
    m_connection->unsubscribe(std::exchange(m_subscription, 0));
    m_onKeyDown = nullptr;
    select(false);
}

bool X11KeystrokeTap::select(bool on)
{
    // The mask word must lie directly behind the header, whose 1 counts the 32-bit words that
    // follow. A zero mask ends the selection.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS) : 0u};
    xcb_connection_t* c = m_connection->get();
    const xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(c, m_connection->root(), 1, &selection.head);
    // This waits for the server's verdict; no error object means the selection was accepted.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return !error;
}

} // namespace zarn
