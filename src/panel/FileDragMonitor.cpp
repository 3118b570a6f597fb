/*
 * Works out from left-button events whether a drag carries files and whether it is at the trigger
 * edge, then reports when it enters or leaves. A press records the drag pasteboard's change count,
 * and drag steps compare against it until an answer for this press is known. Only a drag of files
 * is then placed against the edge. The button's release, or a watchdog when no release arrives,
 * clears the decision and leaves the edge.
 */
#include "panel/FileDragMonitor.h"

#include "panel/Geometry.h"
#include "platform/Defaults.h"
#include "platform/Screens.h"

namespace zarn {

FileDragMonitor::FileDragMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(dependencies), m_lastDragActivity(m_deps.clock.now())
{
}

FileDragMonitor::~FileDragMonitor() = default;

void FileDragMonitor::handleEvent(const PointerEvent& event)
{
    switch (event.kind) {
    case PointerEvent::Kind::LeftUp: endDrag(); break;
    case PointerEvent::Kind::LeftDown: notePress(); break;
    case PointerEvent::Kind::LeftDragged: handleDrag(); break;
    default: break;
    }
}

void FileDragMonitor::notePress()
{
    // Pasteboard content at or below this count predates the press, so files left from an earlier
    // drag are not taken for this one.
    m_pressBaselineChangeCount = m_deps.pasteboard.changeCount();
    m_lastChangeCount = -1;
    m_lastHadFiles = false;
}

void FileDragMonitor::handleDrag()
{
    m_lastDragActivity = m_deps.clock.now();
    if (!m_watchdog.isPending())
        armWatchdog();
    if (!m_pressDecision) {
        const bool files = dragHasFiles();
        // Holds only once a known answer came from a change after the press. With a baseline of
        // 41, a count of 41 leaves the decision open; at 42, the first known answer settles it
        // until endDrag.
        if (m_pressBaselineChangeCount < m_lastChangeCount)
            m_pressDecision = files;
    }
    if (m_pressDecision == true)
        placeDrag();
    else if (m_isOverEdge)
        endDrag();
}

bool FileDragMonitor::dragHasFiles()
{
    const qint64 count = m_deps.pasteboard.changeCount();
    if (m_pressBaselineChangeCount >= count)
        return false; // no new drag since the press
    if (count == m_lastChangeCount)
        return m_lastHadFiles;
    const std::optional<bool> files = m_deps.pasteboard.offersFiles();
    if (!files)
        return false; // not known yet: the next drag step asks again
    // Stored only with a known answer, because handleDrag reads a count above the baseline as a
    // finished decision.
    m_lastChangeCount = count;
    m_lastHadFiles = *files;
    return *files;
}

void FileDragMonitor::placeDrag()
{
    const std::optional<QPointF> point = m_deps.pointer.location();
    const QList<ScreenInfo> screens = m_deps.screens.screens();
    if (!point || screens.isEmpty())
        return;
    // A point outside all screens is measured against the first one.
    QRectF frame = screens.first().frame;
    for (const ScreenInfo& screen : screens)
        if (geo::contains(screen.frame, *point)) {
            frame = screen.frame;
            break;
        }
    bool over = isAtEdge(triggerEdge(m_deps.defaults), *point, frame);
    // The hold zone can prolong a stay at the edge but cannot begin one.
    if (!over && m_isOverEdge) {
        const std::optional<QRectF> zone = holdZone ? holdZone() : std::nullopt;
        over = zone && geo::contains(*zone, *point);
    }
    if (over == m_isOverEdge)
        return;
    setOverEdge(over);
    if (over) {
        if (onEnterEdge)
            onEnterEdge(frame);
    } else if (onLeaveEdge) {
        onLeaveEdge();
    }
}

void FileDragMonitor::endDrag()
{
    m_watchdog.cancel();
    m_lastChangeCount = -1;
    m_pressDecision.reset();
    if (m_isOverEdge) {
        setOverEdge(false);
        if (onLeaveEdge)
            onLeaveEdge();
    }
}

// Ends a drag whose button-up never arrived: once the button is up and no drag step came for
// 0.7 s.
void FileDragMonitor::armWatchdog()
{
    m_watchdog = m_deps.clock.schedule(kWatchdogPeriod, [this] {
        // A step 0.6 s after arming is 0.1 s old at the first check, so the watchdog rearms and
        // ends the drag at 1.4 s.
        if (m_deps.pointer.isLeftButtonDown() || m_deps.clock.now() - m_lastDragActivity < kWatchdogPeriod)
            armWatchdog();
        else
            endDrag();
    });
}

void FileDragMonitor::setOverEdge(bool over)
{
    if (over == m_isOverEdge)
        return;
    m_isOverEdge = over;
    emit isOverEdgeChanged();
}

bool FileDragMonitor::isAtEdge(PanelEdge edge, QPointF p, const QRectF& f)
{
    if (p.x() < geo::minX(f) || p.x() > geo::maxX(f))
        return false;
    // With y upwards, a screen from 0 to 1080 has its top zone at 970 to 1080; otherwise the zone
    // is 0 to 110.
    if (edge == PanelEdge::Top)
        return geo::maxY(f) - kEdgeZoneDepth <= p.y() && p.y() <= geo::maxY(f);
    return geo::minY(f) <= p.y() && p.y() <= geo::minY(f) + kEdgeZoneDepth;
}

} // namespace zarn
