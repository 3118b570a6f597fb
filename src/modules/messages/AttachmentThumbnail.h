#pragma once

#include "modules/messages/AttachmentThumbnailCache.h"
#include "ui/PaintedItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// An image attachment's picture from the thumbnail cache, drawn to fit its box with its corners
// rounded; until the cache answers (or when it has no picture) the item has no image and its
// owner shows the placeholder. A new url asks the cache again.
class AttachmentThumbnail : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    // Whether a picture is there to draw.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // The picture's size in points (its full size, not the thumbnail's); 0 × 0 without one.
    Q_PROPERTY(QSizeF displaySize READ displaySize NOTIFY imageChanged)
    // The rounding of the corners, in points.
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY radiusChanged)
public:
    explicit AttachmentThumbnail(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    bool hasImage() const { return !m_image.isNull(); }
    QSizeF displaySize() const { return m_displaySize; }
    const QImage& image() const { return m_image; }

    // The cache the items ask; the shared one unless a test sets another.
    static void setCache(AttachmentThumbnailCache* cache);

signals:
    void urlChanged();
    void imageChanged();
    void radiusChanged();

protected:
    void componentComplete() override;

private:
    void request();

    QUrl m_url;
    QImage m_image;
    QSizeF m_displaySize;
    double m_radius = 10;
    // Counts the requests, so that an answer for an earlier url is dropped.
    quint64 m_request = 0;
};

} // namespace zarn
