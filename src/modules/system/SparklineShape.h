#pragma once

#include "modules/system/MonitorViewMath.h"
#include "ui/PaintedItem.h"

#include <QtQml/qqmlregistration.h>

namespace zarn {

// The load graph's curve: the area under it in a fading warm-white gradient (when `showsFill`) and
// the line over it. The path is rebuilt from the samples whenever `end` moves, so animating `end`
// alone slides the whole curve left as a new sample arrives.
class SparklineShape : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The plotted points, oldest first: x is the time in seconds since 2001-01-01 UTC, y the share.
    Q_PROPERTY(QList<QPointF> samples READ samples WRITE setSamples NOTIFY samplesChanged)
    // The time drawn at the right edge, in seconds since 2001-01-01 UTC.
    Q_PROPERTY(double end READ end WRITE setEnd NOTIFY endChanged)
    // Seconds across the full width; 60 unless set.
    Q_PROPERTY(double window READ window WRITE setWindow NOTIFY shapeChanged)
    // The line's width in points, also the vertical inset (half of it at top and bottom).
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY shapeChanged)
    // Whether the area under the line is filled.
    Q_PROPERTY(bool showsFill READ showsFill WRITE setShowsFill NOTIFY shapeChanged)
public:
    explicit SparklineShape(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QList<QPointF> samples() const { return m_points; }
    void setSamples(const QList<QPointF>& samples);
    double end() const { return m_end; }
    void setEnd(double end);
    double window() const { return m_window; }
    void setWindow(double window);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    bool showsFill() const { return m_showsFill; }
    void setShowsFill(bool shows);

    // The open line in the item's rectangle, as drawn now.
    QPainterPath linePath() const;

signals:
    void samplesChanged();
    void endChanged();
    void shapeChanged();

private:
    QList<QPointF> m_points;
    QList<monitorview::SparkSample> m_samples;
    double m_end = 0;
    double m_window = 60;
    double m_lineWidth = 1.5;
    bool m_showsFill = false;
};

} // namespace zarn
