#pragma once

#include "platform/DesktopApplications.h"

#include <xcb/xcb.h>

namespace zarn {

class X11Connection;

// The desktop's applications over X11: the EWMH active window and stacking list when a window
// manager publishes them, otherwise the input focus and the root window's children (stacked
// bottom to top). A window's application is its _NET_WM_PID; its name the class of WM_CLASS.
// This application's own side goes through Qt.
class X11DesktopApplications final : public DesktopApplications {
public:
    explicit X11DesktopApplications(X11Connection& connection);

    qint64 ownPid() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    std::optional<RunningApplication> application(qint64 pid) const override;
    bool isTerminated(const RunningApplication& application) const override;
    QList<DesktopWindow> windows(bool onScreenOnly) const override;
    std::optional<RunningApplication> desktopShell() const override;
    bool activate(const RunningApplication& application) override;

    bool isActive() const override;
    QWindow* keyWindow() const override;
    void activateSelf(QWindow* window) override;
    void deactivateSelf() override;

private:
    struct Client {
        xcb_window_t id = XCB_NONE;
        qint64 pid = 0;
        bool isDesktopElement = false;
        bool isDesktop = false;
        int layer = 0;
        bool isViewable = false;
        QSize size;
    };
    xcb_atom_t atom(const char* name) const;
    // Asks the window manager to activate the window, or focuses it directly when no manager
    // would (none runs, or the window is override-redirect). False when the server refuses.
    bool focus(xcb_window_t window);
    bool wmSupports(xcb_atom_t atom) const;
    QList<xcb_atom_t> atoms(xcb_window_t window, xcb_atom_t property) const;
    std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    qint64 pidOf(xcb_window_t window) const;
    QString nameOf(xcb_window_t window, qint64 pid) const;
    xcb_window_t topLevelOf(xcb_window_t window) const;
    // Every client window, front to back.
    QList<Client> clients() const;
    Client describe(xcb_window_t window, std::optional<quint32> currentDesktop) const;

    X11Connection& m_connection;
};

} // namespace zarn
