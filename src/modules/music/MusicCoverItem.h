#pragma once

#include "ui/PaintedItem.h"

#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The part of an image of `image` pixels that fills `target` keeping its proportions: all of its
// shorter side, the middle of its longer one.
QRectF fillingSource(QSize image, QSizeF target);

// Paints a decoded cover scaled to fill the item, cut to its bounds, keeping its proportions.
class MusicCoverItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MusicCover)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    explicit MusicCoverItem(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

// The wash behind the page's player row: the cover blurred, more saturated, fading out from the
// leading edge and at the top and bottom, drawn by the processor on every renderer. The blur is
// made once per cover from a small copy of it, which the painting stretches over the item.
class ArtworkWashItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ArtworkWashImage)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
public:
    // The side of the blurred copy, in pixels, and the box blur's radius over it.
    static constexpr int kWashSide = 64;
    static constexpr int kBlurRadius = 7;

    explicit ArtworkWashItem(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }
    QImage wash() const { return m_wash; }
    void paint(QPainter* painter) override;

    // The cover made small (its longer side kWashSide pixels), saturated by 1.4 and blurred by
    // three box passes, transparent beyond its edges; null for a null image.
    static QImage washOf(const QImage& cover);

signals:
    void imageChanged();

private:
    QImage m_image;
    QImage m_wash;
};

} // namespace zarn
