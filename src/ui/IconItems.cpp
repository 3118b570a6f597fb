#include "ui/IconItems.h"

#include "ui/IconCache.h"

#include <QPainter>

namespace zarn {

QImage withSaturation(const QImage& image, double saturation)
{
    if (saturation >= 1 || image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double s = std::max(0.0, saturation);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const double grey = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            auto mix = [&](int c) { return std::clamp(int(grey + (c - grey) * s + 0.5), 0, 255); };
            line[x] = qRgba(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)), qAlpha(p));
        }
    }
    return result;
}

IconImage::IconImage(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    setMipmap(true);
}

void IconImage::paint(QPainter* painter)
{
    if (m_path.isEmpty())
        return;
    const QImage image = withSaturation(IconCache::shared().iconForPath(m_path), m_saturation);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), image);
}

void IconImage::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    update();
    emit pathChanged();
}

void IconImage::setSaturation(double saturation)
{
    if (saturation == m_saturation)
        return;
    m_saturation = saturation;
    update();
    emit saturationChanged();
}

FileIcon::FileIcon(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

FileIcon::~FileIcon() { ++*m_generation; }

QImage FileIcon::shownImage() const
{
    const QString path = m_url.toLocalFile();
    if (m_loaded && m_loaded->first == path)
        return m_loaded->second;
    if (auto cached = IconCache::shared().cachedFileIcon(path))
        return *cached;
    return IconCache::shared().placeholderFileIcon();
}

void FileIcon::paint(QPainter* painter)
{
    if (m_url.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), shownImage());
}

void FileIcon::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    update();
    emit urlChanged();
    load();
}

void FileIcon::load()
{
    const int generation = ++*m_generation;
    const auto alive = m_generation;
    const QString path = m_url.toLocalFile();
    if (path.isEmpty())
        return;
    auto task = [](FileIcon* self, QString path, int generation, std::shared_ptr<int> alive) -> QCoro::Task<> {
        auto read = IconCache::shared().fileIcon(path);
        QImage image = co_await read;
        // A newer url, or the item gone: this answer is stale.
        if (*alive != generation)
            co_return;
        self->m_loaded = std::make_pair(path, image);
        self->update();
        emit self->loaded();
    };
    task(this, path, generation, alive);
}

} // namespace zarn
