#pragma once

#include "ui/PaintedItem.h"

#include <QColor>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The arrange-mode outline of a tile: a one-point line inside a continuous rounded rectangle (a
// card) or a circle (a glyph), dashed 3 on, 3 off for a hidden tile. Takes no clicks.
class TileOutline : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY outlineChanged)
    // A circle inscribed in the item instead of the rounded rectangle.
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY outlineChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY outlineChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY outlineChanged)
public:
    explicit TileOutline(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    bool dashed() const { return m_dashed; }
    void setDashed(bool dashed);
    bool circle() const { return m_circle; }
    void setCircle(bool circle);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void outlineChanged();

private:
    bool m_dashed = false;
    bool m_circle = false;
    double m_radius = 14;
    QColor m_color = QColor::fromRgbF(1, 1, 1, 0.14f);
};

// The gallery's dark veil: the whole item filled with black at 0.62 except a continuous rounded
// hole (corner 16) that is `hole` grown by 2 points, where the slot shows through. Clicks are
// the owner's business.
class GalleryScrim : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF hole READ hole WRITE setHole NOTIFY holeChanged)
public:
    explicit GalleryScrim(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QRectF hole() const { return m_hole; }
    void setHole(const QRectF& hole);

signals:
    void holeChanged();

private:
    QRectF m_hole;
};

} // namespace zarn
