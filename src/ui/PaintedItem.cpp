/*
 * Under the software renderer, paints the item into one image and hands that over as the texture
 * of an image node; other renderers take the base class's path. Hiding or showing the item
 * requests an update, which drops or rebuilds the node.
 */
#include "ui/PaintedItem.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace zarn {

QSGNode* PaintedItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    QQuickWindow* view = window();
    if (!view || view->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return QQuickPaintedItem::updatePaintNode(node, data);
    const qreal ratio = view->effectiveDevicePixelRatio();
    // Rounded to whole device pixels: 33 by 10 at ratio 1.25 gives 41 by 13, which the node's
    // rectangle turns back into 32.8 by 10.4.
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty() || !isVisible()) {
        delete node;
        return nullptr;
    }
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it is filled even when no fill colour is set.
    canvas.fill(fillColor().isValid() ? fillColor() : QColor(Qt::transparent));
    {
        // The inner scope ends the painter before the image is read for the texture.
        QPainter painter(&canvas);
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        paint(&painter);
    }
    auto* image = static_cast<QSGImageNode*>(node);
    if (!image) {
        image = view->createImageNode();
        // The node then deletes the old texture when given the next one; otherwise each repaint
        // would leak one.
        image->setOwnsTexture(true);
    }
    QSGTexture* texture = view->createTextureFromImage(canvas);
    image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    image->setTexture(texture);
    // Whole pixels, as painted: a fractional size would have every frame blitted with smoothing.
    image->setRect(QRectF(QPointF(0, 0), QSizeF(pixels) / ratio));
    return image;
}

void PaintedItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    // Shown again, the item paints anew; hidden, it lets its painting go.
    const QQuickWindow* view = window();
    if (change == ItemVisibleHasChanged && view
        && view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        update();
}

} // namespace zarn
