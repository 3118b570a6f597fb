#pragma once

#include <QObject>
#include <QTranslator>

#include <memory>

namespace zarn {

class Defaults;
class StatusItemController;
class XdgAutostart;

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

    StatusItemController* statusItemController() const { return m_statusItemController.get(); }

signals:
    // The status item is installed and the event loop runs.
    void launched();

private:
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<XdgAutostart> m_autostart;
    std::unique_ptr<StatusItemController> m_statusItemController;
    QTranslator m_translator;
    bool m_terminated = false;
};

} // namespace zarn
