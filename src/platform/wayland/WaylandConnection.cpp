/*
 * Holds one client connection to the Wayland compositor and turns the seat's pointer and keyboard
 * events into callbacks on the surfaces registered through attach(). open() connects, makes two
 * round trips, and only then lets a socket notifier call dispatch(), which runs the C listeners.
 * The listeners keep positions and keymap state in Seat and pass events to the deliver functions,
 * which pick the owning surface and add desktop positions. A pointer leave may be held back until
 * an enter explains it or settleLeave() closes it after the batch. A failed read marks the
 * connection broken for good and emits lost(). sendPointerEvent() stands apart and replays a
 * pointer event to a window as Qt events.
 */
#include "platform/wayland/WaylandConnection.h"

#include "platform/Logging.h"
#include "platform/wayland/WaylandLayerSurface.h"

#include "relative-pointer-unstable-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"
// The generated header names an argument "namespace", a word C++ keeps for itself.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QSocketNotifier>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace zarn {

namespace {

// The keys a panel needs that have no text of their own; the others take their key from the text.
Qt::Key qtKey(xkb_keysym_t sym, const QString& text)
{
    switch (sym) {
    case XKB_KEY_Escape: return Qt::Key_Escape;
    case XKB_KEY_Tab: return Qt::Key_Tab;
    case XKB_KEY_ISO_Left_Tab: return Qt::Key_Backtab;
    case XKB_KEY_BackSpace: return Qt::Key_Backspace;
    case XKB_KEY_Return: return Qt::Key_Return;
    case XKB_KEY_KP_Enter: return Qt::Key_Enter;
    case XKB_KEY_Delete: return Qt::Key_Delete;
    case XKB_KEY_Home: return Qt::Key_Home;
    case XKB_KEY_End: return Qt::Key_End;
    case XKB_KEY_Left: return Qt::Key_Left;
    case XKB_KEY_Up: return Qt::Key_Up;
    case XKB_KEY_Right: return Qt::Key_Right;
    case XKB_KEY_Down: return Qt::Key_Down;
    case XKB_KEY_Page_Up: return Qt::Key_PageUp;
    case XKB_KEY_Page_Down: return Qt::Key_PageDown;
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return Qt::Key_Shift;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return Qt::Key_Control;
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: return Qt::Key_Alt;
    case XKB_KEY_Super_L: case XKB_KEY_Super_R: return Qt::Key_Meta;
    case XKB_KEY_space: return Qt::Key_Space;
    default: break;
    }
    // Qt numbers its letter keys by the upper-case character, so "a" becomes 0x41, Qt::Key_A. Text
    // of two UTF-16 units, such as a character outside the basic plane, falls through to
    // Key_unknown.
    if (text.size() == 1 && text.at(0).isPrint())
        return Qt::Key(text.at(0).toUpper().unicode());
    return Qt::Key_unknown;
}

} // namespace

// The seat's pointer and keyboard, and what the keyboard's map makes of its keys.
struct WaylandConnection::Seat {
    // Set by open() before any listener can run. The listeners reach the connection through it
    // without a null check.
    WaylandConnection* connection = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    // Null when the compositor offers no relative motion; the motion listener then works out the
    // movement from positions itself.
    zwp_relative_pointer_v1* relative = nullptr;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;
    // Null until a keymap has been read. Until then key events are dropped and modifiers() reports
    // none.
    xkb_state* state = nullptr;
    // The surface the compositor last gave the keyboard to, kept so that losing the keyboard
    // device can still be reported as a focus loss. detach() clears it when that surface goes.
    wl_surface* keyboardSurface = nullptr;
    // The last position told, local to the surface under the pointer. Button, scroll and relative
    // events carry no position of their own and borrow this one. It is a real position for
    // measuring movement only while hasLocal is true.
    QPointF local;
    bool hasLocal = false;
    // Where the last movement took the pointer off the surface it is over (surface-local), before
    // the compositor's leave: none when nothing told.
    std::optional<QPointF> goingTo;
    // The pointer left a surface with nothing to tell where to; judged once the events read with
    // the leave are handled.
    bool leaveUntold = false;

