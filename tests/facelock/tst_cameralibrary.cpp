// The camera's library in the application's own process: mapped only when a capture is first
// needed, and the application's source playing the file that ZARN_FACE_CAMERA names when there is
// no camera.
#include "facelock/FaceCamera.h"
#include "facelock/FaceCameraLibrary.h"
#include "support/FacePhotos.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Whether a library whose file is called `name` is mapped into this process.
bool isMapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(u'/' + name);
}

// A camera over the application's source whose analysis is never made: only the capture is looked at.
std::unique_ptr<FaceCamera> applicationCamera()
{
    return std::make_unique<FaceCamera>(
        makeFaceFrameSource(), nullptr,
        [] { return std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString>(std::unexpected(QStringLiteral("none"))); },
        [] { return QString(); });
}

} // namespace

class TestCameraLibrary : public QObject {
    Q_OBJECT

private slots:
    // First, before anything here opens the library. The face lock's parts are made at every
    // launch: making them, asking the camera's access, stopping and shutting down map neither the
    // library nor Qt Multimedia; the first configuration maps both.
    void nothingIsMappedBeforeACaptureIsNeeded()
    {
        const QString library = QStringLiteral("libzarn_facecamera.so");
        const QString multimedia = QStringLiteral("libQt6Multimedia.so");
        QVERIFY(!isMapped(library));
        QVERIFY2(!isMapped(multimedia), "the application's libraries link Qt Multimedia");
        qunsetenv("ZARN_FACE_CAMERA");
        {
            auto camera = applicationCamera();
            camera->authorizationStatus();
            camera->stop();
            camera->shutdown();
        }
        QVERIFY(!isMapped(library));
        QVERIFY(!isMapped(multimedia));

        auto camera = applicationCamera();
        camera->prewarm();
        QVERIFY(isMapped(library));
        QVERIFY(isMapped(multimedia));
    }

    // With no camera, the application's source plays the file that ZARN_FACE_CAMERA names through
    // the library, and needs no access to the camera; a named file that is gone says so.
    void applicationSourcePlaysTheNamedFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("still image") << true;
        QTest::newRow("gone") << false;
    }
    void applicationSourcePlaysTheNamedFile()
    {
        QFETCH(bool, exists);
        const auto library = faceCameraLibrary::open(faceCameraLibrary::defaultPath());
        QVERIFY2(library.has_value(), qPrintable(library ? QString() : library.error()));
        if ((*library)->hasCamera())
            QSKIP("this machine has a camera");
        QTemporaryDir dir;
        const QString still = dir.filePath(QStringLiteral("grey.png"));
        if (exists)
            QVERIFY(greyFrame(90, QSize(64, 48)).save(still));
        qputenv("ZARN_FACE_CAMERA", QFile::encodeName(still));
        auto source = makeFaceFrameSource();
        qunsetenv("ZARN_FACE_CAMERA");

        QCOMPARE(source->authorization(), FaceCameraAuthorization::Authorized);
        if (!exists) {
            QVERIFY(!source->configure());
            QCOMPARE(source->problem(), QStringLiteral("fichier introuvable : ") + still);
            return;
        }
        std::vector<QSize> sizes;
        connect(source.get(), &FaceFrameSource::frameArrived, this, [&](const FaceFrame& f) { sizes.push_back(f.toImage().size()); });
        QSignalSpy started(source.get(), &FaceFrameSource::started);
        QVERIFY(source->configure());
        source->startRunning();
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started[0][0].toBool(), true);
        QTRY_VERIFY(!sizes.empty());
        QCOMPARE(sizes.front(), QSize(64, 48));
        source->tearDown();
        QVERIFY(!source->isRunning());
    }
};

QTEST_MAIN(TestCameraLibrary)
#include "tst_cameralibrary.moc"
