#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

#include "facelock/FaceReading.h"

// Real faces for the face analysis: public-domain photos that Debian's packages ship, placed in
// camera-sized frames, and videos made of them with GStreamer.
namespace zarn::test {

inline QString astronautPhotoPath() { return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png"); }
inline QString cameramanPhotoPath() { return QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/camera.png"); }
inline QString graceHopperPhotoPath()
{
    return QStringLiteral("/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg");
}

// The photo at path as 32-bit RGB; null when it is missing.
inline QImage loadPhoto(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

// dlib's example programs' photos, which Debian ships in the public domain with dlib's library.
inline QString dlibExamplesFolder() { return QStringLiteral("/usr/share/doc/libdlib19.1/examples"); }

// People with several photos each: five people with eleven news photos apiece, 250 × 250 with the
// face in the middle, each person's in a folder of their name.
struct PersonPhotos {
    QString name;
    QStringList paths;
};
inline std::vector<PersonPhotos> peoplePhotos()
{
    std::vector<PersonPhotos> people;
    const QDir folder(dlibExamplesFolder() + QStringLiteral("/johns"));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir person(folder.filePath(name));
        PersonPhotos photos{name, {}};
        // A file that repeats another of the same person byte for byte is not another photo: as
        // two, each would be a perfect match for the other.
        QSet<QByteArray> seen;
        for (const QString& file : person.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
            QFile photo(person.filePath(file));
            if (photo.open(QIODevice::ReadOnly)) {
                const QByteArray digest = QCryptographicHash::hash(photo.readAll(), QCryptographicHash::Sha256);
                if (seen.contains(digest))
                    continue;
                seen.insert(digest);
            }
            photos.paths.push_back(photo.fileName());
        }
        people.push_back(photos);
    }
    return people;
}

// Photos of groups and of single people, each person in one photo only. The collage of bald men
// is left out: it shows four men in several photos each, whom nothing here tells apart.
inline QStringList groupPhotoPaths()
{
    const QDir folder(dlibExamplesFolder() + QStringLiteral("/faces"));
    QStringList paths;
    for (const QString& file : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        if (file != QLatin1String("bald_guys.jpg"))
            paths.push_back(folder.filePath(file));
    return paths;
}

// A group photo doubled, so that the detector finds its small faces.
inline QImage doubledPhoto(const QImage& photo)
{
    return photo.scaled(photo.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// One face of a photo on its own: a square 2.4 times the face's box (normalised, y up) cut around it.
inline QImage faceCut(const QImage& photo, const FaceBox& box)
{
    const double side = 2.4 * std::max(box.width * photo.width(), box.height * photo.height());
    const QPointF centre(box.midX() * photo.width(), (1 - box.midY()) * photo.height());
    return photo.copy(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side).toRect());
}

// Faces photographed with their eyes shut, in a group photo of dlib's examples (two women at a
// table, lids lowered): the photo, and a point inside the face's box (normalised, y up).
struct ShutEyesPhoto {
    QString path;
    QPointF face;
};
inline std::vector<ShutEyesPhoto> shutEyesPhotos()
{
    const QString dinner = dlibExamplesFolder() + QStringLiteral("/faces/2008_007676.jpg");
    return {{dinner, {0.49, 0.76}}, {dinner, {0.43, 0.59}}};
}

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

// The same face with both eyes shut, as lids close: around each eye, the skin above the eye is
// drawn down and the skin below it up until they meet on the eye's middle line, where the lashes
// leave a thin dark line (or none, for a lid painted from the skin alone); the seam fades into the
// face at the sides.
inline QImage withClosedEyes(const QImage& frame, const FaceLandmarks& marks, bool lashLine = true)
{
    QImage shut = frame.convertToFormat(QImage::Format_RGB32);
    const QImage source = shut;
    for (const auto* eye : {&marks.leftEye, &marks.rightEye}) {
        if (eye->empty())
            continue;
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9; // pixels, y down
        for (const QPointF& p : *eye) {
            left = std::min(left, p.x() * frame.width());
            right = std::max(right, p.x() * frame.width());
            top = std::min(top, (1 - p.y()) * frame.height());
            bottom = std::max(bottom, (1 - p.y()) * frame.height());
        }
        const double width = right - left, height = std::max(1.0, bottom - top), middle = (top + bottom) / 2;
        const double above = top - 1.5 * height, below = bottom + 1.2 * height;
        const double margin = 0.2 * width;
        const int x0 = std::max(0, int(left - margin)), x1 = std::min(frame.width() - 1, int(right + margin));
        const int y0 = std::max(0, int(above)), y1 = std::min(frame.height() - 1, int(below));
        for (int y = y0; y <= y1; ++y) {
            // The row of the open eye's picture that this row of the shut eye shows.
            const double from = y <= middle ? above + (y - above) * (top - above) / (middle - above)
                                            : below - (below - y) * (below - bottom) / (below - middle);
            const int sy = std::clamp(int(std::lround(from)), 0, frame.height() - 1);
            for (int x = x0; x <= x1; ++x) {
                // Full strength over the eye, fading out over the margins at its sides.
                const double edge = std::min(x - (left - margin), (right + margin) - x) / margin;
                const double weight = std::clamp(edge, 0.0, 1.0);
                QColor colour = source.pixelColor(x, sy);
                if (lashLine && std::abs(y - middle) < std::max(1.0, height * 0.12))
                    colour = colour.darker(250);
                const QColor original = source.pixelColor(x, y);
                shut.setPixelColor(x, y, QColor::fromRgbF(float(original.redF() + (colour.redF() - original.redF()) * weight),
                                                          float(original.greenF() + (colour.greenF() - original.greenF()) * weight),
                                                          float(original.blueF() + (colour.blueF() - original.blueF()) * weight)));
            }
        }
    }
    return shut;
}

// The same face in a blink, its upper lids lowered by `lowered` of the way to the lower lids (0 as
// it is, 1 shut): as a lid moves, the skin above each eye slides down with the lashes on its edge,
// the lower lid stays, and what the lid now covers is gone. Column by column along the eye's
// contour (its six points: a corner, two on the upper lid, the other corner, two on the lower), so
// the lid's edge keeps its curve and meets the corners where they are.
// The fitted contour often lies inside the eye's rims on blurred or enlarged photos: a lid taken
// from the rows just above it carries a band of iris and white down with it, and one that stops at
// its lower line leaves a strip of the eye showing under it, a narrowed eye rather than a shut one.
// `past` (a fraction of the eye's width) takes the lid from that far above the contour and brings
// its edge that far below, fading out over twice as far beyond the corners so that no seam is left.
inline QImage withLoweredLids(const QImage& frame, const FaceLandmarks& marks, double lowered, double past = 0)
{
    QImage blink = frame.convertToFormat(QImage::Format_RGB32);
    const QImage source = blink;
    for (const auto* eye : {&marks.leftEye, &marks.rightEye}) {
        if (eye->size() != 6)
            continue;
        std::vector<QPointF> p; // pixels, y down
        for (const QPointF& q : *eye)
            p.emplace_back(q.x() * frame.width(), (1 - q.y()) * frame.height());
        // The lid's height at x along the polyline a → b → c → d (x rising or falling).
        const auto along = [](double x, std::initializer_list<QPointF> line) {
            const std::vector<QPointF> points(line);
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const QPointF a = points[i], b = points[i + 1];
                if ((x - a.x()) * (x - b.x()) <= 0 && a.x() != b.x())
                    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
            }
            return points.front().y();
        };
        double top = 1e9, bottom = -1e9;
        for (const QPointF& q : p) {
            top = std::min(top, q.y());
            bottom = std::max(bottom, q.y());
        }
        const double reach = 1.5 * std::max(1.0, bottom - top); // the skin above that slides with the lid
        const double eyeWidth = std::abs(p[3].x() - p[0].x()), margin = past * eyeWidth;
        const double leftX = std::min(p[0].x(), p[3].x()), rightX = std::max(p[0].x(), p[3].x());
        const QPointF leftCorner = p[0].x() <= p[3].x() ? p[0] : p[3], rightCorner = p[0].x() <= p[3].x() ? p[3] : p[0];
        const double fade = 2 * margin; // columns beyond the corners over which a lid past the contour fades out
        const int x0 = std::max(0, int(std::ceil(leftX - fade)));
        const int x1 = std::min(frame.width() - 1, int(std::floor(rightX + fade)));
        for (int x = x0; x <= x1; ++x) {
            double upper = 0, lower = 0, weight = 1;
            if (x < leftX) {
                upper = lower = leftCorner.y();
                weight = 1 - (leftX - x) / fade;
            } else if (x > rightX) {
                upper = lower = rightCorner.y();
                weight = 1 - (x - rightX) / fade;
            } else {
                upper = along(x, {p[0], p[1], p[2], p[3]});
                lower = along(x, {p[3], p[4], p[5], p[0]});
            }
            const double rim = upper - margin;
            const double edge = upper + lowered * std::max(0.0, lower - upper) + margin, above = rim - reach;
            for (int y = std::max(0, int(above)); y <= std::min(frame.height() - 1, int(edge)); ++y) {
                const double from = above + (y - above) * (rim - above) / (edge - above);
                const QRgb lid = source.pixel(x, std::clamp(int(std::lround(from)), 0, frame.height() - 1));
                const QRgb skin = source.pixel(x, y);
                const auto mix = [&](int a, int b) { return int(std::lround(b + (a - b) * weight)); };
                blink.setPixel(x, y, qRgb(mix(qRed(lid), qRed(skin)), mix(qGreen(lid), qGreen(skin)), mix(qBlue(lid), qBlue(skin))));
            }
        }
    }
    return blink;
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

// Runs gst-launch-1.0 quietly with args; its error output when it failed, empty when it worked.
inline QString runGstLaunch(const QStringList& args)
{
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"), QStringList{QStringLiteral("-q")} + args);
    if (!gst.waitForFinished(60000) || gst.exitStatus() != QProcess::NormalExit || gst.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(gst.readAllStandardError());
        return said.isEmpty() ? QStringLiteral("gst-launch-1.0 failed: ") + gst.errorString() : said;
    }
    return {};
}

// A plain frame of one grey level.
inline QImage greyFrame(int level = 128, QSize size = QSize(640, 480))
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(level, level, level));
    return frame;
}

} // namespace zarn::test
