#pragma once

// A mouse event of the left button sent straight to a window, as the drag benchmarks move a card.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>

namespace zarn::bench {

inline void send(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &event);
}

} // namespace zarn::bench
