#pragma once

#include "home/HomeArrangement.h"
#include "home/HomeGrid.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

namespace zarn {

// A card or dock glyph being dragged in arrange mode. The drag previews `appliedArrangement` while
// it runs; only the drop decides what is stored.
struct HomeDrag {
    enum class Kind { Card, Dock };

    // The module being dragged.
    QString id;
    // Taken from the card slots or from the dock.
    Kind kind = Kind::Card;
    // The press point as a fraction of the dragged tile's frame.
    QPointF grab;
    // The saved arrangement when the drag began.
    HomeArrangement base;
    // The card slot or dock position the drag previews; none means the saved order.
    std::optional<int> target;

    bool operator==(const HomeDrag&) const = default;

    // How far above or below the dock row a dock drag still finds a position, in points.
    static constexpr double kDockTolerance = 14;

    // A drag of the tile or glyph under the point, or none when the point is on no tile of the
    // plan or the tile's module is neither a card nor a dock glyph of `base`.
    static std::optional<HomeDrag> begin(QPointF point, const HomeGrid::Plan& plan,
                                         const HomeArrangement& base);

    // Where the module sits in `base`: its dock position for a dock drag, its slot otherwise.
    std::optional<int> sourceIndex() const;
    // `base` with `target` applied: a dock glyph moves there, a card swaps with the slot's card.
    // `base` itself without a target, on the source index, or for a slot outside the cards.
    HomeArrangement appliedArrangement() const;
    // The slot (card drag) or dock position (dock drag) under a pointer location, in the plan
    // the grid is drawing.
    std::optional<int> pointerTarget(const HomeGrid::Plan& plan, QPointF location) const;
};

// The drag of the home grid: what is dragged, where the pointer is, and the dwell that delays
// retargeting so that a pointer passing over a slot does not reshuffle the preview. Lives on the
// main thread as long as the grid view.
class HomeDragSession : public QObject {
    Q_OBJECT
    // Whether a drag runs.
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY dragChanged)
    // The dragged module's identifier; empty without a drag.
    Q_PROPERTY(QString dragID READ dragID NOTIFY dragChanged)
    // The latest pointer location, in the grid's coordinates.
    Q_PROPERTY(QPointF location READ location WRITE setLocation NOTIFY locationChanged)
public:
    // How long the pointer rests over a new target before the preview follows it.
    static constexpr Duration kDwell = 90ms;

    explicit HomeDragSession(Clock& clock, QObject* parent = nullptr);

    const std::optional<HomeDrag>& drag() const { return m_drag; }
    void setDrag(const std::optional<HomeDrag>& drag);
    bool isDragging() const { return m_drag.has_value(); }
    QString dragID() const { return m_drag ? m_drag->id : QString(); }
    QPointF location() const { return m_location; }
    void setLocation(QPointF location);

    // The target of the running dwell (itself none for a dwell back to the saved order); absent
    // while no dwell runs.
    const std::optional<std::optional<int>>& pending() const { return m_pending; }

    // Runs `then` with the target after `after`, unless a dwell toward the same target is already
    // running, which keeps its timer. Any other running dwell is cancelled.
    void scheduleDwell(std::optional<int> target, Duration after,
                       std::function<void(std::optional<int>)> then);
    void cancelDwell();

    // Starts a drag of what is under the point; false (and nothing changes) when nothing is.
    bool begin(QPointF point, const HomeGrid::Plan& plan, const HomeArrangement& base);
    // Follows the pointer: a new target is previewed once the pointer has rested on it for
    // `kDwell`; a location with no target keeps the running dwell.
    void move(QPointF location, const HomeGrid::Plan& plan);
    // Ends the drag at `end`. Answers the arrangement to store, or none when the drop changes
    // nothing (or no drag ran); the drag is cleared either way.
    std::optional<HomeArrangement> drop(QPointF end, const HomeGrid::Plan& plan);
    // Abandons the drag without storing anything.
    void cancel();

signals:
    void dragChanged();
    void locationChanged();

private:
    void retarget(std::optional<int> target);
    void finishDwell(const QString& id, std::optional<int> target);

    Clock& m_clock;
    std::optional<HomeDrag> m_drag;
    QPointF m_location;
    std::optional<std::optional<int>> m_pending;
    // Cancels with the session, so a dwell never outlives it.
    Scheduled m_dwell;
};

} // namespace zarn
