// The one file that sees dlib and OpenCV: their headers are large and slow to compile, so the rest
// of the area knows the analyzer only through its header.
#include "facelock/FaceAnalyzer.h"
#include "facelock/EyeCascade.h"
#include "facelock/FaceEmbedder.h"

#include <QCoreApplication>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/image_transforms/interpolation.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <dlib/serialize.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zarn {

namespace {

constexpr int kChipSide = FaceEmbedder::kChipSide;
// The margin around the landmarks' mean face in the chip, as the network's training chips had it.
constexpr double kChipPadding = 0.25;

// The landmark indices of the 68-point model.
constexpr int kRightEyeFirst = 36; // the subject's right eye, on the image's left
constexpr int kLeftEyeFirst = 42;
constexpr int kEyePoints = 6;
constexpr int kCrestFirst = 27, kCrestPoints = 4;
constexpr int kNoseFirst = 31, kNosePoints = 5;

// A grey copy of the frame that OpenCV and dlib can both read in place. Qt greys 32-bit RGB by
// the light each colour gives and byte-ordered RGBA (what a video frame turns into on the desktop)
// by a plain weighted sum: pure green is 220 from one and 127 from the other. The same picture
// must give the same grey whatever its layout, the one the detector, the fitter and the eyes'
// gate were measured on.
struct GreyFrame {
    QImage image;
    cv::Mat mat;

    explicit GreyFrame(const QImage& frame)
        : image(frame.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8)),
          mat(image.height(), image.width(), CV_8UC1, const_cast<uchar*>(image.constBits()), size_t(image.bytesPerLine()))
    {
    }
};

// Lower-left origin, 0…1, from a pixel rectangle whose corners are inclusive.
FaceBox toNormalizedBox(const dlib::rectangle& r, int width, int height)
{
    return {double(r.left()) / width, 1.0 - double(r.bottom() + 1) / height, double(r.width()) / width,
            double(r.height()) / height};
}

std::vector<QPointF> landmarkRun(const dlib::full_object_detection& shape, int first, int count, int width, int height)
{
    std::vector<QPointF> points;
    if (first + count > int(shape.num_parts()))
        return points;
    for (int i = first; i < first + count; ++i) {
        const dlib::point p = shape.part(unsigned(i));
        if (p == dlib::OBJECT_PART_NOT_PRESENT)
            continue;
        points.emplace_back(double(p.x()) / width, 1.0 - double(p.y()) / height);
    }
    return points;
}

