#pragma once

#include "ui/PaintedItem.h"

#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// A soft circular glow of white centred on `center`, clipped to the item's continuous rounded
// rectangle so it never spills past the card's corners.
class GlowLayer : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY glowChanged)
    // Radius of the glow in points, where it has faded out.
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowChanged)
    // Opacity of the white at the centre, 0…1.
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY glowChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY glowChanged)
public:
    explicit GlowLayer(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QPointF center() const { return m_center; }
    void setCenter(const QPointF& center);
    double glowRadius() const { return m_radius; }
    void setGlowRadius(double radius);
    double intensity() const { return m_intensity; }
    void setIntensity(double intensity);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

signals:
    void glowChanged();

private:
    template<typename T>
    void assign(T& field, const T& value);
    QPointF m_center;
    double m_radius = 110;
    double m_intensity = 0.055;
    double m_cornerRadius = 14;
};

} // namespace zarn
