/*
 * Draws a local image file's thumbnail, centred in the item with rounded corners. A changed url or
 * the end of the item's construction leads to request(), which clears the old picture at once and
 * asks the cache; the answer stores the new one and schedules a repaint.
 */
#include "modules/messages/AttachmentThumbnail.h"

#include <QPainter>
#include <QPainterPath>

namespace zarn {

namespace {

AttachmentThumbnailCache* g_cache = nullptr;

AttachmentThumbnailCache& cache() { return g_cache ? *g_cache : AttachmentThumbnailCache::shared(); }

} // namespace

AttachmentThumbnail::AttachmentThumbnail(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &AttachmentThumbnail::radiusChanged, this, [this] { update(); });
}

void AttachmentThumbnail::setCache(AttachmentThumbnailCache* cache) { g_cache = cache; }

void AttachmentThumbnail::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    // Before completion only the url is stored, and componentComplete() makes the first request.
    if (isComponentComplete())
        request();
}

void AttachmentThumbnail::componentComplete()
{
    PaintedItem::componentComplete();
    request();
}

void AttachmentThumbnail::request()
{
    const quint64 request = ++m_request;
    const bool hadImage = hasImage();
    m_image = {};
    m_displaySize = {};
    if (hadImage)
        emit imageChanged();
    update();
    if (!m_url.isValid() || !m_url.isLocalFile())
        return;
    cache().image(m_url, this, [this, request](const AttachmentThumbnailCache::Loaded& loaded) {
        // If the url changes twice quickly, the first answer carries 1 while m_request is already
        // 2, so it is dropped.
        if (request != m_request)
            return;
        m_image = loaded.image;
        m_displaySize = loaded.image.isNull() ? QSizeF() : loaded.displaySize;
        emit imageChanged();
        update();
    });
}

void AttachmentThumbnail::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 × 100 image in a 100 × 100 item is drawn 100 × 50 at (0, 25); the clip follows that
    // rectangle, not the item.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image);
}

} // namespace zarn
