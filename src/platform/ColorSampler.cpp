#include "platform/ColorSampler.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QTimer>

#include <xcb/xcb_keysyms.h>

namespace zarn {

namespace {
constexpr xcb_keysym_t kEscapeSym = 0xff1b;
// The "cursor" font's crosshair glyph.
constexpr uint16_t kCrosshairGlyph = 34;
template<typename T>
XcbReply<T> adoptSamplerReply(T* reply)
{
    return XcbReply<T>(reply);
}
} // namespace

struct X11ColorSampler::Session {
    X11Connection* connection = nullptr;
    xcb_key_symbols_t* symbols = nullptr;
    xcb_cursor_t cursor = XCB_NONE;
    int subscription = 0;
    std::function<void(std::optional<QColor>)> done;
};

X11ColorSampler::X11ColorSampler(QByteArray display) : m_display(std::move(display)) {}

X11ColorSampler::~X11ColorSampler()
{
    if (m_session)
        finish(std::nullopt);
}

void X11ColorSampler::sample(std::function<void(std::optional<QColor>)> done)
{
    if (m_session) {
        done(std::nullopt);
        return;
    }
    auto session = std::make_unique<Session>();
    session->done = std::move(done);
    session->connection = new X11Connection(m_display);
    m_session = std::move(session);
    X11Connection& x = *m_session->connection;
    if (!x.isValid()) {
        finish(std::nullopt);
        return;
    }
    xcb_connection_t* c = x.get();
    const xcb_font_t font = xcb_generate_id(c);
    xcb_open_font(c, font, 6, "cursor");
    m_session->cursor = xcb_generate_id(c);
    xcb_create_glyph_cursor(c, m_session->cursor, font, font, kCrosshairGlyph, kCrosshairGlyph + 1, 0, 0, 0,
                            0xffff, 0xffff, 0xffff);
    xcb_close_font(c, font);
    m_session->symbols = xcb_key_symbols_alloc(c);

    const auto pointer = adoptSamplerReply(xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, false, x.root(), XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, m_session->cursor, XCB_CURRENT_TIME),
        nullptr));
    const auto keyboard = adoptSamplerReply(xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, false, x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!pointer || pointer->status != XCB_GRAB_STATUS_SUCCESS || !keyboard
        || keyboard->status != XCB_GRAB_STATUS_SUCCESS) {
        finish(std::nullopt);
        return;
    }
    m_session->subscription = x.subscribe([this](const xcb_generic_event_t* event) {
        if (!m_session)
            return;
        xcb_connection_t* c = m_session->connection->get();
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS: {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
            const auto image = adoptSamplerReply(xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_session->connection->root(), press->root_x,
                              press->root_y, 1, 1, ~0u),
                nullptr));
            std::optional<QColor> color;
            if (image && xcb_get_image_data_length(image.get()) >= 3) {
                // A true-colour pixel, least significant byte first: blue, green, red.
                const uint8_t* data = xcb_get_image_data(image.get());
                color = QColor::fromRgb(data[2], data[1], data[0]);
            }
            finish(color);
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (xcb_key_symbols_get_keysym(m_session->symbols, press->detail, 0) == kEscapeSym)
                finish(std::nullopt);
            break;
        }
        default:
            break;
        }
    });
    x.flush();
}

void X11ColorSampler::finish(std::optional<QColor> color)
{
    std::unique_ptr<Session> session = std::move(m_session);
    if (!session)
        return;
    X11Connection* x = session->connection;
    if (x->isValid()) {
        xcb_connection_t* c = x->get();
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        if (session->cursor != XCB_NONE)
            xcb_free_cursor(c, session->cursor);
        xcb_flush(c);
    }
    if (session->subscription)
        x->unsubscribe(session->subscription);
    if (session->symbols)
        xcb_key_symbols_free(session->symbols);
    // This may run inside the connection's own dispatch.
    x->deleteLater();
    if (session->done)
        session->done(color);
}

} // namespace zarn
