/*
 * Decodes image attachments on a thread pool and keeps the results in a least-recently-used cache,
 * with a size in points worked out from the resolution a file states. image() answers from the
 * cache or starts a worker that runs load(), then posts the result back to the cache object's
 * thread, where store() and evict() change the list, the index and the cost total together. These
 * have no lock, so cached() and image() must be called on that same thread. The byte parsers at
 * the top feed displaySize() through fileDpi().
 */
#include "modules/messages/AttachmentThumbnailCache.h"

#include <QFile>
#include <QImageReader>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Enough of a file's start to hold its resolution: the JPEG segments before the pictures' data,
// the PNG chunks before IDAT.
constexpr qint64 kHeadBytes = 256 * 1024;

// Does no range check itself: callers make sure that at + bytes lies within the view. The bytes 01
// 2C give 300.
quint32 bigEndian(QByteArrayView b, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(b[at + i]);
    return value;
}

// For little-endian data the loop runs from the last byte down, so 2A 00 gives 42, the same as 00
// 2A in big-endian order.
quint32 fromOrder(QByteArrayView b, qsizetype at, int bytes, bool little)
{
    if (!little)
        return bigEndian(b, at, bytes);
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(b[at + i]);
    return value;
}

// XResolution of an EXIF block's first directory, in dots per inch.
std::optional<double> exifDpi(QByteArrayView tiff)
{
    if (tiff.size() < 8)
        return std::nullopt;
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return std::nullopt;
    if (fromOrder(tiff, 2, 2, little) != 42)
        return std::nullopt;
    // Held in 64 bits so that a damaged offset near 4 GiB can't wrap when 2 is added, and fails
    // the size check instead.
    const qint64 directory = fromOrder(tiff, 4, 4, little);
    if (directory + 2 > tiff.size())
        return std::nullopt;
    const int entries = int(fromOrder(tiff, directory, 2, little));
    std::optional<double> resolution;
    double perInch = 1; // ResolutionUnit 2 (inches) is the default
    for (int i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 0 starts
        // at 10 and entry 1 at 22.
        const qint64 entry = directory + 2 + qint64(i) * 12;
        if (entry + 12 > tiff.size())
            break;
        const quint32 tag = fromOrder(tiff, entry, 2, little);
        const quint32 type = fromOrder(tiff, entry + 2, 2, little);
        if (tag == 0x011A && type == 5) {
            // A rational takes eight bytes and doesn't fit the entry's four-byte value field, so
            // the field holds its offset from the start of the TIFF block.
            const qint64 at = fromOrder(tiff, entry + 8, 4, little);
            if (at + 8 > tiff.size())
                return std::nullopt;
            const quint32 numerator = fromOrder(tiff, at, 4, little);
            const quint32 denominator = fromOrder(tiff, at + 4, 4, little);
            if (denominator == 0)
                return std::nullopt;
            resolution = double(numerator) / double(denominator);
        } else if (tag == 0x0128 && type == 3) {
            const quint32 unit = fromOrder(tiff, entry + 8, 2, little);
            if (unit == 3)
                perInch = 2.54;
            else if (unit != 2)
                return std::nullopt; // no absolute unit
        }
    }
    if (!resolution)
        return std::nullopt;
    // The unit may be listed after the resolution, so the factor is applied once the loop is over:
    // 118 dots per centimetre become 299.72 per inch.
    return *resolution * perInch;
}

