#pragma once

#include "panel/SidebarPanel.h"
#include "platform/wayland/WaylandLayerSurface.h"

#include <QImage>
#include <QObject>
#include <QQuickRenderControl>

#include <memory>

namespace zarn {

class WaylandConnection;

// The panel window in a Wayland session: Qt can't place its own windows above the others there, so
// the panel's scene is drawn by Qt Quick's software renderer into a picture of its own, shown on a
// layer surface of the compositor's overlay layer, anchored to the panel's edge. The pointer and
// the keyboard the surface receives go back to the scene; clicks outside the visible panel pass
// through to the windows beneath, and the keyboard comes when the panel is clicked. Everything else
// is the panel window's own. Main thread only.
class WaylandPanelWindow final : public QObject, public PanelWindowing {
    Q_OBJECT
public:
    WaylandPanelWindow(WaylandConnection& connection, SidebarPanel::Environment environment, PanelEdge edge);
    ~WaylandPanelWindow() override;

    // The panel window of an edge with its root view loaded, on the compositor's overlay layer.
    static std::unique_ptr<WaylandPanelWindow> make(WaylandConnection& connection, SidebarPanel::Environment environment,
                                                    QQmlEngine& engine, PanelEdge edge,
                                                    SidebarPresentation& presentation, ModuleRegistry& registry);

    SidebarPanel& panel() { return *m_panel; }
    const WaylandLayerSurface& surface() const { return m_surface; }
    // While set, for a panel opened away from the pointer: the panel takes the keyboard, and
    // Escape pressed in it or the keyboard going elsewhere (a click on another window) calls
    // `dismiss`. Nothing outside its own surfaces reaches a Wayland client: these are the closers
    // it can see. Empty: none.
    void setKeyboardDismiss(std::function<void(bool escape)> dismiss);

    // PanelWindowing
    void setFrame(const QRectF& frame) override;
    QRectF frame() const override { return m_panel->frame(); }
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return m_panel->isVisible(); }
    bool isKeyWindow() const override { return m_panel->isKeyWindow(); }
    double alpha() const override { return m_panel->alpha(); }
    void setAlpha(double alpha) override { m_panel->setAlpha(alpha); }
    void animateAlpha(double alpha, Duration duration) override { m_panel->animateAlpha(alpha, duration); }
    void displayIfNeeded() override;
    void clearFocus() override { m_panel->clearFocus(); }
    void updateActiveArea() override;
    std::optional<Instant> lastTyping() const override { return m_panel->lastTyping(); }
    void releaseWhileHidden() override { m_panel->releaseWhileHidden(); }

private:
    void requestFrame();
    void render();
    void deliver(const WaylandPointerEvent& event);

    std::function<void(bool escape)> m_dismiss;
    QQuickRenderControl m_control;
    std::unique_ptr<SidebarPanel> m_panel;
    WaylandLayerSurface m_surface;
    QImage m_scene;
    Qt::MouseButtons m_buttons;
    bool m_frameQueued = false;
    bool m_dirty = false;
};

} // namespace zarn
