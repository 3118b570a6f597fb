/*
 * Turns pointer input on the home grid into a previewed, then final, arrangement. A press is
 * matched against the plan's frames and captures the base arrangement; moves find a target and
 * start a dwell, whose end writes that target into the drag. The drop resolves its own target
 * without waiting for the dwell. Previews and drops are computed from the captured base, so
 * successive targets do not accumulate.
 */
#include "home/HomeDrag.h"

#include <algorithm>

namespace zarn {

std::optional<HomeDrag> HomeDrag::begin(QPointF point, const HomeGrid::Plan& plan,
                                        const HomeArrangement& base)
{
    for (auto it = plan.frames.cbegin(); it != plan.frames.cend(); ++it) {
        const QRectF& frame = it.value();
        if (!HomeGrid::holds(frame, point))
            continue;
        Kind kind;
        if (base.cards.contains(it.key()))
            kind = Kind::Card;
        else if (base.dock.contains(it.key()))
            kind = Kind::Dock;
        else
            return std::nullopt;
        // A degenerate frame still gives a finite fraction.
        const QPointF grab((point.x() - frame.left()) / std::max(1.0, frame.width()),
                           (point.y() - frame.top()) / std::max(1.0, frame.height()));
        return HomeDrag{it.key(), kind, grab, base, std::nullopt};
    }
    return std::nullopt;
}

std::optional<int> HomeDrag::sourceIndex() const
{
    const qsizetype index = (kind == Kind::Dock ? base.dock : base.cards).indexOf(id);
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

HomeArrangement HomeDrag::appliedArrangement() const
{
    // Both sides are optionals, so a module missing from the base, with no source index, still
    // passes this test when a target is set; the edits below then leave the base unchanged.
    if (!target || sourceIndex() == target)
        return base;
    if (kind == Kind::Dock)
        return moveInDock(base, id, *target);
    if (*target < 0 || *target >= base.cards.size())
        return base;
    // A card dragged from outside the cards is not found by the swap and changes nothing.
    return swapCards(base, id, base.cards[*target]);
}

std::optional<int> HomeDrag::pointerTarget(const HomeGrid::Plan& plan, QPointF location) const
{
    return kind == Kind::Dock ? plan.dockIndex(location, kDockTolerance) : plan.slot(location);
}

HomeDragSession::HomeDragSession(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void HomeDragSession::setDrag(const std::optional<HomeDrag>& drag)
{
    if (m_drag == drag)
        return;
    m_drag = drag;
    emit dragChanged();
}

void HomeDragSession::setLocation(QPointF location)
{
    if (m_location == location)
        return;
    m_location = location;
    emit locationChanged();
}

void HomeDragSession::scheduleDwell(std::optional<int> target, Duration after,
                                    std::function<void(std::optional<int>)> then)
{
    // The outer optional tells whether a dwell runs, the inner one where it leads, so a running
    // dwell back to the saved order also matches here. Restarting the timer on each small move
    // would keep a slowly moving pointer from ever reaching its target.
    if (m_pending && *m_pending == target)
        return;
    m_dwell.cancel();
    m_pending = target;
    // The handle belongs to the session, so the call cannot run once the session is gone.
    m_dwell = m_clock.schedule(after, [this, target, then = std::move(then)] {
        // Cleared before the callback, so that a dwell it schedules toward the same target is not
        // taken for one already running.
        m_pending.reset();
        then(target);
    });
}

void HomeDragSession::cancelDwell()
{
    m_dwell.cancel();
    m_pending.reset();
}

bool HomeDragSession::begin(QPointF point, const HomeGrid::Plan& plan, const HomeArrangement& base)
{
    auto drag = HomeDrag::begin(point, plan, base);
    if (!drag)
        return false;
    // Reached only once a new drag is found, so a press on nothing leaves the current drag and its
    // dwell alone.
    cancelDwell();
    setLocation(point);
    setDrag(drag);
    return true;
}

void HomeDragSession::move(QPointF location, const HomeGrid::Plan& plan)
{
    setLocation(location);
    // The check is needed because retargeting dereferences the drag.
    if (m_drag)
        retarget(m_drag->pointerTarget(plan, location));
}

void HomeDragSession::retarget(std::optional<int> target)
{
    if (!target)
        return;
    // Back over its own place, the drag returns to the saved order.
    const bool home = target == m_drag->sourceIndex();
    // Nothing to change if the preview already shows this place. With source 1 and preview 3,
    // resting on 3 cancels a dwell toward another slot, while returning to 1 starts a dwell toward
    // none.
    if (home ? !m_drag->target : target == m_drag->target) {
        cancelDwell();
        return;
    }
    scheduleDwell(home ? std::nullopt : target, kDwell,
                  [this, id = m_drag->id](std::optional<int> reached) { finishDwell(id, reached); });
}

void HomeDragSession::finishDwell(const QString& id, std::optional<int> target)
{
    // A dwell that outlived its drag, or a drag of another module, changes nothing.
    if (!m_drag || m_drag->id != id)
        return;
    // Edited as a copy so that the setter sees a difference and emits the change signal.
    HomeDrag drag = *m_drag;
    drag.target = target;
    setDrag(drag);
}

std::optional<HomeArrangement> HomeDragSession::drop(QPointF end, const HomeGrid::Plan& plan)
{
    cancelDwell();
    if (!m_drag)
        return std::nullopt;
    HomeDrag drag = *m_drag;
    // Released where there is no target, the drag keeps the last previewed one.
    if (const auto t = drag.pointerTarget(plan, end))
        drag.target = (t == drag.sourceIndex()) ? std::nullopt : t;
    const HomeArrangement applied = drag.appliedArrangement();
    setLocation(end);
    setDrag(std::nullopt);
    if (applied == drag.base)
        return std::nullopt;
    return applied;
}

void HomeDragSession::cancel()
{
    cancelDwell();
    setDrag(std::nullopt);
}

} // namespace zarn
