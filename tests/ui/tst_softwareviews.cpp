// Views drawn by Qt Quick's software renderer: continuous shapes painted into a texture of their own,
// and no shader effects, whose module (and the shader compiler it links) is never loaded for them.
#include "support/QmlFixture.h"

#include <QFile>
#include <QTest>

using zarn::test::QmlFixture;

namespace {
bool effectsModuleLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("graphicaleffects");
}
} // namespace

class TestSoftwareViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // A shape shows its fill and its border where they are, and follows a change of size and colour.
    void shapesAreDrawn()
    {
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 120; height: 80; color: \"black\"\n"
                        "  ContinuousRect { objectName: \"shape\"; x: 10; y: 10; width: 60; height: 40; radius: 12\n"
                        "    color: \"red\"; borderColor: \"white\"; borderWidth: 2 } }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        QImage picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(40, 30), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(40, 10), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::black)); // outside the rounded corner
        QCOMPARE(picture.pixelColor(100, 30), QColor(Qt::black));

        auto* shape = view.find("shape");
        QVERIFY(shape);
        shape->setWidth(100);
        shape->setProperty("color", QColor(Qt::blue));
        picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(100, 30), QColor(Qt::blue));
    }

    // A fading bottom's bindings first run before it is in a window, where the renderer reads
    // Unknown: it used to take that for a renderer with shaders and load the mask effect.
    void fadingBottomLoadsNoEffect()
    {
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "FadingBottom { width: 120; height: 80; Rectangle { width: 120; height: 200 } }");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        QCOMPARE(view.root()->property("masks").toBool(), false);
        QVERIFY(!effectsModuleLoaded());
    }
};

QTEST_MAIN(TestSoftwareViews)
#include "tst_softwareviews.moc"
