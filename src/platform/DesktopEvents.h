#pragma once

#include <QObject>

namespace zarn {

// What the desktop says about its desktops and windows. Signals come on the main thread while
// started.
class DesktopEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    // The user switched to another desktop (workspace).
    void currentDesktopChanged();
    // Another window, of this or another application, became the active one.
    void activeWindowChanged();
};

} // namespace zarn
