// The one file that sees dlib and OpenCV: their headers are large and slow to compile, so the rest
// of the area knows the analyzer only through its header.
#include "facelock/FaceAnalyzer.h"

#include <QFileInfo>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <dlib/serialize.h>

#include <cmath>

namespace zarn {

namespace {

constexpr int kCropSide = 224;
constexpr int kHogCell = 16;

// The landmark indices of the 68-point model.
constexpr int kRightEyeFirst = 36; // the subject's right eye, on the image's left
constexpr int kLeftEyeFirst = 42;
constexpr int kEyePoints = 6;
constexpr int kCrestFirst = 27, kCrestPoints = 4;
constexpr int kNoseFirst = 31, kNosePoints = 5;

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

QString FaceAnalyzer::defaultModelPath()
{
    return QStringLiteral("/usr/share/dlib/shape_predictor_68_face_landmarks.dat");
}

QString FaceAnalyzer::modelProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("modèle introuvable");
    if (!info.isReadable())
        return QStringLiteral("modèle illisible");
    return {};
}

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
    try {
        const dlib::full_object_detection shape = m_models->landmarks(image, found[*largest]);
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
    seen.reading = FaceReading{std::nullopt, measure.direction,
                               signature(frame, *seen.face, width, height, measure.roll, &seen.crop), 0};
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
    try {
        cv::warpAffine(grey.mat, out, transform, out.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }

    dlib::array2d<dlib::matrix<float, 31, 1>> hog;
    try {
        dlib::extract_fhog_features(dlib::cv_image<unsigned char>(out), hog, kHogCell);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<float> features;
    features.reserve(size_t(hog.size()) * 31);
    for (long r = 0; r < hog.nr(); ++r) {
        for (long col = 0; col < hog.nc(); ++col) {
            for (long k = 0; k < 31; ++k)
                features.push_back(hog[r][col](k));
        }
    }
    if (features.empty())
        return std::nullopt;
    if (crop)
        *crop = levelled;
    return FaceSignature::normalized(foldFeatures(features, kSignatureLength));
}

} // namespace zarn
