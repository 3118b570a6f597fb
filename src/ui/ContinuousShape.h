#pragma once

#include "ui/PaintedItem.h"
#include "ui/PanelPalette.h"

#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

namespace zarn {

struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;
    bool operator==(const CornerRadii&) const = default;
};

// A rounded rectangle whose corners ease into the straight edges (a continuous curvature corner,
// like a superellipse) instead of meeting them as a circular arc. A corner too large for its
// sides to hold the smooth transition becomes a circular arc of at most half the shorter side,
// which makes a capsule of a radius of half the height.
QPainterPath continuousRoundedRect(const QRectF& rect, CornerRadii radii);

// The shape every view draws where corners are continuous: rows, fields, buttons, capsules.
// Filled with `color` or `fillGradient`, with an optional inner border, and usable as a
// containment mask so that only the shape takes clicks.
//
// Qt Quick's software renderer keeps a painted item as an image of its whole size. There a large
// shape is painted once with its width cut short, and drawn in three pieces: its two ends as
// painted and its middle stretched between them. Such a shape that only grows or shrinks across is
// not painted again.
class ContinuousRect : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Radius of every corner that has no radius of its own, in points.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged)
    // Per-corner radii; negative (the default) means `radius`.
    Q_PROPERTY(double topLeftRadius MEMBER m_topLeft WRITE setTopLeftRadius NOTIFY shapeChanged)
    Q_PROPERTY(double topRightRadius MEMBER m_topRight WRITE setTopRightRadius NOTIFY shapeChanged)
    Q_PROPERTY(double bottomRightRadius MEMBER m_bottomRight WRITE setBottomRightRadius NOTIFY shapeChanged)
    Q_PROPERTY(double bottomLeftRadius MEMBER m_bottomLeft WRITE setBottomLeftRadius NOTIFY shapeChanged)
    // A capsule: every radius is half the shorter side.
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    // Used instead of `color` when valid.
    Q_PROPERTY(zarn::VerticalGradient fillGradient READ fillGradient WRITE setFillGradient NOTIFY shapeChanged)
    // An inner border of `borderWidth` points; none when transparent or 0 wide.
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged)
    // Paints the border instead of `borderColor` when valid: a gradient seen through the stroke.
    Q_PROPERTY(zarn::VerticalGradient borderGradient READ borderGradient WRITE setBorderGradient NOTIFY shapeChanged)
    // A soft edge this many points wide inside the item's bounds (shadows): the shape is inset by
    // it and fades out across it.
    Q_PROPERTY(double feather READ feather WRITE setFeather NOTIFY shapeChanged)
public:
    // The corners of a shape of an item's size, fixed apart from the box they are drawn in.
    struct Corners {
        CornerRadii outer;
        double outerLimit = 0;
        CornerRadii inner; // the border's path
        double innerLimit = 0;
        bool operator==(const Corners&) const = default;
    };

    explicit ContinuousRect(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
    bool contains(const QPointF& point) const override;
    QPainterPath shapePath() const;

    double radius() const { return m_radius; }
    void setRadius(double radius);
    void setTopLeftRadius(double r) { setCorner(m_topLeft, r); }
    void setTopRightRadius(double r) { setCorner(m_topRight, r); }
    void setBottomRightRadius(double r) { setCorner(m_bottomRight, r); }
    void setBottomLeftRadius(double r) { setCorner(m_bottomLeft, r); }
    bool capsule() const { return m_capsule; }
    void setCapsule(bool capsule);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    VerticalGradient fillGradient() const { return m_gradient; }
    void setFillGradient(const VerticalGradient& gradient);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    VerticalGradient borderGradient() const { return m_borderGradient; }
    void setBorderGradient(const VerticalGradient& gradient);
    double feather() const { return m_feather; }
    void setFeather(double feather);

signals:
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    Corners cornersFor(QSizeF size) const;
    // Paints the shape of an item of the size `corners` were made for into a box of `box`.
    void paintShape(QPainter* painter, QSizeF box, const Corners& corners) const;
    bool paintsBorder() const;
    void setCorner(double& corner, double radius);
    CornerRadii radiiFor(const QRectF& rect) const;
    void changed();

    double m_radius = 0;
    double m_topLeft = -1;
    double m_topRight = -1;
    double m_bottomRight = -1;
    double m_bottomLeft = -1;
    bool m_capsule = false;
    QColor m_color = Qt::transparent;
    VerticalGradient m_gradient;
    QColor m_borderColor = Qt::transparent;
    double m_borderWidth = 0;
    VerticalGradient m_borderGradient;
    double m_feather = 0;
};

} // namespace zarn
