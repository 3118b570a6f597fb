/*
 * Draws a series of points as a warm white line, with an optional fading area under it. Each
 * setter ignores an unchanged value; otherwise it stores the new one, emits its signal and asks
 * for a repaint, and `paint` builds the paths anew from the stored values.
 */
#include "modules/system/SparklineShape.h"

#include <QLinearGradient>
#include <QPainter>

namespace zarn {

namespace {

QColor warmWhite(double opacity)
{
    return QColor::fromRgbF(0.96f, 0.94f, 0.90f, float(opacity));
}

} // namespace

SparklineShape::SparklineShape(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void SparklineShape::setSamples(const QList<QPointF>& samples)
{
    if (samples == m_points)
        return;
    // Two copies are kept: the points as given, for the comparison above, and the samples in the
    // form that the path builder takes.
    m_points = samples;
    m_samples.clear();
    m_samples.reserve(samples.size());
    for (const QPointF& point : samples)
        m_samples.append({point.x(), point.y()});
    emit samplesChanged();
    update();
}

void SparklineShape::setEnd(double end)
{
    if (end == m_end)
        return;
    m_end = end;
    emit endChanged();
    update();
}

void SparklineShape::setWindow(double window)
{
    if (window == m_window)
        return;
    m_window = window;
    // The window, the line width and the fill share this one signal.
    emit shapeChanged();
    update();
}

void SparklineShape::setLineWidth(double width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    emit shapeChanged();
    update();
}

void SparklineShape::setShowsFill(bool shows)
{
    if (shows == m_showsFill)
        return;
    m_showsFill = shows;
    emit shapeChanged();
    update();
}

QPainterPath SparklineShape::linePath() const
{
    return monitorview::sparklinePath(m_samples, m_end, m_window, m_lineWidth / 2, false, boundingRect());
}

void SparklineShape::paint(QPainter* painter)
{
    const QRectF rect = boundingRect();
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing);
    // The area goes first so that the line lies on top of it. Its opacity falls from 0.2 at the
    // top edge to 0 at the bottom, 0.1 halfway.
    if (m_showsFill) {
        const QPainterPath area
            = monitorview::sparklinePath(m_samples, m_end, m_window, m_lineWidth / 2, true, rect);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, warmWhite(0.2));
        gradient.setColorAt(1, warmWhite(0));
        painter->fillPath(area, gradient);
    }
    QPen pen(warmWhite(0.9), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->strokePath(linePath(), pen);
}

} // namespace zarn
