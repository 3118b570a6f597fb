#include "platform/X11PointerMonitor.h"

#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zarn {

namespace {

double toDouble(xcb_input_fp3232_t v) { return double(v.integral) + double(v.frac) / 4294967296.0; }

constexpr int kLeft = 1, kRight = 3;
bool isScrollButton(uint32_t button) { return button >= 4 && button <= 7; }
} // namespace

X11PointerMonitor::X11PointerMonitor(X11Connection& connection, std::function<QRectF()> mainScreen, QObject* parent)
    : QObject(parent), m_connection(connection), m_mainScreen(std::move(mainScreen))
{
    if (!connection.isValid())
        return;
    const uint8_t opcode = connection.extensionOpcode(&xcb_input_id);
    if (!opcode)
        return;
    // 2.2 so that raw events keep coming while another client grabs the pointer.
    XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        connection.get(), xcb_input_xi_query_version(connection.get(), 2, 2), nullptr));
    if (!version || (version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))) {
        qCWarning(lcPlatform) << "the X server lacks XInput 2.1: no global pointer events";
        return;
    }
    m_opcode = opcode;
}

X11PointerMonitor::~X11PointerMonitor() { stop(); }

void X11PointerMonitor::select(bool on)
{
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS
                         | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE)
              : 0u};
    xcb_input_xi_select_events(m_connection.get(), m_connection.root(), 1, &mask.head);
    m_connection.flush();
}

void X11PointerMonitor::start(PointerEventMask mask, Handler handler)
{
    if (isRunning() || !isAvailable())
        return;
    m_mask = mask;
    m_handler = std::move(handler);
    m_buttonsHeld = 0;
    m_estimate.reset();
    m_lastMotion.reset();
    m_subscription = m_connection.subscribe([this](const xcb_generic_event_t* event) { handle(event); });
    select(true);
}

void X11PointerMonitor::stop()
{
    if (!isRunning())
        return;
    m_connection.unsubscribe(std::exchange(m_subscription, 0));
    select(false);
    m_handler = nullptr;
}

std::optional<X11PointerMonitor::Pointer> X11PointerMonitor::queryPointer() const
{
    if (!m_connection.isValid())
        return std::nullopt;
    // Moves that wait to be handled may have happened before the answer: an estimate anchored on
    // it would count them twice as they come. The server writes a move's event before the answer
    // to a request it handles later, so with none waiting before the request or after the
    // answer, the answer's place is the place after the last move handled.
    const bool caughtUp = !m_connection.moreEventsQueued();
    ++m_roundTrips;
    XcbReply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(
        m_connection.get(), xcb_query_pointer(m_connection.get(), m_connection.root()), nullptr));
    if (!reply)
        return std::nullopt;
    const QPointF place(reply->root_x, reply->root_y);
    const bool current = caughtUp && !m_connection.moreEventsQueued();
    if (current || !m_estimate)
        m_estimate = place;
    return Pointer{place, reply->mask, current};
}

std::optional<QPointF> X11PointerMonitor::location() const
{
    const auto pointer = queryPointer();
    if (!pointer)
        return std::nullopt;
    return toYUp(pointer->yDown, m_mainScreen());
}

std::optional<QPointF> X11PointerMonitor::locationOfLatestMove() const
{
    // Behind the stream already: no need to ask.
    if (m_connection.moreEventsQueued())
        return std::nullopt;
    const auto pointer = queryPointer();
    if (!pointer || !pointer->current)
        return std::nullopt;
    return toYUp(pointer->yDown, m_mainScreen());
}

bool X11PointerMonitor::isLeftButtonDown() const
{
    const auto pointer = queryPointer();
    return pointer && (pointer->buttons & XCB_KEY_BUT_MASK_BUTTON_1);
}

QPointF X11PointerMonitor::clampToDesktop(QPointF p) const
{
    const xcb_screen_t* screen = m_connection.screen();
    if (!screen)
        return p;
    return QPointF(std::clamp(p.x(), 0.0, double(screen->width_in_pixels - 1)),
                   std::clamp(p.y(), 0.0, double(screen->height_in_pixels - 1)));
}

