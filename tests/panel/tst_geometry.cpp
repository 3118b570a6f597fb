/*
 * Pins the panel's geometry to worked numbers: which edge it sits on, its collapsed shape, its
 * frames and hover areas, its home height and the switch between the two y directions. Outside the
 * conversion tests, rectangles are y-up, so y is a rectangle's lower edge and a top strip has a
 * large y. Tests with many cases come in pairs, where a table function names typed columns and the
 * test fetches them by the same names, so a column and its fetch must change together. The
 * settings tests build their own TestDefaults, and the rest work on plain values.
 */
#include "panel/PanelFrameRules.h"
#include "panel/PanelLayout.h"
#include "panel/PanelTypes.h"
#include "panel/ScreenTools.h"
#include "platform/Screens.h"
#include "support/TestDefaults.h"

#include <QTest>

using namespace zarn;

Q_DECLARE_METATYPE(zarn::PanelEdge)
Q_DECLARE_METATYPE(std::optional<zarn::NotchWingContent>)

class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data to fill the table of the slot with the same name, and
    // then runs that slot once per row. Renaming one of a pair detaches it from its table.
    void storedEdge_data();
    void storedEdge();
    void holdDescriptions();
    void silhouette_data();
    void silhouette();
    void collapsedShapes();
    void housingAndUsableFrame();
    void bands_data();
    void bands();
    void panelAndContentFrames();
    void placement_data();
    void placement();
    void hoverRects();
    void homeHeightRule();
    void yConversion_data();
    void yConversion();
};

namespace {
// In y-up terms the bottom edge is y = 0 and the top edge is y = 900.
const QRectF kScreen(0, 0, 1440, 900);
// A screen with a 32-point housing between two 650-point side areas.
ScreenInfo housingScreen()
{
    // The side areas leave 862 - 650 = 212 points between them and fill the 32 points from 950 up
    // to 982.
    ScreenInfo s{QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 950), 32};
    s.auxiliaryTopLeft = QRectF(0, 950, 650, 32);
    s.auxiliaryTopRight = QRectF(862, 950, 650, 32);
    return s;
}
} // namespace

void GeometryTest::storedEdge_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<PanelEdge>("edge");
    QTest::addColumn<PanelEdge>("trigger");
    QTest::newRow("absent") << QVariant() << PanelEdge::Bottom << PanelEdge::Bottom;
    QTest::newRow("top") << QVariant("top") << PanelEdge::Top << PanelEdge::Top;
    // Left and right are kept as the stored edge, but the trigger has only a top and a bottom, so
    // both fall back to the bottom.
    QTest::newRow("left") << QVariant("left") << PanelEdge::Left << PanelEdge::Bottom;
    QTest::newRow("right") << QVariant("right") << PanelEdge::Right << PanelEdge::Bottom;
    // Matching is case-sensitive, and a text that doesn't match gives the bottom edge like an
    // absent value.
    QTest::newRow("capitalised") << QVariant("Top") << PanelEdge::Bottom << PanelEdge::Bottom;
    QTest::newRow("empty") << QVariant("") << PanelEdge::Bottom << PanelEdge::Bottom;
    QTest::newRow("not a text") << QVariant(1) << PanelEdge::Bottom << PanelEdge::Bottom;
}

void GeometryTest::storedEdge()
{
    QFETCH(QVariant, stored);
    QFETCH(PanelEdge, edge);
    QFETCH(PanelEdge, trigger);
    test::TestDefaults defaults;
    // The "absent" row goes through set as well, with an invalid QVariant.
    defaults->set(kPanelEdgeKey, stored);
    QCOMPARE(storedPanelEdge(*defaults), edge);
    QCOMPARE(triggerEdge(*defaults), trigger);
}

void GeometryTest::holdDescriptions()
{
    QCOMPARE(description(PanelHolds{}), QStringLiteral("aucune"));
    // The file drop is given first but the pin is described first, so the text has an order of its
    // own, whatever order the holds are written in.
    QCOMPARE(description(PanelHolds{PanelHold::FileDrop, PanelHold::Pin}), QStringLiteral("épingle, fichier tenu"));
    // Each hold must survive the trip to its raw value and back, so two holds can't share a raw
    // value.
    for (PanelHold hold : kAllPanelHolds)
        QCOMPARE(panelHoldFromRaw(toRaw(hold)), hold);
    QVERIFY(isStrong(PanelHold::FaceLock) && !isStrong(PanelHold::Editing));
}

