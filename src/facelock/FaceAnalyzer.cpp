// The one file that sees dlib and OpenCV: their headers are large and slow to compile, so the rest
// of the area knows the analyzer only through its header.
#include "facelock/FaceAnalyzer.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/image_transforms/fhog.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <dlib/serialize.h>

#include <cmath>

namespace zarn {

namespace {

constexpr int kCropSide = 224;
constexpr int kHogCell = 16;
constexpr double kCropBlur = 2.5; // pixels of the crop

// The landmark indices of the 68-point model.
constexpr int kRightEyeFirst = 36; // the subject's right eye, on the image's left
constexpr int kLeftEyeFirst = 42;
constexpr int kEyePoints = 6;
constexpr int kCrestFirst = 27, kCrestPoints = 4;
constexpr int kNoseFirst = 31, kNosePoints = 5;
// The brows, eyes, nose and mouth; the jaw line before them moves with the fit's start.
constexpr unsigned long kInnerFirst = 17;

// A grey copy of the frame that OpenCV and dlib can both read in place.
struct GreyFrame {
    QImage image;
    cv::Mat mat;

    explicit GreyFrame(const QImage& frame)
        : image(frame.convertToFormat(QImage::Format_Grayscale8)),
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

// The box of the fitted inner points as the levelled face sees them: the points turned by -roll about
// their mean, boxed, and the box's centre turned back. Normalised with y up; the same face gives the
// same size at any tilt. None when a point is missing.
std::optional<FaceBox> levelledFittedBox(const dlib::full_object_detection& shape, double roll, int width, int height)
{
    if (shape.num_parts() <= kInnerFirst)
        return std::nullopt;
    std::vector<QPointF> points; // pixels, y up
    QPointF mean;
    for (unsigned long i = kInnerFirst; i < shape.num_parts(); ++i) {
        const dlib::point p = shape.part(i);
        if (p == dlib::OBJECT_PART_NOT_PRESENT)
            return std::nullopt;
        points.emplace_back(double(p.x()), double(height - p.y()));
        mean += points.back();
    }
    mean /= double(points.size());
    const double c = std::cos(-roll), s = std::sin(-roll);
    double left = 0, right = 0, bottom = 0, top = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF d = points[i] - mean;
        const double x = c * d.x() - s * d.y(), y = s * d.x() + c * d.y();
        left = i ? std::min(left, x) : x;
        right = i ? std::max(right, x) : x;
        bottom = i ? std::min(bottom, y) : y;
        top = i ? std::max(top, y) : y;
    }
    const double mx = (left + right) / 2, my = (bottom + top) / 2;
    const QPointF centre = mean + QPointF(std::cos(roll) * mx - std::sin(roll) * my, std::sin(roll) * mx + std::cos(roll) * my);
    const double w = right - left, h = top - bottom;
    return FaceBox{(centre.x() - w / 2) / width, (centre.y() - h / 2) / height, w / width, h / height};
}

// A fixed mix of an index (the finaliser of a well-known 64-bit hash): which bucket, which sign.
quint64 mixIndex(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

} // namespace

std::vector<float> foldFeatures(const std::vector<float>& features, int length)
{
    std::vector<float> folded(size_t(std::max(length, 0)), 0.0f);
    if (folded.empty())
        return folded;
    for (size_t i = 0; i < features.size(); ++i) {
        const quint64 h = mixIndex(i);
        const float sign = (h >> 63) ? -1.0f : 1.0f;
        folded[size_t(h % quint64(length))] += sign * features[i];
    }
    return folded;
}

struct FaceAnalyzer::Models {
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    dlib::shape_predictor landmarks;
};

std::expected<std::unique_ptr<FaceAnalyzer>, QString> FaceAnalyzer::create(const QString& modelPath)
{
    if (const QString problem = modelProblem(modelPath); !problem.isEmpty())
        return std::unexpected(problem);
    auto models = std::make_unique<Models>();
    try {
        dlib::deserialize(modelPath.toStdString()) >> models->landmarks;
    } catch (const std::exception&) {
        return std::unexpected(QStringLiteral("modèle illisible"));
    }
    if (models->landmarks.num_parts() != 68)
        return std::unexpected(QStringLiteral("modèle illisible"));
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
    seen.roll = measure.roll;
    // The detector's boxes snap to the grid of its scan, a few pixels either way from one frame to
    // the next, and grow with the tilt; the crop follows the fitted points instead, levelled.
    const std::optional<FaceBox> fitted = levelledFittedBox(shape, measure.roll, width, height);
    seen.reading = FaceReading{std::nullopt, measure.direction,
                               signature(frame, fitted.value_or(*seen.face), width, height, measure.roll, &seen.crop), 0};
    return seen;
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
    const double scale = kCropSide / side;
    const double c = std::cos(roll) * scale, s = std::sin(roll) * scale;
    const double half = kCropSide / 2.0;
    const cv::Matx23d transform(c, -s, half - (c * centreX - s * centreY), //
                                s, c, half - (s * centreX + c * centreY));

    const GreyFrame grey(frame.width() == width && frame.height() == height
                             ? frame
                             : frame.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QImage levelled(kCropSide, kCropSide, QImage::Format_Grayscale8);
    cv::Mat out(kCropSide, kCropSide, CV_8UC1, levelled.bits(), size_t(levelled.bytesPerLine()));
    cv::Mat smooth;
    try {
        cv::warpAffine(grey.mat, out, transform, out.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        // Sensor noise and compression blocks are finer than anything a face's shape needs; a
        // light blur keeps them out of the gradients.
        cv::GaussianBlur(out, smooth, cv::Size(0, 0), kCropBlur, kCropBlur, cv::BORDER_REPLICATE);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }

    dlib::array2d<dlib::matrix<float, 31, 1>> hog;
    try {
        dlib::extract_fhog_features(dlib::cv_image<unsigned char>(smooth), hog, kHogCell);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<float> features;
    features.reserve(size_t(hog.size()) * 31);
    for (long r = 0; r < hog.nr(); ++r) {
        for (long col = 0; col < hog.nc(); ++col) {
            for (long k = 0; k < 31; ++k)
                // Square roots even out the few strong edges (hair, glasses) against the many
                // faint ones that tell faces apart.
                features.push_back(std::sqrt(std::max(0.0f, hog[r][col](k))));
        }
    }
    if (features.empty())
        return std::nullopt;
    if (crop)
        *crop = levelled;
    return FaceSignature::normalized(foldFeatures(features, kSignatureLength));
}

} // namespace zarn
