#include "platform/CurrentEvent.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace zarn {

InputEventKind inputEventKind(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            return InputEventKind::LeftMouseDown;
        return button == Qt::RightButton ? InputEventKind::RightMouseDown : InputEventKind::Other;
    }
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? InputEventKind::LeftMouseUp
                                                                                  : InputEventKind::Other;
    case QEvent::KeyPress: return InputEventKind::KeyDown;
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return InputEventKind::Other;
    default: return InputEventKind::None;
    }
}

CurrentEventTracker::CurrentEventTracker(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CurrentEventTracker::~CurrentEventTracker()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CurrentEventTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a window first and its items afterwards; the window's delivery is the one.
    if (!watched->isWindowType())
        return false;
    const InputEventKind kind = inputEventKind(event);
    if (kind == InputEventKind::None)
        return false;
    m_current = kind;
    if (!m_resetQueued) {
        m_resetQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_current = InputEventKind::None;
                m_resetQueued = false;
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace zarn
