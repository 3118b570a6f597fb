#pragma once

#include "facelock/FaceReading.h"

#include <QImage>
#include <QString>

#include <expected>
#include <memory>

namespace zarn {

// Turns one camera frame into a FaceReading: finds the largest face (a HOG detector, without
// upsampling), fits its 68 landmarks, checks it against the gates, measures where the head points,
// and signs a grey, levelled 224 × 224 crop of it: the fHOG (16-pixel cells) of the lightly blurred
// crop, square-rooted and folded to 1024 values. The crop is centred and sized on the levelled box
// of the inner landmarks (brows, eyes, nose, mouth), which holds still where the detector's box
// jumps by its scan's grid. Created, used and dropped on one thread.
class FaceAnalyzer {
public:
    // The signature's revision: the fHOG of the crop, folded to 1024 values.
    static constexpr qint64 kRevision = 1;
    static constexpr int kSignatureLength = 1024;

    // What one analysis saw, for those who want more than the reading.
    struct Inspection {
        FaceReading reading;
        std::vector<FaceBox> faces;  // every face found, in the detector's order
        std::optional<FaceBox> face; // the largest one, which was analysed
        FaceLandmarks landmarks;     // of the largest face, when it passed the box's gates
        double roll = 0;             // radians; 0 unless the face was measured
        QImage crop;                 // the 224 × 224 grey crop that was signed; null unless signed
    };

    // Where the landmark model lies on this system.
    static QString defaultModelPath();
    // Why the model at path cannot be used, in a short text for the views; empty when it can.
    static QString modelProblem(const QString& path);

    // The analyzer with the landmark model at modelPath, or why there is none.
    static std::expected<std::unique_ptr<FaceAnalyzer>, QString> create(const QString& modelPath = defaultModelPath());
    ~FaceAnalyzer();

    // Runs the detector, the fitter and the signature once on a small grey image, so that the
    // first real frame costs no more than the next; does nothing the second time.
    void warmUp();
    bool isWarm() const { return m_isWarm; }

    // The reading of one frame, unmirrored; its analysisTime is 0.
    FaceReading analyze(const QImage& frame, const FaceQualityGates& gates) { return inspect(frame, gates).reading; }
    Inspection inspect(const QImage& frame, const FaceQualityGates& gates);

    // The signature of the face in box (normalised, y up) of a width × height frame, levelled by
    // roll radians; none when the crop cannot be made. The crop goes to *crop when asked.
    std::optional<FaceSignature> signature(const QImage& frame, const FaceBox& box, int width, int height, double roll,
                                           QImage* crop = nullptr);

private:
    struct Models;
    explicit FaceAnalyzer(std::unique_ptr<Models> models);

    std::unique_ptr<Models> m_models;
    bool m_isWarm = false;
};

// Folds a long feature vector into `length` values by a fixed signed hash of each index; the
// same index always lands in the same place with the same sign.
std::vector<float> foldFeatures(const std::vector<float>& features, int length);

} // namespace zarn
