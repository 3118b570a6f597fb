/*
 * Tracks one drag of a row through a list. begin snapshots the ids, heights and starting index,
 * setTranslation and setTarget then follow the gesture, and reset ends it. targetIndex turns a
 * translation into a slot without touching the session, so the caller has to pass its result to
 * setTarget. offset derives each row's shift from the snapshot and the target. pendingMove has to
 * be read before reset, which clears the dragged id.
 */
#include "modules/todo/TodoDragSession.h"

#include "modules/todo/TodoLines.h"

namespace zarn {

TodoDragSession::TodoDragSession(QObject* parent) : QObject(parent) {}

QString TodoDragSession::draggedIDText() const
{
    return m_draggedID ? todoIdentity(*m_draggedID) : QString();
}

void TodoDragSession::begin(const QUuid& id, const QList<QUuid>& order, const QList<double>& heights)
{
    const qsizetype found = order.indexOf(id);
    if (found < 0)
        return;
    m_order = order;
    m_heights = heights;
    m_origin = found;
    // The snapshot, translation and target are in place before draggedIDChanged goes out, so its
    // handlers read the new drag.
    setTranslation(0);
    setTarget(found);
    if (m_draggedID != id) {
        m_draggedID = id;
        emit draggedIDChanged();
    }
}

void TodoDragSession::setTranslation(double translation)
{
    if (m_translation == translation)
        return;
    m_translation = translation;
    emit translationChanged();
}

void TodoDragSession::setTarget(std::optional<qsizetype> target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
}

double TodoDragSession::offset(const QUuid& id) const
{
    if (!m_draggedID || id == *m_draggedID || !m_target)
        return 0;
    const qsizetype index = m_order.indexOf(id);
    if (index < 0 || m_origin < 0 || m_origin >= m_heights.size())
        return 0;
    const double height = m_heights[m_origin];
    const qsizetype target = *m_target;
    // With origin 0 and target 1, row 1 moves up by the dragged height and row 2 stays.
    if (m_origin < index && index <= target)
        return -height;
    if (target <= index && index < m_origin)
        return height;
    return 0;
}

double TodoDragSession::offset(const QString& id) const { return offset(QUuid::fromString(id)); }

std::optional<std::pair<QUuid, qsizetype>> TodoDragSession::pendingMove() const
{
    if (!m_draggedID)
        return std::nullopt;
    return std::pair{*m_draggedID, m_target.value_or(m_origin)};
}

void TodoDragSession::reset()
{
    if (m_draggedID) {
        m_draggedID.reset();
        emit draggedIDChanged();
    }
    setTarget(std::nullopt);
    setTranslation(0);
}

qsizetype TodoDragSession::targetIndex(qsizetype origin, const QList<double>& heights, double translation)
{
    const qsizetype count = heights.size();
    if (origin < 0 || origin >= count)
        return origin;
    QList<double> midpoints(count);
    double top = 0;
    for (qsizetype i = 0; i < count; ++i) {
        midpoints[i] = top + heights[i] / 2;
        top += heights[i];
    }
    // Heights 32, 45, 32 give midpoints 16, 54.5 and 93. Row 0 moved by 50 reaches 66, passes one
    // midpoint and takes slot 1.
    const double moved = midpoints[origin] + translation;
    qsizetype slot = 0;
    for (qsizetype j = 0; j < count; ++j) {
        if (j != origin && midpoints[j] < moved) // false for NaN
            ++slot;
    }
    return slot;
}

} // namespace zarn
