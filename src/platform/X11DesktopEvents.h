#pragma once

#include "platform/DesktopEvents.h"

#include <xcb/xcb.h>

namespace zarn {

class X11Connection;

// What the window manager says about the desktop through the root window's EWMH properties: the
// current desktop changed ("_NET_CURRENT_DESKTOP"), another window became active
// ("_NET_ACTIVE_WINDOW"). Without a window manager that keeps them, nothing is reported. Signals
// come on the main thread while started.
class X11DesktopEvents final : public DesktopEvents {
    Q_OBJECT
public:
    explicit X11DesktopEvents(X11Connection& connection, QObject* parent = nullptr);
    ~X11DesktopEvents() override;

    void start() override;
    void stop() override;

private:
    void handle(const xcb_generic_event_t* event);

    X11Connection& m_connection;
    xcb_atom_t m_currentDesktop = XCB_NONE;
    xcb_atom_t m_activeWindow = XCB_NONE;
    int m_subscription = 0;
};

} // namespace zarn
