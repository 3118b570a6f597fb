/*
 * Lays coloured segments out in a row and paints them cut to a capsule. The setters ignore an
 * unchanged value and otherwise emit shapeChanged, which the constructor ties to update(); paint()
 * then computes everything again from the widths, the gap and the item's height.
 */
#include "modules/system/MemorySegments.h"

#include "ui/ContinuousShape.h"

#include <QPainter>

namespace zarn {

MemorySegments::MemorySegments(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &MemorySegments::shapeChanged, this, [this] { update(); });
}

void MemorySegments::setWidths(const QList<double>& widths)
{
    if (widths == m_widths)
        return;
    m_widths = widths;
    emit shapeChanged();
}

void MemorySegments::setColors(const QList<QColor>& colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    emit shapeChanged();
}

void MemorySegments::setGap(double gap)
{
    if (qFuzzyCompare(gap, m_gap))
        return;
    m_gap = gap;
    emit shapeChanged();
}

QList<QRectF> MemorySegments::segmentRects() const
{
    QList<QRectF> rects;
    double x = 0;
    for (const double width : m_widths) {
        // The empty rectangle keeps the indexes in step with m_colors.
        if (width <= 0) {
            rects.append(QRectF(x, 0, 0, height()));
            continue;
        }
        // The gap goes before a segment once something has been placed. Widths 10, 0, 5 with a gap
        // of 1 start at 0, 10 and 11, and the row ends at 16.
        if (x > 0)
            x += m_gap;
        rects.append(QRectF(x, 0, width, height()));
        x += width;
    }
    return rects;
}

QPainterPath MemorySegments::outline() const
{
    double end = 0;
    for (const QRectF& rect : segmentRects())
        end = std::max(end, rect.right());
    const double radius = height() / 2;
    return continuousRoundedRect(QRectF(0, 0, end, height()), {radius, radius, radius, radius});
}

void MemorySegments::paint(QPainter* painter)
{
    const QPainterPath capsule = outline();
    if (capsule.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QList<QRectF> rects = segmentRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects[i].width() <= 0)
            continue;
        QPainterPath segment;
        segment.addRect(rects[i]);
        // A segment without a colour of its own is left transparent.
        painter->setBrush(m_colors.value(i, Qt::transparent));
        painter->drawPath(capsule.intersected(segment));
    }
}

} // namespace zarn
