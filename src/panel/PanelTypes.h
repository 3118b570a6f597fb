#pragma once

#include "panel/NotchGeometry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <set>

namespace zarn {

class Defaults;

namespace PanelEdges {
Q_NAMESPACE
QML_NAMED_ELEMENT(PanelEdge)
// The screen edge the panel lives on. Left and right may be stored, but the panel itself only ever
// works at the bottom or the top (see `triggerEdge`).
enum class PanelEdge { Bottom, Top, Left, Right };
Q_ENUM_NS(PanelEdge)
} // namespace PanelEdges
using PanelEdges::PanelEdge;

inline constexpr PanelEdge kAllPanelEdges[] = {PanelEdge::Bottom, PanelEdge::Top, PanelEdge::Left,
                                               PanelEdge::Right};
inline const QString kPanelEdgeKey = QStringLiteral("panel.edge");

QString toRaw(PanelEdge edge);
// "bottom", "top", "left" or "right" exactly; any other text gives none.
std::optional<PanelEdge> panelEdgeFromRaw(const QString& raw);
bool isVertical(PanelEdge edge);
// The localized label: "En bas", "En haut", "À gauche", "À droite".
QString title(PanelEdge edge);
// The stored edge; missing or unrecognised reads as bottom.
PanelEdge storedPanelEdge(const Defaults& defaults);
// The edge the panel works at: left and right count as bottom.
PanelEdge triggerEdge(PanelEdge edge);
inline PanelEdge triggerEdge(const Defaults& defaults) { return triggerEdge(storedPanelEdge(defaults)); }

// The panel's content while it is not revealed: a bar along the edge, or the outline around a
// camera housing.
struct CollapsedShape {
    double width = 0;
    double height = 0;
    double offsetX = 0;
    double cornerRadius = 0;
    bool operator==(const CollapsedShape&) const = default;
};
CollapsedShape collapsedShape(PanelEdge edge, const std::optional<NotchSilhouette>& silhouette);

// A reason that keeps the panel open whatever the pointer does. The first four are strong, the
// last three weak.
enum class PanelHold { Pin, KeyboardShortcut, Demo, FaceLock, Editing, Arranging, FileDrop };
inline constexpr PanelHold kAllPanelHolds[] = {PanelHold::Pin,      PanelHold::KeyboardShortcut,
                                               PanelHold::Demo,     PanelHold::FaceLock,
                                               PanelHold::Editing,  PanelHold::Arranging,
                                               PanelHold::FileDrop};
using PanelHolds = std::set<PanelHold>; // ordered as the cases

QString toRaw(PanelHold hold);
std::optional<PanelHold> panelHoldFromRaw(const QString& raw);
bool isStrong(PanelHold hold);
// The word the traces use: "épingle", "raccourci", …
QString description(PanelHold hold);
// "aucune", or the members' descriptions in case order joined by ", ".
QString description(const PanelHolds& holds);

// How long the typing hold a panel text field asks for lasts.
enum class PanelEditingHold { WhileFocused, UntilPointerLeaves };

// What the edge indicator shows.
enum class EdgeIndicatorState { Idle, Armed, Covered, Landing };
QString toRaw(EdgeIndicatorState state);
std::optional<EdgeIndicatorState> edgeIndicatorStateFromRaw(const QString& raw);

// The panel's actions, as the views reach them without holding the panel controller. Calling an
// action calls its handler; the default handler does nothing.
template<typename... Args>
struct PanelAction {
    std::function<void(Args...)> handler;
    void operator()(Args... args) const
    {
        if (handler)
            handler(args...);
    }
};
using MoveEdgeAction = PanelAction<PanelEdge>;
using ArrangeAction = PanelAction<bool>;
using PanelEditingAction = PanelAction<bool, PanelEditingHold>;
using OpenModuleAction = PanelAction<QString>;

} // namespace zarn
