/*
 * Turns an ordered list of cards and a dock into rows and frames. plan() walks the visible cards
 * once, collecting them in a PendingRow; a change of tile size or a full row makes layOutRow()
 * write that row into the Plan and move y down. layOutDock() then adds the dock row, which must
 * come last. The other planning functions pass plan() their own visibility test and sizes, and the
 * Plan's lookups tell where a point falls in the result.
 */
#include "home/HomeGrid.h"

#include "panel/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace zarn::HomeGrid {

namespace {

struct PendingRow {
    // Empty only before the first visible card: layOutRow() clears the entries but leaves the
    // size, which plan() overwrites before the next append.
    std::optional<TileSize> tile;
    // Each card's index in the arrangement, hidden cards counted, with its identifier.
    QList<std::pair<int, QString>> entries;
};

double rowHeight(TileSize tile)
{
    return tile == TileSize::Large ? kLargeRowHeight : kSmallRowHeight;
}

// Appends one card row from the pending entries, sharing the whole width among them, and moves y
// below it.
void layOutRow(PendingRow& pending, Plan& plan, double& y, double width, double gap)
{
    if (!pending.tile || pending.entries.isEmpty())
        return;
    const TileSize tile = *pending.tile;
    const auto n = double(pending.entries.size());
    // Only the gaps between tiles are taken off: four tiles in 1000 with a gap of 4 get (1000 -
    // 12) / 4 = 247 each, at x 0, 251, 502 and 753.
    const double w = (width - (n - 1) * gap) / n;
    const double h = rowHeight(tile);
    const int rowIndex = int(plan.rows.size());
    Row row{RowKind::cards(tile), {}, QRectF(0, y, width, h)};
    row.ids.reserve(pending.entries.size());
    for (qsizetype k = 0; k < pending.entries.size(); ++k) {
        const auto& [slot, id] = pending.entries[k];
        const QRectF frame(double(k) * (w + gap), y, w, h);
        plan.frames.insert(id, frame);
        plan.slotFrames.insert(slot, frame);
        plan.sizes.insert(id, tile);
        plan.rowIndex.insert(id, rowIndex);
        row.ids.append(id);
    }
    plan.rows.append(std::move(row));
    y += h + gap;
    pending.entries.clear();
}

void layOutDock(const QStringList& dock, Plan& plan, double& y, double width, double gap,
                const Visibility& isVisible)
{
    QStringList shown;
    for (const QString& id : dock)
        if (!isVisible || isVisible(id))
            shown.append(id);
    // An empty or fully hidden dock adds neither a row nor height.
    if (shown.isEmpty())
        return;
    const auto [spacing, inset] = dockSpacing(shown.size(), width);
    const double step = spacing + kDockGlyphSize;
    const int rowIndex = int(plan.rows.size());
    plan.dockCenters.reserve(shown.size());
    for (qsizetype j = 0; j < shown.size(); ++j) {
        const double centre = inset + kDockGlyphSize / 2 + double(j) * step;
        plan.dockCenters.append(centre);
        // Each frame is one step wide around its centre, so neighbours meet halfway between
        // glyphs. Five glyphs in a width of 200 have spacing 13 and step 39: the centres are 22,
        // 61, 100, 139 and 178, and the first frame runs from 2.5 to 41.5.
        plan.frames.insert(shown[j], QRectF(centre - step / 2, y, step, kDockRowHeight));
        plan.rowIndex.insert(shown[j], rowIndex);
    }
    plan.rows.append(Row{RowKind::dock(), std::move(shown), QRectF(0, y, width, kDockRowHeight)});
    y += kDockRowHeight + gap;
}

} // namespace

bool holds(const QRectF& frame, QPointF point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
        && point.y() < frame.bottom();
}

int rowCapacity(TileSize tile, int columns)
{
    // Integer division: 4 or 5 columns both hold two large tiles. The result is at least 1
    // whatever the column count.
    if (tile == TileSize::Large)
        return columns < 2 ? 1 : columns / 2;
    return columns < 1 ? 1 : columns;
}

DockSpacing dockSpacing(qsizetype count, double width)
{
    if (count < 2)
        return {kLoneDockSpacing, kDockMargin};
    const auto n = double(count);
    const double available = std::max(0.0, width - 2 * kDockMargin);
    // At least two glyphs here, so the divisor is not zero. Five glyphs in 200 give (182 - 130) /
    // 4 = 13; a negative result, when the glyphs alone are too wide, is clamped to 0.
    const double raw = (available - kDockGlyphSize * n) / (n - 1);
    const double spacing = std::clamp(raw, 0.0, kLargestDockSpacing);
    // Space is left over only when the spacing was capped: two glyphs in 200 use 52 + 26 = 78 of
    // 182, so the inset is 9 + 104 / 2 = 61.
    const double used = kDockGlyphSize * n + (n - 1) * spacing;
    return {spacing, kDockMargin + std::max(0.0, available - used) / 2};
}

