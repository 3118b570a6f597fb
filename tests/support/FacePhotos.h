#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

// Real faces for the face analysis: public-domain photos that Debian's packages ship, placed in
// camera-sized frames.
namespace zarn::test {

inline QString astronautPhotoPath() { return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png"); }
inline QString cameramanPhotoPath() { return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/camera.png"); }
inline QString graceHopperPhotoPath()
{
    return QStringLiteral("/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg");
}

// The photo at path as 32-bit RGB; null when it is missing.
inline QImage loadPhoto(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

// A frame of the given size with the photo in it: scaled so that its height is `scale` × the
// frame's, centred and then moved by `offset` pixels (y down), turned `degrees` counter-clockwise
// as seen on screen, on a mid-grey ground.
inline QImage photoFrame(const QImage& photo, double scale = 1.0, QPointF offset = {}, double degrees = 0,
                         QSize size = QSize(640, 480))
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(128, 128, 128));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double height = size.height() * scale;
    const double width = photo.width() * height / photo.height();
    painter.translate(size.width() / 2.0 + offset.x(), size.height() / 2.0 + offset.y());
    painter.rotate(-degrees);
    painter.drawImage(QRectF(-width / 2, -height / 2, width, height), photo);
    return frame;
}

// A frame of seeded random grey noise.
inline QImage noiseFrame(quint32 seed, QSize size = QSize(640, 480))
{
    QImage frame(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int v = int(random.bounded(256));
            line[x] = qRgb(v, v, v);
        }
    }
    return frame;
}

// A plain frame of one grey level.
inline QImage greyFrame(int level = 128, QSize size = QSize(640, 480))
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(level, level, level));
    return frame;
}

} // namespace zarn::test