    // Destroying the seat's objects uses the display connection, so a Seat must go before the
    // display is disconnected.
    ~Seat()
    {
        releasePointer();
        releaseKeyboard();
        if (state)
            xkb_state_unref(state);
        if (keymap)
            xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }

    Qt::KeyboardModifiers modifiers() const
    {
        Qt::KeyboardModifiers m;
        if (!state)
            return m;
        // The effective state joins held, latched and locked modifiers. The call gives -1 for a
        // name the map doesn't know, hence the test for more than zero rather than for non-zero.
        const auto active = [this](const char* name) {
            return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
        };
        if (active(XKB_MOD_NAME_SHIFT))
            m |= Qt::ShiftModifier;
        if (active(XKB_MOD_NAME_CTRL))
            m |= Qt::ControlModifier;
        if (active(XKB_MOD_NAME_ALT))
            m |= Qt::AltModifier;
        if (active(XKB_MOD_NAME_LOGO))
            m |= Qt::MetaModifier;
        return m;
    }

    void releasePointer()
    {
        if (relative)
            zwp_relative_pointer_v1_destroy(relative);
        relative = nullptr;
        // The release request tells the compositor that the object is finished with, but it exists
        // only from a certain version of the interface. On an older one just the client's side can
        // be dropped.
        if (pointer && wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(pointer);
        else if (pointer)
            wl_pointer_destroy(pointer);
        pointer = nullptr;
        // Forgets the old device's position and any pending leave, so that a pointer taken later
        // neither measures its first movement from a stale place nor settles a leave that isn't
        // its own.
        hasLocal = false;
        goingTo.reset();
        leaveUntold = false;
    }

    void releaseKeyboard()
    {
        if (keyboard && wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard);
        else if (keyboard)
            wl_keyboard_destroy(keyboard);
        keyboard = nullptr;
        keyboardSurface = nullptr;
    }

    static void capabilities(void* data, wl_seat* seat, uint32_t caps);
    static const wl_seat_listener seatListener;
    static const wl_pointer_listener pointerListener;
    static const wl_keyboard_listener keyboardListener;
    static const zwp_relative_pointer_v1_listener relativeListener;
};

// The listener's data is the WaylandConnection, whereas the pointer, keyboard and relative
// listeners get the Seat. The casts inside the handlers depend on this difference.
const wl_seat_listener WaylandConnection::Seat::seatListener = {
    .capabilities = &WaylandConnection::Seat::capabilities,
    .name = [](void*, wl_seat*, const char*) {},
};

// libwayland aborts when an event arrives for a null listener entry, so events that are of no
// interest still need an empty handler.
const wl_pointer_listener WaylandConnection::Seat::pointerListener = {
    .enter =
        [](void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            auto* seat = static_cast<Seat*>(data);
            WaylandConnection& c = *seat->connection;
            // Null when the surface isn't registered. m_pointerSurface then becomes null as well,
            // and deliverPointer() drops what follows until the next enter.
            WaylandLayerSurface* entered = c.m_owners.value(surface);
            seat->local = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
            // From one of this client's surfaces straight onto another (a warp from the edge's
            // strip into the panel): the pointer went where it entered, not out of sight.
            if (std::exchange(seat->leaveUntold, false) && c.m_pointerSurface) {
                // Puts the entry point into the coordinates of the surface being left, because
                // deliverLeave() adds that surface's origin again. With the old surface at (0,
                // 100), the new one at (40, 200) and an entry at (5, 10), the leave goes to (45,
                // 110), which is (45, 210) on the desktop.
                const QPointF origin(c.m_pointerSurface->geometry().topLeft());
                c.deliverLeave(entered ? std::optional(QPointF(entered->geometry().topLeft()) + seat->local - origin)
                                       : std::nullopt);
            }
            c.m_pointerSurface = entered;
            seat->hasLocal = true;
            // A destination foretold for an earlier surface must not explain a later leave from
            // this one.
            seat->goingTo.reset();
            c.deliverPointer({.kind = WaylandPointerEvent::Kind::Entered, .local = seat->local});
        },
    .leave =
        [](void* data, wl_pointer*, uint32_t, wl_surface*) {
            auto* seat = static_cast<Seat*>(data);
            WaylandConnection& c = *seat->connection;
            // The next motion must not be measured from a position on the surface just left.
            seat->hasLocal = false;
            // Where a leave that no movement explains went is known only once the events that
            // came with it are read: an enter on another surface of ours may follow it (the
            // compositor ends the leave's frame before the enter's).
            if (!seat->goingTo) {
                // m_pointerSurface stays set meanwhile, so the surface still counts as having the
                // pointer until an enter or settleLeave() delivers the leave. Only the relative
                // listener sets goingTo, so without relative motion each leave takes this path.
                seat->leaveUntold = true;
                return;
            }
            c.deliverLeave(std::exchange(seat->goingTo, std::nullopt));
        },
    .motion =
        [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
            auto* seat = static_cast<Seat*>(data);
            const QPointF local(wl_fixed_to_double(x), wl_fixed_to_double(y));
            WaylandPointerEvent event{.kind = WaylandPointerEvent::Kind::Moved, .local = local};
            // With relative motion the device's own movement comes in its own events.
            if (!seat->relative && seat->hasLocal) {
                event.deltaX = local.x() - seat->local.x();
                event.deltaY = local.y() - seat->local.y();
            }
            seat->local = local;
            seat->hasLocal = true;
            seat->connection->deliverPointer(event);
        },
    .button =
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            auto* seat = static_cast<Seat*>(data);
            seat->connection->deliverPointer(
                {.kind = state == WL_POINTER_BUTTON_STATE_PRESSED ? WaylandPointerEvent::Kind::ButtonPressed
                                                                  : WaylandPointerEvent::Kind::ButtonReleased,
                 .local = seat->local,
                 .button = button});
        },
    .axis =
        [](void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
            auto* seat = static_cast<Seat*>(data);
            // Each axis comes as its own event, so a diagonal scroll reaches the handlers as two
            // events with one of the two values left at 0.
            WaylandPointerEvent event{.kind = WaylandPointerEvent::Kind::Scrolled, .local = seat->local};
            (axis == WL_POINTER_AXIS_VERTICAL_SCROLL ? event.scrollY : event.scrollX) = wl_fixed_to_double(value);
            seat->connection->deliverPointer(event);
        },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

const zwp_relative_pointer_v1_listener WaylandConnection::Seat::relativeListener = {
    .relative_motion =
        [](void* data, zwp_relative_pointer_v1*, uint32_t, uint32_t, wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t,
           wl_fixed_t) {
            auto* seat = static_cast<Seat*>(data);
            // Relative motion belongs to the device and not to a surface, so it can arrive while
            // the pointer is over none of ours.
            const WaylandLayerSurface* surface = seat->connection->m_pointerSurface;
            if (!surface)
                return;
            // Uses the accelerated movement; the two arguments left unnamed are the unaccelerated
            // one. For a movement that stays on the surface, local is still the position before
            // it, since the new one comes with the pointer's own motion event.
            WaylandPointerEvent event{.kind = WaylandPointerEvent::Kind::Moved,
                                      .local = seat->local,
                                      .deltaX = wl_fixed_to_double(dx),
                                      .deltaY = wl_fixed_to_double(dy)};
            // The compositor tells of the movement before it moves the pointer: one that takes the
            // pointer off the surface is judged where it goes, the surface's leave coming next.
            // Against the screen's side the pointer stays where it is.
            const QPointF next = surface->keptOnScreen(seat->local + QPointF(event.deltaX, event.deltaY));
            // From (2, 50) a movement of (-5, 0) aims at (-3, 50). If the surface doesn't take the
            // pointer there, the event carries that point and goingTo keeps it for the leave.
            // seat->local isn't changed, as the pointer hasn't been reported there.
            if (!surface->takesPointerAt(next)) {
                event.local = next;
                seat->goingTo = next;
            }
            seat->connection->deliverPointer(event);
        },
};

// Repeat settings are ignored, and at the seat version bound here the compositor leaves repeating
// to the client. A held key therefore arrives as one press and one release.
const wl_keyboard_listener WaylandConnection::Seat::keyboardListener = {
    .keymap =
        [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
            auto* seat = static_cast<Seat*>(data);
            // The descriptor belongs to this handler once it is received, so it has to be closed
            // on every way out. The mapping made further down stays valid after the close.
            if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
                ::close(fd);
                return;
            }
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (map == MAP_FAILED)
                return;
            // The string is parsed into the keymap's own storage, so the mapping can be removed
            // straight after, whether parsing worked or not.
            xkb_keymap* keymap = xkb_keymap_new_from_string(seat->context, static_cast<const char*>(map),
                                                            XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            ::munmap(map, size);
            if (!keymap) {
                qCWarning(lcPlatform) << "the compositor's keyboard map could not be read: keys are not seen";
                return;
            }
            // The old state and map are let go only once the new map exists; a map that can't be
            // read leaves the previous pair in place.
            if (seat->state)
                xkb_state_unref(seat->state);
            if (seat->keymap)
                xkb_keymap_unref(seat->keymap);
            seat->keymap = keymap;
            // A fresh state has no modifiers active. They come back with the next modifiers event.
            seat->state = xkb_state_new(keymap);
        },
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
            auto* seat = static_cast<Seat*>(data);
            seat->keyboardSurface = surface;
            seat->connection->deliverKeyboardFocus(surface, true);
        },
    .leave =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
            auto* seat = static_cast<Seat*>(data);
            // Cleared before the focus loss is passed on, so that a keyboard unplugged later
            // doesn't report the same loss twice.
            seat->keyboardSurface = nullptr;
            seat->connection->deliverKeyboardFocus(surface, false);
        },
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t pressed) {
            auto* seat = static_cast<Seat*>(data);
            if (!seat->state)
                return;
            // Evdev codes, which the keyboard map numbers from 8.
            const xkb_keycode_t code = key + 8;
            const xkb_keysym_t sym = xkb_state_key_get_one_sym(seat->state, code);
            char utf8[64] = {};
            xkb_state_key_get_utf8(seat->state, code, utf8, sizeof utf8);
            QString text = QString::fromUtf8(utf8);
            // Keys such as Return and Escape produce control characters. Those are not text to
            // insert, so the event carries just the key for them.
            if (!text.isEmpty() && !text.at(0).isPrint())
                text.clear();
            QKeyEvent event(pressed == WL_KEYBOARD_KEY_STATE_PRESSED ? QEvent::KeyPress : QEvent::KeyRelease,
                            qtKey(sym, text), seat->modifiers(), code, sym, 0, text);
            seat->connection->deliverKey(event);
        },
    .modifiers =
        [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
            auto* seat = static_cast<Seat*>(data);
            // The compositor sends the layout as one finished group number, which goes in as the
            // locked layout; the depressed and latched layouts stay 0 so that they add nothing to
            // it.
            if (seat->state)
                xkb_state_update_mask(seat->state, depressed, latched, locked, 0, 0, group);
        },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

