// How well the face prints tell people apart, measured as the face lock uses them: the analyzer's
// reading of each photo (scan gates, landmark-aligned chip, trained embedding), and distances
// between unit-length prints. The photos are those Debian ships with dlib's examples (public
// domain): five people with eleven photos each, and the faces of a dozen group and single photos,
// plus the two portraits the tests use.
//
// One enrolment is made of each photo of the five people, as the lock makes it: the face looking
// ahead, then its head turned (a warp over a rough depth of the face) through the eight directions,
// fed to the enrolment plan. Each other photo is then a scan against that enrolment: the nearest of
// its prints decides. The photos are split in two: the first three people (by name) with half of
// the group photos are the calibration part, on which a threshold is chosen; the last two people
// with the other half are held out, and the figures at the chosen thresholds and at the lock's come
// from them alone. The held-out part is small (two people, about 200 scans of the enrolled person
// and 600 of others, from 22 photos): read its figures with their counts.
// Targets on the held-out part, at the lock's threshold: another photo of the same person accepted
// ≥ 95 %, another person ≤ 0.1 %.
// The eyes' gates are split the same way: the rule that joins the eyes' edges, the shape of their
// darkest part, the iris's height between the lids and the two trained eye detectors was chosen on
// the calibration part's faces, open, with lids drawn shut (with and without a lash line) and with
// lids lowered in a blink, as they are and as a camera varies them (tilted, farther, dimmer,
// recompressed, blurred); both parts' figures are printed. The held-out part's, the two faces
// photographed with their eyes shut (in a held-out group photo) and the lids lowered past the
// fitted contour set nothing. An enrolment also keeps what its open eyes read, and a scan that
// matches it is judged against them as well: the five people's other photos, open and with each
// kind of lid, scanned against each enrolment of the same person, give that rule's figures beside
// the fixed limits' (its two limits chosen on the calibration part's people).
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceEnrollmentPlan.h"
#include "facelock/FaceScanEvidence.h"
#include "support/FacePhotos.h"
#include "support/TurningPhoto.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <tuple>

using namespace zarn;

