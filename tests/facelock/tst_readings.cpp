// The rules around a reading, without a camera: the quality gates, the measure of a face from its
// landmarks, the enrolment plan fed with scripted readings, and the unlock trace.
#include "facelock/FaceEnrollmentPlan.h"
#include "facelock/FaceReading.h"
#include "facelock/FaceUnlockTrace.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace zarn;
using namespace std::chrono_literals;
using Issue = FaceReading::Issue;
using Hint = FaceEnrollmentPlan::Hint;
using Stage = FaceEnrollmentPlan::Stage;
using Step = FaceUnlockTrace::Step;

Q_DECLARE_METATYPE(std::optional<zarn::FaceReading::Issue>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(zarn::FaceBox)
Q_DECLARE_METATYPE(zarn::FaceLockPhase)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An eye of six contour points around centre (normalised, y up), w wide and h high in pixels of a
// 640 × 480 frame.
std::vector<QPointF> eyeAt(QPointF centre, double w, double h)
{
    const double x = w / 640 / 2, y = h / 480 / 2;
    return {centre + QPointF(-x, 0), centre + QPointF(-x / 3, y), centre + QPointF(x / 3, y),
            centre + QPointF(x, 0),  centre + QPointF(x / 3, -y), centre + QPointF(-x / 3, -y)};
}

// A level face in the middle of a 640 × 480 frame, eyes 60 px apart and open (0.36), nose 40 px
// below them.
FaceLandmarks levelFace()
{
    FaceLandmarks face;
    face.box = {0.35, 0.3, 0.3, 0.4};
    face.leftEye = eyeAt({0.5 + 30.0 / 640, 0.6}, 30, 30 * 0.36);
    face.rightEye = eyeAt({0.5 - 30.0 / 640, 0.6}, 30, 30 * 0.36);
    face.nose = {{0.5, 0.6 - 40.0 / 480}};
    face.noseCrest = {{0.5, 0.6 - 20.0 / 480}};
    return face;
}

FaceSignature sig(float a) { return FaceSignature::normalized({a, 1.0f - a, 0.5f}); }

FaceReading good(FaceVector direction, std::optional<FaceSignature> signature = sig(0.5f))
{
    return FaceReading{std::nullopt, direction, std::move(signature), 0};
}

// A direction whose offset from the rest (0, 0) is u in turn units.
FaceVector turned(double ux, double uy)
{
    return {ux * FaceEnrollmentPlan::turnScale.x, uy * FaceEnrollmentPlan::turnScale.y};
}

FaceVector atAngle(double length, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return turned(length * std::cos(a), length * std::sin(a));
}

// A plan that has fixed its rest direction at (0, 0) by t = 0.5 s.
FaceEnrollmentPlan turningPlan()
{
    FaceEnrollmentPlan plan;
    plan.advance(good({0, 0}, sig(0.1f)), 0);
    plan.advance(good({0, 0}, sig(0.2f)), 0.25);
    plan.advance(good({0, 0}, sig(0.3f)), 0.5);
    return plan;
}

} // namespace

class TestFaceReadings : public QObject {
    Q_OBJECT

private slots:
    void gates_data()
    {
        QTest::addColumn<FaceBox>("box");
        QTest::addColumn<std::optional<Issue>>("scan");
        QTest::addColumn<std::optional<Issue>>("enrolment");
        const std::optional<Issue> pass;
        QTest::newRow("0.15 wide, centred") << FaceBox{0.425, 0.4, 0.15, 0.2} << pass << std::optional(Issue::TooSmall);
        QTest::newRow("0.3 to the side") << FaceBox{0.7, 0.4, 0.2, 0.2} << pass << std::optional(Issue::OffCenter);
        QTest::newRow("0.35 to the side") << FaceBox{0.75, 0.4, 0.2, 0.2} << std::optional(Issue::OffCenter)
                                           << std::optional(Issue::OffCenter);
        QTest::newRow("0.3 up") << FaceBox{0.4, 0.7, 0.2, 0.2} << pass << std::optional(Issue::OffCenter);
        QTest::newRow("at the scan's tolerance") << FaceBox{0.74, 0.4, 0.2, 0.2} << pass << std::optional(Issue::OffCenter);
        QTest::newRow("small and off to the side") << FaceBox{0.9, 0.9, 0.05, 0.05} << std::optional(Issue::TooSmall)
                                                    << std::optional(Issue::TooSmall);
        QTest::newRow("exactly the least width") << FaceBox{0.42, 0.4, 0.16, 0.2} << pass << pass;
    }
    void gates()
    {
        QFETCH(FaceBox, box);
        QFETCH(std::optional<Issue>, scan);
        QFETCH(std::optional<Issue>, enrolment);
        QCOMPARE(FaceQualityGates::scan().check(box), scan);
        QCOMPARE(FaceQualityGates::enrollment().check(box), enrolment);
    }

