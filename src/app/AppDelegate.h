#pragma once

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace zarn {

// The one object that knows everyone: it creates the application's services, wires them together,
// runs the launch sequence and shuts everything down in order.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // Runs once the event loop is about to start.
    void applicationDidFinishLaunching();
    // Runs once, whether the user quit from the menu or the process was asked to terminate.
    void applicationWillTerminate();

    // Leaves the event loop; the terminate sequence runs on the way out.
    void quit();

signals:
    // The status item is installed and the event loop runs.
    void launched();

private:
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    bool m_terminated = false;
};

} // namespace zarn
