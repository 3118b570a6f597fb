#pragma once

#include "platform/PointerMonitor.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace zarn {

class WaylandConnection;
class WaylandLayerSurface;
struct WaylandPointerEvent;

// The desktop's pointer as a Wayland client can see it: the compositor says where the pointer is
// only over the client's own surfaces. While it runs, the monitor keeps a transparent strip on the
// overlay layer over each trigger band, so that the pointer reaching a band is seen wherever the
// focus is, and the seat's relative motion keeps reporting the device's movement while the pointer
// is pinned against the edge. Events over the application's other layer surfaces (the panel) come
// too. Where the pointer went after leaving every surface is unknown: it counts as just outside the
// side it crossed.
class WaylandPointerMonitor final : public QObject, public PointerMonitor, public PointerState {
    Q_OBJECT
public:
    // `bands` answers the trigger bands in y-up points; `mainScreen` the main screen's y-down
    // geometry, for the conversions.
    WaylandPointerMonitor(WaylandConnection& connection, std::function<QList<QRectF>()> bands,
                          std::function<QRectF()> mainScreen, QObject* parent = nullptr);
    ~WaylandPointerMonitor() override;

    void start(PointerEventMask mask, Handler handler) override;
    void stop() override;
    bool isRunning() const override { return bool(m_handler); }

    std::optional<QPointF> location() const override;
    bool isLeftButtonDown() const override { return m_leftDown; }

    // Places the strips again (the screens or the trigger edge changed).
    void placeStrips();
    // The strips' desktop rectangles (y-down), as placed.
    QList<QRect> strips() const;

private:
    void handle(const WaylandPointerEvent& event);

    WaylandConnection& m_connection;
    std::function<QList<QRectF>()> m_bands;
    std::function<QRectF()> m_mainScreen;
    PointerEventMask m_mask;
    Handler m_handler;
    std::vector<std::unique_ptr<WaylandLayerSurface>> m_strips;
    bool m_leftDown = false;
};

} // namespace zarn