void GeometryTest::silhouette_data()
{
    using C = NotchWingContent;
    QTest::addColumn<double>("band");
    QTest::addColumn<std::optional<C>>("content");
    QTest::addColumn<double>("width");
    // The same 63 returns in collapsedShapes, where a timer widens the shape from 200 to 263.
    QTest::newRow("timer") << 32.0 << std::optional(C::Timer) << 63.0;
    QTest::newRow("none") << 32.0 << std::optional<C>() << 0.0;
    // In these rows m is the band less 12. The width is max(23, m + 3) + 8, here max(23, 16) + 8 =
    // 31.
    QTest::newRow("low band") << 25.0 << std::optional(C::Artwork) << 31.0;      // m = 13
    QTest::newRow("floor of 23") << 26.0 << std::optional(C::Equalizer) << 31.0; // m = 14: max(23, 17) + 8
    QTest::newRow("middle band") << 32.0 << std::optional(C::Artwork) << 31.0;   // m = 20: 23 + 8
    QTest::newRow("just below 24") << 35.0 << std::optional(C::Artwork) << 34.0; // m = 23: 26 + 8
    // m = 24 gives 27 + 8 = 35, one point more than the row before, so the width doesn't jump at
    // 24.
    QTest::newRow("high band") << 36.0 << std::optional(C::Artwork) << 35.0;
}

void GeometryTest::silhouette()
{
    QFETCH(double, band);
    QFETCH(std::optional<NotchWingContent>, content);
    QFETCH(double, width);
    QCOMPARE(NotchSilhouette::slotWidth(content, band), width);
}

void GeometryTest::collapsedShapes()
{
    QCOMPARE(collapsedShape(PanelEdge::Bottom, std::nullopt), (CollapsedShape{300, 6, 0, 20}));
    QCOMPARE(collapsedShape(PanelEdge::Top, std::nullopt), (CollapsedShape{200, 2, 0, 20}));
    const QSizeF camera(180, 32);
    // A camera without wings gives a shape 200 wide and 37 high, against 2 high at the top edge
    // without a camera.
    QCOMPARE(collapsedShape(PanelEdge::Top, NotchSilhouette::make(camera, {}, std::nullopt)),
             (CollapsedShape{200, 37, 0, 12}));
    const NotchWings timer{std::nullopt, NotchWingContent::Timer};
    // The timer sits on the right only: the width grows by its 63 to 263, and the third value is
    // half of that, 31.5, the distance the centre moves when one side alone grows. The height is
    // the camera's 32 here, not 37.
    QCOMPARE(collapsedShape(PanelEdge::Top, NotchSilhouette::make(camera, timer, std::nullopt)),
             (CollapsedShape{263, 32, 31.5, 12}));
    // Too little room beside the housing, or no band: no wings at all.
    const auto cramped = NotchSilhouette::make(camera, timer, NotchWingRoom{200, 70, 32});
    // The right side offers 70 for a slot of 63 and is still refused, so a wing needs some spare
    // room beyond its own width.
    QCOMPARE(cramped.wings, NotchWings{});
    QCOMPARE(cramped.right, 0.0);
    QCOMPARE(NotchSilhouette::make(QSizeF(180, 0), timer, std::nullopt).wings, NotchWings{});
    // The room's band of 30 wins over the camera's height of 32.
    QCOMPARE(NotchSilhouette::make(camera, timer, NotchWingRoom{200, 73, 30}).band, 30.0);
}

