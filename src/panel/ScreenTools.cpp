/*
 * Computes the rectangles for the edge trigger and the panel from screen descriptions, without
 * keeping any state. Screens are found by comparing frames, and an unknown frame gives no housing
 * and no trimming. Coordinates are y-up, so the top edge is anchored at maxY less the height and
 * the bottom edge at minY.
 */
#include "panel/ScreenTools.h"

#include "panel/Geometry.h"

#include <algorithm>

namespace zarn::ScreenTools {

namespace {
const ScreenInfo* screenWithFrame(const QList<ScreenInfo>& screens, const QRectF& frame)
{
    const auto it = std::find_if(screens.begin(), screens.end(),
                                 [&](const ScreenInfo& s) { return s.frame == frame; });
    // Points into the caller's list, so it is valid only while that list is alive and unmodified.
    return it == screens.end() ? nullptr : &*it;
}
} // namespace

std::optional<QSizeF> notchSize(const QList<ScreenInfo>& screens, const QRectF& screenFrame)
{
    const ScreenInfo* screen = screenWithFrame(screens, screenFrame);
    if (!screen || screen->safeAreaTop <= 0)
        return std::nullopt;
    // 200 stands in when a side area is missing or the subtraction leaves nothing. With a 1500
    // wide frame and side areas of 650 and 640, the width is 210.
    double width = 200;
    if (screen->auxiliaryTopLeft && screen->auxiliaryTopRight) {
        width = screen->frame.width() - screen->auxiliaryTopLeft->width() - screen->auxiliaryTopRight->width();
        if (width <= 0)
            width = 200;
    }
    return QSizeF(width, screen->safeAreaTop);
}

std::optional<NotchWingRoom> wingRoom(const QList<ScreenInfo>& screens, const QRectF& screenFrame)
{
    const ScreenInfo* screen = screenWithFrame(screens, screenFrame);
    if (!screen || !screen->auxiliaryTopLeft || !screen->auxiliaryTopRight)
        return std::nullopt;
    return NotchWingRoom{screen->auxiliaryTopLeft->width(), screen->auxiliaryTopRight->width(),
                         std::min(screen->auxiliaryTopLeft->height(), screen->auxiliaryTopRight->height())};
}

QRectF trimmedFrame(PanelEdge edge, const QRectF& frame, double topInset)
{
    if (edge != PanelEdge::Top || topInset <= 0)
        return frame;
    // With y pointing up, keeping y and reducing the height lowers the top edge.
    return QRectF(frame.x(), frame.y(), frame.width(), std::max(frame.height() - topInset, 0.0));
}

QRectF usableFrame(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge)
{
    const ScreenInfo* screen = screenWithFrame(screens, screenFrame);
    if (!screen || notchSize(screens, screenFrame))
        return screenFrame;
    // The inset is the gap between the two tops: a frame ending at 900 with a visible frame ending
    // at 875 loses 25, and only for the top edge.
    return trimmedFrame(edge, screenFrame, geo::maxY(screen->frame) - geo::maxY(screen->visibleFrame));
}

QRectF edgeStrip(PanelEdge edge, const QRectF& f)
{
    const bool top = edge == PanelEdge::Top;
    const double width = std::min(f.width(), top ? 260.0 : 360.0);
    const double height = std::min(f.height(), 12.0);
    return QRectF(geo::midX(f) - width / 2, top ? geo::maxY(f) - height : geo::minY(f), width, height);
}

QRectF panelFrame(std::optional<double> height, std::optional<double> width, PanelEdge edge, const QRectF& f)
{
    const QSizeF wanted(width.value_or(kPanelWidth), height.value_or(kPanelBaseHeight));
    // The floors keep the cap usable on small screens but can exceed the screen itself, hence the
    // third term in the minimums below. A 300 wide screen gives a default panel 240 wide, a 200
    // wide one gives 200.
    const QSizeF cap(std::max(f.width() - kBleedWidth, 240.0), std::max(f.height() - kBleedHeight, 120.0));
    const QSizeF size(std::min({cap.width(), wanted.width(), f.width()}),
                      std::min({cap.height(), wanted.height(), f.height()}));
    const double y = edge == PanelEdge::Top ? geo::maxY(f) - size.height() : geo::minY(f);
    return QRectF(geo::midX(f) - size.width() / 2, y, size.width(), size.height());
}

QRectF contentFrame(PanelEdge edge, QSizeF windowSize)
{
    const double width = std::max(windowSize.width() - kBleedWidth, 0.0);
    const double height = std::max(windowSize.height() - kBleedHeight, 0.0);
    // Bleed is split between left and right but lies wholly on the side away from the screen edge.
    // A 612 × 284 window at the top holds 500 × 228 at (56, 56), touching the window's top.
    return QRectF(kBleedWidth / 2, edge == PanelEdge::Top ? kBleedHeight : 0, width, height);
}

} // namespace zarn::ScreenTools

namespace zarn {

QList<EdgeBand> layoutBands(const QList<QRectF>& screenFrames, PanelEdge edge)
{
    QList<EdgeBand> bands;
    for (const QRectF& f : screenFrames) {
        const QRectF strip = ScreenTools::edgeStrip(edge, f);
        // The band takes the strip's width but is at most 6 high, against 12 for the strip.
        const QSizeF size(std::min(f.width(), strip.width()), std::min(f.height(), 6.0));
        const double y = edge == PanelEdge::Top ? geo::maxY(f) - size.height() : geo::minY(f);
        const QRectF band(geo::midX(f) - size.width() / 2, y, size.width(), size.height());
        bands << EdgeBand{f, band, geo::grown(band, 160, 160)};
    }
    return bands;
}

} // namespace zarn
