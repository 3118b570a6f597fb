#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

class QWindow;

namespace zarn {

// Another application on the desktop, known by its process, or by its window where the window
// names no process.
struct RunningApplication {
    qint64 pid = 0;
    // Its name as the desktop shows it; empty when it has none.
    QString name;
    // The window that had the keyboard, for an application whose window names no process (pid 0);
    // 0 otherwise.
    quint32 window = 0;
    bool operator==(const RunningApplication&) const = default;
};

// One top-level window of the desktop.
struct DesktopWindow {
    quint32 id = 0;
    qint64 ownerPid = 0;
    // 0 for ordinary application windows; docks, notifications, menus and the like sit above.
    int layer = 0;
    QSize size;
    bool operator==(const DesktopWindow&) const = default;
};

// Which application has the keyboard, and handing it over: what the panel needs to take the
// keyboard for a text field and give it back afterwards.
class DesktopApplications {
public:
    virtual ~DesktopApplications() = default;

    // This process.
    virtual qint64 ownPid() const = 0;
    // The application whose window has the keyboard; none when no window has it.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    virtual std::optional<RunningApplication> application(qint64 pid) const = 0;
    virtual bool isTerminated(const RunningApplication& application) const = 0;
    // Top-level windows front to back, without the desktop itself and its docks; onScreenOnly
    // leaves out the minimised, hidden and unmapped ones. Empty when the list can't be read.
    virtual QList<DesktopWindow> windows(bool onScreenOnly) const = 0;
    // The application that draws the desktop (a file manager's desktop window), which takes the
    // keyboard when no window is left; none when the desktop has none.
    virtual std::optional<RunningApplication> desktopShell() const = 0;
    // Gives the keyboard to the application's frontmost window; false when it can't.
    virtual bool activate(const RunningApplication& application) = 0;

    // Whether one of this application's windows has the keyboard.
    virtual bool isActive() const = 0;
    // This application's window that has the keyboard, if any.
    virtual QWindow* keyWindow() const = 0;
    // Takes the keyboard for the window and brings it to the front.
    virtual void activateSelf(QWindow* window) = 0;
    // Lets go of the keyboard without giving it to anyone in particular.
    virtual void deactivateSelf() = 0;
};

} // namespace zarn
