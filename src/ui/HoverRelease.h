#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace zarn {

// Tells when the pointer leaves a window. One per window, made on first use, owned by the window,
// so that a window full of buttons filters its events once.
class WindowPointerWatch : public QObject {
    Q_OBJECT
public:
    static WindowPointerWatch* of(QQuickWindow* window);

signals:
    void pointerLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPointerWatch(QQuickWindow* window);
};

// Ends a mouse area's hover when the pointer leaves its window.
//     MouseArea { id: area; hoverEnabled: true }
//     HoverRelease { area: area }
// A mouse area made visible (its parent shown again: the top row coming back as the search closes)
// takes its hover from the last place the pointer was seen, not from the window's hover delivery,
// and the window's leave then ends only the hovers it delivered itself: the area stayed lit, its
// tip open, however far the pointer went, until the pointer crossed it again.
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

    QPointer<QQuickItem> m_area;
    QMetaObject::Connection m_windowLink;
    QMetaObject::Connection m_leaveLink;
};

} // namespace zarn
