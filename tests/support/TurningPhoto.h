#pragma once

// A real face that turns its head, for enrolling through the real analyzer: a photo whose head is
// turned by warping it over a rough depth of the face (a rounded head and a nose standing out
// from it), and a video of that head facing the camera and then turning through the enrolment's
// directions, made with GStreamer as a camera file.
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceEnrollmentPlan.h"
#include "support/FacePhotos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarn::test {

// The frame with the head of the face whose landmarks are `marks` turned: `yaw` and `pitch` are
// the sines of the turn, positive to the viewer's left and upwards. The face is taken as a
// paraboloid 0.8 eye distances deep with a nose 0.6 eye distances high over it; each pixel moves
// sideways by its depth times the turn, which is what a turned head shows the camera, less the
// side it hides.
inline QImage turnedHead(const QImage& frame, const FaceLandmarks& marks, double yaw, double pitch)
{
    const auto pixels = [&](const std::vector<QPointF>& points) {
        QPointF sum;
        for (const QPointF& p : points)
            sum += QPointF(p.x() * frame.width(), (1 - p.y()) * frame.height());
        return points.empty() ? sum : sum / double(points.size());
    };
    const QPointF left = pixels(marks.leftEye), right = pixels(marks.rightEye), nose = pixels(marks.nose);
    const QPointF eyes = (left + right) / 2, centre = (eyes + nose) / 2;
    const double d = std::hypot(left.x() - right.x(), left.y() - right.y());
    const auto depth = [&](QPointF p) {
        const QPointF n = p - nose;
        const double bump = std::exp(-(n.x() * n.x() + n.y() * n.y()) / (2 * 0.16 * d * d));
        const double hx = (p.x() - centre.x()) / (1.3 * d), hy = (p.y() - centre.y()) / (1.8 * d);
        return 0.8 * d * std::max(0.0, 1 - hx * hx - hy * hy) + 0.6 * d * bump;
    };
    const QImage source = frame.convertToFormat(QImage::Format_RGB32);
    const auto sample = [&](QPointF p) {
        const double x = std::clamp(p.x(), 0.0, source.width() - 1.001), y = std::clamp(p.y(), 0.0, source.height() - 1.001);
        const int x0 = int(x), y0 = int(y);
        const double fx = x - x0, fy = y - y0;
        const QRgb a = source.pixel(x0, y0), b = source.pixel(x0 + 1, y0), c = source.pixel(x0, y0 + 1),
                   e = source.pixel(x0 + 1, y0 + 1);
        const auto mix = [&](int (*channel)(QRgb)) {
            return int(std::lround((channel(a) * (1 - fx) + channel(b) * fx) * (1 - fy)
                                   + (channel(c) * (1 - fx) + channel(e) * fx) * fy));
        };
        return qRgb(mix(qRed), mix(qGreen), mix(qBlue));
    };
    QImage turned(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < turned.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(turned.scanLine(y));
        for (int x = 0; x < turned.width(); ++x) {
            // The source point that lands here: the move is small and smooth, so a few steps of
            // p = here − move(p) find it.
            const QPointF here(x, y);
            QPointF p = here;
            for (int i = 0; i < 8; ++i) {
                const double z = depth(p);
                p = here + QPointF(yaw * z, pitch * z);
            }
            line[x] = sample(p);
        }
    }
    return turned;
}

