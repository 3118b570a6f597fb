#pragma once

#include "platform/DesktopApplications.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWindow;

namespace zarn {

// How a window of the application takes the keyboard and gives it back.
struct PanelKeyboardGrant {
    // Takes the keyboard for the window (none: for the application alone).
    std::function<void(QWindow*)> take;
    std::function<void()> give;
};

// Remembers which application had the keyboard before one of our windows took it, and hands the
// keyboard back to the most fitting application afterwards: that one, the owner of the frontmost
// visible window, or the desktop. The panel and the welcome window use it. Main thread only.
class KeyboardHandBack {
public:
    explicit KeyboardHandBack(DesktopApplications& desktop);

    // Whether a window is the panel, which never keeps the keyboard from being handed back.
    std::function<bool(QWindow*)> isPanelWindow;
    // Writes one trace line; the debug trace by default.
    std::function<void(const QString&)> trace;

    // Remembers the frontmost application, then takes the keyboard for the window.
    void take(QWindow* window);
    void rememberFrontmost();
    // Gives the keyboard back, unless another of our windows than the panel and `closing` has it.
    void handBack(QWindow* closing = nullptr);

    const std::optional<RunningApplication>& previous() const { return m_previous; }
    // The panel's grant: take for a window, give back with no closing window.
    PanelKeyboardGrant grant();

    // The owners of ordinary windows (layer 0, larger than 1 × 1) other than ownPid, in list order,
    // each once.
    static QList<qint64> windowOwnerPIDs(const QList<DesktopWindow>& windows, qint64 ownPid);

private:
    void write(const QString& line) const;

    DesktopApplications& m_desktop;
    std::optional<RunningApplication> m_previous;
};

} // namespace zarn
