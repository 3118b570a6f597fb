/*
 * Keeps the panel state and the set of visible views, and reports only the changes that flip their
 * combined condition. The target applies each change through changeDemand, which emits
 * demandUpdated first; demandChanged follows only on a flip.
 */
#include "home/WidgetDemand.h"

namespace zarn {

bool WidgetDemand::insertViewer(WidgetViewer viewer)
{
    const bool wasEmpty = viewers.isEmpty();
    viewers.insert(viewer);
    return isPanelOpen && wasEmpty;
}

bool WidgetDemand::removeViewer(WidgetViewer viewer)
{
    const bool wasEmpty = viewers.isEmpty();
    viewers.remove(viewer);
    // Comparing emptiness before and after means that removing an absent viewer, or one of two,
    // reports nothing.
    return isPanelOpen && wasEmpty != viewers.isEmpty();
}

bool WidgetDemand::setPanelOpen(bool open)
{
    const bool wasWanted = isWanted();
    isPanelOpen = open;
    return wasWanted != isWanted();
}

void WidgetDemandTarget::viewerAppeared(WidgetViewer viewer)
{
    if (changeDemand([viewer](WidgetDemand& d) { return d.insertViewer(viewer); }))
        demandChanged();
}

void WidgetDemandTarget::viewerDisappeared(WidgetViewer viewer)
{
    if (changeDemand([viewer](WidgetDemand& d) { return d.removeViewer(viewer); }))
        demandChanged();
}

void WidgetDemandTarget::setPanelOpen(bool open)
{
    if (changeDemand([open](WidgetDemand& d) { return d.setPanelOpen(open); }))
        demandChanged();
}

} // namespace zarn