// Our own windows are always above the others where they are shown: the one whose frame holds
// the point is the one under the pointer, known without asking the server.
QWindow* X11PointerMonitor::ownWindowAt(QPointF yDown)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->geometry().contains(yDown.toPoint()))
            return window;
    return nullptr;
}

// Absolute devices (tablets, and the test extension's absolute moves) report positions rather than
// movement in their raw valuators; their movement is the pointer's own change of place.
bool X11PointerMonitor::isAbsolute(uint16_t sourceId)
{
    if (const auto it = m_absoluteSources.find(sourceId); it != m_absoluteSources.end())
        return it->second;
    bool absolute = false;
    ++m_roundTrips;
    XcbReply<xcb_input_xi_query_device_reply_t> reply(xcb_input_xi_query_device_reply(
        m_connection.get(), xcb_input_xi_query_device(m_connection.get(), sourceId), nullptr));
    if (reply) {
        for (auto infos = xcb_input_xi_query_device_infos_iterator(reply.get()); infos.rem;
             xcb_input_xi_device_info_next(&infos)) {
            for (auto classes = xcb_input_xi_device_info_classes_iterator(infos.data); classes.rem;
                 xcb_input_device_class_next(&classes)) {
                if (classes.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR)
                    continue;
                const auto* valuator = reinterpret_cast<const xcb_input_valuator_class_t*>(classes.data);
                if (valuator->number == 0)
                    absolute = valuator->mode == XCB_INPUT_VALUATOR_MODE_ABSOLUTE;
            }
        }
    }
    m_absoluteSources[sourceId] = absolute;
    return absolute;
}

// The test extension's pointer (remote desktops, VNC servers, automation) is a relative device,
// yet its absolute moves come through it too, with the place in the raw values, and nothing in the
// event tells the two apart. Taken as movement, a move to the screen's edge left the estimate far
// from it, and the pushes that followed were taken as far moves. A step as large as a place is
// rare for a mouse: the server says where the pointer is then.
bool X11PointerMonitor::mayBePlace(double dx, double dy) const
{
    const xcb_screen_t* screen = m_connection.screen();
    if (!screen || std::max(std::abs(dx), std::abs(dy)) < kLargeStep)
        return false;
    return dx >= 0 && dy >= 0 && dx < screen->width_in_pixels && dy < screen->height_in_pixels;
}

// Re-anchors the estimate on the server's pointer after a large step given as `values`; answers the
// step's movement when the values were the place the pointer went to, the values themselves
// otherwise. Left as movement when other moves wait: the server's pointer is then ahead of this one.
QPointF X11PointerMonitor::movementOfLargeStep(QPointF values)
{
    const QPointF previous = *m_estimate;
    const QPointF moved = clampToDesktop(previous + values);
    const auto pointer = queryPointer();
    if (!pointer || !pointer->current) {
        m_estimate = moved;
        return values;
    }
    const auto same = [](QPointF a, QPointF b) { return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())) < 1; };
    if (same(pointer->yDown, values) && !same(pointer->yDown, moved))
        return pointer->yDown - previous;
    return values;
}

