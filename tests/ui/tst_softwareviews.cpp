// Views drawn by Qt Quick's software renderer: continuous shapes painted into a texture of their own,
// and no shader effects, whose module (and the shader compiler it links) is never loaded for them.
#include "support/QmlFixture.h"
#include "ui/ContinuousShape.h"
#include "ui/Fonts.h"

#include <QFile>
#include <QPainter>
#include <QTest>

using zarn::test::QmlFixture;

Q_DECLARE_METATYPE(QVariantMap)

namespace {
// The shape as one painting of its whole size laid on the background: how it was always drawn.
QImage paintedWhole(zarn::ContinuousRect& shape, QColor background, QPointF at, QSize area)
{
    // Painted at full size on a transparent image, then laid on the background in a single blend,
    // so a translucent colour meets the background once per pixel.
    QImage whole(shape.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    whole.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn into another one.
        QPainter painter(&whole);
        shape.paint(&painter);
    }
    QImage picture(area, QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(at, whole);
    return picture;
}

// The largest difference of any channel of any pixel, and where.
QString largestDifference(const QImage& a, const QImage& b, int* largest)
{
    *largest = 0;
    // Stays empty when no pixel differs. Only a larger difference replaces an earlier one, so it
    // names the first pixel that shows the maximum.
    QString where;
    // Walks the size of the first image, so both images must have the same size.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > *largest) {
                *largest = d;
                where = QStringLiteral("%1 at (%2, %3): %4 drawn, %5 expected")
                            .arg(d).arg(x).arg(y).arg(QColor(p).name(QColor::HexArgb), QColor(q).name(QColor::HexArgb));
            }
        }
    }
    return where;
}

// Looks for the module's name among the files mapped into this process, where Linux lists every
// shared library it has loaded. The answer is about the whole process and not about one view.
bool effectsModuleLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("graphicaleffects");
}
} // namespace

