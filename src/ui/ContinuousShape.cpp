#include "ui/ContinuousShape.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace zarn {

namespace {

// How far along each edge a continuous corner of radius 1 reaches, and its control points: the
// classic three-segment smooth corner.
constexpr double kReach = 1.52866483;

// Adds one corner, going clockwise. `corner` is the rectangle's corner point, `in` the unit vector
// along the edge arriving at it and `out` the unit vector along the edge leaving it.
void addCorner(QPainterPath& path, QPointF corner, QPointF in, QPointF out, double r, double limit)
{
    if (r <= 0) {
        path.lineTo(corner);
        return;
    }
    auto at = [&](double back, double ahead) { return corner - in * back + out * ahead; };
    if (kReach * r <= limit) {
        path.lineTo(at(kReach * r, 0));
        path.cubicTo(at(1.08849296 * r, 0), at(0.86840694 * r, 0), at(0.63149399 * r, 0.07491139 * r));
        path.cubicTo(at(0.37282383 * r, 0.16906001 * r), at(0.16906001 * r, 0.37282383 * r),
                     at(0.07491139 * r, 0.63149399 * r));
        path.cubicTo(at(0, 0.86840694 * r), at(0, 1.08849296 * r), at(0, kReach * r));
        return;
    }
    // Too tight for the smooth corner: a circular quarter (κ is the circle's Bézier constant).
    const double c = std::min(r, limit);
    constexpr double kappa = 0.5522847498;
    path.lineTo(at(c, 0));
    path.cubicTo(at(c * (1 - kappa), 0), at(0, c * (1 - kappa)), at(0, c));
}

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, CornerRadii radii)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0)
        return path;
    const double limit = std::min(rect.width(), rect.height()) / 2;
    const QPointF right(1, 0), down(0, 1), left(-1, 0), up(0, -1);
    path.moveTo(rect.left() + std::min(kReach * radii.topLeft, limit), rect.top());
    addCorner(path, rect.topRight(), right, down, radii.topRight, limit);
    addCorner(path, rect.bottomRight(), down, left, radii.bottomRight, limit);
    addCorner(path, rect.bottomLeft(), left, up, radii.bottomLeft, limit);
    addCorner(path, rect.topLeft(), up, right, radii.topLeft, limit);
    path.closeSubpath();
    return path;
}

ContinuousRect::ContinuousRect(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

CornerRadii ContinuousRect::radiiFor(const QRectF& rect) const
{
    if (m_capsule) {
        const double r = std::min(rect.width(), rect.height()) / 2;
        return {r, r, r, r};
    }
    auto pick = [this](double corner) { return corner >= 0 ? corner : std::max(0.0, m_radius); };
    return {pick(m_topLeft), pick(m_topRight), pick(m_bottomRight), pick(m_bottomLeft)};
}

QPainterPath ContinuousRect::shapePath() const
{
    const QRectF rect = boundingRect().adjusted(m_feather, m_feather, -m_feather, -m_feather);
    return continuousRoundedRect(rect, radiiFor(rect));
}

bool ContinuousRect::contains(const QPointF& point) const { return shapePath().contains(point); }

void ContinuousRect::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = shapePath();
    if (path.isEmpty())
        return;
    if (m_feather > 0) {
        // A soft edge: widening strokes of falling opacity around the solid shape.
        const int steps = std::max(2, int(m_feather * 2));
        QColor color = m_color;
        const double alpha = color.alphaF();
        for (int i = steps; i >= 1; --i) {
            const double width = 2 * m_feather * i / steps;
            color.setAlphaF(float(alpha * (1 - double(i) / (steps + 1)) / steps * 2));
            painter->strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    const auto vertical = [this](const VerticalGradient& colors) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, colors.top);
        gradient.setColorAt(1, colors.bottom);
        return gradient;
    };
    if (m_gradient.isValid()) {
        painter->fillPath(path, vertical(m_gradient));
    } else if (m_color.alpha() > 0) {
        painter->fillPath(path, m_color);
    }
    const bool borderPainted = m_borderGradient.isValid()
        ? m_borderGradient.top.alpha() > 0 || m_borderGradient.bottom.alpha() > 0
        : m_borderColor.alpha() > 0;
    if (m_borderWidth > 0 && borderPainted) {
        // An inner border: the stroke of the shape inset by half the width.
        const double inset = m_borderWidth / 2 + m_feather;
        const QRectF inner = boundingRect().adjusted(inset, inset, -inset, -inset);
        CornerRadii radii = radiiFor(boundingRect().adjusted(m_feather, m_feather, -m_feather, -m_feather));
        for (double* r : {&radii.topLeft, &radii.topRight, &radii.bottomRight, &radii.bottomLeft})
            *r = std::max(0.0, *r - m_borderWidth / 2);
        const QBrush brush = m_borderGradient.isValid() ? QBrush(vertical(m_borderGradient)) : QBrush(m_borderColor);
        painter->strokePath(continuousRoundedRect(inner, radii), QPen(brush, m_borderWidth));
    }
}

void ContinuousRect::changed()
{
    update();
    emit shapeChanged();
}

void ContinuousRect::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    changed();
}

void ContinuousRect::setCorner(double& corner, double radius)
{
    if (radius == corner)
        return;
    corner = radius;
    changed();
}

void ContinuousRect::setCapsule(bool capsule)
{
    if (capsule == m_capsule)
        return;
    m_capsule = capsule;
    changed();
}

void ContinuousRect::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void ContinuousRect::setFillGradient(const VerticalGradient& gradient)
{
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    changed();
}

void ContinuousRect::setBorderColor(const QColor& color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    changed();
}

void ContinuousRect::setBorderWidth(double width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    changed();
}

void ContinuousRect::setBorderGradient(const VerticalGradient& gradient)
{
    if (gradient == m_borderGradient)
        return;
    m_borderGradient = gradient;
    changed();
}

void ContinuousRect::setFeather(double feather)
{
    if (feather == m_feather)
        return;
    m_feather = std::max(0.0, feather);
    changed();
}

} // namespace zarn