Plan plan(const QStringList& cards, const QList<TileSize>& slotSizes, const QStringList& dock,
          int columns, double width, double gap, const Visibility& isVisible)
{
    Plan result;
    result.frames.reserve(cards.size() + dock.size());
    result.rowIndex.reserve(cards.size() + dock.size());
    double y = 0;
    PendingRow pending;
    // A malformed arrangement with fewer slot sizes than cards lays out only the cards that have one.
    const qsizetype count = std::min(cards.size(), slotSizes.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString& id = cards[i];
        if (isVisible && !isVisible(id))
            continue;
        const TileSize tile = slotSizes[i];
        // Cards keep their order and are not moved up to fill a row. With 4 columns, large, small,
        // small, large gives three rows, the last large tile spanning the width; five small tiles
        // give a row of four and a row of one.
        if (pending.tile
            && (tile != *pending.tile
                || pending.entries.size() >= rowCapacity(*pending.tile, columns)))
            layOutRow(pending, result, y, width, gap);
        pending.tile = tile;
        pending.entries.append({int(i), id});
    }
    layOutRow(pending, result, y, width, gap);
    layOutDock(dock, result, y, width, gap, isVisible);
    // y already includes the gap after the last row. A large row, a small row and the dock leave y
    // at 179 with a gap of 4, for a height of 175.
    result.height = result.rows.isEmpty() ? 0 : y - gap;
    return result;
}

Plan planAll(const QStringList& cards, const QList<TileSize>& slotSizes, const QStringList& dock,
             int columns, double width, double gap)
{
    return plan(cards, slotSizes, dock, columns, width, gap, {});
}

Visibility homeVisibility(const QSet<QString>& hidden, bool isArranging)
{
    // An empty function stands for no filtering; it must be tested before it is called.
    if (isArranging || hidden.isEmpty())
        return {};
    return [hidden](const QString& id) { return !hidden.contains(id); };
}

Plan planAllForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                           const QStringList& dock, int columns, double width, double gap)
{
    return planAll(cards, slotSizes, dock, columns, width, gap);
}

Plan planForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                        const QStringList& dock, int columns, const QSet<QString>& hidden,
                        bool isArranging, double width, double gap)
{
    return plan(cards, slotSizes, dock, columns, width, gap, homeVisibility(hidden, isArranging));
}

Plan planForPanelHeight(const QStringList& cards, const QList<TileSize>& slotSizes,
                        const QStringList& dock, int columns, const PanelLayout& layout,
                        bool isArranging, double width, double gap)
{
    return planForPanelHeight(cards, slotSizes, dock, columns, layout.hidden(), isArranging, width,
                              gap);
}

HomePlanHeights panelPlanHeights(const HomeArrangement& arrangement, const PanelLayout& layout,
                                 bool isArranging)
{
    // The height does not depend on the width; the panel plans at 1000.
    constexpr double kWidth = 1000;
    const auto& [cards, slotSizes, dock, reserve] = arrangement;
    return {planAllForPanelHeight(cards, slotSizes, dock, kColumns, kWidth, kGap).height,
            planForPanelHeight(cards, slotSizes, dock, kColumns, layout, isArranging, kWidth, kGap)
                .height};
}

std::optional<QRectF> Plan::dockFrame() const
{
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        if (row->kind.isDock())
            return row->frame;
    return std::nullopt;
}

std::optional<int> Plan::slot(QPointF point) const
{
    // The hash has no order, but laid-out tiles do not overlap, so at most one matches; a point in
    // a gap matches none.
    for (auto it = slotFrames.cbegin(); it != slotFrames.cend(); ++it)
        if (holds(it.value(), point))
            return it.key();
    return std::nullopt;
}

std::optional<int> Plan::dockIndex(QPointF point, double tolerance) const
{
    const auto frame = dockFrame();
    if (!frame || point.y() < frame->top() - tolerance || point.y() > frame->bottom() + tolerance)
        return std::nullopt;
    if (dockCenters.isEmpty())
        return std::nullopt;
    int nearest = 0;
    double best = std::abs(point.x() - dockCenters[0]);
    for (int j = 1; j < dockCenters.size(); ++j) {
        const double distance = std::abs(point.x() - dockCenters[j]);
        if (distance < best) {
            best = distance;
            nearest = j;
        }
    }
    // Counts laid-out glyphs, so with hidden ones left out it can differ from the position in the
    // arrangement's dock.
    return nearest;
}

} // namespace zarn::HomeGrid
