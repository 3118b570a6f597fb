#pragma once

#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "platform/Screens.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The geometry that the edge trigger and the panel window share, as pure functions of the screens
// (main screen first, y-up points) and the trigger edge (bottom or top).
namespace zarn::ScreenTools {

// The visible panel's default size and the room its window keeps around it.
inline constexpr double kPanelWidth = 500;
inline constexpr double kPanelBaseHeight = 228;
inline constexpr double kBleedWidth = 112;
inline constexpr double kBleedHeight = 56;

// The camera housing of the screen whose frame equals `screenFrame`; none without one.
std::optional<QSizeF> notchSize(const QList<ScreenInfo>& screens, const QRectF& screenFrame);
// The room beside that screen's housing; none when the screen or either side area is missing.
std::optional<NotchWingRoom> wingRoom(const QList<ScreenInfo>& screens, const QRectF& screenFrame);
// The screen frame, less the menu bar at the top edge on a screen without a housing.
QRectF usableFrame(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge);
QRectF trimmedFrame(PanelEdge edge, const QRectF& frame, double topInset);
// The marker strip of the edge on a screen.
QRectF edgeStrip(PanelEdge edge, const QRectF& screenFrame);
// The visible panel on a screen: 500 × 228 unless given, capped by the screen less the bleed.
QRectF panelFrame(std::optional<double> height, std::optional<double> width, PanelEdge edge,
                  const QRectF& screenFrame);
// Where the content sits inside the panel window (window-local, y-up).
QRectF contentFrame(PanelEdge edge, QSizeF windowSize);

} // namespace zarn::ScreenTools

namespace zarn {

// The band along the edge of one screen in which the pointer counts as at the edge, and the wider
// zone outside which pointer events may be skipped.
struct EdgeBand {
    QRectF screenFrame;
    QRectF band;
    QRectF watchZone;
    bool operator==(const EdgeBand&) const = default;
};

// One band per screen frame, in the order given.
QList<EdgeBand> layoutBands(const QList<QRectF>& screenFrames, PanelEdge edge);

} // namespace zarn
