#include "panel/PanelBody.h"

#include "ui/ContinuousShape.h"
#include "ui/PanelPalette.h"

#include <algorithm>
#include <utility>

namespace zarn {

PanelBody::PanelBody(QQuickItem* parent) : QQuickItem(parent) {}

void PanelBody::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

// Done as the bindings it stands for did it, in the same order of operations, so that every value
// lands on the same double and every frame on the same pixels.
void PanelBody::follow()
{
    if (!isComponentComplete())
        return;
    const double p = m_progress;
    const auto mix = [p](double a, double b) { return a + (b - a) * p; };
    const double width = std::max(0.0, mix(m_collapsed.width, m_openWidth));
    const double height = std::max(0.0, mix(m_collapsed.height, m_openHeight));
    // What follows the body hears of its new size and place at once. Told of the size first, the
    // content block, centred in the body and held against its edge, was placed from the new size and
    // the old place and then put back at the next step: a move at every frame of the slide that
    // ended where it began, for which the renderer walked the whole content again.
    m_holding = true;
    setSize(QSizeF(width, height));
    setX((m_area.width() - width) / 2 + mix(m_collapsed.offsetX, 0));
    setY(m_atTop ? 0 : m_area.height() - height);
    m_holding = false;
    if (const std::optional<QRectF> from = std::exchange(m_heldFrom, std::nullopt))
        QQuickItem::geometryChange(QRectF(position(), size()), *from);
    if (!m_shape)
        return;
    // Only the two corners away from the edge are rounded.
    const double radius = mix(m_collapsed.cornerRadius, kOpenRadius);
    const double top = m_atTop ? 0 : radius;
    const double bottom = m_atTop ? radius : 0;
    m_shape->setTopLeftRadius(top);
    m_shape->setTopRightRadius(top);
    m_shape->setBottomLeftRadius(bottom);
    m_shape->setBottomRightRadius(bottom);
    // The background gradient and the edge light grow with the body, on a body of its own.
    const double light = m_camera == 0 ? std::max(0.0, std::min(1.0, p)) : 0;
    const PanelPalette& palette = PanelPalette::shared();
    m_shape->setFillGradient(PanelPalette::layered(palette.black, palette.panelSheen, light));
    m_shape->setBorderGradient(PanelPalette::fadedGradient(palette.panelGlow, light));
}

void PanelBody::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (m_holding) {
        if (!m_heldFrom)
            m_heldFrom = oldGeometry;
        return;
    }
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void PanelBody::setProgress(double progress) { take(m_progress, progress, &PanelBody::progressChanged); }

QVariantMap PanelBody::collapsedMap() const
{
    return {{QStringLiteral("width"), m_collapsed.width},
            {QStringLiteral("height"), m_collapsed.height},
            {QStringLiteral("offsetX"), m_collapsed.offsetX},
            {QStringLiteral("cornerRadius"), m_collapsed.cornerRadius}};
}

void PanelBody::setCollapsed(const QVariantMap& shape)
{
    const CollapsedShape collapsed{shape.value(QStringLiteral("width")).toDouble(),
                                   shape.value(QStringLiteral("height")).toDouble(),
                                   shape.value(QStringLiteral("offsetX")).toDouble(),
                                   shape.value(QStringLiteral("cornerRadius")).toDouble()};
    take(m_collapsed, collapsed, &PanelBody::collapsedChanged);
}

void PanelBody::setOpenWidth(double width) { take(m_openWidth, width, &PanelBody::openWidthChanged); }

void PanelBody::setOpenHeight(double height) { take(m_openHeight, height, &PanelBody::openHeightChanged); }

void PanelBody::setArea(QSizeF area)
{
    // Exactly: a size compares its sides fuzzily.
    if (area.width() == m_area.width() && area.height() == m_area.height())
        return;
    m_area = area;
    follow();
    emit areaChanged();
}

void PanelBody::setAtTop(bool atTop) { take(m_atTop, atTop, &PanelBody::atTopChanged); }

void PanelBody::setCamera(double camera) { take(m_camera, camera, &PanelBody::cameraChanged); }

void PanelBody::setShape(ContinuousRect* shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    follow();
    emit shapeChanged();
}

} // namespace zarn
