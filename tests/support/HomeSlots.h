#pragma once

// The widths of the home's card slots as the home planner gives them on the narrowest screen the
// panel supports (1280 × 800): cards are tested at these, not at a comfortable width.
#include "home/HomeGrid.h"
#include "panel/ScreenTools.h"

namespace zarn::test {

struct HomeSlotWidths {
    double small = 0;
    double large = 0;
};

inline HomeSlotWidths homeSlotWidths()
{
    // The home fills the panel less the 8-point margins of its content.
    const double width =
        ScreenTools::panelFrame(std::nullopt, std::nullopt, PanelEdge::Bottom, QRectF(0, 0, 1280, 800)).width() - 16;
    // A row shares its width among its cards: full rows give the narrowest slots.
    QStringList cards;
    QList<TileSize> sizes;
    for (int i = 0; i < HomeGrid::kColumns; ++i) {
        cards << QStringLiteral("small%1").arg(i);
        sizes << TileSize::Small;
    }
    for (int i = 0; i < HomeGrid::kColumns / 2; ++i) {
        cards << QStringLiteral("large%1").arg(i);
        sizes << TileSize::Large;
    }
    const HomeGrid::Plan plan = HomeGrid::planAll(cards, sizes, {}, HomeGrid::kColumns, width, HomeGrid::kGap);
    return {plan.frames.value(QStringLiteral("small0")).width(), plan.frames.value(QStringLiteral("large0")).width()};
}

} // namespace zarn::test