namespace {

// One frame of a photo's eyes as the scan reads it, open or with lids drawn over them: which of
// the eyes' rows it belongs to (kEyeRows) and the scan's reading.
struct EyeScan {
    int row = 0;
    FaceReading reading;
};
constexpr const char* kEyeRows[] = {"open eyes passed",          "lids with a lash line",         "lids without one",
                                    "blink lowered a half",      "three quarters",                "the whole way",
                                    "past the fitted contour"};
constexpr int kEyeRowCount = int(std::size(kEyeRows));

struct Print {
    QString person;
    QString photo;
    FaceSignature signature;              // the photo as a scan reads it
    std::optional<FaceTemplate> enrolment; // the photo enrolled, for the five people's photos
    bool heldOut = false;                  // in the part the threshold is not chosen on
    std::vector<EyeScan> eyeScans;         // the photo's eyes at the scan, for the five people's photos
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

// A frame as an out-of-focus camera gives it: shrunk to a third and brought back.
QImage blurred(const QImage& frame)
{
    return frame.scaled(frame.size() / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The ways the eyes' gate meets a frame besides as it stands: the frame's changed copies (turned,
// farther, dimmer, recompressed) and blurred. For the eyes' figures under variety.
std::vector<QImage> eyeVariety(const QImage& frame)
{
    std::vector<QImage> copies = changedCopies(frame, 1.0);
    copies.push_back(blurred(frame));
    return copies;
}

// The enrolment of the face in frame as the lock makes it from a camera: three frontal samples a
// quarter of a second apart, then the head turned towards each of the eight directions in turn,
// further or less far until the plan takes a print there (a warped head turned too far is no face
// to the detector), as a head turning in a circle passes through each; finished at 18 s when fewer
// directions were reached. Between two directions the head comes back past its rest, as a sitting's
// frames show it: tilted, farther, in dimmer light or more compressed (the photo's changed copies),
// which the plan keeps where they add variety. None when the face fails the enrolment's gates or
// the plan does not complete.
std::optional<FaceTemplate> enrolmentOf(FaceAnalyzer& analyzer, const QImage& frame, const std::vector<QImage>& sitting)
{
    const FaceQualityGates gates = FaceQualityGates::enrollment();
    const FaceAnalyzer::Inspection front = analyzer.inspect(frame, gates);
    if (front.reading.issue)
        return std::nullopt;
    FaceEnrollmentPlan plan;
    double now = 0;
    for (int i = 0; i < FaceEnrollmentPlan::kFrontalSamples; ++i, now += 0.3)
        plan.advance(front.reading, now);
    for (int k = 0; k < FaceEnrollmentPlan::kSectors; ++k) {
        const double middle = 45.0 * k * std::numbers::pi / 180;
        // Fractions of a turn aimed 1.45 turn units out; a head warped that far is now and then no
        // face to the detector, so nearer ones come first.
        for (const double reach : {0.8, 1.0, 1.25, 0.6}) {
            if (plan.sectors.contains(k) || plan.stage != FaceEnrollmentPlan::Stage::Turning)
                break;
            const QImage turned = test::turnedHead(frame, front.landmarks, reach * 0.66 * std::cos(middle),
                                                   reach * 0.41 * std::sin(middle));
            plan.advance(analyzer.analyze(turned, gates), now);
            now += 0.1;
        }
        if (!sitting.empty() && plan.stage == FaceEnrollmentPlan::Stage::Turning) {
            plan.advance(analyzer.analyze(sitting[size_t(k) % sitting.size()], gates), now);
            now += 0.1;
        }
    }
    if (plan.stage != FaceEnrollmentPlan::Stage::Complete)
        plan.advance(FaceReading::withIssue(FaceReading::Issue::NoFace), FaceEnrollmentPlan::kEarlyCompletion);
    return plan.makeTemplate(FaceAnalyzer::kRevision, QDateTime());
}

// Every enrolment of one part against every other face of the same part: the nearest print's
// distance, for a face of the enrolled person and for another person's.
struct Trials {
    std::vector<float> genuine, impostor;
    // The same scans against the enrolment's first print alone, and against its frontal and turned
    // prints without the variety the sitting added, to show what its other prints add.
    std::vector<float> genuineOnePrint, impostorOnePrint, genuineNoVariety, impostorNoVariety;
};
Trials trialsOf(const std::vector<Print>& prints, bool heldOut)
{
    Trials trials;
    for (const Print& enrolled : prints) {
        if (!enrolled.enrolment || enrolled.heldOut != heldOut)
            continue;
        for (const Print& scan : prints) {
            if (&scan == &enrolled || scan.heldOut != heldOut)
                continue;
            const bool same = scan.person == enrolled.person;
            (same ? trials.genuine : trials.impostor).push_back(enrolled.enrolment->distance(scan.signature));
            (same ? trials.genuineOnePrint : trials.impostorOnePrint)
                .push_back(FaceSignature::distance(enrolled.enrolment->signatures.front(), scan.signature));
            const auto& all = enrolled.enrolment->signatures;
            const size_t held = std::min(all.size(), size_t(FaceEnrollmentPlan::kFrontalSamples + enrolled.enrolment->angles));
            (same ? trials.genuineNoVariety : trials.impostorNoVariety)
                .push_back(nearestDistance(scan.signature, std::vector<FaceSignature>(all.begin(), all.begin() + qsizetype(held))));
        }
    }
    return trials;
}

// Two ways of choosing the threshold from one part's scans of other people, each on a 0.01 grid
// below: by the count, the largest distance at which at most 0.1 % of them are accepted; by the
// tail, 3.09 standard deviations below their mean, where a normal spread of the distances leaves
// 0.1 % of them. With a thousand scans the count rests on the one or two nearest, the tail on all.
float thresholdByCount(std::vector<float> impostor)
{
    if (impostor.empty())
        return 0;
    std::sort(impostor.begin(), impostor.end());
    const size_t allowed = size_t(0.001 * double(impostor.size()));
    return std::floor(std::nextafter(impostor[allowed], 0.0f) * 100) / 100;
}
float thresholdByTail(const std::vector<float>& impostor)
{
    if (impostor.size() < 2)
        return 0;
    double sum = 0, squares = 0;
    for (const float d : impostor)
        sum += d;
    const double mean = sum / double(impostor.size());
    for (const float d : impostor)
        squares += (d - mean) * (d - mean);
    const double deviation = std::sqrt(squares / double(impostor.size() - 1));
    return float(std::floor((mean - 3.09 * deviation) * 100) / 100);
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
    // The eyes' openings (the landmarks' measure, before the gates' scale), their iris edges and
    // the roundness of their darkest spots (the pixels' measures) of every face with its eyes open,
    // and of the same faces with lids drawn shut over them; and how many each gate refuses.
    std::vector<double> openOpenings, shutOpenings, openEdges, shutEdges, openRoundness, shutRoundness;
    // The eyes' gates, part by part (0 calibration, 1 held out): faces with open eyes, and the same
    // faces with lids drawn shut with a lash line and without one, refused by each gate
    // (0 enrolment, 1 scan).
    struct EyeCounts {
        int faces = 0, openRefused[2] = {}, shutRefused[2] = {}, bareRefused[2] = {}, shutSeen = 0, bareSeen = 0;
        // The same at the scan over every face's variety (eyeVariety).
        int copies = 0, copiesOpenPassed = 0, copiesShutRefused = 0, copiesBareRefused = 0;
        // Blink frames (the upper lids lowered a half, three quarters and the whole way, and the
        // whole way from and to a tenth of the eye's width beyond the fitted contour, as they are
        // and with their variety): how many the scan refuses.
        int blinkFrames = 0, blinkRefused[4] = {}, blinkCopies = 0, blinkCopiesRefused[4] = {};
    } eyeCounts[2];
    constexpr double kBlinkSteps[4] = {0.5, 0.75, 1.0, 1.0}, kBlinkPast[4] = {0, 0, 0, 0.1};
    const FaceQualityGates everyFace{0, 1, 1, 0, 0};
    const auto eyesOnly = [&](const FaceQualityGates& gate) {
        FaceQualityGates eyes = everyFace;
        eyes.minimumEyeOpening = gate.minimumEyeOpening;
        eyes.minimumIrisEdges = gate.minimumIrisEdges;
        eyes.minimumIrisRoundness = gate.minimumIrisRoundness;
        return eyes;
    };
    const auto measureEyes = [&](const QImage& frame, bool heldOut, std::vector<EyeScan>* kept) {
        // Every frame the scan reads is kept with its row when asked.
        const auto scan = [&](const QImage& copy, int row) {
            FaceReading reading = analyzer.analyze(copy, eyesOnly(FaceQualityGates::scan()));
            if (kept)
                kept->push_back({row, reading});
            return reading;
        };
        const auto seen = analyzer.inspect(frame, everyFace);
        if (seen.reading.issue)
            return;
        EyeCounts& counts = eyeCounts[heldOut];
        ++counts.faces;
        openOpenings.push_back(meanEyeOpening(seen.landmarks, frame.width(), frame.height()));
        openEdges.push_back(FaceAnalyzer::irisEdgeShare(frame, seen.landmarks));
        openRoundness.push_back(FaceAnalyzer::irisRoundness(frame, seen.landmarks));
        const QImage shut = test::withClosedEyes(frame, seen.landmarks);
        const QImage bare = test::withClosedEyes(frame, seen.landmarks, false);
        const auto shutSeen = analyzer.inspect(shut, everyFace);
        if (!shutSeen.reading.issue) {
            shutOpenings.push_back(meanEyeOpening(shutSeen.landmarks, frame.width(), frame.height()));
            shutEdges.push_back(FaceAnalyzer::irisEdgeShare(shut, shutSeen.landmarks));
            shutRoundness.push_back(FaceAnalyzer::irisRoundness(shut, shutSeen.landmarks));
        }
        // A drawn face the detector no longer finds can't unlock: it counts as refused.
        counts.shutSeen += !shutSeen.reading.issue;
        counts.bareSeen += !analyzer.inspect(bare, everyFace).reading.issue;
        {
            // A changed copy whose face the detector no longer finds can't unlock: refused, and not
            // an open eye passed.
            const auto scanned = [&](const QImage& copy, int row) { return !scan(copy, row).issue; };
            const std::vector<QImage> open = eyeVariety(frame), lashed = eyeVariety(shut), painted = eyeVariety(bare);
            for (size_t i = 0; i < open.size(); ++i) {
                ++counts.copies;
                counts.copiesOpenPassed += scanned(open[i], 0);
                counts.copiesShutRefused += !scanned(lashed[i], 1);
                counts.copiesBareRefused += !scanned(painted[i], 2);
            }
        }
        {
            const auto refused = [&](const QImage& copy, int row) { return scan(copy, row).issue.has_value(); };
            ++counts.blinkFrames;
            for (int step = 0; step < 4; ++step) {
                const QImage blink = test::withLoweredLids(frame, seen.landmarks, kBlinkSteps[step], kBlinkPast[step]);
                counts.blinkRefused[step] += refused(blink, 3 + step);
                for (const QImage& copy : eyeVariety(blink)) {
                    counts.blinkCopies += step == 0;
                    counts.blinkCopiesRefused[step] += refused(copy, 3 + step);
                }
            }
        }
        int g = 0;
        for (const FaceQualityGates& gate : {FaceQualityGates::enrollment(), FaceQualityGates::scan()}) {
            const bool atScan = g == 1;
            const auto read = [&](const QImage& copy, int row) {
                return atScan ? scan(copy, row) : analyzer.analyze(copy, eyesOnly(gate));
            };
            counts.openRefused[g] += read(frame, 0).issue == FaceReading::Issue::EyesClosed;
            counts.shutRefused[g] += read(shut, 1).issue.has_value();
            counts.bareRefused[g] += read(bare, 2).issue.has_value();
            ++g;
        }
    };
    int unenrolled = 0;
    const auto add = [&](const QString& person, const QString& photoName, const QImage& photo, double scale, bool heldOut,
                         bool enrol, bool shutEyed = false) {
        std::vector<EyeScan> eyeScans;
        if (!shutEyed)
            measureEyes(test::photoFrame(photo, scale), heldOut, enrol ? &eyeScans : nullptr);
        const auto reading = analyzer.analyze(test::photoFrame(photo, scale), gates);
        if (!reading.signature) {
            ++unsigned_;
            return;
        }
        std::optional<FaceTemplate> enrolment;
        if (enrol) {
            enrolment = enrolmentOf(analyzer, test::photoFrame(photo, scale), changedCopies(photo, scale));
            unenrolled += !enrolment;
        }
        prints.push_back({person, photoName, *reading.signature, std::move(enrolment), heldOut, std::move(eyeScans)});
        for (const QImage& copy : changedCopies(photo, scale)) {
            const auto again = analyzer.analyze(copy, gates);
            if (again.signature)
                changed.push_back(FaceSignature::distance(*reading.signature, *again.signature));
            else
                ++changedUnsigned;
        }
    };
    // The first three people choose the threshold; the last two are held out.
    constexpr int kCalibrationPeople = 3;
    int personIndex = 0;
    for (const test::PersonPhotos& person : test::peoplePhotos()) {
        const bool heldOut = personIndex++ >= kCalibrationPeople;
        for (const QString& path : person.paths) {
            const QImage photo = test::loadPhoto(path);
            if (photo.isNull()) {
                ++unread;
                continue;
            }
            add(person.name, QFileInfo(path).fileName(), photo, 1.0, heldOut, true);
        }
    }
    // Each face of the group photos on its own: the photo doubled so that the detector sees small
    // faces, and a square 2.4 times each face's box cut around it. Every other group photo is held out.
    int groupIndex = 0;
    for (const QString& path : test::groupPhotoPaths()) {
        const bool heldOut = groupIndex++ % 2 == 1;
        const QImage photo = test::loadPhoto(path);
        if (photo.isNull()) {
            ++unread;
            continue;
        }
        const QImage doubled = test::doubledPhoto(photo);
        const auto seen = analyzer.inspect(doubled, everyFace);
        for (size_t i = 0; i < seen.faces.size(); ++i) {
            // The faces photographed with their eyes shut are no open eyes to pass.
            bool shutEyed = false;
            for (const test::ShutEyesPhoto& shut : test::shutEyesPhotos())
                shutEyed = shutEyed
                    || (shut.path == path && std::abs(seen.faces[i].midX() - shut.face.x()) <= seen.faces[i].width / 2
                        && std::abs(seen.faces[i].midY() - shut.face.y()) <= seen.faces[i].height / 2);
            add(QFileInfo(path).fileName() + QStringLiteral(" #%1").arg(i), QFileInfo(path).fileName(),
                test::faceCut(doubled, seen.faces[i]), 0.9, heldOut, false, shutEyed);
        }
    }
    add(QStringLiteral("hopper"), QStringLiteral("grace_hopper.jpg"), test::loadPhoto(test::graceHopperPhotoPath()), 1.0, false,
        false);
    {
        // The astronaut's face, cut from her portrait.
        const QImage astronaut = test::loadPhoto(test::astronautPhotoPath());
        add(QStringLiteral("astronaut"), QStringLiteral("astronaut.png"), astronaut.copy(100, 0, 300, 300), 0.9, true, false);
    }

    QStringList people;
    int enrolments = 0;
    size_t enrolledPrints = 0, varietyPrints = 0;
    for (const Print& print : prints) {
        if (!people.contains(print.person))
            people.push_back(print.person);
        if (print.enrolment) {
            ++enrolments;
            enrolledPrints += print.enrolment->signatures.size();
            varietyPrints += print.enrolment->signatures.size()
                             - std::min(print.enrolment->signatures.size(),
                                        size_t(FaceEnrollmentPlan::kFrontalSamples + print.enrolment->angles));
        }
    }
    const Trials calibration = trialsOf(prints, false), heldOut = trialsOf(prints, true);
    std::printf("%zu prints of %lld people (%d photos without a print, %d unreadable) in %.1f s\n", prints.size(),
                qlonglong(people.size()), unsigned_, unread, double(timer.elapsed()) / 1000);
    std::printf("%d enrolments of one photo each (%.1f prints each on average, %.1f of them the sitting's variety; %d "
                "photos not enrolled), %zu changed copies (%d without a print)\n",
                enrolments, enrolments ? double(enrolledPrints) / enrolments : 0.0,
                enrolments ? double(varietyPrints) / enrolments : 0.0, unenrolled, changed.size(), changedUnsigned);
    std::printf("calibration part: %zu scans of the enrolled person, %zu of another person\n", calibration.genuine.size(),
                calibration.impostor.size());
    std::printf("held-out part:    %zu scans of the enrolled person, %zu of another person\n\n", heldOut.genuine.size(),
                heldOut.impostor.size());

    const auto within = [](const std::vector<float>& distances, float limit) {
        return int(std::count_if(distances.begin(), distances.end(), [&](float d) { return d <= limit; }));
    };
    std::printf("calibration part, an enrolment's nearest print:\n");
    std::printf("distance  same person accepted   other person accepted\n");
    for (int step = 30; step <= 56; step += 2) {
        const float limit = float(step) / 100;
        const int g = within(calibration.genuine, limit), i = within(calibration.impostor, limit);
        std::printf("  %.2f    %6.2f %% (%3d/%zu)    %6.3f %% (%d/%zu)\n", limit,
                    percent(g, int(calibration.genuine.size())), g, calibration.genuine.size(),
                    percent(i, int(calibration.impostor.size())), i, calibration.impostor.size());
    }

    const auto percentile = [](auto values, double p) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return double(values[size_t(p * double(values.size() - 1))]);
    };
    // One measure of the eyes over the open faces and the same faces drawn shut.
    const auto printSpread = [&](const char* title, const std::vector<double>& open, const std::vector<double>& shut) {
        std::printf("%s (lowest, 5th percentile, median, highest):\n", title);
        std::printf("  open, %zu faces:        %.3f  %.3f  %.3f  %.3f\n", open.size(), percentile(open, 0),
                    percentile(open, 0.05), percentile(open, 0.5), percentile(open, 1));
        std::printf("  drawn shut, %zu faces:  %.3f  %.3f  %.3f  %.3f (95th percentile %.3f)\n", shut.size(),
                    percentile(shut, 0), percentile(shut, 0.05), percentile(shut, 0.5), percentile(shut, 1),
                    percentile(shut, 0.95));
    };
    std::printf("\n");
    printSpread("eyes' opening on the landmarks", openOpenings, shutOpenings);
    printSpread("eyes' iris edges on the pixels", openEdges, shutEdges);
    printSpread("the roundness of the eyes' darkest spots", openRoundness, shutRoundness);
    // The eyes' rule was chosen on the calibration part; the held-out part never set a number.
    for (const int part : {0, 1}) {
        const EyeCounts& c = eyeCounts[part];
        std::printf("  %s, %d faces: open eyes passed: scan %.1f %%, enrolment %.1f %%; refused at the scan (enrolment): "
                    "lids drawn shut with a lash line %.1f %% (%.1f %%), without one %.1f %% (%.1f %%)\n",
                    part ? "held out   " : "calibration", c.faces, 100 - percent(c.openRefused[1], c.faces),
                    100 - percent(c.openRefused[0], c.faces), percent(c.shutRefused[1], c.faces),
                    percent(c.shutRefused[0], c.faces), percent(c.bareRefused[1], c.faces),
                    percent(c.bareRefused[0], c.faces));
    }
    for (const int part : {0, 1}) {
        const EyeCounts& c = eyeCounts[part];
        std::printf("  %s, the same faces tilted, farther, dimmer, recompressed and blurred (%d frames): open eyes "
                    "passed the scan %.1f %% (%d); refused at the scan: lids with a lash line %.1f %%, without one %.1f %% (%d)\n",
                    part ? "held out   " : "calibration", c.copies, percent(c.copiesOpenPassed, c.copies), c.copiesOpenPassed,
                    percent(c.copiesShutRefused, c.copies), percent(c.copiesBareRefused, c.copies), c.copiesBareRefused);
    }
    for (const int part : {0, 1}) {
        const EyeCounts& c = eyeCounts[part];
        std::printf("  %s, blink frames of the same faces, upper lids lowered a half, three quarters and the whole way: "
                    "refused at the scan %.1f %%, %.1f %%, %.1f %% of %d faces; tilted, farther, dimmer, recompressed and "
                    "blurred, %.1f %%, %.1f %%, %.1f %% of %d frames\n",
                    part ? "held out   " : "calibration", percent(c.blinkRefused[0], c.blinkFrames),
                    percent(c.blinkRefused[1], c.blinkFrames), percent(c.blinkRefused[2], c.blinkFrames), c.blinkFrames,
                    percent(c.blinkCopiesRefused[0], c.blinkCopies), percent(c.blinkCopiesRefused[1], c.blinkCopies),
                    percent(c.blinkCopiesRefused[2], c.blinkCopies), c.blinkCopies);
    }
    // The fitted contour lies inside the eye's rims on many of these photos, so that lids lowered
    // the whole way onto it carry a band of the eye down and leave a strip of it under them: the
    // lids taken from above the rim and brought past it are the shut eyes.
    for (const int part : {0, 1}) {
        const EyeCounts& c = eyeCounts[part];
        std::printf("  %s, the same lowered the whole way past the fitted contour (a tenth of the eye's width above and "
                    "below it): refused at the scan %.1f %% of %d faces; tilted, farther, dimmer, recompressed and "
                    "blurred, %.1f %% of %d frames\n",
                    part ? "held out   " : "calibration", percent(c.blinkRefused[3], c.blinkFrames), c.blinkFrames,
                    percent(c.blinkCopiesRefused[3], c.blinkCopies), c.blinkCopies);
    }
    int shutCopies = 0, shutCopiesRefused = 0;
    std::printf("  photographed shut (held out):");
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
            const FaceAnalyzer::EyesSeen eyes = analyzer.eyesSeen(frame, marks);
            std::printf("  %s (%.2f, %.2f) iris edges %.3f, roundness %.3f, iris height %.2f, eye detectors %d + %d, "
                        "enrolment %s, scan %s;",
                        qPrintable(QFileInfo(shut.path).fileName()), shut.face.x(), shut.face.y(), eyes.irisEdgeShare,
                        eyes.irisRoundness, eyes.irisHeight, eyes.leftDetections, eyes.rightDetections,
                        verdict(FaceQualityGates::enrollment()), verdict(FaceQualityGates::scan()));
            for (const QImage& copy : eyeVariety(frame)) {
                ++shutCopies;
                shutCopiesRefused += analyzer.analyze(copy, eyesOnly(FaceQualityGates::scan())).issue.has_value();
            }
        }
    }
    std::printf("\n  photographed shut, tilted, farther, dimmer, recompressed and blurred: refused at the scan %d of %d\n",
                shutCopiesRefused, shutCopies);

    // The same eyes judged also against the owner's own: each enrolment of the five people's photos
    // kept the eyes of its frontal frames, and every other photo of the same person, open or with
    // lids drawn over it, as it is and with its variety, is a scan that the profile of that
    // enrolment matches or not. A frame the fixed limits pass is refused as well when it matches
    // within a near miss and its eyes look shut beside the enrolment's. The limits of that rule
    // were chosen on the calibration part.
    std::printf("\n  the five people's other photos scanned against each of their enrolments, as they are and tilted, "
                "farther, dimmer, recompressed and blurred (the fixed limits alone -> also beside the owner's open eyes):\n");
    for (const int part : {0, 1}) {
        int frames[kEyeRowCount] = {}, passedBefore[kEyeRowCount] = {}, passedAfter[kEyeRowCount] = {};
        int enrolments = 0, withEyes = 0;
        for (const Print& enrolled : prints) {
            if (!enrolled.enrolment || enrolled.heldOut != bool(part))
                continue;
            ++enrolments;
            withEyes += enrolled.enrolment->openEyes.has_value();
            FaceProfile owner;
            owner.faceTemplate = *enrolled.enrolment;
            const FaceScanEvidence evidence({owner});
            for (const Print& other : prints) {
                if (&other == &enrolled || other.person != enrolled.person)
                    continue;
                for (const EyeScan& scan : other.eyeScans) {
                    ++frames[scan.row];
                    if (scan.reading.issue)
                        continue;
                    ++passedBefore[scan.row];
                    passedAfter[scan.row] += !(scan.reading.signature
                                               && evidence.eyesLookShut(*scan.reading.signature, scan.reading.eyes));
                }
            }
        }
        std::printf("  %s, %d enrolments (%d kept their eyes):", part ? "held out   " : "calibration", enrolments, withEyes);
        for (int row = 0; row < kEyeRowCount; ++row) {
            const bool open = row == 0;
            std::printf("%s %s %.1f %% -> %.1f %% of %d", row ? ";" : "", kEyeRows[row],
                        percent(open ? passedBefore[row] : frames[row] - passedBefore[row], frames[row]),
                        percent(open ? passedAfter[row] : frames[row] - passedAfter[row], frames[row]), frames[row]);
            if (row == 0)
                std::printf(", refused at the scan:");
        }
        std::printf("\n");
    }

    // How far apart the two kinds of scan lie, on each part.
    std::printf("\ndistances       same person: median, 90th, 95th percentile, largest   other person: smallest, 1st, "
                "5th percentile\n");
    for (const auto& [name, trials] : {std::pair{"calibration", &calibration}, std::pair{"held out   ", &heldOut}})
        std::printf("  %s   %.3f  %.3f  %.3f  %.3f                        %.3f  %.3f  %.3f\n", name,
                    percentile(trials->genuine, 0.5), percentile(trials->genuine, 0.9), percentile(trials->genuine, 0.95),
                    percentile(trials->genuine, 1), percentile(trials->impostor, 0), percentile(trials->impostor, 0.01),
                    percentile(trials->impostor, 0.05));

    const float byCount = thresholdByCount(calibration.impostor), byTail = thresholdByTail(calibration.impostor);
    const float threshold = FaceTemplate::matchThreshold({}, FaceAnalyzer::kRevision);
    std::printf("\nthreshold chosen on the calibration part (other people ≤ 0.1 %%): %.2f by the count, %.2f by the "
                "tail; the face lock's: %.2f\n",
                double(byCount), double(byTail), double(threshold));
    bool met = true;
    for (const auto& [name, limit] : {std::pair{"by the count", byCount}, std::pair{"by the tail", byTail},
                                      std::pair{"the face lock's", threshold}}) {
        const int g = within(heldOut.genuine, limit), i = within(heldOut.impostor, limit);
        std::printf("held out, %s %.2f: another photo of the enrolled person accepted %.1f %% (%d/%zu), another person "
                    "%.3f %% (%d/%zu)\n",
                    name, double(limit), percent(g, int(heldOut.genuine.size())), g, heldOut.genuine.size(),
                    percent(i, int(heldOut.impostor.size())), i, heldOut.impostor.size());
        // A scan accepts at ratio 1.0 over its frames, so that is where another person must stay out.
        if (limit == threshold)
            met = percent(g, int(heldOut.genuine.size())) >= 95 && percent(i, int(heldOut.impostor.size())) <= 0.1;
    }
    if (threshold > byTail)
        std::printf("  the face lock's threshold is above what the calibration part allows\n");
    for (const auto& [name, genuine, impostor] :
         {std::tuple{"the enrolment's first print alone", &heldOut.genuineOnePrint, &heldOut.impostorOnePrint},
          std::tuple{"one enrolment without the sitting's variety", &heldOut.genuineNoVariety, &heldOut.impostorNoVariety}}) {
        const int g = within(*genuine, threshold), i = within(*impostor, threshold);
        std::printf("  the same against %s: %.1f %% (%d/%zu), another person %.3f %% (%d/%zu)\n", name,
                    percent(g, int(genuine->size())), g, genuine->size(), percent(i, int(impostor->size())), i,
                    impostor->size());
    }
    // A refused scan the password then confirms is offered for its profile when it lies within a
    // near miss (1.35 times the threshold): how often another person's does.
    for (const auto& [name, trials] : {std::pair{"calibration", &calibration}, std::pair{"held out", &heldOut}}) {
        const float nearMiss = threshold * 1.35f;
        const int i = within(trials->impostor, nearMiss), g = within(trials->genuine, nearMiss) - within(trials->genuine, threshold);
        std::printf("  %s, refused but within a near miss (%.4f), offered after the password: another person %.1f %% "
                    "(%d/%zu), the enrolled person %d\n",
                    name, double(nearMiss), percent(i, int(trials->impostor.size())), i, trials->impostor.size(), g);
    }
    std::printf("  the same photo changed, at the face lock's threshold: %.1f %% (%d/%zu)\n",
                percent(within(changed, threshold), int(changed.size())), within(changed, threshold), changed.size());
    std::printf("targets on the held-out part (same person ≥ 95 %%, another person ≤ 0.1 %%): %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
