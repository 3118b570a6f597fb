// How well the face prints tell people apart, measured as the face lock uses them: the analyzer's
// reading of each photo (scan gates, landmark-aligned chip, trained embedding), and distances
// between unit-length prints. The photos are those Debian ships with dlib's examples (public
// domain): five people with eleven photos each, and the faces of a dozen group and single photos,
// plus the two portraits the tests use.
//
// Prints the genuine/impostor table around the threshold, then the figures at the face lock's
// threshold: one frame decides at ratio 0.8, a scan's fused or learned frames at ratio 1.0.
// Targets: another photo of the same person accepted ≥ 95 %, another person ≤ 0.1 %.
#include "facelock/FaceAnalyzer.h"
#include "support/FacePhotos.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace zarn;

namespace {

struct Print {
    QString person;
    QString photo;
    FaceSignature signature;
};

// Ways a camera's picture of the same photo differs: turned, dimmed, nearer, recompressed.
std::vector<QImage> changedCopies(const QImage& photo, double scale)
{
    std::vector<QImage> copies{test::photoFrame(photo, scale, {}, 10), test::photoFrame(photo, scale * 0.8)};
    QImage dim = test::photoFrame(photo, scale);
    for (int y = 0; y < dim.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(dim.scanLine(y));
        for (int x = 0; x < dim.width(); ++x)
            line[x] = qRgb(qRed(line[x]) * 6 / 10, qGreen(line[x]) * 6 / 10, qBlue(line[x]) * 6 / 10);
    }
    copies.push_back(dim);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    test::photoFrame(photo, scale).save(&buffer, "JPEG", 25);
    copies.push_back(QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32));
    return copies;
}

double percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    auto made = FaceAnalyzer::create();
    if (!made) {
        std::fprintf(stderr, "no analyzer: %s\n", qPrintable(made.error()));
        return 1;
    }
    FaceAnalyzer& analyzer = **made;
    const FaceQualityGates gates = FaceQualityGates::scan();
    QElapsedTimer timer;
    timer.start();

    std::vector<Print> prints;
    int unread = 0, unsigned_ = 0;
    // Same photo, changed: the distance from each photo's print to its changed copies'.
    std::vector<float> changed;
    int changedUnsigned = 0;
    // The eyes' openings (the landmarks' measure, before the gates' scale) and their iris edges
    // (the pixels' measure) of every face with its eyes open, and of the same faces with lids drawn
    // shut over them; and how many each gate refuses.
    std::vector<double> openOpenings, shutOpenings, openEdges, shutEdges;
    int openRefused[2] = {}, shutPassed[2] = {};
    const FaceQualityGates everyFace{0, 1, 1, 0, 0};
    const auto eyesOnly = [&](const FaceQualityGates& gate) {
        FaceQualityGates eyes = everyFace;
        eyes.minimumEyeOpening = gate.minimumEyeOpening;
        eyes.minimumIrisEdges = gate.minimumIrisEdges;
        return eyes;
    };
    const auto measureEyes = [&](const QImage& frame) {
        const auto seen = analyzer.inspect(frame, everyFace);
        if (seen.reading.issue)
            return;
        openOpenings.push_back(meanEyeOpening(seen.landmarks, frame.width(), frame.height()));
        openEdges.push_back(FaceAnalyzer::irisEdgeShare(frame, seen.landmarks));
        const QImage shut = test::withClosedEyes(frame, seen.landmarks);
        const auto shutSeen = analyzer.inspect(shut, everyFace);
        if (!shutSeen.reading.issue) {
            shutOpenings.push_back(meanEyeOpening(shutSeen.landmarks, frame.width(), frame.height()));
            shutEdges.push_back(FaceAnalyzer::irisEdgeShare(shut, shutSeen.landmarks));
        }
        int g = 0;
        for (const FaceQualityGates& gate : {FaceQualityGates::enrollment(), FaceQualityGates::scan()}) {
            openRefused[g] += analyzer.analyze(frame, eyesOnly(gate)).issue == FaceReading::Issue::EyesClosed;
            shutPassed[g] += analyzer.analyze(shut, eyesOnly(gate)).issue != FaceReading::Issue::EyesClosed;
            ++g;
        }
    };
    const auto add = [&](const QString& person, const QString& photoName, const QImage& photo, double scale) {
        measureEyes(test::photoFrame(photo, scale));
        const auto reading = analyzer.analyze(test::photoFrame(photo, scale), gates);
        if (!reading.signature) {
            ++unsigned_;
            return;
        }
        prints.push_back({person, photoName, *reading.signature});
        for (const QImage& copy : changedCopies(photo, scale)) {
            const auto again = analyzer.analyze(copy, gates);
            if (again.signature)
                changed.push_back(FaceSignature::distance(*reading.signature, *again.signature));
            else
                ++changedUnsigned;
        }
    };
    for (const test::PersonPhotos& person : test::peoplePhotos()) {
        for (const QString& path : person.paths) {
            const QImage photo = test::loadPhoto(path);
            if (photo.isNull()) {
                ++unread;
                continue;
            }
            add(person.name, QFileInfo(path).fileName(), photo, 1.0);
        }
    }
    // Each face of the group photos on its own: the photo doubled so that the detector sees small
    // faces, and a square 2.4 times each face's box cut around it.
    for (const QString& path : test::groupPhotoPaths()) {
        const QImage photo = test::loadPhoto(path);
        if (photo.isNull()) {
            ++unread;
            continue;
        }
        const QImage doubled = test::doubledPhoto(photo);
        const auto seen = analyzer.inspect(doubled, everyFace);
        for (size_t i = 0; i < seen.faces.size(); ++i)
            add(QFileInfo(path).fileName() + QStringLiteral(" #%1").arg(i), QFileInfo(path).fileName(),
                test::faceCut(doubled, seen.faces[i]), 0.9);
    }
    add(QStringLiteral("hopper"), QStringLiteral("grace_hopper.jpg"), test::loadPhoto(test::graceHopperPhotoPath()), 1.0);
    {
        // The astronaut's face, cut from her portrait.
        const QImage astronaut = test::loadPhoto(test::astronautPhotoPath());
        add(QStringLiteral("astronaut"), QStringLiteral("astronaut.png"), astronaut.copy(100, 0, 300, 300), 0.9);
    }

    std::vector<float> genuine, impostor;
    QStringList people;
    for (size_t i = 0; i < prints.size(); ++i) {
        if (!people.contains(prints[i].person))
            people.push_back(prints[i].person);
        for (size_t j = i + 1; j < prints.size(); ++j) {
            const float d = FaceSignature::distance(prints[i].signature, prints[j].signature);
            (prints[i].person == prints[j].person ? genuine : impostor).push_back(d);
        }
    }
    std::printf("%zu prints of %lld people (%d photos without a print, %d unreadable) in %.1f s\n", prints.size(),
                qlonglong(people.size()), unsigned_, unread, double(timer.elapsed()) / 1000);
    std::printf("%zu pairs of two photos of one person, %zu pairs of two people, %zu changed copies (%d without a "
                "print)\n\n",
                genuine.size(), impostor.size(), changed.size(), changedUnsigned);

    const auto within = [](const std::vector<float>& distances, float limit) {
        return int(std::count_if(distances.begin(), distances.end(), [&](float d) { return d <= limit; }));
    };
    std::printf("distance  same person accepted   other person accepted\n");
    for (int step = 30; step <= 56; step += 2) {
        const float limit = float(step) / 100;
        std::printf("  %.2f    %6.2f %% (%3d/%zu)    %6.3f %% (%d/%zu)\n", limit,
                    percent(within(genuine, limit), int(genuine.size())), within(genuine, limit), genuine.size(),
                    percent(within(impostor, limit), int(impostor.size())), within(impostor, limit), impostor.size());
    }

    const auto percentile = [](std::vector<double> values, double p) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[size_t(p * double(values.size() - 1))];
    };
    std::printf("\neyes' opening on the landmarks (lowest, 5th percentile, median, highest):\n");
    std::printf("  open, %zu faces:        %.3f  %.3f  %.3f  %.3f\n", openOpenings.size(), percentile(openOpenings, 0),
                percentile(openOpenings, 0.05), percentile(openOpenings, 0.5), percentile(openOpenings, 1));
    std::printf("  drawn shut, %zu faces:  %.3f  %.3f  %.3f  %.3f\n", shutOpenings.size(), percentile(shutOpenings, 0),
                percentile(shutOpenings, 0.05), percentile(shutOpenings, 0.5), percentile(shutOpenings, 1));
    std::printf("eyes' iris edges on the pixels (lowest, 5th percentile, median, highest):\n");
    std::printf("  open, %zu faces:        %.3f  %.3f  %.3f  %.3f\n", openEdges.size(), percentile(openEdges, 0),
                percentile(openEdges, 0.05), percentile(openEdges, 0.5), percentile(openEdges, 1));
    std::printf("  drawn shut, %zu faces:  %.3f  %.3f  %.3f  %.3f (95th percentile %.3f)\n", shutEdges.size(),
                percentile(shutEdges, 0), percentile(shutEdges, 0.05), percentile(shutEdges, 0.5),
                percentile(shutEdges, 1), percentile(shutEdges, 0.95));
    std::printf("  eyes open refused: enrolment %.1f %% (%d of %zu), scan %.1f %% (%d)\n",
                percent(openRefused[0], int(openOpenings.size())), openRefused[0], openOpenings.size(),
                percent(openRefused[1], int(openOpenings.size())), openRefused[1]);
    std::printf("  drawn shut refused: enrolment %.1f %% (%d of %zu), scan %.1f %% (%d)\n",
                100 - percent(shutPassed[0], int(openOpenings.size())), int(openOpenings.size()) - shutPassed[0],
                openOpenings.size(), 100 - percent(shutPassed[1], int(openOpenings.size())),
                int(openOpenings.size()) - shutPassed[1]);
    std::printf("  photographed shut:");
    for (const test::ShutEyesPhoto& shut : test::shutEyesPhotos()) {
        const QImage doubled = test::doubledPhoto(test::loadPhoto(shut.path));
        const auto seen = analyzer.inspect(doubled, everyFace);
        for (const FaceBox& box : seen.faces) {
            if (std::abs(box.midX() - shut.face.x()) > box.width / 2 || std::abs(box.midY() - shut.face.y()) > box.height / 2)
                continue;
            const QImage frame = test::photoFrame(test::faceCut(doubled, box), 0.9);
            const auto marks = analyzer.inspect(frame, everyFace).landmarks;
            const auto verdict = [&](const FaceQualityGates& gate) {
                return analyzer.analyze(frame, eyesOnly(gate)).issue == FaceReading::Issue::EyesClosed ? "refused" : "passed";
            };
            std::printf("  %s (%.2f, %.2f) iris edges %.3f, enrolment %s, scan %s;", qPrintable(QFileInfo(shut.path).fileName()),
                        shut.face.x(), shut.face.y(), FaceAnalyzer::irisEdgeShare(frame, marks),
                        verdict(FaceQualityGates::enrollment()), verdict(FaceQualityGates::scan()));
        }
    }
    std::printf("\n");

    const float threshold = FaceTemplate::matchThreshold({}, FaceAnalyzer::kRevision);
    bool met = true;
    std::printf("\nthe face lock's threshold %.2f:\n", double(threshold));
    for (const double ratio : {0.8, 1.0}) {
        const float limit = float(ratio) * threshold;
        const int g = within(genuine, limit), i = within(impostor, limit);
        std::printf("  ratio %.1f (distance %.3f): another photo of the same person accepted %.1f %% (%d/%zu), "
                    "another person %.3f %% (%d/%zu), the same photo changed %.1f %% (%d/%zu)\n",
                    ratio, double(limit), percent(g, int(genuine.size())), g, genuine.size(),
                    percent(i, int(impostor.size())), i, impostor.size(), percent(within(changed, limit), int(changed.size())),
                    within(changed, limit), changed.size());
        // A scan accepts at ratio 1.0 over its frames, so that is where another person must stay out;
        // one frame of the owner decides at 0.8.
        if (ratio == 1.0 && percent(i, int(impostor.size())) > 0.1)
            met = false;
        if (ratio == 1.0 && percent(g, int(genuine.size())) < 95)
            met = false;
    }
    std::printf("targets (same person ≥ 95 %%, another person ≤ 0.1 %%): %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