void GeometryTest::housingAndUsableFrame()
{
    using namespace ScreenTools;
    const ScreenInfo plain{kScreen, QRectF(0, 0, 1440, 876)};
    // Each variant spoils one input of the housing screen, so a failure points at the rule for
    // that input.
    ScreenInfo noInset = housingScreen();
    noInset.safeAreaTop = 0;
    ScreenInfo noAreas = housingScreen();
    noAreas.auxiliaryTopRight.reset();
    ScreenInfo wideAreas = housingScreen();
    wideAreas.auxiliaryTopLeft = QRectF(0, 950, 900, 32);
    const QList<ScreenInfo> screens{plain, housingScreen()};

    // 1512 - 650 - 650 = 212 wide; the height is the top inset.
    QCOMPARE(notchSize(screens, housingScreen().frame), QSizeF(212, 32));
    // Without a top inset there is no housing, even with both side areas present.
    QCOMPARE(notchSize({noInset}, noInset.frame), std::nullopt);
    // With one side area missing the gap can't be measured, so the width falls back to 200 while
    // the height stays 32.
    QCOMPARE(notchSize({noAreas}, noAreas.frame), QSizeF(200, 32));
    // The areas overlap here: 862 - 900 = -38 is no usable width, so 200 is used again.
    QCOMPARE(notchSize({wideAreas}, wideAreas.frame), QSizeF(200, 32));
    QCOMPARE(notchSize(screens, QRectF(5, 5, 10, 10)), std::nullopt);
    QCOMPARE(wingRoom(screens, housingScreen().frame), (NotchWingRoom{650, 650, 32}));

    // At the top edge the panel stays below the 24 points between 876 and 900; at the bottom edge
    // it may use the whole screen.
    QCOMPARE(usableFrame(screens, kScreen, PanelEdge::Top), QRectF(0, 0, 1440, 876));
    QCOMPARE(usableFrame(screens, kScreen, PanelEdge::Bottom), kScreen);
    // A housing screen keeps its full frame at the top, although its second rectangle stops at
    // 950, because the panel joins the housing there.
    QCOMPARE(usableFrame(screens, housingScreen().frame, PanelEdge::Top), housingScreen().frame);
    // A frame that matches no screen comes back unchanged.
    QCOMPARE(usableFrame(screens, QRectF(1, 1, 2, 2), PanelEdge::Top), QRectF(1, 1, 2, 2));
}

void GeometryTest::bands_data()
{
    QTest::addColumn<PanelEdge>("edge");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QRectF>("band");
    // The strip is centred: (1440 - 360) / 2 = 540.
    QTest::newRow("bottom") << PanelEdge::Bottom << kScreen << QRectF(540, 0, 360, 6);
    QTest::newRow("top") << PanelEdge::Top << kScreen << QRectF(590, 894, 260, 6);
    // The strip is never wider than its screen: 300 instead of 360, starting at x = 0.
    QTest::newRow("narrow screen") << PanelEdge::Bottom << QRectF(0, 0, 300, 900) << QRectF(0, 0, 300, 6);
    QTest::newRow("4 pt tall") << PanelEdge::Bottom << QRectF(0, 0, 1440, 4) << QRectF(540, 0, 360, 4);
    // The screen's own origin counts: x = 200 + (1000 - 260) / 2 = 570 and y = 900 + 800 - 6 =
    // 1694.
    QTest::newRow("second screen above") << PanelEdge::Top << QRectF(200, 900, 1000, 800)
                                         << QRectF(570, 1694, 260, 6);
}

void GeometryTest::bands()
{
    QFETCH(PanelEdge, edge);
    QFETCH(QRectF, frame);
    QFETCH(QRectF, band);
    const QList<EdgeBand> bands = layoutBands({frame}, edge);
    QCOMPARE(bands.size(), 1);
    QCOMPARE(bands[0].band, band);
    // The watch zone reaches 160 points out on all sides and isn't clipped to the screen, so the
    // bottom band's zone starts at y = -160.
    QCOMPARE(bands[0].watchZone, band.adjusted(-160, -160, 160, 160));
    QCOMPARE(bands[0].screenFrame, frame);
}

void GeometryTest::panelAndContentFrames()
{
    using namespace ScreenTools;
    QCOMPARE(panelFrame(300, std::nullopt, PanelEdge::Bottom, QRectF(0, 0, 1000, 700)), QRectF(250, 0, 500, 300));
    // On a narrow screen 56 points stay free on each side: 600 - 2 * 56 = 488.
    QCOMPARE(panelFrame(300, std::nullopt, PanelEdge::Bottom, QRectF(0, 0, 600, 700)).width(), 488.0);
    // The window is larger than its content by 56 points on the left, the right and the side
    // facing the screen's middle: 612 - 112 = 500 and 284 - 56 = 228. The side on the screen edge
    // has no margin, so only y differs between the two edges.
    QCOMPARE(contentFrame(PanelEdge::Bottom, QSizeF(612, 284)), QRectF(56, 0, 500, 228));
    QCOMPARE(contentFrame(PanelEdge::Top, QSizeF(612, 284)), QRectF(56, 56, 500, 228));
    QCOMPARE(edgeStrip(PanelEdge::Top, kScreen), QRectF(590, 888, 260, 12));
}

