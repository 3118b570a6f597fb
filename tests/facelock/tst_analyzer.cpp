// The dlib analyzer on real faces: public-domain photos placed in camera frames.
#include "facelock/FaceAnalyzer.h"
#include "support/FacePhotos.h"
#include "support/TestShard.h"

#include <QTest>

#include <QBuffer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cmath>
#include <numbers>

using namespace zarn;
using namespace zarn::test;
using Issue = FaceReading::Issue;

Q_DECLARE_METATYPE(std::optional<zarn::FaceReading::Issue>)

namespace {

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Variations of one photo as a camera might give it: moved, nearer or further, tilted, lit
// differently, noisy, blurred, compressed.
enum class Change { None, Shift, Nearer, Further, TiltLeft, TiltRight, Brighter, Darker, Flatter, Gamma, Noise, Blur, Jpeg,
                    SmallShift, SlightlyNearer, SmallTilt };

QImage adjusted(const QImage& frame, const std::function<int(int)>& level)
{
    QImage out = frame;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(std::clamp(level(qRed(line[x])), 0, 255), std::clamp(level(qGreen(line[x])), 0, 255),
                           std::clamp(level(qBlue(line[x])), 0, 255));
    }
    return out;
}

QImage varied(const QImage& photo, double scale, QPointF offset, Change change)
{
    switch (change) {
    case Change::None: return photoFrame(photo, scale, offset);
    case Change::Shift: return photoFrame(photo, scale, offset + QPointF(-25, 12));
    case Change::SmallShift: return photoFrame(photo, scale, offset + QPointF(14, -9));
    case Change::SlightlyNearer: return photoFrame(photo, scale * 1.05, offset * 1.05);
    case Change::SmallTilt: return photoFrame(photo, scale, offset, 5);
    case Change::Nearer: return photoFrame(photo, scale * 1.12, offset * 1.12);
    case Change::Further: return photoFrame(photo, scale * 0.9, offset * 0.9);
    case Change::TiltLeft: return photoFrame(photo, scale, offset, 10);
    case Change::TiltRight: return photoFrame(photo, scale, offset, -10);
    case Change::Brighter: return adjusted(photoFrame(photo, scale, offset), [](int v) { return v + 35; });
    case Change::Darker: return adjusted(photoFrame(photo, scale, offset), [](int v) { return v - 35; });
    case Change::Flatter: return adjusted(photoFrame(photo, scale, offset), [](int v) { return 128 + (v - 128) * 7 / 10; });
    case Change::Gamma:
        return adjusted(photoFrame(photo, scale, offset), [](int v) { return int(255 * std::pow(v / 255.0, 0.7)); });
    case Change::Noise: {
        QRandomGenerator random(11);
        return adjusted(photoFrame(photo, scale, offset), [&](int v) { return v + int(random.bounded(25)) - 12; });
    }
    case Change::Blur: {
        const QImage sharp = photoFrame(photo, scale, offset);
        return sharp.scaled(sharp.size() / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    case Change::Jpeg: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photoFrame(photo, scale, offset).save(&buffer, "JPEG", 25);
        return QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
    }
    }
    return {};
}

// Gates that take any face and check nothing of its eyes.
constexpr FaceQualityGates kAnyFace{0, 1, 1, 0, 0};

// The same, checking the eyes as gate does: their contour and their pixels.
FaceQualityGates eyesOnly(const FaceQualityGates& gate)
{
    FaceQualityGates eyes = kAnyFace;
    eyes.minimumEyeOpening = gate.minimumEyeOpening;
    eyes.minimumIrisEdges = gate.minimumIrisEdges;
    eyes.minimumIrisRoundness = gate.minimumIrisRoundness;
    return eyes;
}

} // namespace

class TestFaceAnalyzer : public QObject {
    Q_OBJECT
    std::unique_ptr<FaceAnalyzer> m_analyzer;
    QImage m_astronaut, m_hopper;
    int m_openSeen = 0, m_scannedOpen = 0, m_enrolledOpen = 0;
    int m_shutSeen = 0, m_scannedShutRefused = 0, m_enrolledShutRefused = 0;
    QHash<QString, std::optional<FaceSignature>> m_signatures;

private slots:
    void init()
    {
        if (!inThisShard(*this, QTest::currentTestFunction()))
            QSKIP("another run of this program checks it");
    }

    void initTestCase()
    {
        auto made = FaceAnalyzer::create();
        QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
        m_analyzer = std::move(*made);
        m_analyzer->warmUp();
        QVERIFY(m_analyzer->isWarm());
        m_astronaut = loadPhoto(astronautPhotoPath());
        m_hopper = loadPhoto(graceHopperPhotoPath());
        QVERIFY(!m_astronaut.isNull());
        QVERIFY(!m_hopper.isNull());
    }

