#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Clips what it holds to the rectangle of another item, `frame` (a sibling that moves and grows),
// instead of to its own bounds, and takes pointer events only there:
//     Item { id: body; width: grow.value; ... }
//     FrameClip { anchors.fill: parent; frame: body; Item { ... placed in the clip's coordinates } }
// With Qt Quick's software renderer, every move and resize of an item walks all that it holds at the
// next frame. Content clipped by a growing item of its own moves with it, and moves back against it
// to stay in place: a walk for each, and one more for the clip. Here the content stays where it is
// and only the clip follows the frame. The clip is the one the frame would give its own children: its
// place in the window as the renderer sums it (the offsets of an item only moved, each in single
// precision) and its size, each rounded to whole pixels.
class FrameClip : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* frame READ frame WRITE setFrame NOTIFY frameChanged)
    // The clip in this item's coordinates, in whole pixels; empty without a frame.
    Q_PROPERTY(QRectF area READ clipRect NOTIFY areaChanged)
public:
    explicit FrameClip(QQuickItem* parent = nullptr);

    QQuickItem* frame() const { return m_frame; }
    void setFrame(QQuickItem* frame);

    QRectF clipRect() const override { return m_area; }
    bool contains(const QPointF& point) const override { return m_area.contains(point); }

signals:
    void frameChanged();
    void areaChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void follow();

    QPointer<QQuickItem> m_frame;
    QList<QMetaObject::Connection> m_watched;
    QRectF m_area;
};

} // namespace zarn
