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
    switch (event->type()) {
    case QEvent::Leave:
        m_pointer.reset();
        emit pointerLeft();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        m_pointer = static_cast<QSinglePointEvent*>(event)->scenePosition();
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            emit pointerMoved(*m_pointer);
        break;
    default:
        break;
    }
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
    disconnect(m_hoverLink);
    m_area = area;
    if (m_area) {
        m_windowLink = connect(m_area, &QQuickItem::windowChanged, this, &HoverRelease::follow);
        const QMetaObject* type = m_area->metaObject();
        const int hover = type->indexOfProperty("containsMouse");
        if (hover >= 0 && type->property(hover).hasNotifySignal())
            m_hoverLink = connect(m_area, type->property(hover).notifySignal(), this,
                                  metaObject()->method(metaObject()->indexOfMethod("hoverChanged()")));
    }
    follow(m_area ? m_area->window() : nullptr);
    emit areaChanged();
}

void HoverRelease::follow(QQuickWindow* window)
{
    disconnect(m_leaveLink);
    disconnect(m_moveLink);
    disconnect(m_frameLink);
    m_watch = WindowPointerWatch::of(window);
    if (m_watch)
        m_leaveLink = connect(m_watch, &WindowPointerWatch::pointerLeft, this, &HoverRelease::release);
    hoverChanged();
}

// Only a lit area listens to the moves, so that a move costs nothing for the others.
void HoverRelease::hoverChanged()
{
    disconnect(m_moveLink);
    disconnect(m_frameLink);
    if (!m_area || !m_watch || !m_area->property("containsMouse").toBool())
        return;
    m_moveLink = connect(m_watch, &WindowPointerWatch::pointerMoved, this, &HoverRelease::judge);
    // Lit as it is shown, the area may still stand where its row put it before: it is judged where
    // the next frame lays it out.
    if (QQuickWindow* window = m_area->window())
        m_frameLink = connect(window, &QQuickWindow::afterAnimating, this, [this] {
            disconnect(m_frameLink);
            if (m_watch)
                if (const auto pointer = m_watch->pointer())
                    judge(*pointer);
        });
}

void HoverRelease::judge(QPointF scenePosition)
{
    if (m_area && m_area->isVisible() && !m_area->contains(m_area->mapFromScene(scenePosition)))
        release();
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