    void missingModelIsUnavailable()
    {
        const auto noWeights = FaceAnalyzer::create(FaceAnalyzer::defaultModelPath(), QStringLiteral("/nonexistent"));
        QVERIFY(!noWeights);
        QCOMPARE(noWeights.error(), QStringLiteral("modèle introuvable"));
        QCOMPARE(FaceAnalyzer::modelProblem(FaceAnalyzer::defaultModelPath(), QStringLiteral("/nonexistent")),
                 QStringLiteral("modèle introuvable"));
        const auto made = FaceAnalyzer::create(QStringLiteral("/nonexistent/shape_predictor.dat"));
        QVERIFY(!made);
        QCOMPARE(made.error(), QStringLiteral("modèle introuvable"));
        QTemporaryFile damaged;
        QVERIFY(damaged.open());
        damaged.write("not a model");
        damaged.close();
        const auto unreadable = FaceAnalyzer::create(damaged.fileName());
        QVERIFY(!unreadable);
        QCOMPARE(unreadable.error(), QStringLiteral("modèle illisible"));
    }

    // The eye detectors are models like the others: missing, one is said missing; a damaged copy
    // (cut short, or an index past its lists, or a rectangle past the window, upright or turned by
    // 45°) is unreadable, not a detector that finds nothing or reads outside its window.
    void eyeDetectorIsAModel_data()
    {
        QTest::addColumn<bool>("withGlasses");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QFile real(FaceAnalyzer::defaultEyeCascadePath());
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray whole = real.readAll();
        QTest::newRow("missing") << false << QByteArray() << "modèle introuvable";
        QTest::newRow("cut short") << false << whole.left(whole.size() / 2) << "modèle illisible";
        QTest::newRow("not a cascade") << false << QByteArray("<opencv_storage><x>1</x></opencv_storage>") << "modèle illisible";
        QByteArray pastItsFeatures = whole;
        pastItsFeatures.replace("0 -1 0 1.2963959574699402e-01", "0 -1 90000 1.2963959574699402e-01");
        QVERIFY(pastItsFeatures != whole);
        QTest::newRow("a feature past the list") << false << pastItsFeatures << "modèle illisible";
        QByteArray words = whole;
        words.replace("-7.7304208278656006e-01 6.8350148200988770e-01", "-7.7304208278656006e-01 six");
        QVERIFY(words != whole);
        QTest::newRow("a word for a number") << false << words << "modèle illisible";

        // The detector of eyes with or without glasses, whose features are partly turned by 45°.
        QFile glasses(FaceAnalyzer::defaultGlassesCascadePath());
        QVERIFY(glasses.open(QIODevice::ReadOnly));
        const QByteArray turned = glasses.readAll();
        QVERIFY(turned.contains("<tilted>1</tilted>"));
        QTest::newRow("with glasses: as it is") << true << turned << "";
        QTest::newRow("with glasses: missing") << true << QByteArray() << "modèle introuvable";
        QTest::newRow("with glasses: cut short") << true << turned.left(turned.size() / 3) << "modèle illisible";
        // A turned rectangle reaches its height to the left of its corner and its width plus its
        // height below it: 2 7 12 8 would fit the 20 × 20 window upright, turned it leaves it.
        QByteArray pastTheWindow = turned;
        pastTheWindow.replace("8 7 12 1 -1.", "2 7 12 8 -1.");
        QVERIFY(pastTheWindow != turned);
        QTest::newRow("with glasses: a turned rectangle past the window") << true << pastTheWindow << "modèle illisible";
    }
    void eyeDetectorIsAModel()
    {
        QFETCH(bool, withGlasses);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("eyes.xml"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QString eyes = withGlasses ? FaceAnalyzer::defaultEyeCascadePath() : path;
        const QString glasses = withGlasses ? path : FaceAnalyzer::defaultGlassesCascadePath();
        QCOMPARE(FaceAnalyzer::modelProblem(FaceAnalyzer::defaultModelPath(), FaceAnalyzer::defaultWeightsFolder(), eyes, glasses),
                 content.isEmpty() ? error : QString());
        const auto made = FaceAnalyzer::create(FaceAnalyzer::defaultModelPath(), FaceAnalyzer::defaultWeightsFolder(), eyes, glasses);
        if (error.isEmpty()) {
            QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
            return;
        }
        QVERIFY(!made);
        QCOMPARE(made.error(), error);
    }

    void frames_data()
    {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<bool>("enrolling");
        QTest::addColumn<std::optional<Issue>>("issue");
        const QImage astronaut = loadPhoto(astronautPhotoPath());
        const QImage hopper = loadPhoto(graceHopperPhotoPath());
        QTest::newRow("astronaut 0.9, scan") << photoFrame(astronaut, 0.9) << false << std::optional<Issue>();
        QTest::newRow("astronaut 0.9, enrolment") << photoFrame(astronaut, 0.9) << true << std::optional(Issue::TooSmall);
        QTest::newRow("astronaut 1.6, enrolment") << photoFrame(astronaut, 1.6, {0, 150}) << true << std::optional<Issue>();
        QTest::newRow("hopper, scan") << photoFrame(hopper, 1.0) << false << std::optional<Issue>();
        QTest::newRow("hopper, enrolment") << photoFrame(hopper, 1.0) << true << std::optional<Issue>();
        QTest::newRow("hopper far right, enrolment") << photoFrame(hopper, 1.0, {200, 0}) << true << std::optional(Issue::OffCenter);
        QTest::newRow("hopper far right, scan") << photoFrame(hopper, 1.0, {200, 0}) << false << std::optional<Issue>();
        QTest::newRow("cameraman") << photoFrame(loadPhoto(cameramanPhotoPath()), 1.0) << false << std::optional(Issue::NoFace);
        QTest::newRow("noise") << noiseFrame(7) << false << std::optional(Issue::NoFace);
        QTest::newRow("mid grey") << greyFrame() << false << std::optional(Issue::NoFace);
        QTest::newRow("null frame") << QImage() << false << std::optional(Issue::NoFace);
    }
    void frames()
    {
        QFETCH(QImage, frame);
        QFETCH(bool, enrolling);
        QFETCH(std::optional<Issue>, issue);
        const auto seen = m_analyzer->inspect(frame, enrolling ? FaceQualityGates::enrollment() : FaceQualityGates::scan());
        QCOMPARE(seen.reading.issue, issue);
        QCOMPARE(seen.reading.direction.has_value(), !issue);
        QCOMPARE(seen.reading.signature.has_value(), !issue);
        QCOMPARE(seen.reading.analysisTime, 0.0);
        if (!issue) {
            QCOMPARE(int(seen.reading.signature->values.size()), FaceAnalyzer::kSignatureLength);
            // Looking straight ahead: the eyes' midpoint lies above the nose, not far to its side.
            QVERIFY(std::abs(seen.reading.direction->x) < 0.3);
            QVERIFY(seen.reading.direction->y < 0);
        }
    }

    // A video frame on the desktop comes as byte-ordered RGBA; Qt greyed it otherwise than the
    // 32-bit RGB of photos, and a smiling face that enrols from a photo read as closed eyes from
    // the camera. Every layout of the same picture reads alike.
    void everyLayoutReadsAlike_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("RGBA, premultiplied") << QImage::Format_RGBA8888_Premultiplied;
        QTest::newRow("RGBA") << QImage::Format_RGBA8888;
        QTest::newRow("RGBX") << QImage::Format_RGBX8888;
        QTest::newRow("ARGB") << QImage::Format_ARGB32;
        QTest::newRow("RGB, 24 bits") << QImage::Format_RGB888;
    }
    void everyLayoutReadsAlike()
    {
        QFETCH(QImage::Format, format);
        const std::vector<PersonPhotos> people = peoplePhotos();
        QVERIFY(people.size() == 5 && people[2].paths.size() == 11);
        const QImage frame = photoFrame(loadPhoto(people[2].paths[2]), 0.6);
        const FaceReading photo = m_analyzer->analyze(frame, FaceQualityGates::enrollment());
        QCOMPARE(photo.issue, std::optional<Issue>());
        QCOMPARE(m_analyzer->analyze(frame.convertToFormat(format), FaceQualityGates::enrollment()), photo);
    }

