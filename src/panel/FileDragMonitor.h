#pragma once

#include "panel/PanelTypes.h"
#include "platform/Clock.h"
#include "platform/DragPasteboard.h"
#include "platform/PointerMonitor.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <limits>
#include <optional>

namespace zarn {

class Defaults;
class ScreenSource;

// Notices files dragged from any application towards the trigger edge, so that a drop target can
// open there. It never takes part in the drag. Main thread only.
class FileDragMonitor final : public QObject {
    Q_OBJECT
    // A file drag is inside the edge zone (or the hold zone).
    Q_PROPERTY(bool isOverEdge READ isOverEdge NOTIFY isOverEdgeChanged)
public:
    static constexpr double kEdgeZoneDepth = 110;
    static constexpr Duration kWatchdogPeriod = 700ms;
    static constexpr PointerEventMask kMask =
        PointerEventType::LeftDown | PointerEventType::LeftUp | PointerEventType::LeftDragged;

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        ScreenSource& screens;
        PointerState& pointer;
        DragPasteboard& pasteboard;
    };
    explicit FileDragMonitor(Dependencies dependencies, QObject* parent = nullptr);
    ~FileDragMonitor() override;

    bool isOverEdge() const { return m_isOverEdge; }

    // Called with the frame of the screen under the pointer when a file drag enters the zone.
    std::function<void(QRectF)> onEnterEdge;
    std::function<void()> onLeaveEdge;
    // A rectangle that keeps a drag counted as over the edge once it is (the panel's hover rectangle).
    std::function<std::optional<QRectF>()> holdZone;

    // The pointer monitor's handler (left button down, up and dragged).
    void handleEvent(const PointerEvent& event);
    // Ends the current drag; also at termination.
    void endDrag();

    // Within 110 points of the edge, across the screen's width (bounds included).
    static bool isAtEdge(PanelEdge edge, QPointF point, const QRectF& screenFrame);

signals:
    void isOverEdgeChanged();

private:
    void notePress();
    void handleDrag();
    bool dragHasFiles();
    void placeDrag();
    void armWatchdog();
    void setOverEdge(bool over);

    Dependencies m_deps;
    bool m_isOverEdge = false;
    Scheduled m_watchdog;
    qint64 m_lastChangeCount = -1;
    bool m_lastHadFiles = false;
    qint64 m_pressBaselineChangeCount = std::numeric_limits<qint64>::max();
    std::optional<bool> m_pressDecision;
    Instant m_lastDragActivity;
};

} // namespace zarn
