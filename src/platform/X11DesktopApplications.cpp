#include "platform/X11DesktopApplications.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zarn {

namespace {
constexpr quint32 kAllDesktops = 0xFFFFFFFF;
// The _NET_ACTIVE_WINDOW source that asks the window manager to obey without focus-stealing checks.
constexpr quint32 kSourcePager = 2;
} // namespace

X11DesktopApplications::X11DesktopApplications(X11Connection& connection) : m_connection(connection) {}

xcb_atom_t X11DesktopApplications::atom(const char* name) const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

QList<xcb_atom_t> X11DesktopApplications::atoms(xcb_window_t window, xcb_atom_t property) const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    QList<xcb_atom_t> result;
    if (!reply || reply->format != 32)
        return result;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result << values[i];
    return result;
}

std::optional<quint32> X11DesktopApplications::cardinal(xcb_window_t window, xcb_atom_t property,
                                                        xcb_atom_t type) const
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr));
    if (!reply || reply->type != type || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

bool X11DesktopApplications::wmSupports(xcb_atom_t wanted) const
{
    // A window manager that quit may leave _NET_SUPPORTED behind; its check window tells.
    const xcb_window_t root = m_connection.root();
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const auto wm = cardinal(root, check, XCB_ATOM_WINDOW);
    if (!wm || cardinal(*wm, check, XCB_ATOM_WINDOW) != wm)
        return false;
    return atoms(root, atom("_NET_SUPPORTED")).contains(wanted);
}

qint64 X11DesktopApplications::pidOf(xcb_window_t window) const
{
    return cardinal(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL).value_or(0);
}

QString X11DesktopApplications::nameOf(xcb_window_t window, qint64 pid) const
{
    xcb_connection_t* c = m_connection.get();
    if (window != XCB_NONE) {
        // WM_CLASS holds the instance and the class, each ended by a NUL; the class is the name.
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
        if (reply && reply->format == 8) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   xcb_get_property_value_length(reply.get()));
            const QList<QByteArray> parts = value.split('\0');
            if (parts.size() >= 2 && !parts[1].isEmpty())
                return QString::fromLocal8Bit(parts[1]);
        }
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (pid > 0 && comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll().trimmed());
    return {};
}

