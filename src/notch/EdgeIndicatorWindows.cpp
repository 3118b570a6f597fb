/*
 * Turns the shared notch presentation into indicator windows and tells its owner when the wings to
 * place have changed. Presentation signals lead to a recheck against the last known wings, and
 * only a real difference reaches the callback. Hover, timer wing and feed calls are passed
 * straight on to the objects that hold that state.
 */
#include "notch/EdgeIndicatorWindows.h"

#include "notch/EdgeNotchPresentation.h"
#include "notch/EdgeTriggerWindow.h"
#include "notch/NotchActivityFeed.h"
#include "notch/NotchWingTarget.h"
#include "platform/Screens.h"

namespace zarn {

EdgeIndicatorWindows::EdgeIndicatorWindows(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(dependencies)
{
    // The starting value is taken before connecting, so the first signal is compared with the real
    // wings.
    m_lastWings = wingsToShow();
    // The wings to place follow the wings rule and whether the indicator folds them.
    const auto recheck = [this] {
        const NotchWings now = wingsToShow();
        if (now == m_lastWings)
            return;
        // Stored before the callback, so a recheck set off from inside it finds nothing new.
        m_lastWings = now;
        if (onWingsToShowChanged)
            onWingsToShowChanged();
    };
    connect(&m_deps.presentation, &EdgeNotchPresentation::wingsChanged, this, recheck);
    connect(&m_deps.presentation, &EdgeNotchPresentation::stateChanged, this, recheck);
}

// Goes through removeIndicators() so that the windows are hidden and released before they are
// destroyed.
EdgeIndicatorWindows::~EdgeIndicatorWindows() { removeIndicators(); }

void EdgeIndicatorWindows::showIndicators(const QList<EdgeIndicatorPlacement>& placements)
{
    // The old set is replaced whole; an empty list just leaves no windows.
    removeIndicators();
    const QRectF main = m_deps.screens.mainScreenGeometry();
    for (const EdgeIndicatorPlacement& placement : placements)
        m_windows.push_back(std::make_unique<EdgeTriggerWindow>(
            EdgeTriggerWindow::Environment{m_deps.engine, m_deps.presentation, main, m_deps.shape}, placement));
}

void EdgeIndicatorWindows::removeIndicators()
{
    // Each view is torn down before its window: release first, then the window goes.
    for (const auto& window : m_windows) {
        window->hide();
        window->release();
    }
    m_windows.clear();
}

std::unique_ptr<WingTarget> EdgeIndicatorWindows::makeWingTarget()
{
    return std::make_unique<NotchWingTarget>(m_deps.screens.mainScreenGeometry());
}

NotchWings EdgeIndicatorWindows::wingsToShow() const
{
    // Folded wings count as none. With artwork showing, going from idle to covered is therefore a
    // change, while going from idle to armed is not.
    return m_deps.presentation.showsWings() ? m_deps.presentation.wings() : NotchWings{};
}

std::optional<NotchWingSide> EdgeIndicatorWindows::hoveredWing() const { return m_deps.presentation.hoveredWing(); }

void EdgeIndicatorWindows::setHoveredWing(std::optional<NotchWingSide> side)
{
    m_deps.presentation.setHoveredWing(side);
}

void EdgeIndicatorWindows::setTimerWingShown(bool shown) { m_deps.feed.setTimerWingShown(shown); }

void EdgeIndicatorWindows::stopFeed() { m_deps.feed.stop(); }

} // namespace zarn
