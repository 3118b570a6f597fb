/*
 * Paints the two overlay shapes of the home grid with QPainter: a thin tile outline and a dark
 * veil with a hole cut in it. Each setter stops early on an equal value, so writing the same value
 * again costs no repaint, and otherwise stores the value before it signals. The outline repaints
 * through its own change signal, while the veil asks for the update itself.
 */
#include "home/HomeShapes.h"

#include "home/HomeViewMath.h"
#include "ui/ContinuousShape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zarn {

TileOutline::TileOutline(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TileOutline::outlineChanged, this, [this] { update(); });
}

void TileOutline::paint(QPainter* painter)
{
    // Half the line's width inside the edge, so the whole line lies inside the shape.
    const QRectF rect = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    QPen pen(m_color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (m_dashed)
        pen.setDashPattern({3, 3});
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (m_circle) {
        painter->drawEllipse(rect);
        return;
    }
    // The line's centre runs half a point inside the edge, so the radius shrinks by the same half:
    // 14 becomes 13.5, and anything under 0.5 becomes 0.
    const double r = std::max(0.0, m_radius - 0.5);
    painter->drawPath(continuousRoundedRect(rect, {r, r, r, r}));
}

void TileOutline::setDashed(bool dashed)
{
    if (m_dashed == dashed)
        return;
    m_dashed = dashed;
    emit outlineChanged();
}

void TileOutline::setCircle(bool circle)
{
    if (m_circle == circle)
        return;
    m_circle = circle;
    emit outlineChanged();
}

void TileOutline::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit outlineChanged();
}

void TileOutline::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit outlineChanged();
}

GalleryScrim::GalleryScrim(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void GalleryScrim::paint(QPainter* painter)
{
    QPainterPath path;
    // With odd-even filling, the area inside both the rectangle and the hole counts twice and
    // stays unpainted.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(boundingRect());
    // Tested before the ring grows it by 2 points a side, which would turn an empty rectangle into
    // a 4 by 4 hole.
    if (!m_hole.isEmpty())
        path.addPath(continuousRoundedRect(HomeViews::galleryRingFrame(m_hole), {16, 16, 16, 16}));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, QColor::fromRgbF(0, 0, 0, 0.62f));
}

void GalleryScrim::setHole(const QRectF& hole)
{
    if (m_hole == hole)
        return;
    m_hole = hole;
    emit holeChanged();
    update();
}

} // namespace zarn