// The chip of a frame under toChip (frame pixels to chip pixels, y down), signed by the network:
// none when the chip cannot be made or the network gives no finite answer. The frame's edges repeat
// beyond it. A face much larger than the chip is taken from a halved frame, so that the chip's
// samples don't skip pixels.
std::optional<FaceSignature> signChip(const FaceEmbedder& embedder, const QImage& frame, cv::Matx23d toChip, QImage* crop)
{
    QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
    QImage chip(kChipSide, kChipSide, QImage::Format_RGB888);
    try {
        cv::Mat level(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), size_t(rgb.bytesPerLine()));
        // Chip pixels per frame pixel.
        double scale = std::sqrt(std::abs(toChip(0, 0) * toChip(1, 1) - toChip(0, 1) * toChip(1, 0)));
        if (!std::isfinite(scale) || scale <= 0)
            return std::nullopt;
        while (scale < 0.5 && level.cols >= 2 * kChipSide && level.rows >= 2 * kChipSide) {
            cv::Mat half;
            cv::pyrDown(level, half);
            level = half;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    toChip(r, c) *= 2;
            scale *= 2;
        }
        cv::Mat out(kChipSide, kChipSide, CV_8UC3, chip.bits(), size_t(chip.bytesPerLine()));
        cv::warpAffine(level, out, toChip, out.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
    const auto values = embedder.embed(chip.constBits(), int(chip.bytesPerLine()));
    for (float v : values)
        if (!std::isfinite(v))
            return std::nullopt;
    if (crop)
        *crop = chip;
    return FaceSignature::normalized(std::vector<float>(values.begin(), values.end()));
}

// How the eyes' pixels and the trained detector decide together, chosen on the calibration part of
// bench/faceprints (three people and half of the group photos, with their eyes open and with lids
// drawn shut over them, with and without a lash line); the bench reports the rest.
// Below this root mean square of the edges' strength inside the eyes (Sobel's units), over the grey
// of the skin under them, the eyes show nothing to measure: the open eyes of the calibration part
// gave 0.14 and more, tilted, farther, dimmer, recompressed or blurred, and a flat region with faint
// noise about 0.03, the share of its edges about one half whatever it shows. Taken over the skin's
// grey, so that a dimmer picture of the same eyes is measured alike: in grey levels, a floor of 10
// refused open eyes in a dim room.
constexpr double kLeastEdgeContrast = 0.07;
// The windows that the two trained detectors (of eyes, and of eyes with or without glasses) accept
// around each eye, together. So many around each of the two eyes are open eyes, whatever the edges
// say: a lid drawn shut over one eye now and then gives that many, seldom over both.
constexpr int kDetectionsAlone = 60;
// Eyes whose edges say open must also be found by the detectors this often, the two eyes together,
// unless their edges run across them this clearly (above 95 % of the drawn lids that the detectors
// miss): shut real lids and lids drawn without a lash line passed the edges' limits alone (an edge
// share of 0.084 against 0.08), but the detectors find them seldom. With the detector of eyes
// alone, 15 of its windows; with the two, 38 of theirs let the calibration part's open eyes, as
// they are and tilted, farther, dimmer, recompressed or blurred, pass as often, and refuse its lids
// drawn without a lash line on 79 % of those frames instead of 72 %.
constexpr int kDetectionsWithEdges = 38;
// Below this height of the iris between the lids (irisHeight, the lower of the two eyes) the eyes
// are lowered to slits or shut, whatever else they show: every open eye of the calibration part
// showed 0.19 of a width or more (6 pixels of 32), lids drawn shut mostly less. The edges and the
// detector alone passed a lid whose seam leaves a strip of iris a few pixels tall: they see an eye.
constexpr double kLeastIrisHeight = 0.18;
constexpr double kIrisEdgesAlone = 0.15;
// Eyes whose darkest part is a line along them rather than a round spot (irisRoundness below
// kLineRoundness) and whose edges are soft (edgeContrast below kSoftEdges) are lids, whatever the
// detectors say: a lid lowered in a blink brings the lashes' band down over the eye, which the
// detectors and the iris's height take for a narrowed eye. Every open eye of the calibration part
// whose darkest part was that flat, as it is and tilted, farther, dimmer, recompressed or blurred,
// had sharper edges (0.546 the softest), and every one with edges that soft a rounder spot (0.296
// the flattest): the margin is thin. Its lids lowered three quarters of the way in a blink then
// passed on 26 of its 59 faces instead of 35.
constexpr double kLineRoundness = 0.29;
constexpr double kSoftEdges = 0.54;

// The strength of the edges across (x) and along (y) one eye, levelled on its corners and scaled
// to kEyeSide pixels from corner to corner, over the middle of the eye: 0.45 of its width to each
// side of its centre and 0.12 above and below, where the iris's sides are when it is open.
// Measured on the landmarks' eyes of 125 faces with open eyes and the same faces with lids drawn
// shut (bench/faceprints): wider or taller windows let in the corners and the brows.
// The same patch also gives the shape of the eye's darkest tenth over 0.22 of its width above and
// below the centre: the iris and pupil make a round spot there, the lashes of a shut lid a line
// along the eye (roundness, the spread of that darkness up and down over its spread across).
struct EyeEdges {
    double across = 0;
    double along = 0;
    double roundness = 0;
    int pixels = 0; // how many pixels the edges were summed over
};

// The spread up and down over the spread across of what is darker than the tenth darkest pixel
// of the rows y0…y1 and columns x0…x1 of level, each pixel weighted by how much darker; 0 when
// nothing is.
double darkestRoundness(const cv::Mat& level, int x0, int x1, int y0, int y1)
{
    constexpr double kDarkestShare = 0.1;
    std::vector<float> values;
    values.reserve(size_t((x1 - x0 + 1) * (y1 - y0 + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            values.push_back(level.at<float>(y, x));
    const auto cut = values.begin() + std::ptrdiff_t(kDarkestShare * double(values.size()));
    std::nth_element(values.begin(), cut, values.end());
    const float limit = *cut;
    double weight = 0, meanX = 0, meanY = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double w = std::max(0.0f, limit - level.at<float>(y, x));
            weight += w;
            meanX += w * x;
            meanY += w * y;
        }
    }
    if (!(weight > 0))
        return 0;
    meanX /= weight;
    meanY /= weight;
    double spreadX = 0, spreadY = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double w = std::max(0.0f, limit - level.at<float>(y, x));
            spreadX += w * (x - meanX) * (x - meanX);
            spreadY += w * (y - meanY) * (y - meanY);
        }
    }
    return spreadX > 0 ? std::sqrt(spreadY / spreadX) : 0;
}

