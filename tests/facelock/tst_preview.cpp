// The camera preview drawn offscreen: the newest frame of the session, grey and mirrored.
#include "facelock/FaceCameraPreview.h"

#include <QTest>

#include <QQuickWindow>

using namespace zarn;

class TestFaceCameraPreview : public QObject {
    Q_OBJECT

private slots:
    void drawsTheNewestFrameGreyAndMirrored()
    {
        QQuickWindow window;
        window.resize(64, 48);
        FaceCameraPreview preview(window.contentItem());
        preview.setSize(QSizeF(64, 48));
        FaceCameraSession session;
        preview.setSession(&session);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Red on the left, blue on the right, as the camera sees it.
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(QColor(Qt::blue));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x)
                frame.setPixel(x, y, qRgb(255, 0, 0));
        emit session.frameArrived(FaceFrame{{}, frame, 1.0});

        QImage shown;
        QTRY_VERIFY((shown = window.grabWindow()).pixelColor(4, 24) != QColor(Qt::white) && !shown.isNull()
                    && shown.pixelColor(4, 24).alpha() == 255 && shown.pixelColor(4, 24) != shown.pixelColor(60, 24));
        const QColor left = shown.pixelColor(4, 24), right = shown.pixelColor(60, 24);
        for (const QColor& c : {left, right}) {
            QCOMPARE(c.red(), c.green());
            QCOMPARE(c.green(), c.blue());
        }
        auto greyOf = [](QColor c) {
            QImage one(1, 1, QImage::Format_RGB32);
            one.fill(c);
            return qGray(one.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
        };
        const int red = greyOf(Qt::red), blue = greyOf(Qt::blue);
        QVERIFY(std::abs(red - blue) > 30);
        // Mirrored: the blue half is now on the left.
        QVERIFY2(std::abs(left.red() - blue) <= 6, qPrintable(QString::number(left.red())));
        QVERIFY2(std::abs(right.red() - red) <= 6, qPrintable(QString::number(right.red())));
        shown.save(QStringLiteral("face-camera-preview.png"));

        // Without a session the preview draws nothing.
        preview.setSession(nullptr);
        QVERIFY(preview.currentImage().isNull());
    }
};

QTEST_MAIN(TestFaceCameraPreview)
#include "tst_preview.moc"