    void largestFaceTakesTheFirstOfEqualAreas()
    {
        QCOMPARE(largestFace({}), std::optional<size_t>());
        QCOMPARE(largestFace({{0, 0, 0.1, 0.1}, {0.5, 0.5, 0.2, 0.2}, {0.1, 0.1, 0.2, 0.2}}), std::optional<size_t>(1));
        QCOMPARE(largestFace({{0, 0, 0.2, 0.1}, {0.5, 0.5, 0.1, 0.2}}), std::optional<size_t>(0));
    }

    // The six-point measure carried onto the gates' scale: an open eye passes both gates, a
    // narrowed one only the scan's, a shut one neither.
    void eyeOpeningScale_data()
    {
        QTest::addColumn<double>("contour");
        QTest::addColumn<std::optional<Issue>>("scan");
        QTest::addColumn<std::optional<Issue>>("enrolment");
        const std::optional<Issue> pass;
        const auto closed = std::optional(Issue::EyesClosed);
        // The fitter's contours: open eyes measure 0.13 to 0.53, half of them above 0.30.
        QTest::newRow("wide open") << 0.45 << pass << pass;
        QTest::newRow("open") << 0.30 << pass << pass;
        QTest::newRow("low open") << 0.16 << pass << pass;
        QTest::newRow("narrowed") << 0.13 << pass << closed;
        QTest::newRow("lids together") << 0.09 << closed << closed;
        QTest::newRow("flat") << 0.0 << closed << closed;
    }
    void eyeOpeningScale()
    {
        QFETCH(double, contour);
        QFETCH(std::optional<Issue>, scan);
        QFETCH(std::optional<Issue>, enrolment);
        FaceLandmarks face = levelFace();
        face.leftEye = eyeAt({0.5 + 30.0 / 640, 0.6}, 30, 30 * contour);
        face.rightEye = eyeAt({0.5 - 30.0 / 640, 0.6}, 30, 30 * contour);
        QCOMPARE(measureFace(face, 640, 480, FaceQualityGates::scan()).issue, scan);
        QCOMPARE(measureFace(face, 640, 480, FaceQualityGates::enrollment()).issue, enrolment);
        QVERIFY(gateEyeOpening(-1) == 0);
    }

    void eyeOpeningOfDegenerateContours()
    {
        QCOMPARE(eyeOpening({}), 0.0);
        QCOMPARE(eyeOpening({{1, 1}, {1, 2}}), 0.0);
        QCOMPARE(eyeOpening({{0, 0}, {4, 1}}), 0.25);
    }

    void measureLevelFace()
    {
        const FaceMeasure m = measureFace(levelFace(), 640, 480, FaceQualityGates::scan());
        QCOMPARE(m.issue, std::optional<Issue>());
        QVERIFY(std::abs(m.roll) < 1e-9);
        QVERIFY(std::abs(m.direction.x) < 1e-9);
        // The nose is 40 px below the eyes, which are 60 px apart; y points up.
        QVERIFY(std::abs(m.direction.y - (-40.0 / 60)) < 1e-9);
    }

    // The roll's sign does not depend on which region the fitter called left: the eye further
    // right in the image is always the end of the eye line.
    void rollKeepsItsSignWhicheverEyeIsCalledLeft()
    {
        FaceLandmarks face = levelFace();
        const double rise = 10.0 / 480;
        face.leftEye = eyeAt({0.5 + 30.0 / 640, 0.6 + rise}, 30, 11);
        face.rightEye = eyeAt({0.5 - 30.0 / 640, 0.6 - rise}, 30, 11);
        const double roll = measureFace(face, 640, 480, FaceQualityGates::scan()).roll;
        QVERIFY(std::abs(roll - std::atan2(20.0, 60.0)) < 1e-9);
        std::swap(face.leftEye, face.rightEye);
        QVERIFY(std::abs(measureFace(face, 640, 480, FaceQualityGates::scan()).roll - roll) < 1e-9);
    }