// The map from frame pixels to a patch where the eye (normalised points, y up) lies level on its
// corners, the contour's outermost points, eyeSide pixels apart, its centre at centre (pixels, y
// down). None for no points or an eye narrower than two pixels.
std::optional<cv::Matx23d> eyeLevelling(const std::vector<QPointF>& eye, int width, int height, double eyeSide,
                                        cv::Point2d centreInPatch)
{
    if (eye.empty())
        return std::nullopt;
    QPointF first(eye.front().x() * width, (1 - eye.front().y()) * height), last = first, centre(0, 0);
    for (const QPointF& p : eye) {
        const QPointF pixel(p.x() * width, (1 - p.y()) * height);
        if (pixel.x() < first.x())
            first = pixel;
        if (pixel.x() > last.x())
            last = pixel;
        centre += pixel;
    }
    centre /= double(eye.size());
    const double dx = last.x() - first.x(), dy = last.y() - first.y();
    const double span = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(span) || span < 2)
        return std::nullopt;
    const double scale = eyeSide / span, angle = std::atan2(dy, dx);
    const double c = std::cos(-angle) * scale, s = std::sin(-angle) * scale;
    return cv::Matx23d(c, -s, centreInPatch.x - (c * centre.x() - s * centre.y()), //
                       s, c, centreInPatch.y - (s * centre.x() + c * centre.y()));
}

EyeEdges eyeEdges(const cv::Mat& grey, const std::vector<QPointF>& eye, int width, int height)
{
    constexpr int kEyeSide = 32, kPatchWidth = 48, kPatchHeight = 32;
    constexpr double kHalfWidth = 0.45, kHalfHeight = 0.12;
    const auto levelling = eyeLevelling(eye, width, height, kEyeSide, {kPatchWidth / 2.0, kPatchHeight / 2.0});
    if (!levelling)
        return {};
    const cv::Matx23d toPatch = *levelling;
    cv::Mat patch, level, across, along;
    cv::warpAffine(grey, patch, toPatch, cv::Size(kPatchWidth, kPatchHeight), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    patch.convertTo(level, CV_32F);
    cv::Sobel(level, across, CV_32F, 1, 0);
    cv::Sobel(level, along, CV_32F, 0, 1);
    EyeEdges edges;
    const int x0 = int(kPatchWidth / 2.0 - kHalfWidth * kEyeSide), x1 = int(kPatchWidth / 2.0 + kHalfWidth * kEyeSide);
    const int y0 = int(kPatchHeight / 2.0 - kHalfHeight * kEyeSide), y1 = int(kPatchHeight / 2.0 + kHalfHeight * kEyeSide);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double gx = across.at<float>(y, x), gy = along.at<float>(y, x);
            edges.across += gx * gx;
            edges.along += gy * gy;
            ++edges.pixels;
        }
    }
    constexpr double kDarkHalfHeight = 0.22;
    const int dark = int(kDarkHalfHeight * kEyeSide);
    edges.roundness = darkestRoundness(level, x0, x1, kPatchHeight / 2 - dark, kPatchHeight / 2 + dark);
    return edges;
}

