/*
 * Turns the revealed and on-screen flags into viewer calls on the store. Registration is immediate
 * when the view comes on screen in a revealed panel, and goes through a scheduled wake when the
 * reveal comes second. Leaving either state cancels the wake before the viewer is removed, so a
 * late callback cannot register a view that is gone.
 */
#include "home/WidgetDemandTracker.h"

#include "platform/Logging.h"
#include "ui/ViewEnvironment.h"

namespace zarn {

// In a view, the reveal's wait runs on the views' clock unless one is set.
WidgetDemandTracker::WidgetDemandTracker(QObject* parent)
    : QObject(parent), m_clock(ViewEnvironment::instance().clock())
{
}

WidgetDemandTracker::WidgetDemandTracker(Clock& clock, WidgetDemandTarget* store,
                                         WidgetViewer viewer, QObject* parent)
    : QObject(parent), m_clock(&clock), m_store(store), m_viewer(viewer)
{
}

WidgetDemandTracker::~WidgetDemandTracker()
{
    // The scheduled callback captures this object, so it is cancelled before anything else.
    m_wake.cancel();
    if (m_onScreen)
        stop();
}

void WidgetDemandTracker::setClock(Clock* clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    emit clockChanged();
}

void WidgetDemandTracker::setStore(WidgetDemandTarget* store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

void WidgetDemandTracker::setViewer(WidgetViewer viewer)
{
    if (m_viewer == viewer)
        return;
    m_viewer = viewer;
    emit viewerChanged();
}

void WidgetDemandTracker::setRevealed(bool revealed)
{
    if (m_revealed == revealed)
        return;
    m_revealed = revealed;
    emit revealedChanged();
    // During QML setup the flag is only stored, and componentComplete acts on it. Off screen there
    // is nothing to register yet; setOnScreen does it later.
    if (!m_complete || !m_onScreen)
        return;
    // A panel hidden and revealed again within the wait starts a fresh 560 ms.
    m_wake.cancel();
    if (!revealed) {
        stop();
    } else if (m_clock) {
        // The callback checks no flags itself, because hiding the panel and leaving the screen
        // both cancel it.
        m_wake = m_clock->schedule(kRevealDelay, [this] { start(); });
    } else {
        qCWarning(lcHome) << "demand tracker without a clock: the view registers only when it comes on screen";
    }
}

void WidgetDemandTracker::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    emit onScreenChanged();
    if (!m_complete)
        return;
    if (onScreen) {
        if (m_revealed)
            start();
    } else {
        m_wake.cancel();
        stop();
    }
}

void WidgetDemandTracker::classBegin()
{
    // The flag starts out true, so a tracker built directly in C++, without the QML parser calls,
    // reacts to its setters at once.
    m_complete = false;
}

void WidgetDemandTracker::componentComplete()
{
    m_complete = true;
    // Coming on screen inside a revealed panel: no wait, whatever order the bindings ran in.
    if (m_onScreen && m_revealed)
        start();
}

void WidgetDemandTracker::start()
{
    if (m_store)
        m_store->viewerAppeared(m_viewer);
}

void WidgetDemandTracker::stop()
{
    if (m_store)
        m_store->viewerDisappeared(m_viewer);
}

} // namespace zarn