    void measureNeedsEyesAndANose()
    {
        FaceLandmarks noNose = levelFace();
        noNose.nose.clear();
        const FaceMeasure crest = measureFace(noNose, 640, 480, FaceQualityGates::scan());
        QCOMPARE(crest.issue, std::optional<Issue>());
        // The crest stands in for the nose: 20 px below the eyes.
        QVERIFY(std::abs(crest.direction.y - (-20.0 / 60)) < 1e-9);
        noNose.noseCrest.clear();
        QCOMPARE(measureFace(noNose, 640, 480, FaceQualityGates::scan()).issue, std::optional(Issue::TooSmall));
        FaceLandmarks oneEye = levelFace();
        oneEye.leftEye.clear();
        QCOMPARE(measureFace(oneEye, 640, 480, FaceQualityGates::scan()).issue, std::optional(Issue::TooSmall));
        // The box's gates come first: an off-centre face without landmarks is off centre.
        FaceLandmarks aside;
        aside.box = {0.8, 0.4, 0.2, 0.2};
        QCOMPARE(measureFace(aside, 640, 480, FaceQualityGates::scan()).issue, std::optional(Issue::OffCenter));
    }

    // Eyes one pixel apart or less, and fits gone wrong (points at infinity or nowhere): too
    // small, never a direction or roll that is not a number.
    void degenerateEyesAreTooSmall_data()
    {
        QTest::addColumn<QPointF>("leftCentre");
        QTest::addColumn<QPointF>("rightCentre");
        QTest::newRow("one pixel apart") << QPointF(0.5 + 1.0 / 640, 0.6) << QPointF(0.5, 0.6);
        QTest::newRow("same place") << QPointF(0.5, 0.6) << QPointF(0.5, 0.6);
        QTest::newRow("not a number") << QPointF(kNaN, 0.6) << QPointF(0.5, 0.6);
        QTest::newRow("at infinity") << QPointF(std::numeric_limits<double>::infinity(), 0.6) << QPointF(0.5, 0.6);
    }
    void degenerateEyesAreTooSmall()
    {
        QFETCH(QPointF, leftCentre);
        QFETCH(QPointF, rightCentre);
        FaceLandmarks face = levelFace();
        face.leftEye = eyeAt(leftCentre, 30, 11);
        face.rightEye = eyeAt(rightCentre, 30, 11);
        const FaceMeasure m = measureFace(face, 640, 480, FaceQualityGates::scan());
        QCOMPARE(m.issue, std::optional(Issue::TooSmall));
    }

    void nonFiniteNoseIsTooSmall()
    {
        FaceLandmarks face = levelFace();
        face.nose = {{kNaN, kNaN}};
        QCOMPARE(measureFace(face, 640, 480, FaceQualityGates::scan()).issue, std::optional(Issue::TooSmall));
    }

