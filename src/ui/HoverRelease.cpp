#include "HoverRelease.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QQuickWindow>

namespace zarn {

WindowPointerWatch* WindowPointerWatch::of(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* watch = window->findChild<WindowPointerWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return watch;
    return new WindowPointerWatch(window);
}

WindowPointerWatch::WindowPointerWatch(QQuickWindow* window)
    : QObject(window)
{
    window->installEventFilter(this);
}

bool WindowPointerWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave)
        emit pointerLeft();
    return QObject::eventFilter(watched, event);
}

HoverRelease::HoverRelease(QObject* parent)
    : QObject(parent)
{
}

void HoverRelease::setArea(QQuickItem* area)
{
    if (m_area == area)
        return;
    disconnect(m_windowLink);
    m_area = area;
    if (m_area)
        m_windowLink = connect(m_area, &QQuickItem::windowChanged, this, &HoverRelease::follow);
    follow(m_area ? m_area->window() : nullptr);
    emit areaChanged();
}

void HoverRelease::follow(QQuickWindow* window)
{
    disconnect(m_leaveLink);
    if (auto* watch = WindowPointerWatch::of(window))
        m_leaveLink
            = connect(watch, &WindowPointerWatch::pointerLeft, this, &HoverRelease::release);
}

void HoverRelease::release()
{
    // A held press keeps its area: the window's leave does not end a press either.
    if (!m_area || !m_area->property("containsMouse").toBool()
        || m_area->property("pressed").toBool())
        return;
    const QPointF nowhere(-1, -1);
    QHoverEvent leave(QEvent::HoverLeave, nowhere, nowhere, nowhere);
    QCoreApplication::sendEvent(m_area, &leave);
}

} // namespace zarn
