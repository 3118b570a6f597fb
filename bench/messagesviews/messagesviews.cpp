// The attachment thumbnails: decoding a 12-megapixel JPEG to its thumbnail (target under 150 ms),
// and the cache's image bytes after 200 distinct photos (target at most 48 MiB).
#include "BenchFigures.h"
#include "modules/messages/AttachmentThumbnailCache.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace zarn;

namespace {

constexpr int kRounds = 15;
constexpr int kPhotos = 200;

// 4000 × 3000 pixels of gradients and shapes under sensor-like noise, so the JPEG is as dense as a
// photo's (a few megabytes).
QImage photo()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(230, 180, 120));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        // The multipliers scatter the shapes without a random source, and the remainders keep each
        // centre inside the image: for i = 1 the centre is (3919, 2729), with radii 31 and 21.
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200, 180));
        painter.drawEllipse(QPoint((i * 7919) % 4000, (i * 104729) % 3000), 30 + i % 90, 20 + i % 70);
    }
    // The painter has to finish with the image before the loop below rewrites its pixels directly.
    painter.end();
    // A fixed seed gives the same noise on every run, so decode times stay comparable between
    // runs.
    QRandomGenerator noise(12);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // From -20 to 20, and the same for all three channels, so the noise changes brightness
            // more than hue. The clamp below matters because qRgb keeps only the low 8 bits: 250 +
            // 20 would wrap to 14 instead of stopping at 255.
            const int n = int(noise.bounded(41)) - 20;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // Deletes the photo and its links when main returns, on the failure paths too.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    if (!photo().save(path, "jpeg", 90)) {
        std::fprintf(stderr, "could not write the photo\n");
        return 1;
    }
    std::printf("a 12-megapixel JPEG of %.1f MB\n", QFile(path).size() / 1e6);

    std::vector<double> decodes;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto loaded = AttachmentThumbnailCache::decodeThumbnail(path);
        decodes.push_back(timer.nsecsElapsed() / 1e6);
        if (loaded.image.isNull()) {
            std::fprintf(stderr, "the photo did not decode\n");
            return 1;
        }
    }
    std::printf("decoding to a thumbnail: median %.1f ms, p90 %.1f ms (target 150 ms)\n", bench::median(decodes),
                bench::percentile(decodes, 0.9));

    // 200 distinct files (links to the same photo): every one is decoded and stored.
    AttachmentThumbnailCache cache;
    int answered = 0;
    QObject context;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPhotos; ++i) {
        const QString link = folder.filePath(QStringLiteral("photo-%1.jpg").arg(i));
        QFile::link(path, link);
        cache.image(QUrl::fromLocalFile(link), &context, [&](const auto&) { ++answered; });
    }
    // processEvents returns as soon as nothing is pending, so the 1 ms sleep keeps this wait from
    // spinning while answers are outstanding.
    while (answered < kPhotos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
    std::printf("%d photos in %.1f s: %d kept, %.2f MiB of pixels (target at most 48 MiB)\n", kPhotos,
                timer.elapsed() / 1000.0, cache.count(), cache.totalCost() / 1048576.0);
    // Only the memory limit decides the exit status; the decode target is just printed.
    return cache.totalCost() <= AttachmentThumbnailCache::kCostLimit ? 0 : 1;
}