// Walks the segments after the two-byte start marker. A usable EXIF resolution is returned at
// once, while a JFIF one is held back, since an EXIF block may still follow it.
std::optional<double> jpegDpi(QByteArrayView b)
{
    std::optional<double> jfif;
    qsizetype at = 2;
    while (at + 4 <= b.size()) {
        if (quint8(b[at]) != 0xFF)
            return std::nullopt;
        const quint8 marker = quint8(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the pictures' data, or the end
            break;
        // The length counts its own two bytes but not the marker's two. With length 16 at offset
        // 2, the body has 14 bytes and the next segment starts at 20.
        const qsizetype length = bigEndian(b, at + 2, 2);
        if (length < 2 || at + 2 + length > b.size())
            break;
        const QByteArrayView body = b.sliced(at + 4, length - 2);
        if (marker == 0xE1 && body.startsWith(QByteArrayView("Exif\0\0", 6))) {
            if (const auto dpi = exifDpi(body.sliced(6)))
                return dpi;
        } else if (marker == 0xE0 && body.size() >= 12 && body.startsWith(QByteArrayView("JFIF\0", 5))) {
            // Five identifier bytes and two version bytes come before the unit. Unit 0 gives an
            // aspect ratio and leaves the resolution unset.
            const quint8 units = quint8(body[7]);
            const double density = bigEndian(body, 8, 2);
            if (units == 1)
                jfif = density;
            else if (units == 2)
                jfif = density * 2.54;
        }
        at += 2 + length;
    }
    return jfif;
}

// Starts after the eight-byte signature. A chunk is a four-byte length, a four-byte type, the data
// and a four-byte checksum, hence the step of 12 + length.
std::optional<double> pngDpi(QByteArrayView b)
{
    qsizetype at = 8;
    while (at + 8 <= b.size()) {
        const qint64 length = bigEndian(b, at, 4);
        const QByteArrayView type = b.sliced(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "pHYs") {
            if (length < 9 || at + 8 + 9 > b.size())
                return std::nullopt;
            const double perUnit = bigEndian(b, at + 8, 4);
            if (quint8(b[at + 16]) != 1) // not per metre: an aspect ratio only
                return std::nullopt;
            // 2835 dots per metre come to about 72 per inch.
            return perUnit * 0.0254;
        }
        at += 12 + length;
    }
    return std::nullopt;
}

std::optional<double> fileDpi(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return AttachmentThumbnailCache::statedDpi(file.read(kHeadBytes));
}

// Rows may be padded, so the row stride is counted instead of width times depth. Widening before
// the product keeps large pictures from overflowing an int.
qint64 bytesOf(const QImage& image) { return qint64(image.bytesPerLine()) * image.height(); }

} // namespace

AttachmentThumbnailCache::Decoders AttachmentThumbnailCache::standardDecoders()
{
    return {&AttachmentThumbnailCache::decodeThumbnail, &AttachmentThumbnailCache::decodeWhole};
}

AttachmentThumbnailCache& AttachmentThumbnailCache::shared()
{
    // Never destroyed: a decode may still be running when the process ends.
    static auto* cache = new AttachmentThumbnailCache();
    return *cache;
}

AttachmentThumbnailCache::AttachmentThumbnailCache(Decoders decoders, QObject* parent)
    : QObject(parent), m_decoders(std::move(decoders))
{
    m_pool.setThreadPriority(QThread::LowPriority);
}

// Workers hold `this` and post to it, so they must finish before the members go. Answers still
// queued by then are dropped with the object, and their `done` is not called.
AttachmentThumbnailCache::~AttachmentThumbnailCache() { m_pool.waitForDone(); }

std::optional<AttachmentThumbnailCache::Loaded> AttachmentThumbnailCache::cached(const QUrl& url)
{
    const auto found = m_index.constFind(url);
    if (found == m_index.constEnd())
        return std::nullopt;
    // Splicing moves the node without invalidating list iterators, so the one held in m_index
    // stays good.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return m_entries.front().loaded;
}

void AttachmentThumbnailCache::image(const QUrl& url, QObject* context, std::function<void(const Loaded&)> done)
{
    // On a hit `done` runs before image() returns, so a caller must have its own state ready
    // before it calls.
    if (const auto hit = cached(url)) {
        done(*hit);
        return;
    }
    ++m_decodesStarted;
    QPointer<QObject> receiver(context);
    // A null QPointer alone can't tell a context that was destroyed from one that was never given;
    // without a context the answer is always delivered.
    const bool hasContext = context != nullptr;
    m_pool.start([this, url, decoders = m_decoders, receiver, hasContext, done = std::move(done)] {
        Loaded loaded = load(url.toLocalFile(), decoders);
        QMetaObject::invokeMethod(this, [this, url, loaded = std::move(loaded), receiver, hasContext, done] {
            // Failures are not cached, so the next request for the file tries to decode it again.
            if (!loaded.image.isNull())
                store(url, loaded);
            if (!hasContext || receiver)
                done(loaded);
        }, Qt::QueuedConnection);
    });
}

