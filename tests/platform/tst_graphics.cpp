// The choice between drawing the views with the graphics card and drawing them on the processor.
#include "platform/GraphicsDevice.h"

#include <QTest>

using namespace zarn;

// Lets the struct travel through the test's data columns as a QVariant. The macro specialises a Qt
// template, so it has to stand outside any namespace, with the type's full name.
Q_DECLARE_METATYPE(zarn::GraphicsFacts)

class TestGraphics : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<GraphicsFacts>("facts");
        QTest::addColumn<bool>("software");
        const GraphicsFacts card{.renderNode = true, .directRendering = true};
        QTest::newRow("a graphics card the display renders on") << card << false;
        QTest::newRow("no render node (llvmpipe behind OpenGL)")
            << GraphicsFacts{.renderNode = false, .directRendering = true} << true;
        // A machine with a card, seen through Xvfb or a framebuffer server: OpenGL there is Mesa's
        // software rasterizer all the same.
        QTest::newRow("a card, but a display without direct rendering")
            << GraphicsFacts{.renderNode = true, .directRendering = false} << true;
        // Copied from the working card, so the forced flag is the one fact that differs from the
        // first row and must alone turn the answer to software.
        GraphicsFacts forced = card;
        forced.softwareForced = true;
        QTest::newRow("software rasterizing forced on a card") << forced << true;
        GraphicsFacts asked{.requestedBackend = QStringLiteral("opengl")};
        QTest::newRow("the user's request stands without a card") << asked << false;
        asked.softwareForced = true;
        QTest::newRow("the user's request stands over a forced rasterizer") << asked << false;
    }
    void choice()
    {
        QFETCH(GraphicsFacts, facts);
        QFETCH(bool, software);
        // Compared as a yes or no: the rows tell software from the rest and do not name the other
        // back end.
        QCOMPARE(chooseSceneBackend(facts) == SceneBackend::Software, software);
    }

    void probeReadsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("requested");
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=1") << QByteArray("LIBGL_ALWAYS_SOFTWARE") << QByteArray("1") << true << false;
        // The value counts, not the mere presence of the variable: 0 forces nothing.
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=0") << QByteArray("LIBGL_ALWAYS_SOFTWARE") << QByteArray("0") << false << false;
        QTest::newRow("GALLIUM_DRIVER=llvmpipe") << QByteArray("GALLIUM_DRIVER") << QByteArray("llvmpipe") << true << false;
        QTest::newRow("GALLIUM_DRIVER=radeonsi") << QByteArray("GALLIUM_DRIVER") << QByteArray("radeonsi") << false << false;
        // Asking Qt for its software back end is a request by the user, not a forced rasterizer,
        // so it fills requestedBackend and leaves softwareForced alone.
        QTest::newRow("QT_QUICK_BACKEND=software") << QByteArray("QT_QUICK_BACKEND") << QByteArray("software") << false << true;
        QTest::newRow("QSG_RHI_BACKEND=opengl") << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << false << true;
    }
    void probeReadsTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, forced);
        QFETCH(bool, requested);
        // Clears the four variables first, since one exported in the developer's shell would add
        // its own answer: with QSG_RHI_BACKEND set there, the first row would see a request it
        // does not expect.
        for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "QT_QUICK_BACKEND", "QSG_RHI_BACKEND"})
            qunsetenv(name);
        qputenv(variable.constData(), value);
        const GraphicsFacts facts = probeGraphics(nullptr);
        // Unset before the checks, because a failing QCOMPARE returns at once and would leave the
        // variable to whatever runs next in this process.
        qunsetenv(variable.constData());
        QCOMPARE(facts.softwareForced, forced);
        QCOMPARE(!facts.requestedBackend.isEmpty(), requested);
        // Without an X connection the display's side is left to Qt.
        QVERIFY(facts.directRendering);
    }
};

QTEST_GUILESS_MAIN(TestGraphics)
#include "tst_graphics.moc"
