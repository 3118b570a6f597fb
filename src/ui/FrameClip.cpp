#include "ui/FrameClip.h"

#include <QVarLengthArray>

#include <cmath>

namespace zarn {

namespace {

// Where the software renderer puts an item that it and its ancestors only move: the sum of their
// offsets from the window down, each taken in single precision as an item's matrix holds it.
QPointF windowOffset(const QQuickItem* item)
{
    QVarLengthArray<const QQuickItem*, 16> chain;
    for (const QQuickItem* at = item; at; at = at->parentItem())
        chain.append(at);
    double x = 0;
    double y = 0;
    for (auto at = chain.crbegin(); at != chain.crend(); ++at) {
        x = double(float((*at)->x())) + x;
        y = double(float((*at)->y())) + y;
    }
    return {x, y};
}

} // namespace

FrameClip::FrameClip(QQuickItem* parent) : QQuickItem(parent)
{
    setClip(true);
    connect(this, &QQuickItem::xChanged, this, &FrameClip::follow);
    connect(this, &QQuickItem::yChanged, this, &FrameClip::follow);
}

void FrameClip::setFrame(QQuickItem* frame)
{
    if (frame == m_frame)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_watched))
        disconnect(connection);
    m_watched.clear();
    m_frame = frame;
    if (frame) {
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged})
            m_watched << connect(frame, signal, this, &FrameClip::follow);
        m_watched << connect(frame, &QObject::destroyed, this, &FrameClip::follow);
    }
    emit frameChanged();
    follow();
}

void FrameClip::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged)
        follow();
}

void FrameClip::follow()
{
    QRectF area;
    if (m_frame) {
        const QPointF frameAt = windowOffset(m_frame);
        const QPointF at = windowOffset(this);
        area = QRectF(qRound(frameAt.x()) - qRound(at.x()), qRound(frameAt.y()) - qRound(at.y()),
                      qRound(m_frame->width()), qRound(m_frame->height()));
    }
    if (area == m_area)
        return;
    m_area = area;
    // Qt Quick reads an item's clip again only when the item's size changed.
    const QSizeF size = this->size();
    setSize(QSizeF(size.width() + 1, size.height()));
    setSize(size);
    emit areaChanged();
}

} // namespace zarn
