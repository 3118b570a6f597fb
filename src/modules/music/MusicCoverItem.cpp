/*
 * Draws a cover in two ways: as a picture cropped to fill its item, and as a small blurred wash
 * with stronger colours that fades away from the leading edge. Both items take their image through
 * setImage, which stores it, asks for a repaint and signals the change. The wash is computed there
 * once per image, so paint only crops, stretches and masks it, and a resize needs no new blur.
 * Both paint methods take their crop from fillingSource.
 */
#include "modules/music/MusicCoverItem.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace zarn {

// Gives the centred part of the image, in image pixels, that has the target's shape. A 400 × 200
// image for a 100 × 100 target scales to 200 × 100, so the part starts at (100, 0) and measures
// 200 × 200. Neither size may be empty, as the scaled sides are divisors; both paint methods
// return before that.
QRectF fillingSource(QSize image, QSizeF target)
{
    const QSizeF scaled = QSizeF(image).scaled(target, Qt::KeepAspectRatioByExpanding);
    return {(scaled.width() - target.width()) / 2 * image.width() / scaled.width(),
            (scaled.height() - target.height()) / 2 * image.height() / scaled.height(),
            target.width() * image.width() / scaled.width(), target.height() * image.height() / scaled.height()};
}

MusicCoverItem::MusicCoverItem(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void MusicCoverItem::setImage(const QImage& image)
{
    // Copies that share pixels share a key, so setting the same cover again costs no repaint;
    // equal pixels held in a separate image count as new.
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
    const QRectF source = fillingSource(m_image.size(), target);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), target), m_image, source);
}

namespace {

// One pass of a box blur along the rows (or, transposed, the columns) of premultiplied pixels:
// each pixel becomes the mean of the 2r + 1 around it, those past the edges counting as clear.
void boxPass(std::vector<float>& pixels, int width, int height, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const auto at = [&](int line, int i) -> float* {
        return &pixels[4 * size_t(alongRows ? line * width + i : i * width + line)];
    };
    // The line is copied first because results overwrite it in place, while the running sum must
    // still subtract the original values.
    std::vector<float> copy(4 * size_t(length));
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i)
            std::copy_n(at(line, i), 4, &copy[4 * size_t(i)]);
        float sum[4] = {0, 0, 0, 0};
        for (int i = 0; i <= std::min(radius, length - 1); ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += copy[4 * size_t(i) + c];
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c)
                at(line, i)[c] = sum[c] * scale;
            // Sliding the sum makes the cost per pixel independent of the radius. With radius 1,
            // the values 3, 6, 9 give sums 9, 18, 15 and so means 3, 6, 5.
            const int entering = i + radius + 1;
            const int leaving = i - radius;
            for (int c = 0; c < 4; ++c) {
                if (entering < length)
                    sum[c] += copy[4 * size_t(entering) + c];
                if (leaving >= 0)
                    sum[c] -= copy[4 * size_t(leaving) + c];
            }
        }
    }
}

} // namespace

ArtworkWashItem::ArtworkWashItem(QQuickItem* parent) : PaintedItem(parent) {}

void ArtworkWashItem::setImage(const QImage& image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    m_wash = washOf(image);
    update();
    emit imageChanged();
}

QImage ArtworkWashItem::washOf(const QImage& cover)
{
    if (cover.isNull())
        return {};
    // Premultiplied channels can be averaged directly: clear pixels then add no colour of their
    // own to the blur.
    const QImage small = cover.scaled(kWashSide, kWashSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = small.width();
    const int height = small.height();
    std::vector<float> pixels(4 * size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const float a = float(qAlpha(pixel));
            float rgb[3] = {float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel))};
            // Saturation 1.4: away from the pixel's grey by 40 %, kept within its alpha.
            const float grey = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            float* out = &pixels[4 * (size_t(y) * width + x)];
            // An opaque (200, 100, 100) has a grey of about 121, so red rises to about 231 and the
            // others fall to about 92.
            for (int c = 0; c < 3; ++c)
                out[c] = std::clamp(grey + 1.4f * (rgb[c] - grey), 0.0f, a);
            out[3] = a;
        }
    }
    // Repeated box blurs come close to a Gaussian one, without its cost.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, width, height, kBlurRadius, true);
        boxPass(pixels, width, height, kBlurRadius, false);
    }
    QImage wash(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(wash.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float* in = &pixels[4 * (size_t(y) * width + x)];
            const auto byte = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
            const int a = byte(in[3]);
            // qRgba only packs the bytes, so they stay premultiplied; the format needs no colour
            // above its alpha, which rounding and drift in the sums could otherwise break.
            line[x] = qRgba(std::min(byte(in[0]), a), std::min(byte(in[1]), a), std::min(byte(in[2]), a), a);
        }
    }
    return wash;
}

void ArtworkWashItem::paint(QPainter* painter)
{
    if (m_wash.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(bounds, m_wash, fillingSource(m_wash.size(), bounds.size()));
    // Kept where the masks are white: strongest at the leading edge's middle, fading out across
    // 0.9 of the width, and faded out at the top and the bottom.
    painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // Each fill multiplies what is already painted by its own alpha, so the wash must be drawn
    // first and the two masks combine. At mid-height, 0.45 of the width across, 0.35 of the wash
    // remains.
    QRadialGradient leading(QPointF(0, height() / 2), 0.9 * width());
    leading.setColorAt(0, Qt::white);
    leading.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.35f));
    leading.setColorAt(1, Qt::transparent);
    painter->fillRect(bounds, leading);
    QLinearGradient edges(0, 0, 0, height());
    edges.setColorAt(0, Qt::transparent);
    edges.setColorAt(0.18, Qt::white);
    edges.setColorAt(0.82, Qt::white);
    edges.setColorAt(1, Qt::transparent);
    painter->fillRect(bounds, edges);
}

} // namespace zarn