// The compositor sends the full set of capabilities each time, so each device is compared with
// what is already held. Losses are handled before gains, and a device that is still there is left
// alone.
void WaylandConnection::Seat::capabilities(void* data, wl_seat* wlSeat, uint32_t caps)
{
    auto* c = static_cast<WaylandConnection*>(data);
    Seat& seat = *c->m_seatState;
    // A device that goes (a mouse unplugged, a dock left) is let go, and the one that comes back is
    // taken anew: the compositor sends nothing more to the old one.
    if (!(caps & WL_SEAT_CAPABILITY_POINTER) && seat.pointer) {
        // The leave has to be told while the surface is still recorded. It also covers a leave
        // that was waiting in leaveUntold, which releasePointer() then clears.
        if (c->m_pointerSurface)
            c->deliverLeave(std::nullopt);
        seat.releasePointer();
        qCInfo(lcPlatform) << "the seat's pointer went";
    }
    if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD) && seat.keyboard) {
        if (seat.keyboardSurface)
            c->deliverKeyboardFocus(seat.keyboardSurface, false);
        seat.releaseKeyboard();
        qCInfo(lcPlatform) << "the seat's keyboard went";
    }
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !seat.pointer) {
        seat.pointer = wl_seat_get_pointer(wlSeat);
        wl_pointer_add_listener(seat.pointer, &pointerListener, &seat);
        // The manager is known by now whatever order the globals were announced in: open() binds
        // them during the first round trip, and the seat's capabilities come only after the bind.
        if (c->m_relativeManager) {
            seat.relative = zwp_relative_pointer_manager_v1_get_relative_pointer(c->m_relativeManager, seat.pointer);
            zwp_relative_pointer_v1_add_listener(seat.relative, &relativeListener, &seat);
        }
    }
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !seat.keyboard) {
        seat.keyboard = wl_seat_get_keyboard(wlSeat);
        wl_keyboard_add_listener(seat.keyboard, &keyboardListener, &seat);
    }
}