// How tall the iris shows between the lids of one eye, in eye widths (corner to corner): the eye
// levelled on its corners at kSide pixels a width, the darkest column over its middle (the iris's
// centre), and how far up and down from that column's darkest pixel the grey stays nearer to it
// than to the skin under the eye (the median of the cheek from 0.45 to 0.7 widths below the
// centre). An open eye shows its iris a fifth of a width tall and more, also when a smile narrows
// it; a lid lowered to a slit leaves a strip of iris a few pixels tall, and a shut lid none, so that
// what is darkest is a thin line of lashes or the crease. The skin's grey comes with it. Both 0
// when the eye can't be read.
struct IrisSpan {
    double height = 0;
    double skin = 0;
};
IrisSpan irisSpan(const cv::Mat& grey, const std::vector<QPointF>& eye, int width, int height)
{
    constexpr int kSide = 32, kPatch = 48, kMiddle = kPatch / 2;
    constexpr int kHalfSpan = 13;    // columns and rows within 0.4 of a width of the centre
    constexpr int kColumnRows = 3;   // the darkest column's mean, over 0.1 of a width above and below
    constexpr int kIrisRows = 5;     // where the iris's darkest pixel may lie, 0.15 above and below
    constexpr int kCheekFirst = 14, kCheekLast = 22;
    const auto levelling = eyeLevelling(eye, width, height, kSide, {kMiddle, kMiddle});
    if (!levelling)
        return {};
    cv::Mat patch, level;
    cv::warpAffine(grey, patch, *levelling, cv::Size(kPatch, kPatch), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    patch.convertTo(level, CV_32F);
    std::vector<float> cheek;
    for (int y = kMiddle + kCheekFirst; y <= kMiddle + kCheekLast; ++y)
        for (int x = kMiddle - kHalfSpan; x <= kMiddle + kHalfSpan; ++x)
            cheek.push_back(level.at<float>(y, x));
    std::nth_element(cheek.begin(), cheek.begin() + std::ptrdiff_t(cheek.size() / 2), cheek.end());
    const double skin = cheek[cheek.size() / 2];
    // The mean of three columns around x at row y: a pixel's noise alone ends no run.
    const auto column = [&](int x, int y) {
        return (level.at<float>(y, x - 1) + level.at<float>(y, x) + level.at<float>(y, x + 1)) / 3.0;
    };
    int irisX = kMiddle;
    double darkest = std::numeric_limits<double>::max();
    for (int x = kMiddle - kHalfSpan; x <= kMiddle + kHalfSpan; ++x) {
        double sum = 0;
        for (int y = kMiddle - kColumnRows; y <= kMiddle + kColumnRows; ++y)
            sum += level.at<float>(y, x);
        if (sum < darkest) {
            darkest = sum;
            irisX = x;
        }
    }
    int irisY = kMiddle;
    double iris = std::numeric_limits<double>::max();
    for (int y = kMiddle - kIrisRows; y <= kMiddle + kIrisRows; ++y) {
        if (const double v = column(irisX, y); v < iris) {
            iris = v;
            irisY = y;
        }
    }
    const double limit = (iris + skin) / 2;
    int rows = 0;
    for (int y = irisY; y >= kMiddle - kHalfSpan && column(irisX, y) < limit; --y)
        ++rows;
    for (int y = irisY + 1; y <= kMiddle + kHalfSpan && column(irisX, y) < limit; ++y)
        ++rows;
    return {double(rows) / kSide, skin};
}

// How many windows the trained eye detector accepts around one eye: the eye levelled on its
// corners and scaled to kCascadeEye pixels from corner to corner, windows from kSmallestWindow to
// kLargestWindow times that side, centred within kReach of it. Windows about the eye's own width
// tell open from shut best; larger ones take in the brow and find an eye over a shut lid too
// (measured on the faces of bench/faceprints' calibration part).
constexpr double kCascadeEye = 24, kSmallestWindow = 1.0, kLargestWindow = 1.5, kReach = 0.35;
int eyeDetections(const cv::Mat& grey, const std::vector<QPointF>& eye, int width, int height, const EyeCascade& cascade)
{
    const int side = int(std::ceil(kCascadeEye * (kLargestWindow + 2 * kReach))) + 2;
    const auto levelling = eyeLevelling(eye, width, height, kCascadeEye, {side / 2.0, side / 2.0});
    if (!levelling)
        return 0;
    const cv::Matx23d toPatch = *levelling;
    const double scale = std::sqrt(std::abs(toPatch(0, 0) * toPatch(1, 1) - toPatch(0, 1) * toPatch(1, 0)));
    cv::Mat patch;
    // A large eye is first halved until it is near the patch's scale, so that the warp skips no pixels.
    cv::Mat level = grey;
    cv::Matx23d transform = toPatch;
    double shrink = scale;
    while (shrink < 0.5 && level.cols >= 4 && level.rows >= 4) {
        cv::Mat half;
        cv::pyrDown(level, half);
        level = half;
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                transform(r, col) *= 2;
        shrink *= 2;
    }
    cv::warpAffine(level, patch, transform, cv::Size(side, side), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return cascade.acceptedWindows(patch, kSmallestWindow * kCascadeEye, kLargestWindow * kCascadeEye, kReach * kCascadeEye);
}

// The windows that one trained detector accepts around each eye.
struct EyeWindows {
    int left = 0;
    int right = 0;
};
EyeWindows eyeWindows(const cv::Mat& grey, const FaceLandmarks& marks, int width, int height, const EyeCascade& cascade)
{
    try {
        return {eyeDetections(grey, marks.leftEye, width, height, cascade),
                eyeDetections(grey, marks.rightEye, width, height, cascade)};
    } catch (const cv::Exception&) {
        return {};
    }
}

// What the pixels of both eyes say: their edges pooled, so that a sharp eye counts for more than a
// blurred one, the mean roundness of their darkest spots, and how tall the iris shows; the
// detectors' windows are left to the caller.
using EyeLook = FaceAnalyzer::EyesSeen;
EyeLook eyeLookOf(const cv::Mat& grey, const FaceLandmarks& marks, int width, int height)
{
    try {
        const EyeEdges left = eyeEdges(grey, marks.leftEye, width, height);
        const EyeEdges right = eyeEdges(grey, marks.rightEye, width, height);
        const double across = left.across + right.across, total = across + left.along + right.along;
        const double roundness = (left.roundness + right.roundness) / 2;
        const int pixels = left.pixels + right.pixels;
        EyeLook look;
        look.irisEdgeShare = total > 0 && std::isfinite(total) ? across / total : 0;
        look.irisRoundness = std::isfinite(roundness) ? roundness : 0;
        look.edgeStrength = pixels > 0 && std::isfinite(total) ? std::sqrt(total / pixels) : 0;
        const IrisSpan leftIris = irisSpan(grey, marks.leftEye, width, height);
        const IrisSpan rightIris = irisSpan(grey, marks.rightEye, width, height);
        look.irisHeight = std::min(leftIris.height, rightIris.height);
        const double skin = (leftIris.skin + rightIris.skin) / 2;
        look.edgeContrast = skin >= 1 && std::isfinite(look.edgeStrength) ? look.edgeStrength / skin : 0;
        return look;
    } catch (const cv::Exception&) {
        return {};
    }
}

// Eyes whose iris shows too short between the lids are not open, whatever else they show, nor eyes
// whose darkest part is a line under soft edges. Others are open when the detectors find both
// plainly; else when the edges across them are strong enough, or, where a smile narrows them to
// slits that show little of the white, when their darkest part is a round spot, and the detectors
// agree (or the edges are beyond doubt). Only where the eyes show edges at all: an eye region as
// flat as skin has no iris to measure.
// look holds the windows of the detector of eyes; those of the detector of eyes with or without
// glasses come from moreWindows, asked only when the answer depends on them: it is the slower of the
// two, and most open eyes are decided without it.
template<typename MoreWindows>
bool eyesLookOpen(const EyeLook& look, const FaceQualityGates& gates, MoreWindows moreWindows)
{
    if (!(look.irisHeight >= kLeastIrisHeight))
        return false;
    if (look.irisRoundness < kLineRoundness && look.edgeContrast < kSoftEdges)
        return false;
    if (std::min(look.leftDetections, look.rightDetections) >= kDetectionsAlone)
        return true;
    const bool edgesSayOpen = look.edgeContrast >= kLeastEdgeContrast
        && (look.irisEdgeShare >= gates.minimumIrisEdges
            || (gates.minimumIrisRoundness > 0 && look.irisRoundness >= gates.minimumIrisRoundness));
    if (edgesSayOpen && (look.irisEdgeShare >= kIrisEdgesAlone || look.leftDetections + look.rightDetections >= kDetectionsWithEdges))
        return true;
    const EyeWindows more = moreWindows();
    const int left = look.leftDetections + more.left, right = look.rightDetections + more.right;
    return std::min(left, right) >= kDetectionsAlone || (edgesSayOpen && left + right >= kDetectionsWithEdges);
}

} // namespace

struct FaceAnalyzer::Models {
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    std::optional<EyeCascade> eyes;
    std::optional<EyeCascade> eyesWithGlasses;
    dlib::shape_predictor landmarks;
    std::unique_ptr<FaceEmbedder> embedder;
};

std::expected<std::unique_ptr<FaceAnalyzer>, QString> FaceAnalyzer::create(const QString& modelPath,
                                                                           const QString& weightsFolder,
                                                                           const QString& eyeCascadePath,
                                                                           const QString& glassesCascadePath)
{
    if (const QString problem = modelProblem(modelPath, weightsFolder, eyeCascadePath, glassesCascadePath); !problem.isEmpty())
        return std::unexpected(problem);
    auto models = std::make_unique<Models>();
    for (auto [path, cascade] : {std::pair{&eyeCascadePath, &models->eyes}, std::pair{&glassesCascadePath, &models->eyesWithGlasses}}) {
        auto loaded = EyeCascade::load(*path);
        if (!loaded)
            return std::unexpected(loaded.error());
        *cascade = std::move(*loaded);
    }
    auto embedder = FaceEmbedder::load(weightsFolder);
    if (!embedder)
        return std::unexpected(embedder.error());
    models->embedder = std::move(*embedder);
    try {
        dlib::deserialize(modelPath.toStdString()) >> models->landmarks;
    } catch (const std::exception&) {
        return std::unexpected(QCoreApplication::translate("FaceLock", "modèle illisible"));
    }
    if (models->landmarks.num_parts() != 68)
        return std::unexpected(QCoreApplication::translate("FaceLock", "modèle illisible"));
    return std::unique_ptr<FaceAnalyzer>(new FaceAnalyzer(std::move(models)));
}

FaceAnalyzer::FaceAnalyzer(std::unique_ptr<Models> models) : m_models(std::move(models)) {}

FaceAnalyzer::~FaceAnalyzer() = default;

void FaceAnalyzer::warmUp()
{
    if (m_isWarm)
        return;
    m_isWarm = true;
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    inspect(grey, FaceQualityGates::scan());
    signature(grey, {0.2, 0.2, 0.6, 0.6}, 64, 64, 0);
}

FaceAnalyzer::Inspection FaceAnalyzer::inspect(const QImage& frame, const FaceQualityGates& gates)
{
    using Issue = FaceReading::Issue;
    Inspection seen;
    seen.reading = FaceReading::withIssue(Issue::NoFace);
    if (frame.isNull())
        return seen;
    const int width = frame.width(), height = frame.height();
    const GreyFrame grey(frame);
    const dlib::cv_image<unsigned char> image(grey.mat);

    std::vector<dlib::rectangle> found;
    try {
        found = m_models->detector(image);
    } catch (const std::exception&) {
        return seen;
    }
    for (const dlib::rectangle& r : found)
        seen.faces.push_back(toNormalizedBox(r, width, height));
    const auto largest = largestFace(seen.faces);
    if (!largest)
        return seen;
    seen.face = seen.faces[*largest];

    // The gates come before the fit: a face that fails them needs no landmarks.
    if (const auto failed = gates.check(*seen.face)) {
        seen.reading = FaceReading::withIssue(*failed);
        return seen;
    }
    FaceLandmarks marks;
    marks.box = *seen.face;
    dlib::full_object_detection shape;
    try {
        shape = m_models->landmarks(image, found[*largest]);
        marks.rightEye = landmarkRun(shape, kRightEyeFirst, kEyePoints, width, height);
        marks.leftEye = landmarkRun(shape, kLeftEyeFirst, kEyePoints, width, height);
        marks.nose = landmarkRun(shape, kNoseFirst, kNosePoints, width, height);
        marks.noseCrest = landmarkRun(shape, kCrestFirst, kCrestPoints, width, height);
    } catch (const std::exception&) {
        return seen;
    }
    seen.landmarks = marks;
    const FaceMeasure measure = measureFace(marks, width, height, gates);
    if (measure.issue) {
        seen.reading = FaceReading::withIssue(*measure.issue);
        return seen;
    }
    // The contour passed; the eyes' own pixels must agree that they are open. What they read goes
    // with the reading, for an enrolment to keep and a scan to compare with the owner's.
    std::optional<FaceEyeReadings> eyes;
    if (gates.minimumIrisEdges > 0) {
        EyeLook look = eyeLookOf(grey.mat, marks, width, height);
        const EyeWindows windows = eyeWindows(grey.mat, marks, width, height, *m_models->eyes);
        look.leftDetections = windows.left;
        look.rightDetections = windows.right;
        std::optional<EyeWindows> withGlasses;
        const auto moreWindows = [&] {
            if (!withGlasses)
                withGlasses = eyeWindows(grey.mat, marks, width, height, *m_models->eyesWithGlasses);
            return *withGlasses;
        };
        if (!eyesLookOpen(look, gates, moreWindows)) {
            seen.reading = FaceReading::withIssue(Issue::EyesClosed);
            return seen;
        }
        const EyeWindows more = moreWindows();
        eyes = FaceEyeReadings{look.edgeContrast, double(windows.left + windows.right + more.left + more.right)};
    }
    seen.roll = measure.roll;
    // The chip that puts the fitted points where the network's training put them: levelled, and
    // sized and centred on the face itself rather than on the detector's box.
    std::optional<FaceSignature> faceSignature;
    try {
        const dlib::point_transform_affine toChip =
            dlib::get_mapping_to_chip(dlib::get_face_chip_details(shape, kChipSide, kChipPadding));
        const auto& m = toChip.get_m();
        const auto& b = toChip.get_b();
        faceSignature = signChip(*m_models->embedder, frame, cv::Matx23d(m(0, 0), m(0, 1), b(0), m(1, 0), m(1, 1), b(1)),
                           &seen.crop);
    } catch (const std::exception&) {
    }
    seen.reading = FaceReading{std::nullopt, measure.direction, std::move(faceSignature), 0, eyes};
    return seen;
}

double FaceAnalyzer::irisEdgeShare(const QImage& frame, const FaceLandmarks& marks)
{
    if (frame.isNull())
        return 0;
    const GreyFrame grey(frame);
    return eyeLookOf(grey.mat, marks, frame.width(), frame.height()).irisEdgeShare;
}

double FaceAnalyzer::irisRoundness(const QImage& frame, const FaceLandmarks& marks)
{
    if (frame.isNull())
        return 0;
    const GreyFrame grey(frame);
    return eyeLookOf(grey.mat, marks, frame.width(), frame.height()).irisRoundness;
}

FaceAnalyzer::EyesSeen FaceAnalyzer::eyesSeen(const QImage& frame, const FaceLandmarks& marks) const
{
    if (frame.isNull())
        return {};
    const GreyFrame grey(frame);
    EyeLook look = eyeLookOf(grey.mat, marks, frame.width(), frame.height());
    const EyeWindows eyes = eyeWindows(grey.mat, marks, frame.width(), frame.height(), *m_models->eyes);
    const EyeWindows withGlasses = eyeWindows(grey.mat, marks, frame.width(), frame.height(), *m_models->eyesWithGlasses);
    look.leftDetections = eyes.left + withGlasses.left;
    look.rightDetections = eyes.right + withGlasses.right;
    return look;
}

std::optional<FaceSignature> FaceAnalyzer::signature(const QImage& frame, const FaceBox& box, int width, int height,
                                                     double roll, QImage* crop)
{
    if (frame.isNull() || width <= 0 || height <= 0 || !std::isfinite(roll))
        return std::nullopt;
    // The box in pixels, y down from here on: rotating by +roll in these pixels levels a face
    // whose eye line rises by roll in the y-up frame.
    const double boxWidth = box.width * width, boxHeight = box.height * height;
    const double side = 1.25 * std::max(boxWidth, boxHeight);
    if (!std::isfinite(side) || side <= 0)
        return std::nullopt;
    const double centreX = (box.x + box.width / 2) * width;
    const double centreY = height - (box.y + box.height / 2) * height;
    const double scale = kChipSide / side;
    const double c = std::cos(roll) * scale, s = std::sin(roll) * scale;
    const double half = kChipSide / 2.0;
    const cv::Matx23d transform(c, -s, half - (c * centreX - s * centreY), //
                                s, c, half - (s * centreX + c * centreY));
    return signChip(*m_models->embedder,
                    frame.width() == width && frame.height() == height
                        ? frame
                        : frame.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                    transform, crop);
}

} // namespace zarn