    // The larger of two faces is the one analysed, wherever the detector lists it: the photo's
    // face beside a smaller copy of it, and the astronaut's face beside the patch on the suit.
    void largerFaceWins_data()
    {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<QPointF>("expectedMiddle");
        const QImage hopper = loadPhoto(graceHopperPhotoPath());
        QImage two = photoFrame(hopper, 1.0, {140, 0});
        {
            QPainter painter(&two);
            painter.drawImage(QRectF(0, 96, 246, 288), hopper);
        }
        QTest::newRow("two faces") << two << QPointF(0.73, 0.61);
        QTest::newRow("astronaut and patch") << photoFrame(loadPhoto(astronautPhotoPath()), 0.9) << QPointF(0.45, 0.73);
    }
    void largerFaceWins()
    {
        QFETCH(QImage, frame);
        QFETCH(QPointF, expectedMiddle);
        const auto seen = m_analyzer->inspect(frame, FaceQualityGates::scan());
        QVERIFY(seen.faces.size() >= 2);
        QVERIFY(seen.face.has_value());
        for (const FaceBox& box : seen.faces)
            QVERIFY(seen.face->area() >= box.area());
        QVERIFY(std::abs(seen.face->midX() - expectedMiddle.x()) < 0.04);
        QVERIFY(std::abs(seen.face->midY() - expectedMiddle.y()) < 0.04);
        QVERIFY(!seen.reading.issue);
    }

