#include "platform/HotKeyGrab.h"

#include "platform/Logging.h"
#include "platform/X11Connection.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zarn {

namespace {

using KeySymbols = std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)>;

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    std::vector<xcb_keycode_t> codes;
    if (xcb_keycode_t* list = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t* code = list; *code != XCB_NO_SYMBOL; ++code)
            codes.push_back(*code);
        std::free(list);
    }
    return codes;
}

// The modifier bit that Num Lock sets (usually Mod2), or 0 when no modifier carries it.
uint16_t numLockMask(xcb_connection_t* c, xcb_key_symbols_t* symbols)
{
    const std::vector<xcb_keycode_t> numLock = keycodesOf(symbols, XK_Num_Lock);
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr), std::free);
    if (!mapping || numLock.empty())
        return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            for (xcb_keycode_t code : numLock)
                if (codes[modifier * perModifier + i] == code)
                    return uint16_t(1u << modifier);
    return 0;
}

struct GrabbedKey {
    xcb_keysym_t keysym;
    uint16_t modifiers;
    const char* name;
    // The key is seen, then goes on to the window that has the keyboard, as if it had not been
    // grabbed: Escape belongs to whatever application the user is typing in.
    bool passesOn;
};

GrabbedKey grabbedKey(X11HotKeyGrab::Key key)
{
    if (key == X11HotKeyGrab::Key::Escape)
        return {XK_Escape, 0, "Escape", true};
    return {XK_space, XCB_MOD_MASK_1, "Alt+Space", false};
}

} // namespace

struct X11HotKeyGrab::Grab {
    std::vector<xcb_keycode_t> keycodes;
    std::vector<uint16_t> modifierVariants;
    uint16_t ignoredModifiers = 0;
    // The key is down: a press since the last release.
    bool held = false;
    // The server time of the key's last release.
    std::optional<xcb_timestamp_t> releasedAt;
};

X11HotKeyGrab::X11HotKeyGrab(X11Connection& connection, Key key) : m_connection(connection), m_key(key) {}

X11HotKeyGrab::~X11HotKeyGrab()
{
    unregisterKey();
    removeHandler();
}

void X11HotKeyGrab::installHandler(std::function<void()> onPress)
{
    removeHandler();
    const uint16_t wanted = grabbedKey(m_key).modifiers;
    const bool passesOn = grabbedKey(m_key).passesOn;
    m_subscription = m_connection.subscribe([this, wanted, passesOn, onPress = std::move(onPress)](const xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        // Press and release events share one layout.
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (passesOn && type == XCB_KEY_PRESS) {
            // The keyboard waits, frozen by the grab, until the press is handed on.
            xcb_allow_events(m_connection.get(), XCB_ALLOW_REPLAY_KEYBOARD, key->time);
            m_connection.flush();
        }
        if (!m_grab)
            return;
        const auto& codes = m_grab->keycodes;
        if (std::find(codes.begin(), codes.end(), key->detail) == codes.end())
            return;
        if (type == XCB_KEY_RELEASE) {
            m_grab->held = false;
            m_grab->releasedAt = key->time;
            return;
        }
        // A held key repeats: with detectable autorepeat as presses alone, otherwise as a release
        // and a press of the same instant. Each repeat toggled the panel again, so it flickered
        // while the key was held; one physical press is one trigger.
        const bool repeat = m_grab->held || (m_grab->releasedAt && *m_grab->releasedAt == key->time);
        m_grab->held = true;
        if (repeat)
            return;
        const uint16_t state = key->state & ~m_grab->ignoredModifiers & 0xff;
        if (state == wanted)
            onPress();
    });
}

void X11HotKeyGrab::removeHandler()
{
    if (m_subscription)
        m_connection.unsubscribe(std::exchange(m_subscription, 0));
}

bool X11HotKeyGrab::registerKey()
{
    if (m_grab)
        return true;
    xcb_connection_t* c = m_connection.get();
    if (!c)
        return false;
    KeySymbols symbols(xcb_key_symbols_alloc(c), xcb_key_symbols_free);
    const GrabbedKey key = grabbedKey(m_key);
    auto grab = std::make_unique<Grab>();
    grab->keycodes = keycodesOf(symbols.get(), key.keysym);
    if (grab->keycodes.empty()) {
        qCWarning(lcPlatform) << "hot key: the keyboard map has no key for" << key.name;
        return false;
    }
    const uint16_t numLock = numLockMask(c, symbols.get());
    grab->ignoredModifiers = XCB_MOD_MASK_LOCK | numLock;
    grab->modifierVariants = {key.modifiers, uint16_t(key.modifiers | XCB_MOD_MASK_LOCK)};
    if (numLock)
        grab->modifierVariants.insert(grab->modifierVariants.end(),
                                      {uint16_t(key.modifiers | numLock),
                                       uint16_t(key.modifiers | XCB_MOD_MASK_LOCK | numLock)});

    std::vector<xcb_void_cookie_t> cookies;
    for (xcb_keycode_t code : grab->keycodes)
        for (uint16_t modifiers : grab->modifierVariants)
            cookies.push_back(xcb_grab_key_checked(c, 0, m_connection.root(), modifiers, code, XCB_GRAB_MODE_ASYNC,
                                                   key.passesOn ? XCB_GRAB_MODE_SYNC : XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true;
            std::free(error);
        }
    if (refused) {
        // All or nothing: drop the variants the server did accept.
        for (xcb_keycode_t code : grab->keycodes)
            for (uint16_t modifiers : grab->modifierVariants)
                xcb_ungrab_key(c, code, m_connection.root(), modifiers);
        m_connection.flush();
        qCInfo(lcPlatform) << "hot key:" << key.name << "is already grabbed by another client";
        return false;
    }
    m_grab = std::move(grab);
    return true;
}

void X11HotKeyGrab::unregisterKey()
{
    if (!m_grab)
        return;
    if (xcb_connection_t* c = m_connection.get()) {
        for (xcb_keycode_t code : m_grab->keycodes)
            for (uint16_t modifiers : m_grab->modifierVariants)
                xcb_ungrab_key(c, code, m_connection.root(), modifiers);
        // A press not yet handed on, on its way to a handler about to go, leaves the keyboard
        // frozen: let it run on.
        if (grabbedKey(m_key).passesOn)
            xcb_allow_events(c, XCB_ALLOW_ASYNC_KEYBOARD, XCB_CURRENT_TIME);
        m_connection.flush();
    }
    m_grab.reset();
}

} // namespace zarn
