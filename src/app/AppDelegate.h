#pragma once

#include <QObject>
#include <QRectF>
#include <QTranslator>

#include <memory>
#include <optional>

class QQmlEngine;

namespace zarn {

class Defaults;
class EdgeIndicatorSurface;
class EdgeTriggerController;
class HotKeyCenter;
class HotKeyGrab;
class ModuleRegistry;
class PanelLayout;
class PointerMonitor;
class RevealCoordinator;
class ScreenSource;
class SidebarPanelController;
class StatusItemController;
class SystemClock;
class X11Connection;
class X11InputShape;
class X11PointerMonitor;
class XdgAutostart;
namespace PanelEdges { enum class PanelEdge; }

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
    RevealCoordinator* revealCoordinator() const { return m_coordinator.get(); }
    SidebarPanelController* panelController() const { return m_panelController.get(); }

    // The status menu's open item: reveals the panel on the main screen.
    void revealFromMenu();
    // The hot key: opens the panel (held open until it is dismissed) or closes it.
    void toggleFromHotKey();
    // Moves the panel to another edge: closes it, stores the edge, rebuilds window, bands and menu.
    void setPanelEdge(PanelEdges::PanelEdge edge);
    // The frame of the main screen (y-up points), or none without a screen.
    std::optional<QRectF> mainScreenFrame() const;

signals:
    // The status item is installed and the event loop runs.
    void launched();

private:
    void makePanel();
    void wirePanel();

    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<XdgAutostart> m_autostart;
    std::unique_ptr<StatusItemController> m_statusItemController;
    QTranslator m_translator;

    // The panel's road, in the order it is made.
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<ScreenSource> m_screens;
    std::unique_ptr<X11Connection> m_x11;
    std::unique_ptr<PointerMonitor> m_pointerMonitor;
    X11PointerMonitor* m_x11Pointer = nullptr;
    std::unique_ptr<X11InputShape> m_inputShape;
    std::unique_ptr<EdgeIndicatorSurface> m_indicator;
    std::unique_ptr<EdgeTriggerController> m_trigger;
    std::unique_ptr<ModuleRegistry> m_registry;
    std::unique_ptr<PanelLayout> m_layout;
    std::unique_ptr<QQmlEngine> m_panelEngine;
    std::unique_ptr<SidebarPanelController> m_panelController;
    std::unique_ptr<RevealCoordinator> m_coordinator;
    std::unique_ptr<HotKeyGrab> m_hotKeyGrab;
    std::unique_ptr<HotKeyCenter> m_hotKeys;

    bool m_terminated = false;
};

} // namespace zarn