    // A head tilted either way is measured with the tilt's sign and levelled before it is signed:
    // the crop itself shows a level face.
    void rollIsMeasuredAndLevelled_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::newRow("+15°") << 15.0;
        QTest::newRow("-15°") << -15.0;
    }
    void rollIsMeasuredAndLevelled()
    {
        QFETCH(double, tilt);
        const auto seen = m_analyzer->inspect(photoFrame(m_hopper, 1.0, {}, tilt), FaceQualityGates::scan());
        QVERIFY(!seen.reading.issue);
        QVERIFY(std::abs(degrees(seen.roll) - tilt) < 6);
        QCOMPARE(seen.crop.size(), QSize(150, 150));
        // The crop, put in a frame again, shows the face level.
        const auto again = m_analyzer->inspect(photoFrame(seen.crop.convertToFormat(QImage::Format_RGB32), 1.0),
                                               FaceQualityGates::scan());
        QVERIFY(!again.reading.issue);
        QVERIFY(std::abs(degrees(again.roll)) < 4);
    }

    // A face at the frame's edge: the part of the crop beyond the frame repeats the edge pixels.
    void cropRepeatsTheEdges()
    {
        QImage frame(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                frame.setPixel(x, y, qRgb(40 + y / 3, 40 + y / 3, 40 + y / 3));
        QImage crop;
        // A box whose left third lies beyond the left edge.
        const auto signature = m_analyzer->signature(frame, {-0.1, 0.3, 0.3, 0.4}, 640, 480, 0, &crop);
        QVERIFY(signature.has_value());
        QCOMPARE(crop.size(), QSize(150, 150));
        for (int y = 0; y < 150; y += 10) {
            const int edge = qGray(crop.pixel(60, y));
            QVERIFY(edge > 20);
            for (int x = 0; x < 40; ++x)
                QCOMPARE(qGray(crop.pixel(x, y)), edge);
        }
    }

    // Matching on real faces: a template of six variations of one face takes every other
    // variation of it (ratio within 1.0) and none of the other face's.
    void matchingTellsTheTwoFacesApart_data()
    {
        QTest::addColumn<bool>("hopperEnrolled");
        QTest::newRow("hopper enrolled") << true;
        QTest::newRow("astronaut enrolled") << false;
    }
    void matchingTellsTheTwoFacesApart()
    {
        QFETCH(bool, hopperEnrolled);
        struct Person {
            QImage photo;
            double scale;
            QPointF offset;
        };
        const Person hopper{m_hopper, 1.0, {}}, astronaut{m_astronaut, 1.6, {0, 150}};
        const Person& enrolled = hopperEnrolled ? hopper : astronaut;
        const Person& other = hopperEnrolled ? astronaut : hopper;
        auto signatureOf = [&](const Person& who, Change change) {
            const FaceReading reading = m_analyzer->analyze(varied(who.photo, who.scale, who.offset, change),
                                                            FaceQualityGates::scan());
            return reading.signature;
        };
        FaceTemplate enrolment;
        for (Change change : {Change::None, Change::Shift, Change::TiltLeft, Change::TiltRight, Change::Nearer, Change::Further}) {
            const auto signature = signatureOf(enrolled, change);
            QVERIFY(signature.has_value());
            enrolment.signatures.push_back(*signature);
        }
        enrolment.threshold = FaceTemplate::matchThreshold(enrolment.signatures, FaceAnalyzer::kRevision);
        const Change probes[] = {Change::SmallShift, Change::SlightlyNearer, Change::SmallTilt, Change::Brighter, Change::Darker,
                                 Change::Flatter,    Change::Gamma,          Change::Noise,     Change::Blur,     Change::Jpeg};
        float worstGenuine = 0, bestImpostor = kInfinity;
        for (Change change : probes) {
            const auto genuine = signatureOf(enrolled, change);
            QVERIFY2(genuine.has_value(), qPrintable(QStringLiteral("genuine variation %1").arg(int(change))));
            worstGenuine = std::max(worstGenuine, enrolment.distance(*genuine) / enrolment.threshold);
        }
        for (Change change : {Change::None, Change::Shift, Change::TiltLeft, Change::Darker, Change::Noise, Change::Jpeg}) {
            const auto impostor = signatureOf(other, change);
            QVERIFY(impostor.has_value());
            bestImpostor = std::min(bestImpostor, enrolment.distance(*impostor) / enrolment.threshold);
        }
        qInfo() << "threshold" << enrolment.threshold << "worst genuine ratio" << worstGenuine << "best impostor ratio" << bestImpostor;
        QVERIFY(worstGenuine <= 1.0f);
        QVERIFY(bestImpostor > 1.0f);
    }

    // Another photo of the same person is that person; nobody else's is. Five people with eleven
    // photos each: a template of a person's first three photos takes the other eight (ratio within
    // 1.0, where a scan accepts) and none of the other people's 44 photos.
    void recognisesPeopleNotPhotos_data()
    {
        QTest::addColumn<int>("enrolled");
        const auto people = peoplePhotos();
        QCOMPARE(int(people.size()), 5);
        for (int i = 0; i < int(people.size()); ++i)
            QTest::newRow(qPrintable(people[size_t(i)].name)) << i;
    }
    void recognisesPeopleNotPhotos()
    {
        QFETCH(int, enrolled);
        const auto people = peoplePhotos();
        // Each photo is read once for all five rows. The faces, not the eyes: one photo's smile
        // narrows the eyes to slits, which the scan's gate refuses.
        FaceQualityGates anyEyes = FaceQualityGates::scan();
        anyEyes.minimumIrisEdges = 0;
        const auto signatureOf = [&](const QString& path) {
            if (!m_signatures.contains(path))
                m_signatures.insert(path, m_analyzer->analyze(photoFrame(loadPhoto(path), 1.0), anyEyes).signature);
            return m_signatures.value(path);
        };
        const PersonPhotos& person = people[size_t(enrolled)];
        // Eleven files each, one of them a second copy of another for one person.
        QVERIFY2(person.paths.size() >= 10, qPrintable(person.name));
        FaceTemplate enrolment;
        enrolment.revision = FaceAnalyzer::kRevision;
        for (const QString& path : person.paths.mid(0, 3)) {
            const auto signature = signatureOf(path);
            QVERIFY2(signature.has_value(), qPrintable(path));
            enrolment.signatures.push_back(*signature);
        }
        enrolment.threshold = FaceTemplate::matchThreshold(enrolment.signatures, enrolment.revision);
        float worstGenuine = 0, bestImpostor = kInfinity;
        for (const QString& path : person.paths.mid(3)) {
            const auto signature = signatureOf(path);
            QVERIFY2(signature.has_value(), qPrintable(path));
            worstGenuine = std::max(worstGenuine, enrolment.distance(*signature) / enrolment.threshold);
        }
        for (const PersonPhotos& other : people) {
            if (other.name == person.name)
                continue;
            for (const QString& path : other.paths) {
                if (const auto signature = signatureOf(path))
                    bestImpostor = std::min(bestImpostor, enrolment.distance(*signature) / enrolment.threshold);
            }
        }
        qInfo() << person.name << "worst genuine ratio" << worstGenuine << "best impostor ratio" << bestImpostor;
        QVERIFY(worstGenuine <= 1.0f);
        QVERIFY(bestImpostor > 1.0f);
    }

    // Open eyes pass the gates: the photos of the five people and the two portraits, whose eyes are
    // all open (a few narrowed by a smile), pass the scan's gate but for one in a hundred at most,
    // and all but a few narrowed ones the enrolment's.
    void openEyesPassTheGates_data()
    {
        QTest::addColumn<QImage>("frame");
        for (const PersonPhotos& person : peoplePhotos())
            for (const QString& path : person.paths)
                QTest::newRow(qPrintable(person.name + u'/' + QFileInfo(path).fileName())) << photoFrame(loadPhoto(path), 1.0);
        QTest::newRow("hopper") << photoFrame(loadPhoto(graceHopperPhotoPath()), 1.0);
        QTest::newRow("astronaut") << photoFrame(loadPhoto(astronautPhotoPath()), 1.6, {0, 150});
    }
    void openEyesPassTheGates()
    {
        QFETCH(QImage, frame);
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        if (!m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue)
            ++m_scannedOpen;
        if (!m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::enrollment())).issue)
            ++m_enrolledOpen;
        ++m_openSeen;
    }

    // Shut eyes are refused, though the landmark fitter draws their contour as open as ever: the same
    // faces with lids drawn shut over their eyes, at least 95 % of them at the scan and at enrolment.
    void drawnShutEyesAreRefused_data() { openEyesPassTheGates_data(); }
    void drawnShutEyesAreRefused()
    {
        QFETCH(QImage, frame);
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        const QImage shut = withClosedEyes(frame, seen.landmarks);
        if (m_analyzer->analyze(shut, eyesOnly(FaceQualityGates::scan())).issue == Issue::EyesClosed)
            ++m_scannedShutRefused;
        if (m_analyzer->analyze(shut, eyesOnly(FaceQualityGates::enrollment())).issue == Issue::EyesClosed)
            ++m_enrolledShutRefused;
        ++m_shutSeen;
    }

    // Two women photographed with their lids lowered: the enrolment refuses both faces for their
    // eyes. The fitter draws the second one's contour as open as an open eye's; its pixels tell.
    void photographedShutEyesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPointF>("face");
        for (const ShutEyesPhoto& shut : shutEyesPhotos())
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2, %3").arg(QFileInfo(shut.path).fileName()).arg(shut.face.x()).arg(shut.face.y())))
                << shut.path << shut.face;
    }
    void photographedShutEyesAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QPointF, face);
        const QImage doubled = doubledPhoto(loadPhoto(path));
        QVERIFY2(!doubled.isNull(), qPrintable(path));
        const auto seen = m_analyzer->inspect(doubled, kAnyFace);
        const auto box = std::find_if(seen.faces.begin(), seen.faces.end(), [&](const FaceBox& b) {
            return std::abs(b.midX() - face.x()) <= b.width / 2 && std::abs(b.midY() - face.y()) <= b.height / 2;
        });
        QVERIFY(box != seen.faces.end());
        const QImage frame = photoFrame(faceCut(doubled, *box), 0.9);
        QCOMPARE(m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::enrollment())).issue, std::optional(Issue::EyesClosed));
        // The scan too, whose limit on the eyes' edges the second face passed (0.084 against 0.08).
        QCOMPARE(m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue, std::optional(Issue::EyesClosed));
        QCOMPARE(m_analyzer->analyze(frame, FaceQualityGates::scan()).issue, std::optional(Issue::EyesClosed));
    }

    // Lids painted from the skin around the eyes, without the dark line the lashes draw, on the
    // faces that set no number of the eyes' rule (the two last people, every other group photo's
    // faces and the astronaut): the scan refuses three in four and more. Their seam often leaves a
    // strip of the iris a few pixels tall, which the edges and the eye detector take for an eye:
    // those alone let 14 of the 40 through.
    void lidsWithoutALashLineAreRefused()
    {
        const std::vector<PersonPhotos> people = peoplePhotos();
        QVERIFY(people.size() >= 5);
        std::vector<std::pair<QString, QImage>> frames;
        for (size_t p = 3; p < people.size(); ++p)
            for (const QString& path : people[p].paths)
                frames.emplace_back(path, photoFrame(loadPhoto(path), 1.0));
        const QStringList groups = groupPhotoPaths();
        const std::vector<ShutEyesPhoto> shutFaces = shutEyesPhotos();
        for (qsizetype g = 1; g < groups.size(); g += 2) {
            const QImage doubled = doubledPhoto(loadPhoto(groups[g]));
            QVERIFY2(!doubled.isNull(), qPrintable(groups[g]));
            for (const FaceBox& box : m_analyzer->inspect(doubled, kAnyFace).faces) {
                // The faces photographed with their eyes shut have no open eyes to paint over.
                const bool shutEyed = std::any_of(shutFaces.begin(), shutFaces.end(), [&](const ShutEyesPhoto& shut) {
                    return shut.path == groups[g] && std::abs(box.midX() - shut.face.x()) <= box.width / 2
                        && std::abs(box.midY() - shut.face.y()) <= box.height / 2;
                });
                if (!shutEyed)
                    frames.emplace_back(groups[g], photoFrame(faceCut(doubled, box), 0.9));
            }
        }
        frames.emplace_back(astronautPhotoPath(), photoFrame(loadPhoto(astronautPhotoPath()).copy(100, 0, 300, 300), 0.9));
        int faces = 0, refused = 0;
        for (const auto& [path, frame] : frames) {
            const auto seen = m_analyzer->inspect(frame, kAnyFace);
            if (seen.reading.issue)
                continue; // a group photo's face that the detector finds only in the whole photo
            // The same face with its eyes open passes: the refusals below are the lids'.
            QVERIFY2(!m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue, qPrintable(path));
            const QImage bare = withClosedEyes(frame, seen.landmarks, false);
            ++faces;
            refused += m_analyzer->analyze(bare, eyesOnly(FaceQualityGates::scan())).issue.has_value();
        }
        qInfo("lids without a lash line refused at the scan: %d of %d", refused, faces);
        QVERIFY(faces >= 36);
        QVERIFY2(refused * 4 >= faces * 3, qPrintable(QStringLiteral("%1 of %2").arg(refused).arg(faces)));
    }

    // Lids painted without a lash line over the eyes of faces that set no number, which the eye
    // detectors barely find, while the smooth lids' darkest part is round enough for the edges'
    // second test. So few windows are no open eyes. The scan passed the first when it asked 10
    // windows of the detector of eyes (it finds 14), the second when it asked 15 (it finds 14 + 6;
    // the detector of eyes with or without glasses 1 more).
    void aLidTheDetectorsBarelyFindIsShut_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::newRow("14 windows around one eye") << QStringLiteral("John_Shimkus/000396_03227722.jpg");
        QTest::newRow("20 windows around the two") << QStringLiteral("John_Shimkus/000373_03228153.jpg");
    }
    void aLidTheDetectorsBarelyFindIsShut()
    {
        QFETCH(QString, photo);
        const QImage frame = photoFrame(loadPhoto(dlibExamplesFolder() + QStringLiteral("/johns/") + photo), 1.0);
        QVERIFY(!frame.isNull());
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        QCOMPARE(m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue, std::nullopt);
        const QImage bare = withClosedEyes(frame, seen.landmarks, false);
        const FaceAnalyzer::EyesSeen eyes = m_analyzer->eyesSeen(bare, m_analyzer->inspect(bare, kAnyFace).landmarks);
        qInfo("lid without a lash line: detectors %d + %d, edge share %.3f, roundness %.3f", eyes.leftDetections,
              eyes.rightDetections, eyes.irisEdgeShare, eyes.irisRoundness);
        QCOMPARE(m_analyzer->analyze(bare, eyesOnly(FaceQualityGates::scan())).issue, std::optional(Issue::EyesClosed));
        QCOMPARE(m_analyzer->analyze(bare, FaceQualityGates::scan()).issue, std::optional(Issue::EyesClosed));
    }

    // Upper lids lowered three quarters of the way in a blink, on a face that set no number: the
    // lashes' band that the lid brings down is what is darkest, a line along the eye rather than a
    // round iris, and the edges across it are soft. The scan passed it as open (its iris height 0.31,
    // the detectors 63 + 54 windows, the edges' share over the limit); the same face with its eyes
    // open passes.
    void aBlinksLoweredLidsAreShut()
    {
        const QImage frame =
            photoFrame(loadPhoto(dlibExamplesFolder() + QStringLiteral("/johns/John_Shimkus/000383_03227939.jpg")), 1.0);
        QVERIFY(!frame.isNull());
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        QCOMPARE(m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue, std::nullopt);
        QCOMPARE(m_analyzer->analyze(frame, FaceQualityGates::scan()).issue, std::nullopt);
        const QImage blink = withLoweredLids(frame, seen.landmarks, 0.75);
        const FaceAnalyzer::EyesSeen eyes = m_analyzer->eyesSeen(blink, m_analyzer->inspect(blink, kAnyFace).landmarks);
        qInfo("lids lowered three quarters: roundness %.3f, edge contrast %.3f, iris height %.2f, detectors %d + %d",
              eyes.irisRoundness, eyes.edgeContrast, eyes.irisHeight, eyes.leftDetections, eyes.rightDetections);
        QCOMPARE(m_analyzer->analyze(blink, eyesOnly(FaceQualityGates::scan())).issue, std::optional(Issue::EyesClosed));
        QCOMPARE(m_analyzer->analyze(blink, FaceQualityGates::scan()).issue, std::optional(Issue::EyesClosed));
    }

    // Open eyes stay open in dimmer light: the same pictures at 60 % and 45 % of their light pass
    // the scan as they do in full light. A small face of a group photo that set no number, whose
    // eyes show faint edges, was refused at 60 %: the eyes' edges had a floor in grey levels, which
    // dimming lowers with everything else. A portrait whose eyes show plain edges, for comparison.
    void openEyesStayOpenInDimmerLight()
    {
        const QString group = dlibExamplesFolder() + QStringLiteral("/faces/2008_002079.jpg");
        const QImage doubled = doubledPhoto(loadPhoto(group));
        QVERIFY2(!doubled.isNull(), qPrintable(group));
        const auto faces = m_analyzer->inspect(doubled, kAnyFace).faces;
        const auto box = std::find_if(faces.begin(), faces.end(), [](const FaceBox& b) {
            return std::abs(b.midX() - 0.281) <= b.width / 2 && std::abs(b.midY() - 0.593) <= b.height / 2;
        });
        QVERIFY(box != faces.end());
        const std::pair<const char*, QImage> pictures[] = {
            {"a small face of a group", photoFrame(faceCut(doubled, *box), 0.9)},
            {"a portrait",
             photoFrame(loadPhoto(dlibExamplesFolder() + QStringLiteral("/johns/John_Shimkus/000396_03227722.jpg")), 1.0)},
        };
        for (const auto& [name, frame] : pictures) {
            for (const double light : {1.0, 0.6, 0.45}) {
                QImage dim = frame.convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < dim.height(); ++y) {
                    auto* line = reinterpret_cast<QRgb*>(dim.scanLine(y));
                    for (int x = 0; x < dim.width(); ++x)
                        line[x] = qRgb(int(qRed(line[x]) * light), int(qGreen(line[x]) * light), int(qBlue(line[x]) * light));
                }
                const auto issue = m_analyzer->analyze(dim, eyesOnly(FaceQualityGates::scan())).issue;
                QVERIFY2(!issue, qPrintable(QStringLiteral("%1 at %2 of its light: issue %3")
                                                .arg(QLatin1String(name))
                                                .arg(light)
                                                .arg(issue ? int(*issue) : -1)));
            }
        }
    }

    // An eye region with no edges at all, painted flat over the eyes with the skin's colour and
    // a faint grain: nothing there is an open eye. The share of its edges across the eye is noise,
    // about one half, which passed the scan as open.
    void flatEyesAreNotOpen()
    {
        const QImage frame = photoFrame(loadPhoto(peoplePhotos().back().paths.front()), 1.0);
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        QImage flat = frame;
        QRandomGenerator grain(7);
        for (const auto* eye : {&seen.landmarks.leftEye, &seen.landmarks.rightEye}) {
            QRectF box;
            for (const QPointF& p : *eye)
                box |= QRectF(p.x() * frame.width(), (1 - p.y()) * frame.height(), 0.01, 0.01);
            const QRectF painted = box.adjusted(-0.6 * box.width(), -0.5 * box.width(), 0.6 * box.width(), 0.5 * box.width());
            const QColor skin = frame.pixelColor(int(box.center().x()), int(box.bottom() + 0.6 * box.width()));
            for (int y = int(painted.top()); y <= int(painted.bottom()); ++y)
                for (int x = int(painted.left()); x <= int(painted.right()); ++x) {
                    const int d = int(grain.bounded(5)) - 2;
                    flat.setPixelColor(x, y, QColor(std::clamp(skin.red() + d, 0, 255), std::clamp(skin.green() + d, 0, 255),
                                                    std::clamp(skin.blue() + d, 0, 255)));
                }
        }
        const auto flatSeen = m_analyzer->inspect(flat, kAnyFace);
        QVERIFY(!flatSeen.reading.issue);
        const FaceAnalyzer::EyesSeen eyes = m_analyzer->eyesSeen(flat, flatSeen.landmarks);
        qInfo("flat eyes: edge share %.3f, strength %.1f (%.3f of the skin's grey), detector %d + %d", eyes.irisEdgeShare,
              eyes.edgeStrength, eyes.edgeContrast, eyes.leftDetections, eyes.rightDetections);
        QVERIFY(eyes.irisEdgeShare >= FaceQualityGates::scan().minimumIrisEdges);
        QCOMPARE(m_analyzer->analyze(flat, eyesOnly(FaceQualityGates::scan())).issue, std::optional(Issue::EyesClosed));
        QCOMPARE(m_analyzer->analyze(flat, FaceQualityGates::scan()).issue, std::optional(Issue::EyesClosed));
    }

    // A broad smile narrows the eyes to slits that show little of the white, so the edges across
    // them fall short; the iris still shows as a round dark spot, where lids drawn shut over the
    // same eyes leave a line. The scan refused this face with its eyes open.
    void aSmilesSlitsAreOpenEyes()
    {
        const QImage frame = photoFrame(loadPhoto(dlibExamplesFolder() + QStringLiteral("/johns/John_Schneider/000326_00926139.jpg")), 1.0);
        QVERIFY(!frame.isNull());
        const auto seen = m_analyzer->inspect(frame, kAnyFace);
        QVERIFY(!seen.reading.issue);
        QVERIFY(FaceAnalyzer::irisEdgeShare(frame, seen.landmarks) < FaceQualityGates::scan().minimumIrisEdges);
        QCOMPARE(m_analyzer->analyze(frame, eyesOnly(FaceQualityGates::scan())).issue, std::nullopt);
        const QImage shut = withClosedEyes(frame, seen.landmarks);
        QCOMPARE(m_analyzer->analyze(shut, eyesOnly(FaceQualityGates::scan())).issue, std::optional(Issue::EyesClosed));
    }

    void cleanupTestCase()
    {
        // At least 99 % of the open eyes pass the scan and 95 % enrol; at least 95 % of the drawn
        // shut ones are refused by each.
        const auto share = [](int part, int whole) { return QStringLiteral("%1 of %2").arg(part).arg(whole).toUtf8(); };
        qInfo("open eyes passed: scan %d, enrolment %d of %d; drawn shut refused: scan %d, enrolment %d of %d",
              m_scannedOpen, m_enrolledOpen, m_openSeen, m_scannedShutRefused, m_enrolledShutRefused, m_shutSeen);
        if (m_openSeen) {
            QVERIFY2(m_scannedOpen * 100 >= 99 * m_openSeen, share(m_scannedOpen, m_openSeen).constData());
            QVERIFY2(m_enrolledOpen * 100 >= 95 * m_openSeen, share(m_enrolledOpen, m_openSeen).constData());
        }
        if (m_shutSeen) {
            QVERIFY2(m_scannedShutRefused * 100 >= 95 * m_shutSeen, share(m_scannedShutRefused, m_shutSeen).constData());
            QVERIFY2(m_enrolledShutRefused * 100 >= 95 * m_shutSeen, share(m_enrolledShutRefused, m_shutSeen).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestFaceAnalyzer)
#include "tst_analyzer.moc"
