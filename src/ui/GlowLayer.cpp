#include "ui/GlowLayer.h"

#include "ui/ContinuousShape.h"

#include <QPainter>
#include <QRadialGradient>

namespace zarn {

GlowLayer::GlowLayer(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

void GlowLayer::paint(QPainter* painter)
{
    if (m_radius <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double r = m_cornerRadius;
    painter->setClipPath(continuousRoundedRect(boundingRect(), {r, r, r, r}));
    QRadialGradient gradient(m_center, m_radius);
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(std::clamp(m_intensity, 0.0, 1.0))));
    gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillRect(QRectF(m_center - QPointF(m_radius, m_radius), QSizeF(2 * m_radius, 2 * m_radius)), gradient);
}

template<typename T>
void GlowLayer::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
    emit glowChanged();
}

void GlowLayer::setCenter(const QPointF& center) { assign(m_center, center); }
void GlowLayer::setGlowRadius(double radius) { assign(m_radius, radius); }
void GlowLayer::setIntensity(double intensity) { assign(m_intensity, intensity); }
void GlowLayer::setCornerRadius(double radius) { assign(m_cornerRadius, radius); }

} // namespace zarn
