#pragma once

#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "platform/Screens.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace zarn {

// Where one screen's indicator window goes and what it draws: the edge strip of the usable frame,
// or, at the top of a screen with a camera housing, the housing plus (206, 7) hanging from the
// screen's top. Rectangles are y-up points.
struct EdgeIndicatorPlacement {
    QRectF screenFrame;
    QRectF windowFrame;
    PanelEdge edge = PanelEdge::Bottom; // bottom or top only
    std::optional<QSizeF> camera;
    std::optional<NotchWingRoom> room;
    bool operator==(const EdgeIndicatorPlacement&) const = default;

    static EdgeIndicatorPlacement make(const QList<ScreenInfo>& screens, const QRectF& screenFrame,
                                       PanelEdge triggerEdge);
};

// One click window beside a camera housing, over a wing. Main thread only.
class WingTarget {
public:
    virtual ~WingTarget() = default;
    // A click with content; the pointer coming (true) and going (false), once each.
    std::function<void(NotchWingContent)> onClick;
    std::function<void(bool)> onHover;
    virtual std::optional<NotchWingContent> content() const = 0;
    // Shows the target over `frame` (y-up) for that content.
    virtual void place(NotchWingContent content, const QRectF& frame) = 0;
    // No content, ordered out, not hovered.
    virtual void empty() = 0;
    virtual void resetHover() = 0;
    virtual bool isVisible() const = 0;
    virtual QWindow* window() = 0;
};

// What the edge trigger draws at the edge: the indicator windows, the wing click targets, and the
// wings and feed of the notch presentation that it keeps in step. Main thread only.
class EdgeIndicatorDisplay {
public:
    virtual ~EdgeIndicatorDisplay() = default;
    // Replaces every indicator window with one per placement.
    virtual void showIndicators(const QList<EdgeIndicatorPlacement>& placements) = 0;
    virtual void removeIndicators() = 0;
    virtual std::unique_ptr<WingTarget> makeWingTarget() = 0;

    // The wings to place (none while the indicator folds them), and a call whenever they change.
    virtual NotchWings wingsToShow() const = 0;
    std::function<void()> onWingsToShowChanged;
    virtual std::optional<NotchWingSide> hoveredWing() const = 0;
    virtual void setHoveredWing(std::optional<NotchWingSide> side) = 0;
    // The feed's share: whether a placed wing shows the timer, and its end.
    virtual void setTimerWingShown(bool shown) = 0;
    virtual void stopFeed() = 0;
};

} // namespace zarn