void AttachmentThumbnailCache::store(const QUrl& url, const Loaded& loaded)
{
    // Two requests can miss before either decode ends, so the URL may be here already. Its old
    // cost is taken off first, or the total would count it twice.
    if (const auto found = m_index.constFind(url); found != m_index.constEnd()) {
        m_totalCost -= (*found)->loaded.cost;
        m_entries.erase(*found);
        m_index.remove(url);
    }
    m_entries.push_front({url, loaded});
    m_index.insert(url, m_entries.begin());
    m_totalCost += loaded.cost;
    evict();
}

void AttachmentThumbnailCache::evict()
{
    // Drops from the back, where the least recently used entry sits. A picture that alone costs
    // more than kCostLimit empties the cache, itself included; image() still delivers it from its
    // own copy.
    while (!m_entries.empty() && (count() > kCountLimit || m_totalCost > kCostLimit)) {
        const Entry& last = m_entries.back();
        m_totalCost -= last.loaded.cost;
        m_index.remove(last.url);
        m_entries.pop_back();
    }
}

AttachmentThumbnailCache::Loaded AttachmentThumbnailCache::load(const QString& path, const Decoders& decoders)
{
    if (path.isEmpty())
        return {};
    if (decoders.thumbnail) {
        Loaded loaded = decoders.thumbnail(path);
        if (!loaded.image.isNull())
            return loaded;
    }
    return decoders.whole ? decoders.whole(path) : Loaded{};
}

AttachmentThumbnailCache::Loaded AttachmentThumbnailCache::decodeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const std::optional<QSize> pixelSize = full.isValid() ? std::optional(full) : std::nullopt;
    // Only shrinks: 4000 x 3000 is decoded at 360 x 270, while a picture of 200 x 100 keeps its
    // size.
    if (pixelSize && std::max(full.width(), full.height()) > kMaxPixelSize)
        reader.setScaledSize(full.scaled(kMaxPixelSize, kMaxPixelSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // A reader that could not tell the size first decodes it whole; only the thumbnail is kept.
    if (std::max(image.width(), image.height()) > kMaxPixelSize)
        image = image.scaled(kMaxPixelSize, kMaxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // `pixelSize` was taken before the orientation was applied, so its sides may be swapped
    // against the image's. displaySize() uses just its longest side, which a quarter turn doesn't
    // change.
    const QSizeF size = displaySize(pixelSize, fileDpi(path), image.size());
    return {image, size, bytesOf(image)};
}

AttachmentThumbnailCache::Loaded AttachmentThumbnailCache::decodeWhole(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return {image, displaySize(image.size(), fileDpi(path), image.size()), bytesOf(image)};
}

// Takes the length from the full picture and the proportions from the thumbnail. A longest side of
// 4000 pixels at 300 dpi is 960 points, so a thumbnail of 360 x 270 is shown at 960 x 720.
QSizeF AttachmentThumbnailCache::displaySize(std::optional<QSize> pixelSize, std::optional<double> dpi, QSize thumbnail)
{
    const double w = thumbnail.width(), h = thumbnail.height();
    // With no usable full size the thumbnail's pixels are taken as points, and the resolution is
    // ignored.
    if (!pixelSize || pixelSize->width() <= 0 || pixelSize->height() <= 0 || w <= 0 || h <= 0)
        return {w, h};
    const double longest = std::max(pixelSize->width(), pixelSize->height());
    const double resolution = dpi && std::isfinite(*dpi) && *dpi > 0 ? *dpi : 72;
    const double points = longest * 72 / resolution;
    const double scale = points / std::max(w, h);
    return {w * scale, h * scale};
}

// Picks the parser by the leading bytes, so a wrong file extension doesn't matter.
std::optional<double> AttachmentThumbnailCache::statedDpi(QByteArrayView head)
{
    if (head.size() >= 4 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xD8)
        return jpegDpi(head);
    if (head.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return pngDpi(head);
    return std::nullopt;
}

} // namespace zarn
