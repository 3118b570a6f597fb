#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickWindow;

namespace zarn {

// Tells where the pointer moves in a window and when it leaves it. One per window, made on first
// use, owned by the window, so that a window full of buttons filters its events once.
class WindowPointerWatch : public QObject {
    Q_OBJECT
public:
    static WindowPointerWatch* of(QQuickWindow* window);

    // The pointer's last place in the window's scene; none before it is seen and once it has left.
    std::optional<QPointF> pointer() const { return m_pointer; }

signals:
    void pointerMoved(QPointF scenePosition);
    void pointerLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPointerWatch(QQuickWindow* window);

    std::optional<QPointF> m_pointer;
};

// Ends a mouse area's hover when the pointer leaves its window, or is seen away from the area.
//     MouseArea { id: area; hoverEnabled: true }
//     HoverRelease { area: area }
// A mouse area made visible (its parent shown again: the top row coming back as the search closes)
// takes its hover from the last place the pointer was seen, not from the window's hover delivery,
// and the window's leave and moves then end only the hovers it delivered itself: the area stayed
// lit, its tip open, however far the pointer went, until the pointer crossed it again. So a lit
// area is judged by where the window last saw the pointer: once its scene is laid out for the next
// frame, and at each move while it stays lit.
class HoverRelease : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The mouse area (anything with `containsMouse` and `pressed`); null does nothing.
    Q_PROPERTY(QQuickItem* area READ area WRITE setArea NOTIFY areaChanged)
public:
    explicit HoverRelease(QObject* parent = nullptr);

    QQuickItem* area() const { return m_area; }
    void setArea(QQuickItem* area);

signals:
    void areaChanged();

private:
    void follow(QQuickWindow* window);
    void release();
    Q_INVOKABLE void hoverChanged();
    void judge(QPointF scenePosition);

    QPointer<QQuickItem> m_area;
    QPointer<WindowPointerWatch> m_watch;
    QMetaObject::Connection m_windowLink;
    QMetaObject::Connection m_hoverLink;
    QMetaObject::Connection m_leaveLink;
    QMetaObject::Connection m_moveLink;
    QMetaObject::Connection m_frameLink;
};

} // namespace zarn
