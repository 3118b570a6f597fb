/*
 * Works out where the panel and its window sit on a screen, how deep the panel shows and where the
 * pointer counts as over it, from the arguments alone and with no state kept. placePanel and
 * hoverRect both start from usableFrame and panelFrame, so they agree on the edge and the usable
 * area. homeHeight gives the optional height that visibleDepth accepts, none standing for the base
 * height. Coordinates grow upward, so maxY is the top.
 */
#include "panel/PanelFrameRules.h"

#include "panel/Geometry.h"
#include "panel/PanelLayout.h"
#include "panel/ScreenTools.h"

#include <algorithm>

namespace zarn {

using namespace ScreenTools;

PanelPlacement placePanel(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge)
{
    PanelPlacement placement;
    if (edge == PanelEdge::Top)
        placement.fusedCamera = notchSize(screens, screenFrame);
    if (placement.fusedCamera)
        placement.wingRoom = wingRoom(screens, screenFrame);
    const QRectF area = usableFrame(screens, screenFrame, edge);
    const double housing = placement.fusedCamera ? placement.fusedCamera->height() : 0;
    placement.visible = panelFrame(kPanelBaseHeight + housing, std::nullopt, edge, area);
    // The window exceeds the visible panel by the bleed, but is cut to the usable area on a small
    // screen.
    const QSizeF size(std::min(area.width(), placement.visible.width() + kBleedWidth),
                      std::min(area.height(), placement.visible.height() + kBleedHeight));
    const double y = edge == PanelEdge::Top ? geo::maxY(area) - size.height() : geo::minY(area);
    placement.window = QRectF(QPointF(geo::midX(area) - size.width() / 2, y), size);
    return placement;
}

double visibleDepth(std::optional<double> homeHeight, const std::optional<QSizeF>& fusedCamera)
{
    return homeHeight.value_or(kPanelBaseHeight) + (fusedCamera ? fusedCamera->height() : 0);
}

QRectF hoverRect(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge, double depth)
{
    const QRectF area = usableFrame(screens, screenFrame, edge);
    QRectF r = geo::grown(panelFrame(depth, std::nullopt, edge, area), 10, 10);
    // The usable area can end below the top of the screen; without this stretch, a pointer pushed
    // against the top edge would count as outside.
    if (edge == PanelEdge::Top && geo::maxY(screenFrame) > geo::maxY(r))
        r.setHeight(r.height() + geo::maxY(screenFrame) - geo::maxY(r));
    return r;
}

std::optional<double> homeHeight(const HomeHeightState& state, const QList<ModuleDescriptor>& modules,
                                 const PanelLayout& layout, const HomePlanner& planner)
{
    if (!state.hasSession && !state.isRunningWithoutAccount)
        return std::nullopt;
    if (state.hasPendingShare || state.isFileDropActive || state.isLanguageMenuOpen)
        return std::nullopt;
    // Arranging wins over an open page or a search, but not over the cases tested above.
    if (!state.isArranging && (state.isPageOpen || state.isSearching))
        return std::nullopt;
    if (!planner)
        return kPanelBaseHeight;
    // Filtered before arranging, so that "notes" takes neither a slot nor a row in either plan.
    QList<ModuleDescriptor> counted;
    for (const ModuleDescriptor& d : modules)
        if (d.id != QLatin1String("notes"))
            counted << d;
    const HomePlanHeights heights = planner(layout.arrange(counted), layout, state.isArranging);
    // Only the difference between the plans counts: with all at 180 and shown at 120, the height
    // is 228 - 60 = 168.
    return kPanelBaseHeight + heights.shown - heights.all;
}

} // namespace zarn