class TestSoftwareViews : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the first test. The graphics API has to be chosen before the first
    // Qt Quick window sets up its scene graph, and it then holds for every window here.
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
        // grabWindow() renders the scene as it stands now, so a property set just before shows in
        // the picture without waiting for a frame.
        QImage picture = view.window().grabWindow();
        // The shape covers x 10 to 70 and y 10 to 50: this is its centre, and (40, 10) lies in the
        // top border.
        QCOMPARE(picture.pixelColor(40, 30), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(40, 10), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::black)); // outside the rounded corner
        QCOMPARE(picture.pixelColor(100, 30), QColor(Qt::black));

        auto* shape = view.find("shape");
        QVERIFY(shape);
        // Now the shape reaches x 110, so (100, 30), which was background, lies in the fill and
        // clear of the 2 px border.
        shape->setWidth(100);
        shape->setProperty("color", QColor(Qt::blue));
        picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(100, 30), QColor(Qt::blue));
    }

    // Shapes that look alike show one painting; a change to one of them, or one going away, leaves
    // the others as they were.
    void shapesThatLookAlikeStayApart()
    {
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 400; height: 100; color: \"black\"\n"
                        "  component Card: ContinuousRect { y: 10; width: 120; height: 80; radius: 12\n"
                        "    color: \"red\"; borderColor: \"white\"; borderWidth: 2 }\n"
                        "  Card { objectName: \"shape0\"; x: 10 }\n"
                        "  Card { objectName: \"shape1\"; x: 140 }\n"
                        "  Card { objectName: \"shape2\"; x: 270 } }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        // The cards start 130 px apart and are 120 wide and 80 high, so this is the centre of
        // each: x 70, 200 and 330.
        const auto colourOf = [](const QImage& picture, int shape) { return picture.pixelColor(70 + shape * 130, 50); };
        QImage picture = view.window().grabWindow();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(colourOf(picture, i), QColor(Qt::red));

        auto* first = view.find("shape0");
        auto* last = view.find("shape2");
        QVERIFY(first && last);
        first->setProperty("color", QColor(Qt::blue));
        // Deleted at once, while the second card still looks the way this one did, so whatever
        // they share must outlive it.
        delete last;
        picture = view.window().grabWindow();
        QCOMPARE(colourOf(picture, 0), QColor(Qt::blue));
        QCOMPARE(colourOf(picture, 1), QColor(Qt::red));
        QCOMPARE(colourOf(picture, 2), QColor(Qt::black));
        // Both points lie on a top border: the first card's, whose fill alone changed, and the
        // second's, which nothing touched.
        QCOMPARE(picture.pixelColor(80, 10), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(210, 10), QColor(Qt::white));

        // Red again but narrower: the first is painted at its own size, not shown the others' painting.
        first->setProperty("color", QColor(Qt::red));
        // The card now ends at x 70, so its old centre is the first pixel outside it and must show
        // the background.
        first->setWidth(60);
        picture = view.window().grabWindow();
        QCOMPARE(colourOf(picture, 0).name(), QColor(Qt::black).name());
        QCOMPARE(picture.pixelColor(40, 50), QColor(Qt::red));
        QCOMPARE(colourOf(picture, 1), QColor(Qt::red));
    }

    // Hidden shapes and painted items keep no painting; shown again, they are drawn as they now are.
    void hiddenItemsAreDrawnWhenShown()
    {
        // The large shape runs past the right edge of the window, and the mark lies over the first
        // shape, declared last and so drawn on top. All three start inside a hidden layer.
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 200; height: 100; color: \"black\"\n"
                        "  Item { objectName: \"layer\"; anchors.fill: parent; visible: false\n"
                        "    ContinuousRect { objectName: \"shape\"; x: 10; y: 10; width: 80; height: 80; radius: 12; color: \"red\" }\n"
                        "    ContinuousRect { objectName: \"large\"; x: 100; y: 10; width: 300; height: 80; radius: 12\n"
                        "      color: \"red\" }\n"
                        "    PathMark { x: 10; y: 10; width: 20; height: 20; designSize: 20; data: \"M0 0H20V20H0Z\"; color: \"lime\" } } }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        auto* layer = view.find("layer");
        auto* shape = view.find("shape");
        QVERIFY(layer && shape);
        QImage picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(50, 50), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(150, 50), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::black));

        // Changed while hidden: once shown, the shape must be blue and not the red it was created
        // with.
        shape->setProperty("color", QColor(Qt::blue));
        layer->setVisible(true);
        picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(50, 50), QColor(Qt::blue));
        QCOMPARE(picture.pixelColor(150, 50), QColor(Qt::red));

        // Hidden and shown again with no property changed in between, so the items have to be
        // drawn again from their own state, without a change to prompt them.
        layer->setVisible(false);
        picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(50, 50), QColor(Qt::black));
        layer->setVisible(true);
        picture = view.window().grabWindow();
        QCOMPARE(picture.pixelColor(50, 50), QColor(Qt::blue));
        QCOMPARE(picture.pixelColor(150, 50), QColor(Qt::red));
        // The QML colour "lime" is pure green, #00ff00, which is Qt::green.
        QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::green));
    }

    // Drawn in pieces, a shape looks as it did painted whole, at its first size and at the next.
    void piecesLookLikeTheWholeShape_data()
    {
        // Each row gives the properties to set and two sizes, which one item takes in turn.
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("next");
        // A translucent colour shows faults that an opaque one hides: pieces that overlap would
        // blend twice and come out brighter, and a gap would show the background.
        const QColor clearWhite = QColor::fromRgbF(1, 1, 1, 0.3f);
        const auto gradient = QVariant::fromValue(zarn::VerticalGradient{QColor(40, 90, 200), QColor(200, 40, 90)});
        QTest::newRow("rounded fill") << QVariantMap{{"radius", 12}, {"color", clearWhite}} << QSize(300, 80) << QSize(180, 120);
        // Only the length changes here, from 600 to 560, while the round ends keep their size.
        QTest::newRow("capsule") << QVariantMap{{"capsule", true}, {"color", QColor(Qt::red)}} << QSize(600, 30) << QSize(560, 30);
        QTest::newRow("border alone") << QVariantMap{{"radius", 16}, {"borderColor", QColor(Qt::white)}, {"borderWidth", 1}}
                                      << QSize(200, 120) << QSize(260, 64);
        // One pixel more each way turns even sides into odd ones, where a middle piece placed by
        // halves would be off.
        QTest::newRow("fill and border") << QVariantMap{{"radius", 20}, {"color", QColor(Qt::red)},
                                                        {"borderColor", clearWhite}, {"borderWidth", 2}}
                                         << QSize(260, 90) << QSize(261, 91);
        // With one round corner out of four, a drawing that used the same corner everywhere would
        // show.
        QTest::newRow("one corner") << QVariantMap{{"radius", 0}, {"topLeftRadius", 24}, {"color", QColor(Qt::green)}}
                                    << QSize(220, 100) << QSize(120, 200);
        // Two corners of 20 need 40 px but the side has 30, so they cannot keep their full size;
        // at a height of 60 they fit.
        QTest::newRow("corners too wide for their sides") << QVariantMap{{"radius", 20}, {"color", QColor(Qt::yellow)}}
                                                          << QSize(600, 30) << QSize(300, 60);
        // The gradient runs from top to bottom, so the colour of a row depends on the height:
        // going from 140 to 100 changes nearly all of them.
        QTest::newRow("gradient fill") << QVariantMap{{"radius", 14}, {"fillGradient", gradient}} << QSize(200, 140)
                                       << QSize(320, 100);
        // A border of 1.5 px leaves pixels that are only partly covered, which get blended.
        QTest::newRow("gradient border") << QVariantMap{{"radius", 14}, {"color", QColor(Qt::black)},
                                                        {"borderGradient", gradient}, {"borderWidth", 1.5}}
                                         << QSize(300, 60) << QSize(150, 180);
        QTest::newRow("soft edge") << QVariantMap{{"radius", 18}, {"feather", 6}, {"color", QColor::fromRgbF(0, 0, 0, 0.5f)}}
                                   << QSize(280, 100) << QSize(120, 160);
        // Starts as a shape of 20 × 20 and becomes a long one of the same height, so the way it is
        // drawn may change between the two sizes.
        QTest::newRow("small, kept whole") << QVariantMap{{"radius", 6}, {"color", QColor(Qt::cyan)}} << QSize(20, 20)
                                           << QSize(300, 20);
        QTest::newRow("grows into pieces") << QVariantMap{{"radius", 10}, {"color", clearWhite}} << QSize(100, 100)
                                           << QSize(300, 100);
    }

    void piecesLookLikeTheWholeShape()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(QSize, first);
        QFETCH(QSize, next);
        // The same colour as #203040 in the view below: 0x20 is 32, 0x30 is 48 and 0x40 is 64.
        // Were they to differ, each pixel around the shape would count as a difference.
        const QColor background(32, 48, 64);
        // The window has room for every size above: the widest shape ends at x 610 and the tallest
        // at y 210.
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 640; height: 240; color: \"#203040\"\n"
                        "  ContinuousRect { objectName: \"shape\"; x: 10; y: 10 } }");
        QVERIFY2(view.isReady(), view.errors());
        // Found by its C++ type, since paintedWhole() calls its paint() directly.
        auto* shape = view.find<zarn::ContinuousRect>(QStringLiteral("shape"));
        QVERIFY(shape);
        // setProperty() returns false for a name the item does not declare, so a misspelt property
        // in a row fails here by name instead of leaving the shape at its default.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            QVERIFY2(shape->setProperty(it.key().toLatin1(), it.value()), qPrintable(it.key()));
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        // The second size is set on the item already drawn at the first, so anything left over
        // from the earlier painting would show as a difference.
        for (const QSize size : {first, next}) {
            shape->setSize(size);
            // Brought to the format of the expected picture, so that the channels of both are
            // compared on the same terms.
            const QImage drawn = view.window().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage whole = paintedWhole(*shape, background, QPointF(10, 10), drawn.size());
            int largest = 0;
            const QString where = largestDifference(drawn, whole, &largest);
            // Drawing the pieces may round a blended channel differently, never more.
            QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1×%2: %3").arg(size.width()).arg(size.height()).arg(where)));
        }
    }

    // A frame clip shows what it holds inside another item's rectangle, on the pixels that item
    // clipping its own children would show, and follows the frame as it moves and as it grows.
    void frameClipShowsItsContentWhereTheFrameWouldClipIt_data()
    {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QRectF>("moved");
        QTest::newRow("whole pixels") << QRectF(20, 10, 60, 40) << QRectF(120, 10, 60, 40);
        // The edges fall between pixels, so the clip has to round them the way an item's own
        // clipping does.
        QTest::newRow("fractions") << QRectF(20.5, 10.25, 60.4, 39.6) << QRectF(33.49, 7.5, 51.5, 20.5);
        // The size stays and only the position changes, so following the frame's size alone would
        // not be enough.
        QTest::newRow("moved only") << QRectF(20.3, 10.7, 60.2, 40) << QRectF(101.6, 30.2, 60.2, 40);
        // The frame loses its width. The point checked beside it, two pixels to the right at x 22,
        // lay inside the first frame and must now be black.
        QTest::newRow("emptied") << QRectF(20, 10, 60, 40) << QRectF(20, 10, 0, 40);
    }
    void frameClipShowsItsContentWhereTheFrameWouldClipIt()
    {
        QFETCH(QRectF, frame);
        QFETCH(QRectF, moved);
        // The content is a pattern, so that a shift shows as well as a clip.
        const QByteArray content = "Grid { columns: 20; Repeater { model: 200; Rectangle { width: 10; height: 10\n"
                                   "  color: index % 3 === 0 ? \"red\" : index % 3 === 1 ? \"white\" : \"blue\" } } }";
        // The content is in window coordinates here, and the frame is an empty item that only
        // lends its rectangle. The grid fills the window: 20 columns of 10 px make 200, and 200
        // cells make 10 rows, 100 px high. Its colours repeat every 30 px along a row, so a
        // smaller sideways shift changes the picture.
        QmlFixture clipped("import QtQuick\nimport Zarn.Ui\n"
                           "Rectangle { width: 200; height: 100; color: \"black\"\n"
                           "  Item { id: frame; objectName: \"frame\" }\n"
                           "  FrameClip { anchors.fill: parent; frame: frame\n" + content + " } }");
        // The reference: the frame clips its own children, and the inner item moves back by the
        // frame's position, so that the content stays still in the window as the frame moves.
        QmlFixture own("import QtQuick\n"
                       "Rectangle { width: 200; height: 100; color: \"black\"\n"
                       "  Item { objectName: \"frame\"; clip: true\n"
                       "    Item { x: -parent.x; y: -parent.y; width: 200; height: 100\n" + content + " } } }");
        QVERIFY2(clipped.isReady(), clipped.errors());
        QVERIFY2(own.isReady(), own.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&clipped.window()));
        QVERIFY(QTest::qWaitForWindowExposed(&own.window()));
        for (const QRectF& rect : {frame, moved}) {
            // Both views get the same rectangle before either is grabbed.
            for (QmlFixture* view : {&clipped, &own}) {
                QQuickItem* item = view->find("frame");
                item->setPosition(rect.topLeft());
                item->setSize(rect.size());
            }
            const QImage picture = clipped.window().grabWindow();
            int largest = 0;
            const QString where = largestDifference(picture, own.window().grabWindow(), &largest);
            // Both pictures come from the same renderer, so not even a rounding difference is
            // allowed.
            QVERIFY2(largest == 0, qPrintable(where));
            // Something is drawn where the frame is, and nothing beside it.
            QCOMPARE(picture.pixelColor(qRound(rect.right()) + 2, qRound(rect.center().y())), QColor(Qt::black));
            // An empty frame has no inside in which to look for content.
            if (!rect.isEmpty())
                QVERIFY(picture.pixelColor(rect.center().toPoint()) != QColor(Qt::black));
        }
    }

    // Clicks reach what the clip holds only inside the frame.
    void frameClipTakesClicksOnlyInsideTheFrame()
    {
        // The mouse area covers the whole window, so without the clip both clicks would reach it.
        // The frame covers x 20 to 80 and y 10 to 50.
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 200; height: 100; color: \"black\"\n"
                        "  property int clicks: 0\n"
                        "  Item { id: frame; x: 20; y: 10; width: 60; height: 40 }\n"
                        "  FrameClip { anchors.fill: parent; frame: frame\n"
                        "    MouseArea { width: 200; height: 100; onClicked: clicks++ } } }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        // Outside the frame first: the count must still be 0. The click inside then shows that the
        // area does take clicks.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(150, 30));
        QCOMPARE(view.root()->property("clicks").toInt(), 0);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(50, 30));
        QCOMPARE(view.root()->property("clicks").toInt(), 1);
    }

    // Which texts show only glyphs with colours of their own: flags are, letters and blanks are not.
    void glyphsWithTheirOwnColoursAreToldApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inColour");
        // The two code points are regional indicators, F and R, which together form one flag.
        QTest::newRow("flag") << QStringLiteral("\U0001F1EB\U0001F1F7") << true;
        // A space between flags does not count against them, though a space alone, further down,
        // is not in colour.
        QTest::newRow("two flags and a space") << QStringLiteral("\U0001F1EB\U0001F1F7 \U0001F1EF\U0001F1F5") << true;
        QTest::newRow("flag and letters") << QStringLiteral("\U0001F1EB\U0001F1F7 FR") << false;
        QTest::newRow("letters") << QStringLiteral("FR") << false;
        // This heart also exists in colour fonts, but here the text font draws it, in the colour
        // of the text.
        QTest::newRow("symbol of the text font") << QStringLiteral("\u2764") << false;
        QTest::newRow("space") << QStringLiteral(" ") << false;
        // With nothing to draw there is no coloured glyph, so the answer is false and not true by
        // default.
        QTest::newRow("nothing") << QString() << false;
    }
    void glyphsWithTheirOwnColoursAreToldApart()
    {
        QFETCH(QString, text);
        QFETCH(bool, inColour);
        // The answer depends on the font as well as the text, since the font decides which glyphs
        // are found.
        QCOMPARE(zarn::Fonts::drawnInColour(text, zarn::Fonts::system(13)), inColour);
    }

    // A text of colour glyphs shows as a Text shows it at each opacity and place of a fading slide,
    // and one with a plain glyph in it keeps its colour.
    void colourGlyphsShowAsTextShowsThem_data()
    {
        // The second column tells the two kinds of text apart: keepsOneCache holds for the flag
        // alone and not once letters stand beside it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepsOneCache");
        QTest::newRow("flag") << QStringLiteral("\U0001F1EB\U0001F1F7") << true;
        QTest::newRow("flag and letters") << QStringLiteral("\U0001F1EB\U0001F1F7 FR") << false;
    }
    void colourGlyphsShowAsTextShowsThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, keepsOneCache);
        // Both items show the root's text in the same font, one above the other, so either can be
        // hidden to grab the other alone.
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "Rectangle { width: 90; height: 40; color: \"#d0d0d0\"\n"
                        "  property string shown\n"
                        "  ColourGlyphs { objectName: \"glyphs\"; text: parent.shown; font: Fonts.system(13) }\n"
                        "  Text { objectName: \"text\"; text: parent.shown; font: Fonts.system(13) } }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        // Set after loading, so the text reaches both items through their bindings, and the
        // property checked below must follow it.
        view.root()->setProperty("shown", text);
        auto* glyphs = view.find("glyphs");
        auto* plain = view.find("text");
        QVERIFY(glyphs && plain);
        QCOMPARE(glyphs->property("keepsOneCache").toBool(), keepsOneCache);
        // Grabs the window with only the first of the two items visible. Hiding the other matters:
        // both lie at the same place and would blend into each other.
        const auto drawn = [&](QQuickItem* shown, QQuickItem* hidden) {
            hidden->setVisible(false);
            shown->setVisible(true);
            return view.window().grabWindow();
        };
        // Three opacities at four places make 12 cases, each grabbed once per item. The places
        // include fractions of a pixel, where a glyph drawn ahead of time could land differently
        // from one drawn directly.
        for (const double opacity : {1.0, 0.62, 0.13})
            for (const QPointF at : {QPointF(10, 8), QPointF(10.25, 8.5), QPointF(10.5, 8.2), QPointF(10.8, 8.75)}) {
                // Both items get the place and the opacity, so which one is visible is the only
                // thing that differs between the two grabs.
                for (QQuickItem* item : {glyphs, plain}) {
                    item->setPosition(at);
                    item->setOpacity(opacity);
                }
                const QImage expected = drawn(plain, glyphs);
                const QImage picture = drawn(glyphs, plain);
                // Checked first, because largestDifference() reads the second image at the
                // coordinates of the first.
                QCOMPARE(picture.size(), expected.size());
                int largest = 0;
                const QString where = largestDifference(picture, expected, &largest);
                // No tolerance, as both pictures come from the same renderer and must match pixel
                // for pixel.
                QVERIFY2(largest == 0, qPrintable(QStringLiteral("opacity %1 at (%2, %3): %4")
                                                      .arg(opacity).arg(at.x()).arg(at.y()).arg(where)));
            }
    }

    // A fading bottom's bindings first run before it is in a window, where the renderer reads
    // Unknown: it used to take that for a renderer with shaders and load the mask effect.
    void fadingBottomLoadsNoEffect()
    {
        QmlFixture view("import QtQuick\nimport Zarn.Ui\n"
                        "FadingBottom { width: 120; height: 80; Rectangle { width: 120; height: 200 } }");
        QVERIFY2(view.isReady(), view.errors());
        // Confirms the premise: the checks below are about the software renderer and would mean
        // something else under another one.
        QCOMPARE(view.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        // By now the item is in a window, so its bindings have run both without a known renderer
        // and with one.
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        QCOMPARE(view.root()->property("masks").toBool(), false);
        // This looks at the whole process, so a view of an earlier test that loaded the module
        // would fail it too.
        QVERIFY(!effectsModuleLoaded());
    }
};

QTEST_MAIN(TestSoftwareViews)
#include "tst_softwareviews.moc"