void GeometryTest::placement_data()
{
    QTest::addColumn<PanelEdge>("edge");
    QTest::addColumn<ScreenInfo>("screen");
    QTest::addColumn<QRectF>("visible");
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<bool>("fused");
    const ScreenInfo plain{kScreen, QRectF(0, 0, 1440, 876)};
    QTest::newRow("bottom") << PanelEdge::Bottom << plain << QRectF(470, 0, 500, 228) << QRectF(414, 0, 612, 284) << false;
    // The top is 876, so the content starts at 876 - 228 = 648 and the window 56 lower, at 592.
    QTest::newRow("top under the menu bar")
        << PanelEdge::Top << plain << QRectF(470, 648, 500, 228) << QRectF(414, 592, 612, 284) << false;
    // The panel grows by the housing's 32 to 260 and hangs from the screen's real top: 982 - 260 =
    // 722.
    QTest::newRow("top around a housing")
        << PanelEdge::Top << housingScreen() << QRectF(506, 722, 500, 260) << QRectF(450, 666, 612, 316) << true;
    QTest::newRow("bottom of a housing screen")
        << PanelEdge::Bottom << housingScreen() << QRectF(506, 0, 500, 228) << QRectF(450, 0, 612, 284) << false;
    // The content shrinks to 488 so that the window, margins included, is exactly the screen's
    // 600.
    QTest::newRow("600 wide") << PanelEdge::Bottom << ScreenInfo{QRectF(0, 0, 600, 900), QRectF(0, 0, 600, 900)}
                              << QRectF(56, 0, 488, 228) << QRectF(0, 0, 600, 284) << false;
}

void GeometryTest::placement()
{
    QFETCH(PanelEdge, edge);
    QFETCH(ScreenInfo, screen);
    QFETCH(QRectF, visible);
    QFETCH(QRectF, window);
    QFETCH(bool, fused);
    const PanelPlacement p = placePanel({screen}, screen.frame, edge);
    QCOMPARE(p.visible, visible);
    QCOMPARE(p.window, window);
    QCOMPARE(p.fusedCamera.has_value(), fused);
    // The wing room comes only with a fused camera; the two are set or empty together.
    QCOMPARE(p.wingRoom.has_value(), fused);
}

void GeometryTest::hoverRects()
{
    const QList<ScreenInfo> screens{{kScreen, QRectF(0, 0, 1440, 876)}};
    // The rectangle is the visible panel plus 10 points on each side: 470 - 10 = 460, 500 + 20 =
    // 520 and 180 + 20 = 200.
    QCOMPARE(hoverRect(screens, kScreen, PanelEdge::Bottom, 180), QRectF(460, -10, 520, 200));
    // Below, it ends 10 points under the panel, at 876 - 228 - 10 = 638. Above, it runs on to the
    // screen's top, 638 + 262 = 900, so a pointer in the strip over the panel is still inside.
    QCOMPARE(hoverRect(screens, kScreen, PanelEdge::Top, 228), QRectF(460, 638, 520, 262));
    // With no height given, the default 228 is used, and the camera's 32 is added to it.
    QCOMPARE(visibleDepth(std::nullopt, QSizeF(200, 32)), 260.0);
    QCOMPARE(visibleDepth(180, std::nullopt), 180.0);
}