xcb_window_t X11DesktopApplications::topLevelOf(xcb_window_t window) const
{
    xcb_connection_t* c = m_connection.get();
    const xcb_window_t root = m_connection.root();
    while (window != XCB_NONE && window != root) {
        XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

X11DesktopApplications::Client X11DesktopApplications::describe(xcb_window_t window,
                                                                std::optional<quint32> currentDesktop) const
{
    xcb_connection_t* c = m_connection.get();
    Client client;
    client.id = window;
    client.pid = pidOf(window);

    const QList<xcb_atom_t> types = atoms(window, atom("_NET_WM_WINDOW_TYPE"));
    client.isDesktop = types.contains(atom("_NET_WM_WINDOW_TYPE_DESKTOP"));
    client.isDesktopElement = client.isDesktop || types.contains(atom("_NET_WM_WINDOW_TYPE_DOCK"));
    const bool ordinary = types.isEmpty() || types.contains(atom("_NET_WM_WINDOW_TYPE_NORMAL"))
        || types.contains(atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    client.layer = ordinary ? 0 : 1;

    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    client.isViewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
        && !atoms(window, atom("_NET_WM_STATE")).contains(atom("_NET_WM_STATE_HIDDEN"));
    if (client.isViewable && currentDesktop) {
        const auto desktop = cardinal(window, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
        client.isViewable = !desktop || *desktop == kAllDesktops || *desktop == *currentDesktop;
    }
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (geometry)
        client.size = QSize(geometry->width, geometry->height);
    return client;
}

QList<X11DesktopApplications::Client> X11DesktopApplications::clients() const
{
    QList<Client> result;
    if (!m_connection.isValid())
        return result;
    xcb_connection_t* c = m_connection.get();
    const xcb_window_t root = m_connection.root();

    QList<xcb_window_t> bottomToTop;
    const xcb_atom_t stacking = atom("_NET_CLIENT_LIST_STACKING");
    if (wmSupports(stacking)) {
        bottomToTop = atoms(root, stacking);
    } else {
        // No window manager: the root's children in stacking order, without the override-redirect
        // ones (menus, tooltips, our own panel) and without windows that name no process.
        XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (!tree)
            return result;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0, n = xcb_query_tree_children_length(tree.get()); i < n; ++i) {
            XcbReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
            if (attributes && !attributes->override_redirect && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT
                && pidOf(children[i]) != 0)
                bottomToTop << children[i];
        }
    }
    const auto currentDesktop = cardinal(root, atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    for (auto it = bottomToTop.crbegin(); it != bottomToTop.crend(); ++it)
        result << describe(*it, currentDesktop);
    return result;
}

qint64 X11DesktopApplications::ownPid() const { return QCoreApplication::applicationPid(); }

std::optional<RunningApplication> X11DesktopApplications::frontmostApplication() const
{
    if (!m_connection.isValid())
        return std::nullopt;
    xcb_connection_t* c = m_connection.get();
    xcb_window_t window = XCB_NONE;
    const xcb_atom_t active = atom("_NET_ACTIVE_WINDOW");
    if (wmSupports(active)) {
        window = cardinal(m_connection.root(), active, XCB_ATOM_WINDOW).value_or(XCB_NONE);
    } else {
        XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // None and PointerRoot (1) name no window.
        if (focus && focus->focus > 1)
            window = topLevelOf(focus->focus);
    }
    if (window == XCB_NONE)
        return std::nullopt;
    const qint64 pid = pidOf(window);
    // A window that names no process (an old toolkit's, a remote one's) is known by itself.
    if (pid <= 0)
        return RunningApplication{0, nameOf(window, 0), window};
    return RunningApplication{pid, nameOf(window, pid)};
}

std::optional<RunningApplication> X11DesktopApplications::application(qint64 pid) const
{
    if (isTerminated({pid, {}}))
        return std::nullopt;
    xcb_window_t window = XCB_NONE;
    for (const Client& client : clients()) {
        if (client.pid == pid) {
            window = client.id;
            break;
        }
    }
    return RunningApplication{pid, nameOf(window, pid)};
}

bool X11DesktopApplications::isTerminated(const RunningApplication& application) const
{
    if (application.pid <= 0) {
        if (application.window == XCB_NONE || !m_connection.isValid())
            return true;
        xcb_connection_t* c = m_connection.get();
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, application.window), nullptr));
        return !attributes;
    }
    return ::kill(pid_t(application.pid), 0) != 0 && errno == ESRCH;
}

QList<DesktopWindow> X11DesktopApplications::windows(bool onScreenOnly) const
{
    QList<DesktopWindow> result;
    for (const Client& client : clients()) {
        if (client.isDesktopElement || (onScreenOnly && !client.isViewable))
            continue;
        result << DesktopWindow{client.id, client.pid, client.layer, client.size};
    }
    return result;
}

std::optional<RunningApplication> X11DesktopApplications::desktopShell() const
{
    for (const Client& client : clients()) {
        if (client.isDesktop && client.pid > 0)
            return application(client.pid);
    }
    return std::nullopt;
}

bool X11DesktopApplications::activate(const RunningApplication& application)
{
    if (!m_connection.isValid() || isTerminated(application))
        return false;
    if (application.pid <= 0)
        return focus(application.window);
    // Its frontmost visible window, or the desktop window when it draws the desktop.
    const QList<Client> all = clients();
    auto target = std::find_if(all.cbegin(), all.cend(), [&](const Client& client) {
        return client.pid == application.pid && client.isViewable && !client.isDesktopElement;
    });
    if (target == all.cend()) {
        target = std::find_if(all.cbegin(), all.cend(), [&](const Client& client) {
            return client.pid == application.pid && client.isDesktop && client.isViewable;
        });
    }
    if (target == all.cend())
        return false;

    return focus(target->id);
}

bool X11DesktopApplications::focus(xcb_window_t window)
{
    xcb_connection_t* c = m_connection.get();
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    const xcb_atom_t active = atom("_NET_ACTIVE_WINDOW");
    if (attributes && !attributes->override_redirect && wmSupports(active)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = active;
        message.data.data32[0] = kSourcePager;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, m_connection.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        m_connection.flush();
        return true;
    }
    // The current time: a focus change stamped with an older event's time would be ignored.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME)));
    return !error;
}

bool X11DesktopApplications::isActive() const { return QGuiApplication::focusWindow() != nullptr; }

QWindow* X11DesktopApplications::keyWindow() const { return QGuiApplication::focusWindow(); }

void X11DesktopApplications::activateSelf(QWindow* window)
{
    if (!window)
        return;
    window->raise();
    // Asked of the server directly, with the current time: Qt stamps its own request with the last
    // event it saw, which the server ignores once another client has moved the focus since, and
    // refuses it outright for the panel, which does not take the focus by itself.
    if (m_connection.isValid() && window->handle())
        focus(xcb_window_t(window->winId()));
}

void X11DesktopApplications::deactivateSelf()
{
    if (!m_connection.isValid())
        return;
    xcb_set_input_focus(m_connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    m_connection.flush();
}

} // namespace zarn