// Static functions with the signatures the C library wants; as a nested friend they can pass each
// event on to the connection's private methods.
struct WaylandConnection::Registry {
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void globalRemove(void* data, wl_registry*, uint32_t name);
    static const wl_registry_listener listener;
};

const wl_registry_listener WaylandConnection::Registry::listener = {.global = &WaylandConnection::Registry::global,
                                                                    .global_remove = &WaylandConnection::Registry::globalRemove};

namespace {

// The listener's data is the name field of one Output, so the only event acted on writes straight
// into it.
const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {},
    .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, int32_t) {},
    .name = [](void* data, wl_output*, const char* name) { *static_cast<QString*>(data) = QString::fromUtf8(name); },
    .description = [](void*, wl_output*, const char*) {},
};

} // namespace

std::optional<bool> WaylandConnection::offersLayerShell()
{
    // wl_display_connect() would fall back to a default socket name when the variable is unset.
    // Testing it first makes an unset or empty variable mean that there is no compositor.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    bool offered = false;
    static const wl_registry_listener listener = {
        .global =
            [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
                if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
                    *static_cast<bool*>(data) = true;
            },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // The registry announces the existing globals before it answers the round trip, so one is
    // enough here. If it fails, the result is none rather than false, because an unheard answer
    // says nothing about the layer shell.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered ? std::optional<bool>(offered) : std::nullopt;
}

std::unique_ptr<WaylandConnection> WaylandConnection::open(QString* problem)
{
    const auto fail = [problem](const QString& why) -> std::unique_ptr<WaylandConnection> {
        if (problem)
            *problem = why;
        return nullptr;
    };
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return fail(QStringLiteral("no Wayland compositor in this session (WAYLAND_DISPLAY is not set)"));
    // The constructor is private, which rules out make_unique. From here on any early return lets
    // the destructor undo as much as was set up.
    std::unique_ptr<WaylandConnection> c(new WaylandConnection);
    c->m_display = wl_display_connect(nullptr);
    if (!c->m_display)
        return fail(QStringLiteral("the Wayland compositor %1 could not be reached: %2")
                        .arg(qEnvironmentVariable("WAYLAND_DISPLAY"), QString::fromLocal8Bit(std::strerror(errno))));
    // Has to exist before the round trips: the seat's capabilities handler uses m_seatState
    // without checking it.
    c->m_seatState = std::make_unique<Seat>();
    c->m_seatState->connection = c.get();
    c->m_registry = wl_display_get_registry(c->m_display);
    wl_registry_add_listener(c->m_registry, &Registry::listener, c.get());
    // The globals, then what they announce at once (the outputs' names, the seat's devices).
    if (!c->roundTrip() || !c->roundTrip())
        return fail(QStringLiteral("the Wayland compositor did not answer"));
    // Made only after the round trips, which read the socket themselves. From here the event loop
    // does the reading, and the notifier goes with the connection as its child.
    c->m_notifier = new QSocketNotifier(wl_display_get_fd(c->m_display), QSocketNotifier::Read, c.get());
    connect(c->m_notifier, &QSocketNotifier::activated, c.get(), &WaylandConnection::dispatch);
    return c;
}

void WaylandConnection::Registry::global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* c = static_cast<WaylandConnection*>(data);
    c->bindGlobal(registry, name, interface, version);
}

