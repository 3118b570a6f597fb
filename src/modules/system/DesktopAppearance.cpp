// GLib first: its headers name a struct member "signals", which Qt defines as a keyword.
#include <gio/gio.h>

#include "modules/system/DesktopServices.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zarn::desktop {

namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kColorScheme = "color-scheme";

// The interface settings, or null when the schema or its key is missing: GSettings would abort the
// process on an unknown schema, so it is looked up first. Made once and kept: every GSettings asks
// its backend to watch its path when made and to stop when freed, which with dconf is a match rule
// added and removed on the session bus each time (and a worker thread woken again 25 s later, when
// that call's timeout would have ended).
GSettings* interfaceSettings()
{
    static GSettings* const settings = []() -> GSettings* {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (!source)
            return nullptr;
        GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
        if (!schema)
            return nullptr;
        GSettings* made = nullptr;
        if (g_settings_schema_has_key(schema, kColorScheme))
            made = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_unref(schema);
        return made;
    }();
    return settings;
}

} // namespace

std::optional<bool> readDarkAppearance()
{
    GSettings* settings = interfaceSettings();
    if (!settings)
        return std::nullopt;
    gchar* scheme = g_settings_get_string(settings, kColorScheme);
    const bool dark = scheme && std::strcmp(scheme, "prefer-dark") == 0;
    g_free(scheme);
    return dark;
}

bool writeDarkAppearance(bool dark)
{
    GSettings* settings = interfaceSettings();
    if (!settings)
        return false;
    const bool written = g_settings_set_string(settings, kColorScheme, dark ? "prefer-dark" : "default");
    g_settings_sync();
    return written;
}

namespace {

// One connection to the X server for a short talk, closed when it goes.
class XTalk {
public:
    explicit XTalk(const QByteArray& display)
        : m_connection(xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr))
    {
        if (isOpen())
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XTalk()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    XTalk(const XTalk&) = delete;
    XTalk& operator=(const XTalk&) = delete;

    bool isOpen() const { return m_connection && !xcb_connection_has_error(m_connection); }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // The 32-bit values of a window's property of that type (at most 1024 of them).
    std::vector<uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        std::vector<uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1024), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

DesktopShowing support(const XTalk& x, xcb_atom_t showing)
{
    if (!x.isOpen())
        return DesktopShowing::NoDisplay;
    // A window manager that runs names a window of its own on the root, and that window names
    // itself: a check window left behind by one that quit no longer exists.
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> named = x.values(x.root(), check, XCB_ATOM_WINDOW);
    if (named.empty() || x.values(named.front(), check, XCB_ATOM_WINDOW) != named)
        return DesktopShowing::NoWindowManager;
    const std::vector<uint32_t> supported = x.values(x.root(), x.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), showing) != supported.end() ? DesktopShowing::Supported
                                                                                      : DesktopShowing::Unsupported;
}

} // namespace

DesktopShowing showingDesktopSupport(const QByteArray& display)
{
    const XTalk x(display);
    return support(x, x.isOpen() ? x.atom("_NET_SHOWING_DESKTOP") : xcb_atom_t(XCB_ATOM_NONE));
}

DesktopShowing toggleShowingDesktop(const QByteArray& display)
{
    const XTalk x(display);
    const xcb_atom_t showing = x.isOpen() ? x.atom("_NET_SHOWING_DESKTOP") : xcb_atom_t(XCB_ATOM_NONE);
    const DesktopShowing found = support(x, showing);
    if (found != DesktopShowing::Supported)
        return found;
    // Showing already: a second press brings the windows back.
    const std::vector<uint32_t> state = x.values(x.root(), showing, XCB_ATOM_CARDINAL);
    const bool isShowing = !state.empty() && state.front() != 0;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = x.root();
    event.type = showing;
    event.data.data32[0] = isShowing ? 0 : 1;
    xcb_send_event(x.connection(), 0, x.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    // A round trip, so the message has reached the server before the connection closes.
    std::free(xcb_get_input_focus_reply(x.connection(), xcb_get_input_focus(x.connection()), nullptr));
    return found;
}

} // namespace zarn::desktop
