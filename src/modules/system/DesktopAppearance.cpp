// GLib first: its headers name a struct member "signals", which Qt defines as a keyword.
#include <gio/gio.h>

#include "modules/system/DesktopServices.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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

bool toggleShowingDesktop(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const char name[] = "_NET_SHOWING_DESKTOP";
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_atom_t showing = atom->atom;
    std::free(atom);
    // Showing already: a second press brings the windows back.
    bool isShowing = false;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, showing, XCB_ATOM_CARDINAL, 0, 1), nullptr)) {
        if (xcb_get_property_value_length(reply) >= 4)
            isShowing = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) != 0;
        std::free(reply);
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = root;
    event.type = showing;
    event.data.data32[0] = isShowing ? 0 : 1;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    // A round trip, so the message has reached the server before the connection closes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

} // namespace zarn::desktop
