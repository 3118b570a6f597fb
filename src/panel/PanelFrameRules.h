#pragma once

#include "registry/ModuleDescriptor.h"
#include "panel/HomeArrangement.h"
#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "platform/Screens.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <optional>

namespace zarn {

class PanelLayout;

// Where the panel goes on a screen at a presentation.
struct PanelPlacement {
    // The camera housing the panel joins (top edge of a housing screen only) and the room beside it.
    std::optional<QSizeF> fusedCamera;
    std::optional<NotchWingRoom> wingRoom;
    QRectF visible;
    QRectF window;
    bool operator==(const PanelPlacement&) const = default;
};

// The panel on screen `screenFrame` at the trigger edge: always the base height (plus the housing);
// a shorter home page only makes the visible depth smaller.
PanelPlacement placePanel(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge);

// The visible panel's depth from the screen edge: the home height (228 without one) plus the housing.
double visibleDepth(std::optional<double> homeHeight, const std::optional<QSizeF>& fusedCamera);

// The rectangle in which the pointer counts as over the panel: the visible panel grown by 10 on
// every side, reaching the top of the screen at the top edge.
QRectF hoverRect(const QList<ScreenInfo>& screens, const QRectF& screenFrame, PanelEdge edge, double depth);

// What decides whether the home page sets the panel's depth.
struct HomeHeightState {
    bool hasSession = false;
    bool isRunningWithoutAccount = false;
    bool hasPendingShare = false;
    bool isFileDropActive = false;
    bool isLanguageMenuOpen = false;
    bool isArranging = false;
    // A module or page with the open module's id exists.
    bool isPageOpen = false;
    bool isSearching = false;
};

// The heights of the home grid's two plans of an arrangement: `all` holds every card row and the
// dock, hidden modules included; `shown` skips hidden modules unless arranging. The home grid
// provides them; the application delegate installs the function.
struct HomePlanHeights {
    double all = 0;
    double shown = 0;
};
using HomePlanner =
    std::function<HomePlanHeights(const HomeArrangement& arrangement, const PanelLayout& layout, bool isArranging)>;

// The home page's height, or none when something else fills the panel (a page, the search, a drop,
// a share, the language menu, the sign-in). `modules` are the registry's modules in order; "notes"
// never counts. Without a planner nothing is hidden as far as the panel knows: 228.
std::optional<double> homeHeight(const HomeHeightState& state, const QList<ModuleDescriptor>& modules,
                                 const PanelLayout& layout, const HomePlanner& planner);

} // namespace zarn
