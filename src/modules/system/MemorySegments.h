#pragma once

#include "ui/PaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The memory bar's segments: rectangles side by side from the leading edge, `gap` points apart,
// the whole row cut to a capsule with continuous corners of its own length, so that its two ends
// are round. The cut is part of the painting, which every renderer draws (a clipping item would be
// a rectangle under the software renderer).
class MemorySegments : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Each segment's width in points; a segment of no width takes no gap either.
    Q_PROPERTY(QList<double> widths READ widths WRITE setWidths NOTIFY shapeChanged)
    // Each segment's colour, in the order of the widths.
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY shapeChanged)
    // The space between two segments, 1 point unless set.
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY shapeChanged)
public:
    explicit MemorySegments(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QList<double> widths() const { return m_widths; }
    void setWidths(const QList<double>& widths);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    double gap() const { return m_gap; }
    void setGap(double gap);

    // The segments' rectangles, in the item's coordinates, and the capsule they are cut to.
    QList<QRectF> segmentRects() const;
    QPainterPath outline() const;

signals:
    void shapeChanged();

private:
    QList<double> m_widths;
    QList<QColor> m_colors;
    double m_gap = 1;
};

} // namespace zarn