void GeometryTest::homeHeightRule()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    ModuleDescriptor weather, notes;
    weather.id = "weather";
    notes.id = "notes";
    QStringList planned;
    // A stand-in grid: each card row is 60 high; hidden modules (unless arranging) leave a row out.
    const HomePlanner planner = [&](const HomeArrangement& a, const PanelLayout& l, bool arranging) {
        // Keeps the ids of the latest call, so the test can see which modules were passed to the
        // planner.
        planned = a.cards + a.reserve;
        double shown = 0;
        for (const QString& id : a.cards)
            if (arranging || !l.isHidden(id))
                shown += 60;
        // The first height counts all rows and the second only the shown ones; homeHeight takes
        // their difference off 228.
        return HomePlanHeights{60.0 * a.cards.size(), shown};
    };
    const QList<ModuleDescriptor> modules{weather, notes};
    HomeHeightState state;
    QCOMPARE(homeHeight(state, modules, layout, planner), std::nullopt); // no session, no choice
    state.isRunningWithoutAccount = true;
    QCOMPARE(homeHeight(state, modules, layout, planner), 228.0);
    QCOMPARE(planned, QStringList{"weather"}); // "notes" never counts
    layout.setHidden("weather", true);
    // The hidden card leaves 60 planned and 0 shown, so 228 - (60 - 0) = 168.
    QCOMPARE(homeHeight(state, modules, layout, planner), 168.0);
    state.isArranging = true;
    // While arranging, the planner shows hidden cards too, so nothing is taken off.
    QCOMPARE(homeHeight(state, modules, layout, planner), 228.0);
    state.isPageOpen = true; // arranging wins over an open page
    QCOMPARE(homeHeight(state, modules, layout, planner), 228.0);
    state.isArranging = false;
    QCOMPARE(homeHeight(state, modules, layout, planner), std::nullopt);
    state.isPageOpen = false;
    for (bool HomeHeightState::*flag : {&HomeHeightState::isSearching, &HomeHeightState::isFileDropActive,
                                        &HomeHeightState::isLanguageMenuOpen, &HomeHeightState::hasPendingShare}) {
        // A fresh copy for each flag proves that one flag alone is enough to give no height.
        HomeHeightState other = state;
        other.*flag = true;
        QCOMPARE(homeHeight(other, modules, layout, planner), std::nullopt);
    }
    // Without a planner the full height is used, although "weather" is still hidden.
    QCOMPARE(homeHeight(state, modules, layout, {}), 228.0);
}

void GeometryTest::yConversion_data()
{
    QTest::addColumn<QRectF>("main");
    QTest::addColumn<QRectF>("yDown");
    QTest::addColumn<QRectF>("yUp");
    const QRectF main(0, 0, 1920, 1080);
    // The y-up origin is the main screen's lower left corner, so y = 1080 - (1074 + 6) = 0.
    QTest::newRow("bottom strip of the main screen") << main << QRectF(780, 1074, 360, 6) << QRectF(780, 0, 360, 6);
    QTest::newRow("top strip of the main screen") << main << QRectF(830, 0, 260, 6) << QRectF(830, 1074, 260, 6);
    // A screen reaching below the main one gets a negative y: 1080 - (300 + 1024) = -244.
    QTest::newRow("screen to the right, lower") << main << QRectF(1920, 300, 1280, 1024)
                                                << QRectF(1920, -244, 1280, 1024);
    QTest::newRow("screen above") << main << QRectF(0, -900, 1440, 900) << QRectF(0, 1080, 1440, 900);
    // The main screen's own x is subtracted too: 0 - 1280 = -1280.
    QTest::newRow("main screen not at the origin") << QRectF(1280, 0, 1920, 1080) << QRectF(0, 56, 1280, 1024)
                                                   << QRectF(-1280, 0, 1280, 1024);
}

void GeometryTest::yConversion()
{
    QFETCH(QRectF, main);
    QFETCH(QRectF, yDown);
    QFETCH(QRectF, yUp);
    QCOMPARE(toYUp(yDown, main), yUp);
    QCOMPARE(toYDown(yUp, main), yDown);
    // A point has no height to take into account, so the top left corner lands on the rectangle's
    // upper edge: in the first row 1080 - 1074 = 6, which is 0 + 6.
    QCOMPARE(toYUp(yDown.topLeft(), main), QPointF(yUp.x(), yUp.y() + yUp.height()));
    QCOMPARE(toYDown(QPointF(yUp.x(), yUp.y() + yUp.height()), main), yDown.topLeft());
}

QTEST_GUILESS_MAIN(GeometryTest)
#include "tst_geometry.moc"