    // Sectors are 45° wide, counted counter-clockwise from +x; halves round away from zero.
    void sectors_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<std::optional<int>>("sector");
        const double r = 1.2 / std::sqrt(2.0);
        QTest::newRow("1.2 at 45°") << r << r << std::optional(1);
        QTest::newRow("along -y") << 0.0 << -1.5 << std::optional(6);
        QTest::newRow("-10°") << std::cos(-10 * std::numbers::pi / 180) << std::sin(-10 * std::numbers::pi / 180)
                              << std::optional(0);
        QTest::newRow("-30°") << 1.2 * std::cos(-30 * std::numbers::pi / 180)
                              << 1.2 * std::sin(-30 * std::numbers::pi / 180) << std::optional(7);
        QTest::newRow("along -x") << -1.0 << 0.0 << std::optional(4);
        QTest::newRow("exactly 22.5°") << std::cos(std::numbers::pi / 8) << std::sin(std::numbers::pi / 8)
                                        << std::optional(1);
        QTest::newRow("short") << 0.99 << 0.0 << std::optional<int>();
        QTest::newRow("not a number") << kNaN << 1.0 << std::optional<int>();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0 << std::optional<int>();
    }
    void sectors()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(std::optional<int>, sector);
        QCOMPARE(FaceEnrollmentPlan::sector({x, y}, 1.0), sector);
    }

    void centring()
    {
        FaceEnrollmentPlan plan;
        QCOMPARE(plan.hint, Hint::FindFace);
        plan.advance(FaceReading::withIssue(Issue::TooSmall), 10);
        QCOMPARE(plan.hint, Hint::MoveCloser);
        QCOMPARE(plan.startedAt, std::optional(10.0));
        // A frontal frame without a signature: hold still, but no sample.
        plan.advance(good({0, 0}, std::nullopt), 10.1);
        QCOMPARE(plan.hint, Hint::HoldStill);
        QVERIFY(plan.frontal.empty());
        // Samples closer than 0.25 s count once.
        plan.advance(good({0, 0}, sig(0.1f)), 10.2);
        plan.advance(good({0, 0}, sig(0.2f)), 10.3);
        plan.advance(good({0, 0}, sig(0.3f)), 10.44);
        QCOMPARE(plan.frontal.size(), size_t(1));
        plan.advance(good({0, 0}, sig(0.3f)), 10.45);
        QCOMPARE(plan.frontal.size(), size_t(2));
        // Moving more than half a turn unit starts the set again with this sample.
        plan.advance(good(turned(0.6, 0), sig(0.4f)), 10.7);
        QCOMPARE(plan.frontal, std::vector<FaceSignature>{sig(0.4f)});
        QCOMPARE(plan.stage, Stage::Centering);
        plan.advance(good(turned(0.7, 0), sig(0.5f)), 10.95);
        plan.advance(good(turned(0.8, 0), sig(0.6f)), 11.2);
        QCOMPARE(plan.stage, Stage::Turning);
        QCOMPARE(plan.hint, Hint::TurnSlowly);
        QVERIFY(std::abs(plan.baseline->x - turned(0.7, 0).x) < 1e-12);
    }

    // The enrolment keeps what the eyes of its frontal samples read, the median of each reading,
    // from the samples of the rest direction it settled on: those before a restart are another
    // pose's. Readings that carry no eyes add none, and a plan that saw none keeps none.
    void theEnrolmentKeepsItsFrontalEyes()
    {
        const auto withEyes = [](FaceVector direction, float print, double contrast, double windows) {
            FaceReading reading = good(direction, sig(print));
            reading.eyes = FaceEyeReadings{contrast, windows};
            return reading;
        };
        const auto turnAround = [](FaceEnrollmentPlan& plan, double from) {
            for (int k = 0; k < FaceEnrollmentPlan::kSectors; ++k) {
                const double a = k * 45 * std::numbers::pi / 180;
                plan.advance(good(turned(1.2 * std::cos(a), 1.2 * std::sin(a)), sig(0.05f * float(k))), from + 0.1 * k);
            }
        };
        FaceEnrollmentPlan plan;
        plan.advance(withEyes(turned(0.6, 0), 0.1f, 0.1, 5), 1.0);
        plan.advance(withEyes({0, 0}, 0.2f, 0.5, 100), 1.3);
        plan.advance(good({0, 0}, sig(0.3f)), 1.6);
        plan.advance(withEyes({0, 0}, 0.4f, 0.9, 300), 1.9);
        QCOMPARE(plan.stage, Stage::Turning);
        turnAround(plan, 2);
        const auto made = plan.makeTemplate(2, QDateTime());
        QVERIFY(made);
        QCOMPARE(made->openEyes, std::optional(FaceEyeReadings{0.7, 200}));

        FaceEnrollmentPlan without;
        for (int i = 0; i < FaceEnrollmentPlan::kFrontalSamples; ++i)
            without.advance(good({0, 0}, sig(0.1f * float(i))), 0.3 * i);
        turnAround(without, 1);
        QCOMPARE(without.makeTemplate(2, QDateTime())->openEyes, std::nullopt);
    }

    // Eyes are shut beside the owner's open ones only when both their detector windows and their
    // edge contrast fall below the owner's shares: a lid of skin loses both, a narrowed or soft
    // open eye one at most.
    void eyesJudgedBesideTheOwnersOpenEyes_data()
    {
        QTest::addColumn<double>("contrast");
        QTest::addColumn<double>("windows");
        QTest::addColumn<double>("openContrast");
        QTest::addColumn<double>("openWindows");
        QTest::addColumn<bool>("shut");
        QTest::newRow("a lid of skin") << 0.2 << 10.0 << 0.6 << 300.0 << true;
        QTest::newRow("narrowed, sharp") << 0.55 << 0.0 << 0.6 << 300.0 << false;
        QTest::newRow("soft, found") << 0.2 << 200.0 << 0.6 << 300.0 << false;
        QTest::newRow("0.6 of the contrast") << 0.3 << 10.0 << 0.5 << 300.0 << false;
        QTest::newRow("0.1 of the windows") << 0.2 << 10.0 << 0.6 << 100.0 << false;
        QTest::newRow("an owner the detectors missed") << 0.2 << 0.0 << 0.6 << 0.0 << true;
        QTest::newRow("an owner without edges") << 0.0 << 0.0 << 0.0 << 300.0 << false;
        QTest::newRow("a scan not read") << qQNaN() << qQNaN() << 0.6 << 300.0 << false;
    }
    void eyesJudgedBesideTheOwnersOpenEyes()
    {
        QFETCH(double, contrast);
        QFETCH(double, windows);
        QFETCH(double, openContrast);
        QFETCH(double, openWindows);
        QFETCH(bool, shut);
        QCOMPARE(FaceEyeReadings::lookShutBeside({contrast, windows}, {openContrast, openWindows}), shut);
    }

    void turning()
    {
        FaceEnrollmentPlan plan = turningPlan();
        QCOMPARE(plan.stage, Stage::Turning);
        // Within the pointer's radius: no pointer; beyond it, the pointer without a sector.
        plan.advance(good(atAngle(0.3, 0)), 1);
        QCOMPARE(plan.pointer, std::optional<int>());
        plan.advance(good(atAngle(0.5, 90)), 1.1);
        QCOMPARE(plan.pointer, std::optional(2));
        QVERIFY(plan.sectors.empty());
        // A sector keeps its first signature; a frame without one records nothing.
        plan.advance(good(atAngle(1.1, 90), std::nullopt), 1.2);
        QVERIFY(plan.sectors.empty());
        plan.advance(good(atAngle(1.1, 90), sig(0.9f)), 1.3);
        plan.advance(good(atAngle(1.5, 95), sig(0.8f)), 1.4);
        QCOMPARE(plan.sectors.at(2), sig(0.9f));
        // An issue hides the pointer and shows its hint, keeping the sectors.
        plan.advance(FaceReading::withIssue(Issue::EyesClosed), 1.5);
        QCOMPARE(plan.hint, Hint::OpenEyes);
        QCOMPARE(plan.pointer, std::optional<int>());
        QCOMPARE(plan.sectors.size(), size_t(1));
        for (int k : {0, 1, 3, 4})
            plan.advance(good(atAngle(1.2, k * 45), sig(0.1f * float(k))), 2 + k);
        QCOMPARE(plan.hint, Hint::TurnSlowly);
        plan.advance(good(atAngle(1.2, 5 * 45), sig(0.5f)), 8);
        QCOMPARE(plan.hint, Hint::AlmostDone);
        plan.advance(good(atAngle(1.2, 6 * 45), sig(0.6f)), 9);
        QCOMPARE(plan.stage, Stage::Turning);
        plan.advance(good(atAngle(1.2, 7 * 45), sig(0.7f)), 10);
        QCOMPARE(plan.stage, Stage::Complete);
        QCOMPARE(plan.hint, Hint::Done);
        QCOMPARE(plan.pointer, std::optional<int>());
        // Final: nothing changes any more.
        const FaceEnrollmentPlan done = plan;
        plan.advance(FaceReading::withIssue(Issue::NoFace), 11);
        QCOMPARE(plan, done);

        const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        // The first frame near the rest direction differed from every print held: it was kept as
        // variety, after the angles; the others lay within 0.2 of one.
        QCOMPARE(plan.variety, std::vector<FaceSignature>{sig(0.5f)});
        const auto made = plan.makeTemplate(1, when);
        QVERIFY(made.has_value());
        QCOMPARE(made->signatures.size(), size_t(12));
        QCOMPARE(made->signatures.back(), sig(0.5f));
        QCOMPARE(made->angles, qint64(8));
        QCOMPARE(made->revision, qint64(1));
        QCOMPARE(made->createdAt, when);
        QCOMPARE(made->signatures.front(), sig(0.1f));
        QCOMPARE(made->signatures[3], plan.sectors.at(0));
        QCOMPARE(made->threshold, FaceTemplate::matchThreshold(made->signatures, made->revision));
    }

    // The turn's frames that add no angle: a print is kept when it lies farther than 0.2 from
    // every print held and within 0.4725 of one, up to eight of them.
    void variety_data()
    {
        QTest::addColumn<QList<double>>("degrees"); // each frame's print, on a circle of unit prints
        QTest::addColumn<int>("kept");
        // Two unit prints θ apart lie 2 sin(θ/2) apart: 11.5° is 0.2, 27.4° is 0.4725.
        QTest::newRow("the same picture again") << QList<double>{5, 11} << 0;
        QTest::newRow("in other light") << QList<double>{12} << 1;
        QTest::newRow("at the reach's edge") << QList<double>{27} << 1;
        QTest::newRow("someone else") << QList<double>{28, 90} << 0;
        QTest::newRow("near one kept before") << QList<double>{20, 25} << 1;
        QTest::newRow("reached through one kept before") << QList<double>{20, 40} << 2;
        QTest::newRow("at most eight") << QList<double>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150} << 8;
        QTest::newRow("prints that are not numbers") << QList<double>{kNaN} << 0;
    }
    void variety()
    {
        QFETCH(QList<double>, degrees);
        const auto print = [](double d) {
            const double a = d * std::numbers::pi / 180;
            return FaceSignature{{float(std::cos(a)), float(std::sin(a)), 0}};
        };
        FaceEnrollmentPlan plan;
        for (int i = 0; i < 3; ++i)
            plan.advance(good({0, 0}, print(0)), 0.3 * i);
        QCOMPARE(plan.stage, Stage::Turning);
        // One angle taken, then the frames near the rest direction and one more into that angle.
        plan.advance(good(atAngle(1.2, 0), print(-60)), 1);
        double t = 1;
        for (const double d : degrees)
            plan.advance(good(atAngle(0.2, 0), print(d)), t += 0.1);
        plan.advance(good(atAngle(1.3, 0), print(-100)), t += 0.1);
        QTEST(int(plan.variety.size()), "kept");
        // Kept after the frontal prints and the angle, in the order taken.
        for (int k = 1; k < 8; ++k)
            plan.advance(good(atAngle(1.2, 45 * k), print(-60)), t += 0.1);
        const auto made = plan.makeTemplate(2, QDateTime());
        QVERIFY(made.has_value());
        QCOMPARE(made->signatures.size(), size_t(3 + 8) + plan.variety.size());
        QVERIFY(std::equal(plan.variety.begin(), plan.variety.end(), made->signatures.end() - qsizetype(plan.variety.size())));
    }

    // The clock: 18 s with five sectors completes, with four it keeps turning and fails at 30 s,
    // counted from the first reading.
    void timeRule_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<double>("at");
        QTest::addColumn<Stage>("stage");
        QTest::newRow("4 sectors at 18 s") << 4 << 118.0 << Stage::Turning;
        QTest::newRow("5 sectors at 18 s") << 5 << 118.0 << Stage::Complete;
        QTest::newRow("5 sectors just before 18 s") << 5 << 117.9 << Stage::Turning;
        QTest::newRow("4 sectors at 30 s") << 4 << 130.0 << Stage::Failed;
    }
    void timeRule()
    {
        QFETCH(int, sectors);
        QFETCH(double, at);
        QFETCH(Stage, stage);
        FaceEnrollmentPlan plan;
        plan.advance(FaceReading::withIssue(Issue::NoFace), 100);
        plan.advance(good({0, 0}, sig(0.1f)), 101);
        plan.advance(good({0, 0}, sig(0.2f)), 102);
        plan.advance(good({0, 0}, sig(0.3f)), 103);
        for (int k = 0; k < sectors; ++k)
            plan.advance(good(atAngle(1.2, k * 45), sig(0.1f * float(k))), 104 + k);
        plan.advance(good(atAngle(0.1, 0)), at);
        QCOMPARE(plan.stage, stage);
        if (stage == Stage::Failed) {
            QCOMPARE(plan.hint, Hint::Failed);
            QCOMPARE(plan.makeTemplate(1, {}), std::optional<FaceTemplate>());
        }
    }

    void centringFailsAt30sEvenWithIssues()
    {
        FaceEnrollmentPlan plan;
        plan.advance(FaceReading::withIssue(Issue::NoFace), 5);
        plan.advance(FaceReading::withIssue(Issue::OffCenter), 34.9);
        QCOMPARE(plan.stage, Stage::Centering);
        QCOMPARE(plan.hint, Hint::CenterFace);
        // No direction, no issue: only the clock runs.
        plan.advance(FaceReading{}, 35);
        QCOMPARE(plan.stage, Stage::Failed);
    }

    // A smiling face refused for its eyes for 30 s used to end on "not enough angles": what failed
    // it is told apart, frames that found no face counting for neither side.
    void failureMostlyOnClosedEyes_data()
    {
        QTest::addColumn<int>("usable");
        QTest::addColumn<int>("eyesClosed");
        QTest::addColumn<bool>("forEyes");
        QTest::newRow("every face refused for the eyes") << 0 << 40 << true;
        QTest::newRow("eyes mostly, a few good frames") << 3 << 40 << true;
        QTest::newRow("good frames, never enough angles") << 40 << 0 << false;
        QTest::newRow("as many good frames as closed eyes") << 20 << 20 << false;
        QTest::newRow("no face at all") << 0 << 0 << false;
    }
    void failureMostlyOnClosedEyes()
    {
        QFETCH(int, usable);
        QFETCH(int, eyesClosed);
        FaceEnrollmentPlan plan;
        double t = 0;
        plan.advance(FaceReading::withIssue(Issue::NoFace), t);
        for (int i = 0; i < std::max(usable, eyesClosed); ++i) {
            if (i < usable)
                plan.advance(good({i * 0.05, 0}), t += 0.1); // never still: no frontal set
            if (i < eyesClosed)
                plan.advance(FaceReading::withIssue(Issue::EyesClosed), t += 0.1);
        }
        QVERIFY(!plan.failedForEyes()); // not before the plan has failed
        plan.advance(FaceReading::withIssue(Issue::NoFace), 30);
        QCOMPARE(plan.stage, Stage::Failed);
        QTEST(plan.failedForEyes(), "forEyes");
    }

    // What makes a saved enrolment thin, for the offer of another appearance: angles the turn did
    // not reach by 18 s, a face the gates mostly refused, frontal prints that disagree. Frames that
    // found no face say nothing of the face.
    void thinEnrolments_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<float>("frontalStep"); // between successive frontal signatures' first value
        QTest::addColumn<int>("refused");       // too small, off centre or eyes closed
        QTest::addColumn<int>("faceless");
        QTest::addColumn<bool>("thin");
        QTest::newRow("eight angles, steady") << 8 << 0.02f << 0 << 0 << false;
        QTest::newRow("eight angles, no face for a while") << 8 << 0.02f << 0 << 60 << false;
        QTest::newRow("five angles at 18 s") << 5 << 0.02f << 0 << 0 << true;
        QTest::newRow("seven angles at 18 s") << 7 << 0.02f << 0 << 0 << true;
        QTest::newRow("frontal prints apart") << 8 << 0.2f << 0 << 0 << true;
        QTest::newRow("refused as often as used") << 8 << 0.02f << 11 << 0 << false;
        QTest::newRow("refused more often than used") << 8 << 0.02f << 12 << 0 << true;
    }
    void thinEnrolments()
    {
        QFETCH(int, sectors);
        QFETCH(float, frontalStep);
        QFETCH(int, refused);
        QFETCH(int, faceless);
        FaceEnrollmentPlan plan;
        double t = 0;
        for (int i = 0; i < faceless; ++i)
            plan.advance(FaceReading::withIssue(Issue::NoFace), t += 0.1);
        for (int i = 0; i < refused; ++i)
            plan.advance(FaceReading::withIssue(i % 2 ? Issue::OffCenter : Issue::EyesClosed), t += 0.1);
        for (int i = 0; i < 3; ++i)
            plan.advance(good({0, 0}, sig(0.3f + frontalStep * float(i))), t += 0.3);
        for (int k = 0; k < sectors; ++k)
            plan.advance(good(atAngle(1.2, k * 45), sig(0.1f * float(k))), t += 0.1);
        if (sectors < FaceEnrollmentPlan::kSectors)
            QVERIFY(!plan.isThin()); // not before it is complete
        plan.advance(good(atAngle(0.1, 0)), *plan.startedAt + FaceEnrollmentPlan::kEarlyCompletion);
        QCOMPARE(plan.stage, Stage::Complete);
        QTEST(plan.isThin(), "thin");
    }

    void traceMarksKeepTheirFirstTimeAndNeverGoNegative()
    {
        FaceUnlockTrace trace(Instant(10s));
        trace.mark(Step::CameraRequested, Instant(9s));
        trace.mark(Step::CameraRunning, Instant(12s));
        trace.mark(Step::CameraRunning, Instant(13s));
        QCOMPARE(trace.steps.at(Step::CameraRequested), Duration::zero());
        QCOMPARE(trace.steps.at(Step::CameraRunning), Duration(2s));
        QCOMPARE(FaceUnlockTrace::stepFromRaw(5), std::optional(Step::Decided));
        QCOMPARE(FaceUnlockTrace::stepFromRaw(6), std::optional<Step>());
        QCOMPARE(FaceUnlockTrace::stepFromRaw(-1), std::optional<Step>());
    }

    void traceCountsFacelessFramesBeforeTheFirstFace()
    {
        FaceUnlockTrace trace(Instant(0s));
        Instant at{};
        auto feed = [&](const FaceReading& reading) {
            at += 100ms;
            FaceReading timed = reading;
            timed.analysisTime = 0.01;
            trace.record(timed, at);
        };
        for (int i = 0; i < 10; ++i)
            feed(FaceReading::withIssue(Issue::NoFace));
        feed(FaceReading::withIssue(Issue::TooSmall));
        for (int i = 0; i < 5; ++i)
            feed(FaceReading::withIssue(Issue::NoFace));
        QCOMPARE(trace.frames, 16);
        QCOMPARE(trace.facelessFrames, 10);
        QCOMPARE(trace.steps.at(Step::FirstFrame), Duration(100ms));
        QCOMPARE(trace.steps.at(Step::FirstFace), Duration(1100ms));
        QVERIFY(!trace.steps.contains(Step::FirstSignature));
        QVERIFY(std::abs(trace.analysisTime - 0.16) < 1e-9);
        // A face without a signature is a face, not a signature.
        feed(good({0, 0}, std::nullopt));
        QVERIFY(!trace.steps.contains(Step::FirstSignature));
        feed(good({0, 0}));
        QCOMPARE(trace.steps.at(Step::FirstSignature), Duration(1800ms));
    }

    void traceOutcomes_data()
    {
        QTest::addColumn<FaceLockPhase>("phase");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("recognized");
        QTest::newRow("named") << FaceLockPhase::success(QStringLiteral("Léa")) << QStringLiteral("reconnu « Léa »") << true;
        QTest::newRow("unnamed") << FaceLockPhase::success() << QStringLiteral("ouvert") << false;
        QTest::newRow("password") << FaceLockPhase::authenticating(FaceScanFailure::NoMatch)
                                  << QStringLiteral("mot de passe demandé") << false;
        QTest::newRow("no match") << FaceLockPhase::failure(FaceScanFailure::NoMatch) << QStringLiteral("échec (noMatch)")
                                  << false;
        QTest::newRow("denied") << FaceLockPhase::failure(FaceScanFailure::CameraDenied)
                                << QStringLiteral("échec (cameraDenied)") << false;
        QTest::newRow("locked") << FaceLockPhase::locked() << QStringLiteral("interrompu") << false;
        QTest::newRow("scanning") << FaceLockPhase::scanning(0.5) << QStringLiteral("interrompu") << false;
    }
    void traceOutcomes()
    {
        QFETCH(FaceLockPhase, phase);
        QFETCH(QString, outcome);
        QFETCH(bool, recognized);
        FaceUnlockTrace trace(Instant(5s));
        trace.mark(Step::Decided, Instant(6s));
        trace.close(phase, Instant(7s));
        QCOMPARE(trace.outcome, std::optional(outcome));
        QCOMPARE(trace.recognized, recognized);
        QCOMPARE(trace.steps.at(Step::Decided), Duration(1s));
    }
};

QTEST_GUILESS_MAIN(TestFaceReadings)
#include "tst_readings.moc"
