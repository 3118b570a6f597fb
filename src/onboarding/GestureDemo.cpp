/*
 * Drives a mock panel's open flag and edge through a timed, cancellable coroutine. Each start goes
 * through restart, which cancels the previous loop, resets the state and launches a new one. A
 * change of running or the end of QML construction leads there, and destruction cancels a loop
 * that is still waiting.
 */
#include "onboarding/GestureDemo.h"

#include "ui/ViewEnvironment.h"

namespace zarn {

// Starts as incomplete, so a running value set during QML construction doesn't launch a loop
// before the other properties have theirs.
GestureDemo::GestureDemo(QObject* parent)
    : QObject(parent), m_clock(ViewEnvironment::instance().clock()), m_complete(false)
{
}

GestureDemo::GestureDemo(Clock& clock, QObject* parent) : QObject(parent), m_clock(&clock) {}

GestureDemo::~GestureDemo() { stop(); }

QString GestureDemo::edgeTitle() const { return title(m_edge); }

QString GestureDemo::edgeSymbol() const
{
    switch (m_edge) {
    case PanelEdge::Top: return QStringLiteral("rectangle.topthird.inset.filled");
    case PanelEdge::Left: return QStringLiteral("rectangle.leadingthird.inset.filled");
    case PanelEdge::Right: return QStringLiteral("rectangle.trailingthird.inset.filled");
    case PanelEdge::Bottom: break;
    }
    return QStringLiteral("rectangle.bottomthird.inset.filled");
}

PanelEdge GestureDemo::nextEdge(PanelEdge edge) { return edge == PanelEdge::Bottom ? PanelEdge::Top : PanelEdge::Bottom; }

// The loop reads this only as it starts, so a change doesn't affect one already under way.
void GestureDemo::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

void GestureDemo::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    // When running turns false, restart cancels and returns early, leaving the panel and edge as
    // they were.
    if (m_complete)
        restart();
}

void GestureDemo::componentComplete()
{
    m_complete = true;
    restart();
}

void GestureDemo::stop()
{
    if (m_cancel)
        m_cancel->cancel();
    m_cancel.reset();
}

void GestureDemo::restart()
{
    stop();
    if (!m_running || !m_clock)
        return;
    // Closed before the edge is reset, so an open panel doesn't jump across.
    setOpen(false);
    setEdge(PanelEdge::Bottom);
    m_cancel = std::make_unique<CancelSource>();
    loop(m_cancel->token()).then([] {});
}

QCoro::Task<> GestureDemo::loop(CancelToken token)
{
    if (m_reduceMotion) {
        setOpen(true);
        co_return;
    }
    Clock* clock = m_clock;
    // A cancelled wait resumes on a later turn; nothing of the demo is touched after that, since the
    // demo may be gone by then.
    while (!token.isCancelled()) {
        co_await clock->sleep(kBeforeOpening, token);
        if (token.isCancelled())
            co_return;
        setOpen(true);
        co_await clock->sleep(kOpenFor, token);
        if (token.isCancelled())
            co_return;
        setOpen(false);
        co_await clock->sleep(kBeforeSwitching, token);
        if (token.isCancelled())
            co_return;
        // Counted from the start, the panel opens at 0.7 s, closes at 2.6 s and switches here at
        // 3.25 s, so it opens at the top at 3.95 s.
        setEdge(nextEdge(m_edge));
    }
}

void GestureDemo::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    emit isOpenChanged();
}

void GestureDemo::setEdge(PanelEdge edge)
{
    if (m_edge == edge)
        return;
    m_edge = edge;
    emit edgeChanged();
}

} // namespace zarn