void X11PointerMonitor::handle(const void* raw)
{
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(raw);
    if ((generic->response_type & 0x7f) != XCB_GE_GENERIC || generic->extension != m_opcode)
        return;
    const uint16_t type = generic->event_type;
    if (type != XCB_INPUT_RAW_MOTION && type != XCB_INPUT_RAW_BUTTON_PRESS && type != XCB_INPUT_RAW_BUTTON_RELEASE)
        return;
    const auto* event = static_cast<const xcb_input_raw_button_press_event_t*>(raw);

    PointerEvent out;
    using Kind = PointerEvent::Kind;
    if (type == XCB_INPUT_RAW_MOTION) {
        const bool left = m_buttonsHeld & (1u << kLeft), right = m_buttonsHeld & (1u << kRight);
        out.kind = left ? Kind::LeftDragged
            : right     ? Kind::RightDragged
            : (m_buttonsHeld & ~((1u << kLeft) | (1u << kRight))) ? Kind::OtherDragged
                                                                  : Kind::Moved;
    } else {
        const uint32_t button = event->detail;
        if (isScrollButton(button) || button >= 32)
            return;
        const bool press = type == XCB_INPUT_RAW_BUTTON_PRESS;
        if (press)
            m_buttonsHeld |= 1u << button;
        else
            m_buttonsHeld &= ~(1u << button);
        if (button == kLeft)
            out.kind = press ? Kind::LeftDown : Kind::LeftUp;
        else if (button == kRight)
            out.kind = press ? Kind::RightDown : Kind::RightUp;
        else
            return; // a middle or extra button only changes what a drag is called
    }
    if (!(m_mask & typeOf(out.kind)))
        return;

    if (type == XCB_INPUT_RAW_MOTION) {
        if (isAbsolute(event->sourceid)) {
            // A tablet's raw values are positions in its own space: the server says where that is.
            if (const auto pointer = queryPointer()) {
                const QPointF previous = m_estimate.value_or(pointer->yDown);
                m_estimate = pointer->yDown;
                out.deltaX = pointer->yDown.x() - previous.x();
                out.deltaY = previous.y() - pointer->yDown.y();
            }
        } else {
            const uint32_t* mask = xcb_input_raw_button_press_valuator_mask(event);
            const int maskWords = xcb_input_raw_button_press_valuator_mask_length(event);
            const xcb_input_fp3232_t* values = xcb_input_raw_button_press_axisvalues(event);
            int index = 0;
            double dx = 0, dy = 0;
            for (int axis = 0; axis < maskWords * 32 && axis < 2; ++axis) {
                if (!(mask[axis / 32] & (1u << (axis % 32))))
                    continue;
                (axis == 0 ? dx : dy) = toDouble(values[index++]);
            }
            // The movement the server applied (after acceleration) moves the pointer as far, up to
            // the desktop's edge; the pointer is read once to start from, and whenever it is read.
            // A warp moves the pointer without a raw event (a window manager's on a focus change,
            // an automation's): a pointer that rested for a while may have been moved since, and the
            // first move after the rest reads where it is, so that pushes against an edge it was
            // warped to count from the first.
            const bool afterRest = m_lastMotion && event->time - *m_lastMotion >= kRest;
            m_lastMotion = event->time;
            if (!m_estimate) {
                if (const auto pointer = queryPointer())
                    m_estimate = pointer->yDown;
            } else if (mayBePlace(dx, dy)) {
                const QPointF movement = movementOfLargeStep(QPointF(dx, dy));
                dx = movement.x();
                dy = movement.y();
            } else if (afterRest) {
                const QPointF moved = clampToDesktop(*m_estimate + QPointF(dx, dy));
                // Anchored on the answer when it is the place after this move, moved on otherwise.
                if (const auto pointer = queryPointer(); !pointer || !pointer->current)
                    m_estimate = moved;
            } else {
                m_estimate = clampToDesktop(*m_estimate + QPointF(dx, dy));
            }
            out.deltaX = dx;
            out.deltaY = -dy; // y-down movement to y-up
        }
        if (m_estimate) {
            out.location = toYUp(*m_estimate, m_mainScreen());
            out.window = ownWindowAt(*m_estimate);
        }
    } else if (const auto pointer = queryPointer()) {
        // A click is rare and decides what the click is for: ask the server.
        out.location = toYUp(pointer->yDown, m_mainScreen());
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            ++m_roundTrips; // Qt asks the server which window is under the point
            out.window = app->topLevelAt(pointer->yDown.toPoint());
        }
    }
    if (m_handler)
        m_handler(out);
}

} // namespace zarn
