#include "modules/music/MusicCoverItem.h"

#include <QPainter>

namespace zarn {

MusicCoverItem::MusicCoverItem(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void MusicCoverItem::setImage(const QImage& image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
    emit imageChanged();
}

void MusicCoverItem::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF target(width(), height());
    QSizeF scaled = QSizeF(m_image.size()).scaled(target, Qt::KeepAspectRatioByExpanding);
    const QRectF source((scaled.width() - target.width()) / 2 * m_image.width() / scaled.width(),
                        (scaled.height() - target.height()) / 2 * m_image.height() / scaled.height(),
                        target.width() * m_image.width() / scaled.width(),
                        target.height() * m_image.height() / scaled.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), target), m_image, source);
}

} // namespace zarn
