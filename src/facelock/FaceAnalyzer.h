#pragma once

#include "facelock/FaceReading.h"

#include <QImage>
#include <QString>

#include <expected>
#include <memory>

namespace zarn {

// Turns one camera frame into a FaceReading: finds the largest face (a HOG detector, without
// upsampling), fits its 68 landmarks, checks it against the gates, measures where the head points,
// and signs the face with the trained embedding: a 150 × 150 colour chip aligned on the landmarks
// (eyes, nose and mouth where the network saw them in training), turned into 128 numbers and
// scaled to unit length. Created, used and dropped on one thread.
class FaceAnalyzer {
public:
    // The signature's revision: 2 is the trained embedding; 1 was a gradient signature of a grey
    // crop (1024 values), which told photos apart rather than people.
    static constexpr qint64 kRevision = 2;
    static constexpr int kSignatureLength = 128;

    // What one analysis saw, for those who want more than the reading.
    struct Inspection {
        FaceReading reading;
        std::vector<FaceBox> faces;  // every face found, in the detector's order
        std::optional<FaceBox> face; // the largest one, which was analysed
        FaceLandmarks landmarks;     // of the largest face, when it passed the box's gates
        double roll = 0;             // radians; 0 unless the face was measured
        QImage crop;                 // the 150 × 150 colour chip that was signed; null unless signed
    };

    // Where the landmark model lies on this system.
    static QString defaultModelPath();
    // Where the embedding's weights lie: beside an installed copy's data, or where the developer
    // script put them for this build.
    static QString defaultWeightsFolder();
    // Where the trained eye detectors lie on this system (OpenCV's Haar cascades of open eyes, and
    // of open eyes with or without glasses).
    static QString defaultEyeCascadePath();
    static QString defaultGlassesCascadePath();
    // Why the landmark model at path, the weights in weightsFolder or the eye detectors at
    // eyeCascadePath and glassesCascadePath cannot be used, in a short text for the views; empty
    // when they can be tried.
    static QString modelProblem(const QString& path, const QString& weightsFolder = defaultWeightsFolder(),
                                const QString& eyeCascadePath = defaultEyeCascadePath(),
                                const QString& glassesCascadePath = defaultGlassesCascadePath());

    // The analyzer with the landmark model at modelPath, the embedding's weights in weightsFolder
    // and the eye detectors at eyeCascadePath and glassesCascadePath, or why there is none.
    static std::expected<std::unique_ptr<FaceAnalyzer>, QString> create(const QString& modelPath = defaultModelPath(),
                                                                        const QString& weightsFolder = defaultWeightsFolder(),
                                                                        const QString& eyeCascadePath = defaultEyeCascadePath(),
                                                                        const QString& glassesCascadePath = defaultGlassesCascadePath());
    ~FaceAnalyzer();

    // Runs the detector, the fitter and the signature once on a small grey image, so that the
    // first real frame costs no more than the next; does nothing the second time.
    void warmUp();
    bool isWarm() const { return m_isWarm; }

    // The reading of one frame, unmirrored; its analysisTime is 0.
    FaceReading analyze(const QImage& frame, const FaceQualityGates& gates) { return inspect(frame, gates).reading; }
    Inspection inspect(const QImage& frame, const FaceQualityGates& gates);

    // How much of the edge strength inside the two eyes runs across the eyes' line rather than
    // along it, 0…1, in a frame whose landmarks are marks. An open eye shows the iris's sides
    // against the white; a shut one shows the lid's skin and the lashes' line, whose edges run
    // along the eye. The contour alone can't tell: the fitter draws it open over a shut lid.
    // 0 when the eyes can't be read (no points, or eyes narrower than two pixels).
    static double irisEdgeShare(const QImage& frame, const FaceLandmarks& marks);
    // How round the darkest part of the eyes is, the mean of the two eyes: the spread up and down
    // of their darkest tenth over its spread across, about 0.5 and more for an iris seen between
    // lids, under 0.4 for the lashes' line of a shut lid. 0 when the eyes can't be read.
    static double irisRoundness(const QImage& frame, const FaceLandmarks& marks);

    // Everything the eyes' pixels say, in a frame whose landmarks are marks.
    struct EyesSeen {
        double irisEdgeShare = 0; // as irisEdgeShare
        double irisRoundness = 0; // as irisRoundness
        double edgeStrength = 0;  // the root mean square of the edges' strength inside the eyes, in grey levels per pixel
        double edgeContrast = 0;  // the same over the grey of the skin under the eyes, the same in any light
        double irisHeight = 0;    // how tall the iris shows between the lids, in eye widths, the lower of the two eyes
        // How many windows around each eye the trained eye detectors accept, the one of eyes and
        // the one of eyes with or without glasses together; an eye they accept none around, or
        // fewer than the analysis asks, is not found open.
        int leftDetections = 0;
        int rightDetections = 0;
    };
    EyesSeen eyesSeen(const QImage& frame, const FaceLandmarks& marks) const;

    // The signature of the face in box (normalised, y up) of a width × height frame, levelled by
    // roll radians, for a face without landmarks: the chip is the levelled box with a margin. None
    // when the chip cannot be made. The chip goes to *crop when asked.
    std::optional<FaceSignature> signature(const QImage& frame, const FaceBox& box, int width, int height, double roll,
                                           QImage* crop = nullptr);

private:
    struct Models;
    explicit FaceAnalyzer(std::unique_ptr<Models> models);

    std::unique_ptr<Models> m_models;
    bool m_isWarm = false;
};

} // namespace zarn
