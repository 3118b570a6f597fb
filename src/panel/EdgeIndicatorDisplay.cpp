#include "panel/EdgeIndicatorDisplay.h"

#include "panel/Geometry.h"
#include "panel/ScreenTools.h"

namespace zarn {

EdgeIndicatorPlacement EdgeIndicatorPlacement::make(const QList<ScreenInfo>& screens, const QRectF& screenFrame,
                                                    PanelEdge triggerEdge)
{
    // The indicator only knows the bottom and the top.
    const PanelEdge edge = triggerEdge == PanelEdge::Top ? PanelEdge::Top : PanelEdge::Bottom;
    EdgeIndicatorPlacement placement;
    placement.screenFrame = screenFrame;
    placement.edge = edge;
    const auto camera = edge == PanelEdge::Top ? ScreenTools::notchSize(screens, screenFrame) : std::nullopt;
    if (camera) {
        const QSizeF size(std::min(screenFrame.width(), camera->width() + 206),
                          std::min(screenFrame.height(), camera->height() + 7));
        placement.windowFrame = QRectF(geo::midX(screenFrame) - size.width() / 2, geo::maxY(screenFrame) - size.height(),
                                       size.width(), size.height());
        placement.camera = camera;
        placement.room = ScreenTools::wingRoom(screens, screenFrame);
    } else {
        placement.windowFrame = ScreenTools::edgeStrip(edge, ScreenTools::usableFrame(screens, screenFrame, edge));
    }
    return placement;
}

} // namespace zarn
