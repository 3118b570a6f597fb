// The companion's card, page and controls offscreen over a bridge on a fake link: the header in its
// three states, the subtitle, the strips' highlights, the selection ring gliding to the chosen
// tile, the sliders' readouts and drags, and a few pixels of the drawn previews.
#include "NimboPlusWorld.h"
#include "modules/nimboplus/NimboPlusModule.h"
#include "modules/nimboplus/ScenePreview.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/NimboPlus/NimboPlusSummary.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/NimboPlus/NimboPlusDetail.qml"));

struct Views : NimboPlusWorld {
    std::unique_ptr<NimboPlusModule> module;
    QList<QUrl> opened;
    Views() { ViewEnvironment::instance().setClock(&clock); }
    ~Views()
    {
        module.reset();
        ViewEnvironment::instance().setClock(nullptr);
    }
    NimboPlusBridge& bridge()
    {
        if (!module) {
            module = std::make_unique<NimboPlusModule>(makeBridge());
            module->openUrl = [this](const QUrl& url) { opened.append(url); };
        }
        return *module->bridge();
    }
    std::unique_ptr<QmlFixture> load(const QUrl& url, double width, double height)
    {
        bridge();
        auto view = std::make_unique<QmlFixture>(url, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            resizeView(*view, width, height);
        return view;
    }
};

// For people to look at: screenshots/nimboplus-<name>.png in the build folder.
void keepPicture(QmlFixture& view, const QString& name)
{
    const QString folder = screenshotFolder();
    // On the panel's dark, so that its white texts show.
    view.window().setColor(QColor(28, 28, 30));
    view.window().grabWindow().save(folder + QStringLiteral("/nimboplus-") + name + QStringLiteral(".png"));
}

QImage drawn(NimboPlusScene scene, const QList<QColor>& colours, QSize size = {56, 34})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintScenePreview(painter, size, scene, colours);
    return image;
}

// Every item of the view with this name, drawn or not (the strips draw only what is in view).
QList<QQuickItem*> allNamed(QmlFixture& view, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window()))
        if (item->objectName() == QLatin1String(name))
            found.append(item);
    return found;
}

bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestNimboPlusViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void cardShowsTheSceneInItsPalette()
    {
        Views views;
        views.installed = false;
        auto card = views.load(kCard, 160, 28);
        QVERIFY2(card->isReady(), card->errors());
        QCOMPARE(shownText(*card, "cardSceneName"), "Brume");
        auto* preview = card->find<ScenePreview>("cardPreview");
        QVERIFY(preview);
        QCOMPARE(preview->size(), QSizeF(28, 20));
        QCOMPARE(preview->colorList().size(), 5);
        views.bridge().selectScene(NimboPlusScene::neige);
        views.bridge().selectPalette(QString(), {});
        QCOMPARE(shownText(*card, "cardSceneName"), "Neige");
        QCOMPARE(preview->scene(), 14);
        QVERIFY(preview->colorList().isEmpty());
        // The card never starts the bridge.
        QVERIFY(!views.bridge().isStarted());
    }

    void headerFollowsTheCompanion_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("row");
        QTest::newRow("not installed") << false << false << "notInstalledRow";
        QTest::newRow("off") << true << false << "offRow";
        QTest::newRow("running") << true << true << "controlRow";
    }

    void headerFollowsTheCompanion()
    {
        QFETCH(bool, installed);
        QFETCH(bool, running);
        QFETCH(QString, row);
        Views views;
        views.installed = installed;
        views.link->running = running;
        auto page = views.load(kPage, 560, 158);
        QVERIFY2(page->isReady(), page->errors());
        // On screen outside a panel: started at once, stopped with the page.
        QVERIFY(views.bridge().isStarted());
        for (const char* name : {"notInstalledRow", "offRow", "controlRow"})
            QTRY_COMPARE(shownItems(*page, name).size(), name == row ? 1 : 0);
        // The last tile comes in last.
        QTRY_VERIFY(allNamed(*page, "sceneTile").size() == 15 && allNamed(*page, "sceneTile").last()->opacity() == 1.0);
        keepPicture(*page, row);
        if (row == "notInstalledRow") {
            QCOMPARE(shownText(*page, "webSiteLink"), NimboPlusBridge::webSite().host());
            clickCentre(*page, shownItems(*page, "webSiteLink").first());
            QCOMPARE(views.opened, QList<QUrl>{NimboPlusBridge::webSite()});
        } else if (row == "offRow") {
            QCOMPARE(shownText(*page, "offSentence"), "Allumer pour animer le bureau avec Brume.");
            clickCentre(*page, shownItems(*page, "offRow").first());
            QCOMPARE(views.link->launches, 1);
            QTRY_COMPARE(shownItems(*page, "controlRow").size(), 1);
        } else {
            QCOMPARE(shownText(*page, "sceneTitle"), "Brume");
            auto* playback = shownItems(*page, "playbackButton").first();
            clickCentre(*page, playback);
            QVERIFY(!views.bridge().state().isRunning);
            QCOMPARE(playback->property("label").toString(), "Lecture");
        }
    }

    // In a panel: the card never starts the bridge, nor do the module's activation broadcasts; the
    // page starts it 0.56 s after the reveal, and the panel hiding stops it at once.
    void startsOnlyWithThePageInTheRevealedPanel()
    {
        Views views;
        views.bridge();
        QmlFixture card(QByteArrayLiteral("import QtQuick\nimport Zarn.NimboPlus\n"
                                          "Item { id: panel; width: 560; height: 60; property bool panelIsRevealed: true\n"
                                          "  required property NimboPlusModule module\n"
                                          "  NimboPlusSummary { anchors.fill: parent; module: panel.module } }"),
                        {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(card.isReady(), card.errors());
        views.module->activate();
        views.clock.advance(5s);
        QVERIFY(!views.bridge().isStarted());

        QmlFixture page(QByteArrayLiteral("import QtQuick\nimport Zarn.NimboPlus\n"
                                          "Item { id: panel; width: 560; height: 158; property bool panelIsRevealed: false\n"
                                          "  required property NimboPlusModule module\n"
                                          "  NimboPlusDetail { anchors.fill: parent; module: panel.module } }"),
                        {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        QVERIFY(!views.bridge().isStarted());
        page.root()->setProperty("panelIsRevealed", true);
        views.clock.advance(559ms);
        QVERIFY(!views.bridge().isStarted());
        views.clock.advance(1ms);
        QVERIFY(views.bridge().isStarted());
        views.module->deactivate();
        QVERIFY(views.bridge().isStarted());
        page.root()->setProperty("panelIsRevealed", false);
        QVERIFY(!views.bridge().isStarted());
    }

    // A page that leaves the screen (the panel goes back home) stops the bridge.
    void leavingThePageStopsTheBridge()
    {
        Views views;
        views.bridge();
        QmlFixture host(QByteArray("import QtQuick\nLoader {\n    required property var module\n    width: 560; height: 158\n"
                                   "    Component.onCompleted: setSource(\"") + kPage.toString().toUtf8() +
                            QByteArray("\", {module: module})\n}"),
                        {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(host.isReady(), host.errors());
        QVERIFY(views.bridge().isStarted());
        host.root()->setProperty("active", false);
        QTRY_VERIFY(!views.bridge().isStarted());
        QCOMPARE(views.clock.pendingCount(), 0);
    }

    void subtitle_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("custom") << "" << 13 << "Palette personnalisée";
        QTest::newRow("pluie") << "Jade" << 13 << "Météo";
        QTest::newRow("neige") << "x" << 14 << "Météo";
        QTest::newRow("maille") << "x" << 2 << "Géométrie";
        QTest::newRow("bandes") << "x" << 8 << "Géométrie";
        QTest::newRow("lave") << "x" << 7 << "Fluide";
        QTest::newRow("flux") << "x" << 3 << "Fluide";
        QTest::newRow("brume") << "x" << 0 << "Atmosphère";
        QTest::newRow("bulles") << "x" << 12 << "Atmosphère";
    }

    void subtitle()
    {
        QFETCH(QString, palette);
        QFETCH(int, scene);
        QTEST(NimboPlusViews::subtitle(palette, scene), "subtitle");
    }

    // The highlighted chip is the palette equal by name and colours; the strip centres on the name.
    void paletteStrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tableColours");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a table palette") << "Jade" << true << 35 << true;
        QTest::newRow("a table name, other colours") << "Jade" << false << -1 << true;
        QTest::newRow("no name") << "" << false << -1 << false;
        QTest::newRow("the first, at the start") << "Silver Sage" << true << 0 << false;
    }

    void paletteStrip()
    {
        QFETCH(QString, name);
        QFETCH(bool, tableColours);
        QFETCH(int, active);
        QFETCH(bool, scrolls);
        Views views;
        QList<qint64> colours{1, 2, 3, 4, 5};
        for (const NimboPlusPalette& palette : NimboPlusPalette::all())
            if (tableColours && palette.name == name)
                colours = palette.colors;
        views.bridge().selectPalette(name, colours);
        auto page = views.load(kPage, 560, 158);
        QVERIFY2(page->isReady(), page->errors());
        const QList<QQuickItem*> chips = allNamed(*page, "paletteChip");
        QCOMPARE(chips.size(), 44);
        QList<int> highlighted;
        for (int i = 0; i < chips.size(); ++i)
            if (chips.at(i)->property("isActive").toBool())
                highlighted.append(i);
        QCOMPARE(highlighted, active < 0 ? QList<int>{} : QList<int>{active});
        auto* strip = page->find<QQuickItem>("paletteStrip");
        QTRY_COMPARE(strip->property("contentX").toDouble() > 0, scrolls);
    }

    void ringGlidesToTheChosenTile()
    {
        Views views;
        views.link->running = true;
        auto page = views.load(kPage, 560, 158);
        QVERIFY2(page->isReady(), page->errors());
        auto* ring = page->find<QQuickItem>("selectionRing");
        QVERIFY(ring);
        QCOMPARE(ring->x(), NimboPlusViews::tileX(0));
        const QList<QQuickItem*> tiles = allNamed(*page, "sceneTile");
        QCOMPARE(tiles.size(), 15);
        QTRY_COMPARE(tiles.at(2)->opacity(), 1.0);
        // Only the tiles in or next to the view are drawn.
        QVERIFY(tiles.at(8)->isVisible());
        QVERIFY(!tiles.at(14)->isVisible());
        clickCentre(*page, tiles.at(2));
        QCOMPARE(views.bridge().state().scene, NimboPlusScene::maille);
        QCOMPARE(views.readSuite().value("sceneIndex").toInt(), 2);
        // On its way, then over the new tile; only that tile is active.
        QTRY_VERIFY(ring->x() > NimboPlusViews::tileX(0));
        QTRY_COMPARE(ring->x(), NimboPlusViews::tileX(2));
        int active = 0;
        for (QQuickItem* tile : tiles)
            active += tile->property("isActive").toBool();
        QCOMPARE(active, 1);
        QCOMPARE(shownText(*page, "sceneTitle"), "Maille");

        // A scene far along the strip scrolls it to the tile.
        auto* strip = page->find<QQuickItem>("sceneStrip");
        QCOMPARE(strip->property("contentX").toDouble(), 0.0);
        views.bridge().selectScene(NimboPlusScene::neige);
        QTRY_VERIFY(strip->property("contentX").toDouble() > 0);
    }

    // A page that opens on a scene far along shows its tile centred at once.
    void stripOpensCentredOnTheScene()
    {
        Views views;
        views.writeSuite({{"sceneIndex", 9}});
        auto page = views.load(kPage, 400, 158);
        QVERIFY2(page->isReady(), page->errors());
        auto* strip = page->find<QQuickItem>("sceneStrip");
        QCOMPARE(strip->property("contentX").toDouble(),
                 NimboPlusViews::centredOffset(NimboPlusViews::tileX(9) + 33, 400, strip->property("contentWidth").toDouble()));
    }

    void sliderReadouts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("fill"); // on a 200-point track
        QTest::newRow("speed 0.9") << 0.9 << 1.5 << "60" << 120.0;
        QTest::newRow("intensity 0.7") << 0.7 << 1.0 << "70" << 140.0;
        QTest::newRow("lower bound") << 0.0 << 1.0 << "0" << 4.0;
        QTest::newRow("upper bound") << 1.5 << 1.5 << "100" << 200.0;
        QTest::newRow("above the range") << 3.0 << 1.5 << "200" << 400.0;
        QTest::newRow("below the range") << -0.5 << 1.0 << "-50" << 4.0;
    }

    void sliderReadouts()
    {
        QFETCH(double, value);
        QFETCH(double, upper);
        QTEST(NimboPlusViews::percentText(value, 0, upper), "percent");
        QTEST(NimboPlusViews::fillWidth(value, 0, upper, 200), "fill");
    }

    void sliderDrags()
    {
        QCOMPARE(NimboPlusViews::dragValue(-30, 200, 0, 1.5), 0.0);
        QCOMPARE(NimboPlusViews::dragValue(250, 200, 0, 1.5), 1.5);
        QCOMPARE(NimboPlusViews::dragValue(50, 200, 0, 1), 0.25);

        Views views;
        views.link->running = true;
        auto page = views.load(kPage, 560, 158);
        QVERIFY2(page->isReady(), page->errors());
        QTRY_COMPARE(shownItems(*page, "controlRow").size(), 1);
        QCOMPARE(shownTexts(*page, "sliderPercent"), (QStringList{"70", "60"}));
        QQuickItem* track = nullptr;
        for (QQuickItem* item : shownItems(*page, "sliderTrack"))
            if (item->parentItem()->parentItem()->objectName() == "speedSlider")
                track = item;
        QVERIFY(track);
        const QPoint from = track->mapToScene(QPointF(track->width() / 4, 8)).toPoint();
        const QPoint to = track->mapToScene(QPointF(track->width() + 16, 8)).toPoint();
        QTest::mousePress(&page->window(), Qt::LeftButton, {}, from);
        QVERIFY(qAbs(views.bridge().state().speed - 0.375) < 0.01);
        QTest::mouseMove(&page->window(), to);
        QTest::mouseRelease(&page->window(), Qt::LeftButton, {}, to);
        QCOMPARE(views.bridge().state().speed, 1.5);
        QCOMPARE(shownTexts(*page, "sliderPercent").last(), "100");
        // Every step was written; one announcement follows the last.
        QCOMPARE(views.readSuite().value("speed").toDouble(), 1.5);
        views.clock.advance(40ms);
        QCOMPARE(views.link->posted.size(), 1);
    }

    // A few pixels of each motif, on the tile's 56 × 34 preview.
    void previewPixels()
    {
        // No colours: grey to white, motifs in white.
        QImage empty = drawn(NimboPlusScene::brume, {});
        QVERIFY(near(empty.pixelColor(1, 1), QColor(128, 128, 128), 8));
        QVERIFY(near(empty.pixelColor(54, 32), QColor(255, 255, 255), 8));

        // One colour: the background is that colour, the motif the same colour.
        const QColor teal(0x2E, 0x96, 0x70);
        QImage one = drawn(NimboPlusScene::bulles, {teal});
        QVERIFY(near(one.pixelColor(1, 1), teal, 2));
        QVERIFY(near(one.pixelColor(54, 32), teal, 2));

        // Weather: seven marks of a fixed size, pluie's taller than wide, neige's round.
        const QColor dark(20, 20, 20);
        const QColor light(240, 240, 240);
        for (QSize size : {QSize(56, 34), QSize(28, 20)}) {
            QImage snow = drawn(NimboPlusScene::neige, {dark, dark, dark, dark, light}, size);
            // The first flake's top-left corner is at 10 %, 20 %; its centre 1.2 points further.
            const QPointF centre(0.1 * size.width() + 1.2, 0.2 * size.height() + 1.2);
            QVERIFY(snow.pixelColor(centre.toPoint()).lightness() > 120);
            QVERIFY(snow.pixelColor((centre + QPointF(3, 0)).toPoint()).lightness() < 100);
        }

        // Geometry: the first line leaves the top-left corner towards 20 % of the width.
        QImage lines = drawn(NimboPlusScene::bandes, {dark, dark, dark, dark, light}, {100, 100});
        QVERIFY(lines.pixelColor(10, 52).lightness() > lines.pixelColor(40, 52).lightness() + 60);

        // Fluid: the upper curve crosses the middle at 40 % of the height.
        QImage waves = drawn(NimboPlusScene::flux, {dark, dark, dark, dark, light}, {100, 100});
        QVERIFY(waves.pixelColor(50, 40).lightness() > waves.pixelColor(50, 55).lightness() + 40);

        // Atmosphere: the second ellipse lightens the middle a little, the corner not at all.
        QImage mist = drawn(NimboPlusScene::brume, {dark, dark, dark, dark, light}, {100, 100});
        QVERIFY(mist.pixelColor(53, 45).lightness() > dark.lightness() + 20);
        QVERIFY(near(mist.pixelColor(1, 99), dark, 4));
    }
};

QTEST_MAIN(TestNimboPlusViews)
#include "tst_nimboplusviews.moc"