void WaylandConnection::Registry::globalRemove(void* data, wl_registry*, uint32_t name)
{
    static_cast<WaylandConnection*>(data)->removeGlobal(name);
}

void WaylandConnection::bindGlobal(wl_registry* registry, quint32 name, const char* interface, quint32 version)
{
    // Asking for a version above the one offered is a protocol error, and the upper limit keeps
    // out versions whose events the listeners here don't cover. A compositor offering 6 with a
    // limit of 4 gives 4; one offering 3 gives 3.
    const auto bind = [&](const wl_interface* type, quint32 highest) {
        return wl_registry_bind(registry, name, type, std::min(version, highest));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        m_compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        m_shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat) {
        // Only the first seat announced is used; the condition lets any further one pass unbound.
        m_seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        wl_seat_add_listener(m_seat, &Seat::seatListener, this);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->globalName = name;
        // Outputs tell their name from version 4 on. With an older one the name stays empty.
        output->output = static_cast<wl_output*>(bind(&wl_output_interface, 4));
        // The listener keeps the address of the name, so an Output must not move in memory. That
        // is why the vector holds pointers, which may be moved as it grows while the objects stay
        // put.
        wl_output_add_listener(output->output, &kOutputListener, &output->name);
        m_outputs.push_back(std::move(output));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        m_layerShell = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        m_dataControl = static_cast<zwlr_data_control_manager_v1*>(bind(&zwlr_data_control_manager_v1_interface, 2));
    } else if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0) {
        m_relativeManager = static_cast<zwp_relative_pointer_manager_v1*>(
            bind(&zwp_relative_pointer_manager_v1_interface, 1));
    }
}

