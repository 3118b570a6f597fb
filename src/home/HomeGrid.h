#pragma once

#include "registry/ModuleDescriptor.h"
#include "panel/HomeArrangement.h"
#include "panel/PanelFrameRules.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarn {

class PanelLayout;

// Lays a home arrangement out: card rows, the dock row, a frame for every tile and glyph, the frame
// of every card slot, the dock's glyph centres and the grid's height. Pure arithmetic over the
// arrangement, a column count, a width and a gap. Coordinates start at the grid's top-left corner
// with y growing downwards; lengths are in points.
namespace HomeGrid {

inline constexpr double kLargeRowHeight = 90;
inline constexpr double kSmallRowHeight = 47;
inline constexpr double kDockRowHeight = 30;
inline constexpr double kDockGlyphSize = 26;
inline constexpr double kDockMargin = 9;
// Between glyphs of a dock of fewer than two.
inline constexpr double kLoneDockSpacing = 7;
inline constexpr double kLargestDockSpacing = 26;
// What every caller passes between tiles and between rows.
inline constexpr double kGap = 4;
inline constexpr int kColumns = 4;

// A card row of one tile size, or the dock row.
struct RowKind {
    enum Tag { Cards, Dock };
    Tag tag = Cards;
    // The size every tile of a card row shares; unused by the dock row.
    TileSize tile = TileSize::Small;

    static RowKind cards(TileSize tile) { return {Cards, tile}; }
    static RowKind dock() { return {Dock, TileSize::Small}; }
    bool isDock() const { return tag == Dock; }
    bool operator==(const RowKind&) const = default;
};

struct Row {
    RowKind kind;
    // Leftmost first.
    QStringList ids;
    // x 0, the row's top, the whole planning width, the row's height.
    QRectF frame;
    bool operator==(const Row&) const = default;
};

struct Plan {
    // Card rows top to bottom, then at most one dock row.
    QList<Row> rows;
    // Every laid-out card tile and dock glyph.
    QHash<QString, QRectF> frames;
    // The size each laid-out card is shown at (its slot's); dock glyphs have none.
    QHash<QString, TileSize> sizes;
    // Every laid-out card slot, equal to the frame of the card in it.
    QHash<int, QRectF> slotFrames;
    // The x of each dock glyph's centre, in dock order.
    QList<double> dockCenters;
    // The index in `rows` of the row holding each module.
    QHash<QString, int> rowIndex;
    // Total height, with no gap after the last row; 0 without rows.
    double height = 0;

    bool operator==(const Plan&) const = default;

    // The frame of the dock row, or none when no dock glyph is laid out.
    std::optional<QRectF> dockFrame() const;
    // The card slot whose frame holds the point (minimum edges inside, maximum edges outside).
    std::optional<int> slot(QPointF point) const;
    // The dock position nearest the point's x, for a point within `tolerance` points above or
    // below the dock row (bounds inclusive); ties go to the lower position. x is not bounded, so
    // anywhere beside the dock in that band maps to its nearest end.
    std::optional<int> dockIndex(QPointF point, double tolerance) const;
};

// Whether a module identifier is laid out.
using Visibility = std::function<bool(const QString&)>;

// The home's visibility test: everything while arranging, otherwise what is not hidden.
Visibility homeVisibility(const QSet<QString>& hidden, bool isArranging);

Plan plan(const QStringList& cards, const QList<TileSize>& slotSizes, const QStringList& dock,
          int columns, double width, double gap, const Visibility& isVisible);
// Every identifier laid out.
Plan planAll(const QStringList& cards, const QList<TileSize>& slotSizes, const QStringList& dock,
             int columns, double width, double gap);

// What the panel sizes itself with: the full plan, and the plan of what the home shows.
Plan planAllForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                           const QStringList& dock, int columns, double width, double gap);
Plan planForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                        const QStringList& dock, int columns, const QSet<QString>& hidden,
                        bool isArranging, double width, double gap);
Plan planForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                        const QStringList& dock, int columns, const PanelLayout& layout,
                        bool isArranging, double width, double gap);
// Both heights of an arrangement as the panel plans them (4 columns, width 1000, gap 4); the
// application installs this as the panel's home planner.
HomePlanHeights panelPlanHeights(const HomeArrangement& arrangement, const PanelLayout& layout,
                                 bool isArranging);

struct DockSpacing {
    double spacing;
    // From the row's left edge to the first glyph's left edge.
    double inset;
    bool operator==(const DockSpacing&) const = default;
};
// Two or more glyphs share the width between the margins while the spacing stays at most 26;
// beyond that the row is centred. When even no spacing fits, the glyphs touch and overflow right.
DockSpacing dockSpacing(qsizetype count, double width);

// Whether a frame holds a point: minimum edges inside, maximum edges outside, so frames that touch
// never share a point.
bool holds(const QRectF& frame, QPointF point);

// Tiles of one size that fit a row: half the columns for large tiles, all of them for small.
int rowCapacity(TileSize tile, int columns);

} // namespace HomeGrid
} // namespace zarn