// Writes to `path` a Theora video, 10 frames a second, of the face in `frame` facing the camera and
// then held in each of the enrolment's eight directions in turn. The video is paced for the analyzer
// that will read it, where one analysis takes t seconds (about as long as `analyzer` takes here):
// the face looks ahead for 3 s or 4 t, whichever is longer, long enough for the enrolment's three
// frontal readings, and each direction is held 0.4 s or 1.5 t: one or two readings, never the three
// a quarter of a second apart that could fix a turned rest direction. A sanitized build reads about
// one frame every two seconds, where a video paced for the ordinary build never gave three frontal
// readings in a row. Each direction's turn is searched with `analyzer` until the enrolment's gates
// pass it and it reads well inside that direction (20 % beyond the sector's radius, 17° or less from
// its middle), so that a recompressed frame still falls there. An error text, or empty when the
// video was made; a direction no turn reached is left out, and fewer than `directions` of them is an
// error. `secondsPerAnalysis`, when given, is set to the t measured.
inline QString writeTurningVideo(FaceAnalyzer& analyzer, const QImage& frame, const QString& path, int directions = 8,
                                 double* secondsPerAnalysis = nullptr)
{
    const FaceQualityGates gates = FaceQualityGates::enrollment();
    const FaceAnalyzer::Inspection front = analyzer.inspect(frame, gates);
    if (front.reading.issue || !front.reading.direction || !front.reading.signature)
        return QStringLiteral("the photo's face does not pass the enrolment's gates");
    const FaceVector rest = *front.reading.direction;
    std::vector<QImage> poses;
    QElapsedTimer clock;
    double spent = 0;
    int analyses = 0;
    for (int k = 0; k < FaceEnrollmentPlan::kSectors; ++k) {
        // Aimed 1.45 turn units out along the direction's middle, and steered there from what the
        // analyzer reads: the fitter follows a warped nose only in part, and not alike on both axes.
        const double middle = 45.0 * k * std::numbers::pi / 180;
        const FaceVector target{1.45 * std::cos(middle), 1.45 * std::sin(middle)};
        double yaw = target.x / 2.2, pitch = target.y / 3.5;
        for (int step = 0; step < 6; ++step) {
            QImage turned = turnedHead(frame, front.landmarks, yaw, pitch);
            clock.start();
            const FaceReading reading = analyzer.analyze(turned, gates);
            spent += double(clock.nsecsElapsed()) / 1e9;
            ++analyses;
            if (reading.issue || !reading.direction || !reading.signature) {
                yaw *= 0.85;
                pitch *= 0.85;
                continue;
            }
            const FaceVector u{(reading.direction->x - rest.x) / FaceEnrollmentPlan::turnScale.x,
                               (reading.direction->y - rest.y) / FaceEnrollmentPlan::turnScale.y};
            const double away = std::remainder(std::atan2(u.y, u.x) - middle, 2 * std::numbers::pi) * 180 / std::numbers::pi;
            if (FaceEnrollmentPlan::sector(u, 1.15) == k && std::abs(away) <= 18) {
                poses.push_back(std::move(turned));
                break;
            }
            yaw = std::clamp(yaw + (target.x - u.x) / 2.2, -0.7, 0.7);
            pitch = std::clamp(pitch + (target.y - u.y) / 3.5, -0.6, 0.6);
        }
    }
    if (int(poses.size()) < directions)
        return QStringLiteral("only %1 of the eight directions were reached").arg(poses.size());
    const double t = spent / analyses;
    if (secondsPerAnalysis)
        *secondsPerAnalysis = t;
    constexpr int kFramesPerSecond = 10;
    const int aheadFrames = std::max(30, int(std::ceil(4 * t * kFramesPerSecond)));
    const int turnFrames = std::max(4, int(std::lround(1.5 * t * kFramesPerSecond)));

    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no folder for the frames");
    int count = 0;
    const auto hold = [&](const QImage& image, int frames) {
        const QString first = folder.filePath(QStringLiteral("frame%1.png").arg(count, 4, 10, QLatin1Char('0')));
        if (!image.save(first))
            return false;
        ++count;
        for (int i = 1; i < frames; ++i, ++count) {
            if (!QFile::copy(first, folder.filePath(QStringLiteral("frame%1.png").arg(count, 4, 10, QLatin1Char('0')))))
                return false;
        }
        return true;
    };
    if (!hold(frame, aheadFrames))
        return QStringLiteral("the frames could not be written");
    for (const QImage& pose : poses) {
        if (!hold(pose, turnFrames))
            return QStringLiteral("the frames could not be written");
    }
    return runGstLaunch({QStringLiteral("multifilesrc"), QStringLiteral("location=") + folder.filePath(QStringLiteral("frame%04d.png")),
                         QStringLiteral("index=0"), QStringLiteral("stop-index=%1").arg(count - 1),
                         QStringLiteral("caps=image/png,framerate=%1/1").arg(kFramesPerSecond), QStringLiteral("!"),
                         QStringLiteral("pngdec"), QStringLiteral("!"), QStringLiteral("videoconvert"), QStringLiteral("!"),
                         QStringLiteral("theoraenc"), QStringLiteral("quality=60"), QStringLiteral("!"), QStringLiteral("oggmux"),
                         QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
}

} // namespace zarn::test
