#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <list>
#include <optional>

namespace zarn {

// The pictures of a thread's image attachments: each file decoded once, off the main thread, to a
// thumbnail of at most 360 pixels, and kept for the life of the process in a cache bounded both in
// number of pictures and in bytes (the least recently used go first). Lookups, stores and answers
// happen on the main thread.
class AttachmentThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kCountLimit = 80;
    static constexpr qint64 kCostLimit = 0x3000000; // 48 MiB
    static constexpr int kMaxPixelSize = 360;

    // One decoded file.
    struct Loaded {
        // Null when the file could not be read as an image.
        QImage image;
        // The full picture's size in points, from its pixel size and resolution.
        QSizeF displaySize;
        // The decoded pixels' bytes (bytes per row times height).
        qint64 cost = 0;
    };

    // How a file is decoded: to a thumbnail first, else whole. Both run on a worker.
    struct Decoders {
        std::function<Loaded(const QString& path)> thumbnail;
        std::function<Loaded(const QString& path)> whole;
    };
    static Decoders standardDecoders();

    // The process's one cache, made on first use and kept until the process ends.
    static AttachmentThumbnailCache& shared();

    explicit AttachmentThumbnailCache(Decoders decoders = standardDecoders(), QObject* parent = nullptr);
    ~AttachmentThumbnailCache() override;

    // The cached picture of a file, or none; a hit counts as a use.
    std::optional<Loaded> cached(const QUrl& url);
    // Answers `done` with the file's picture (null when it cannot be read): at once from the cache,
    // else on the main thread once a worker has decoded it, unless `context` is gone by then. A
    // decode runs to its end whoever waits, and its picture is cached when there is one.
    void image(const QUrl& url, QObject* context, std::function<void(const Loaded&)> done);

    // Decodes one file as `decoders` say: the thumbnail, else the whole file.
    static Loaded load(const QString& path, const Decoders& decoders);
    // The thumbnail path: the reader's scaled decode with the orientation applied.
    static Loaded decodeThumbnail(const QString& path);
    // The whole-file path. Its cost is the real size of its pixels, so that full-size pictures
    // cannot slip past the byte limit.
    static Loaded decodeWhole(const QString& path);

    // The size in points of a picture whose full pixel size is `pixelSize` (none when the file does
    // not say), written at `dpi` (72 when unknown or not above 0), shown from a `thumbnail` of
    // that many pixels.
    static QSizeF displaySize(std::optional<QSize> pixelSize, std::optional<double> dpi, QSize thumbnail);
    // The horizontal resolution a file states, in dots per inch: EXIF's, else JFIF's for a JPEG,
    // pHYs for a PNG. None when it states none or the bytes are damaged.
    static std::optional<double> statedDpi(QByteArrayView head);

    int count() const { return int(m_entries.size()); }
    qint64 totalCost() const { return m_totalCost; }
    // Decodes started since the cache was made.
    int decodesStarted() const { return m_decodesStarted; }

private:
    void store(const QUrl& url, const Loaded& loaded);
    void evict();

    struct Entry {
        QUrl url;
        Loaded loaded;
    };
    Decoders m_decoders;
    QThreadPool m_pool;
    std::list<Entry> m_entries; // most recently used first
    QHash<QUrl, std::list<Entry>::iterator> m_index;
    qint64 m_totalCost = 0;
    int m_decodesStarted = 0;
};

} // namespace zarn