void WaylandConnection::removeGlobal(quint32 name)
{
    // Only outputs are followed when they go; the number of any other global matches nothing here.
    // A wl_output obtained earlier from output() is dead after this, so it shouldn't be stored
    // across events.
    for (auto it = m_outputs.begin(); it != m_outputs.end(); ++it)
        if ((*it)->globalName == name) {
            wl_output_release((*it)->output);
            m_outputs.erase(it);
            return;
        }
}

WaylandConnection::~WaylandConnection()
{
    if (!m_display)
        return;
    // The seat's pointer and keyboard go first, while the display can still carry their requests.
    // The flush before the disconnect sends the releases, which would otherwise stay in the
    // buffer.
    m_seatState.reset();
    for (const auto& output : m_outputs)
        wl_output_release(output->output);
    if (m_relativeManager)
        zwp_relative_pointer_manager_v1_destroy(m_relativeManager);
    if (m_dataControl)
        zwlr_data_control_manager_v1_destroy(m_dataControl);
    if (m_layerShell)
        zwlr_layer_shell_v1_destroy(m_layerShell);
    if (m_seat)
        wl_seat_release(m_seat);
    if (m_shm)
        wl_shm_destroy(m_shm);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

wl_output* WaylandConnection::output(const QString& name) const
{
    // The connection keeps ownership of what it returns. An output plugged in later is found only
    // after its name event has been handled.
    for (const auto& output : m_outputs)
        if (output->name == name)
            return output->output;
    return nullptr;
}

QStringList WaylandConnection::outputNames() const
{
    QStringList names;
    for (const auto& output : m_outputs)
        names << output->name;
    return names;
}

void WaylandConnection::flush()
{
    // EAGAIN means the socket is full for now and the rest stays queued for a later flush. Any
    // other error goes to dispatch(), which can read the compositor's last words and reports the
    // loss.
    if (isAlive() && wl_display_flush(m_display) < 0 && errno != EAGAIN)
        dispatch();
}

// Handles events while it waits, so surface and pointer handlers can run inside this call, and
// lost() can be emitted from it. Callers must be ready for that.
bool WaylandConnection::roundTrip()
{
    if (!isAlive())
        return false;
    if (wl_display_roundtrip(m_display) < 0) {
        // The display has already failed, so this dispatch fails too and takes the one path that
        // marks the connection broken.
        dispatch();
        return false;
    }
    settleLeave();
    return true;
}

void WaylandConnection::settleLeave()
{
    // Taking the flag and clearing it in one step means a leave is settled once. It runs only
    // after a whole batch has been handled, because an enter in the same batch may still explain
    // the leave.
    if (m_seatState && std::exchange(m_seatState->leaveUntold, false))
        deliverLeave(std::nullopt);
}

void WaylandConnection::dispatch()
{
    if (!isAlive())
        return;
    // Reads what has come and runs the listeners. The flush afterwards sends the requests their
    // handlers made, which would otherwise wait for the next explicit flush.
    if (wl_display_dispatch(m_display) >= 0) {
        settleLeave();
        wl_display_flush(m_display);
        return;
    }
    const int error = wl_display_get_error(m_display);
    qCWarning(lcPlatform).noquote() << "the Wayland compositor ended the connection:"
                                    << QString::fromLocal8Bit(std::strerror(error ? error : errno));
    // Set before lost() so that its receivers already see isAlive() as false. It also turns later
    // calls back at the top, so lost() is emitted at most once.
    m_broken = true;
    // A closed socket keeps counting as readable and would wake the event loop without end. The
    // notifier is still null when the failure comes during open().
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit lost();
}

// Stores a plain pointer and takes no ownership, so the owner has to call detach() before it is
// destroyed.
void WaylandConnection::attach(wl_surface* surface, WaylandLayerSurface* owner) { m_owners.insert(surface, owner); }

void WaylandConnection::detach(wl_surface* surface)
{
    WaylandLayerSurface* owner = m_owners.value(surface);
    // The leave calls into the owner and its handlers, so the owner must still be whole at this
    // point.
    if (owner && m_pointerSurface == owner) {
        // The surface went from under the pointer: it is somewhere else now.
        deliverLeave(std::nullopt);
        m_seatState->hasLocal = false;
        m_seatState->leaveUntold = false;
    }
    m_owners.remove(surface);
    // Clearing both keyboard records keeps later keys, or the loss of the device, from reaching an
    // owner that is gone. Unlike the pointer's leave, no focus callback is made here.
    if (m_seatState->keyboardSurface == surface)
        m_seatState->keyboardSurface = nullptr;
    if (owner && m_keyboardSurface == owner)
        m_keyboardSurface = nullptr;
}

// Takes the event by value because it fills in the surface and desktop position before passing it
// on. A surface at (1900, 300) and a local point of (10, 5) give (1910, 305). The surface's own
// bookkeeping runs first, then its handler, then the connection-wide one.
void WaylandConnection::deliverPointer(WaylandPointerEvent event)
{
    WaylandLayerSurface* surface = m_pointerSurface;
    if (!surface)
        return;
    event.surface = surface;
    surface->pointerEvent(event.kind);
    event.global = QPointF(surface->geometry().topLeft()) + event.local;
    m_lastGlobal = event.global;
    if (surface->onPointer)
        surface->onPointer(event);
    if (onPointer)
        onPointer(event);
}

void WaylandConnection::deliverLeave(std::optional<QPointF> goingTo)
{
    WaylandLayerSurface* surface = m_pointerSurface;
    if (!surface)
        return;
    WaylandPointerEvent event{.kind = WaylandPointerEvent::Kind::Left, .surface = surface};
    surface->pointerEvent(event.kind);
    if (goingTo) {
        event.local = *goingTo;
        event.global = QPointF(surface->geometry().topLeft()) + event.local;
        m_lastGlobal = event.global;
    } else {
        // Moved by a jump (a warp, a tablet, a touch), or its device gone: where the pointer is now
        // nobody tells this client. It is elsewhere, until one of its surfaces has it again.
        event.local = kElsewhere - QPointF(surface->geometry().topLeft());
        // Both positions still name the same place: for a surface at (1900, 300) local is
        // (-1001900, -1000300), which with the surface's origin added gives this value.
        event.global = kElsewhere;
        m_lastGlobal.reset();
    }
    if (surface->onPointer)
        surface->onPointer(event);
    if (onPointer)
        onPointer(event);
    // Cleared last, so pointerIsOver() is still true while the leave's handlers run.
    m_pointerSurface = nullptr;
}

void WaylandConnection::deliverKey(QKeyEvent& event)
{
    if (m_keyboardSurface && m_keyboardSurface->onKey)
        m_keyboardSurface->onKey(event);
}

void WaylandConnection::deliverKeyboardFocus(wl_surface* surface, bool focused)
{
    WaylandLayerSurface* owner = m_owners.value(surface);
    if (owner)
        owner->keyboardFocus(focused);
    // The record is updated before the callback, which therefore sees the new state. A loss clears
    // it only if that surface still holds the focus, so a late leave can't take the keyboard from
    // another surface.
    if (focused)
        m_keyboardSurface = owner;
    else if (m_keyboardSurface == owner)
        m_keyboardSurface = nullptr;
    if (owner && owner->onKeyboardFocus)
        owner->onKeyboardFocus(focused);
}

namespace {

Qt::MouseButton qtMouseButton(quint32 code)
{
    switch (code) {
    case 0x110: return Qt::LeftButton;
    case 0x111: return Qt::RightButton;
    case 0x112: return Qt::MiddleButton;
    // Side buttons and any others end here, and sendPointerEvent() then sends nothing for them.
    default: return Qt::NoButton;
    }
}

} // namespace

void sendPointerEvent(QObject* window, const WaylandPointerEvent& event, Qt::MouseButtons& buttons)
{
    using K = WaylandPointerEvent::Kind;
    const QPointF local = event.local;
    const QPointF global = event.global;
    switch (event.kind) {
    // An enter is sent as a plain move, so the window learns the position at once and gets no
    // separate enter event.
    case K::Entered:
    case K::Moved: {
        QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        break;
    }
    case K::Left: {
        // A release after the pointer has gone is not delivered to this surface, so a button left
        // set here would look held for good.
        buttons = Qt::NoButton;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
        break;
    }
    case K::ButtonPressed:
    case K::ButtonReleased: {
        const Qt::MouseButton button = qtMouseButton(event.button);
        if (button == Qt::NoButton)
            return;
        const bool pressed = event.kind == K::ButtonPressed;
        // Updated before the event is built, as Qt expects the held buttons to include the one
        // just pressed and to leave out the one just released. Pressing right while left is down
        // sends left and right together.
        buttons.setFlag(button, pressed);
        QMouseEvent click(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, local, global,
                          button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &click);
        break;
    }
    case K::Scrolled: {
        // The compositor's units are pixels of a finger's scroll; a wheel's notch is 15 of them.
        const QPoint pixels(int(-event.scrollX), int(-event.scrollY));
        // Qt counts angles in eighths of a degree, 120 to a notch. The signs are turned because
        // Wayland counts scrolling down as positive and Qt scrolling up: a notch down of 15 gives
        // -15 pixels and an angle of -120.
        const QPoint angle = pixels * 8;
        QWheelEvent wheel(local, global, pixels, angle, buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        break;
    }
    }
}

} // namespace zarn
