#include "notch/EdgeNotchPresentation.h"
#include "notch/NotchViews.h"
#include "panel/SidebarPresentation.h"
#include "support/QmlFixture.h"
#include "support/ViewQueries.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// An indicator view in a window the size of its edge strip (or of a housing window).
QByteArray indicatorQml(QSizeF window, const QByteArray& extra = {})
{
    return "import QtQuick\nimport Zarn.Notch\nimport Zarn.Panel\nItem {\n"
           "  width: " + QByteArray::number(window.width()) + "; height: " + QByteArray::number(window.height()) + "\n"
           "  required property EdgeNotchPresentation presentation\n"
           "  property alias view: view\n"
           "  EdgeNotchView { id: view; objectName: \"indicator\"; anchors.fill: parent; presentation: parent.presentation\n"
           + extra + "\n  }\n}\n";
}

QQuickItem* named(QmlFixture& view, const char* name) { return view.find<QQuickItem>(QString::fromLatin1(name)); }

void ready(EdgeNotchPresentation& notch)
{
    notch.setHasAppeared(true);
    notch.setReady(true);
}

} // namespace

class NotchViewsTest : public QObject {
    Q_OBJECT
private slots:
    void bandBySize_data();
    void bandBySize();
    void noWidthBeforeAppearingUnlessMotionIsReduced_data();
    void noWidthBeforeAppearingUnlessMotionIsReduced();
    void swellAcrossTwoScreens();
    void updateBadge_data();
    void updateBadge();
    void focusLineFollowsProgress();
    void fusedNotchAndWingPadding_data();
    void fusedNotchAndWingPadding();
    void hoverGrowsOrBrightensTheWing();
    void dropTitle_data();
    void dropTitle();
    void dropTargetFollowsThePresentation();
};

void NotchViewsTest::bandBySize_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QSizeF>("band");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("rotation");
    QTest::newRow("bottom") << int(PanelEdge::Bottom) << QSizeF(300, 6) << 6.0 << 0.0;
    QTest::newRow("top, turned over") << int(PanelEdge::Top) << QSizeF(200, 2) << 0.0 << 180.0;
}

void NotchViewsTest::bandBySize()
{
    QFETCH(int, edge);
    QFETCH(QSizeF, band);
    QFETCH(double, y);
    QFETCH(double, rotation);
    EdgeNotchPresentation notch;
    ready(notch);
    QmlFixture view(indicatorQml(QSizeF(360, 12), "edge: " + QByteArray::number(edge)),
                    {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    QVERIFY2(view.isReady(), view.errors());
    QQuickItem* shape = named(view, "band");
    QTRY_COMPARE(QSizeF(shape->width(), shape->height()), band);
    QCOMPARE(shape->x(), (360 - band.width()) / 2);
    QCOMPARE(shape->y(), y);
    QCOMPARE(shape->childItems().first()->rotation(), rotation);
    QVERIFY(!view.root()->property("view").value<QQuickItem*>()->isEnabled());
}

void NotchViewsTest::noWidthBeforeAppearingUnlessMotionIsReduced_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<double>("width");
    QTest::newRow("standard motion: grows from nothing") << false << 0.0;
    QTest::newRow("reduced motion: full size at once") << true << 300.0;
}

void NotchViewsTest::noWidthBeforeAppearingUnlessMotionIsReduced()
{
    QFETCH(bool, reduced);
    QFETCH(double, width);
    EdgeNotchPresentation notch;
    QmlFixture view(indicatorQml(QSizeF(360, 12), reduced ? "reduceMotion: true" : "reduceMotion: false"),
                    {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    QVERIFY2(view.isReady(), view.errors());
    QCOMPARE(named(view, "band")->width(), width);
    notch.setHasAppeared(true);
    QTRY_COMPARE(named(view, "band")->width(), 300.0);

    // The fused notch likewise: housing + 20 wide once shown, nothing before.
    EdgeNotchPresentation fusedNotch;
    QmlFixture fused(indicatorQml(QSizeF(406, 39),
                                  "edge: PanelEdge.Top; fusedCamera: Qt.size(200, 32); reduceMotion: "
                                      + QByteArray(reduced ? "true" : "false")),
                     {{QStringLiteral("presentation"), QVariant::fromValue(&fusedNotch)}});
    QVERIFY2(fused.isReady(), fused.errors());
    QQuickItem* shape = named(fused, "fusedNotch");
    QVERIFY(shape);
    QCOMPARE(shape->width(), reduced ? 220.0 : 0.0);
    QCOMPARE(shape->height(), 37.0);
    QVERIFY(!named(fused, "band")->isVisible());
}

void NotchViewsTest::swellAcrossTwoScreens()
{
    EdgeNotchPresentation notch;
    ready(notch);
    const QRectF first(0, 0, 1440, 900), second(1440, 0, 1920, 1080);
    const auto load = [&](const QRectF& frame) {
        return std::make_unique<QmlFixture>(
            indicatorQml(QSizeF(360, 12), QStringLiteral("screenFrame: Qt.rect(%1, %2, %3, %4)")
                                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                              .toUtf8()),
            QVariantMap{{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    };
    auto a = load(first);
    auto b = load(second);
    QVERIFY2(a->isReady(), a->errors());
    const auto swells = [](QmlFixture& f) { return f.find<QQuickItem>("indicator")->property("swells").toBool(); };

    struct Step {
        EdgeIndicatorState state;
        std::optional<QRectF> panelScreen;
        bool first, second;
    };
    const QList<Step> steps{
        {EdgeIndicatorState::Armed, std::nullopt, true, true},
        {EdgeIndicatorState::Covered, std::nullopt, true, true},
        {EdgeIndicatorState::Covered, first, true, false},
        {EdgeIndicatorState::Landing, first, false, false},
        {EdgeIndicatorState::Covered, first, false, false},
    };
    for (const Step& step : steps) {
        notch.setPanelScreen(step.panelScreen);
        notch.setState(step.state);
        QCOMPARE(swells(*a), step.first);
        QCOMPARE(swells(*b), step.second);
    }
    notch.setState(EdgeIndicatorState::Armed);
    QTRY_COMPARE(a->find<QObject>("swellMotion")->property("value").toDouble(), 1.0);
    // Armed, the ring shows; the rim and the sweep wait for launch to settle.
    QCOMPARE(a->find<QQuickItem>("armedRing")->opacity() > 0, true);
}

void NotchViewsTest::updateBadge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("fused");
    QTest::addColumn<double>("offset");
    QTest::newRow("bottom") << int(PanelEdge::Bottom) << false << 159.0;
    QTest::newRow("top") << int(PanelEdge::Top) << false << 109.0;
    QTest::newRow("never beside a housing") << int(PanelEdge::Top) << true << -1.0;
}

void NotchViewsTest::updateBadge()
{
    QFETCH(int, edge);
    QFETCH(bool, fused);
    QFETCH(double, offset);
    EdgeNotchPresentation notch;
    ready(notch);
    QByteArray extra = "edge: " + QByteArray::number(edge);
    if (fused)
        extra += "; fusedCamera: Qt.size(200, 32)";
    QmlFixture view(indicatorQml(QSizeF(406, 39), extra), {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    QVERIFY2(view.isReady(), view.errors());
    QQuickItem* badge = named(view, "updateBadge");
    QVERIFY(!badge->isVisible());
    notch.setUpdatePending(true);
    if (offset < 0) {
        QTest::qWait(250);
        QVERIFY(!badge->isVisible());
        return;
    }
    QTRY_COMPARE(badge->opacity(), 1.0);
    QCOMPARE(badge->x() + badge->width() / 2 - 406 / 2.0, offset);
    // Not while the panel covers the edge.
    notch.setState(EdgeIndicatorState::Covered);
    QTRY_VERIFY(!badge->isVisible());
}

void NotchViewsTest::focusLineFollowsProgress()
{
    EdgeNotchPresentation notch;
    ready(notch);
    QmlFixture view(indicatorQml(QSizeF(360, 12)), {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    QVERIFY2(view.isReady(), view.errors());
    QQuickItem* line = named(view, "bandFocusLine");
    QQuickItem* fill = named(view, "focusLineFill");
    QVERIFY(!line->isVisible());
    notch.setFocusProgress(0.25);
    QTRY_COMPARE(line->opacity(), 1.0);
    QTRY_COMPARE(fill->width(), 75.0);
    // Against the trailing end.
    QCOMPARE(fill->x() + fill->width(), line->width());
    QCOMPARE(fill->height(), 2.0);
    notch.setFocusProgress(0.0);
    QCOMPARE(fill->width(), 0.0);
}

void NotchViewsTest::fusedNotchAndWingPadding_data()
{
    QTest::addColumn<double>("band");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<double>("leftSlot");
    QTest::addColumn<double>("rightSlot");
    QTest::addColumn<double>("tile");
    QTest::addColumn<double>("rightPadding");
    // The equalizer wing is 23 wide.
    QTest::newRow("band 32: tile 20 in 31, padded 3") << 32.0 << false << 31.0 << 31.0 << 20.0 << 0.0;
    QTest::newRow("band 40: tile 24 in 35, padded 3") << 40.0 << false << 35.0 << 35.0 << 24.0 << 4.0;
    QTest::newRow("timer 55 in 63, padded 0") << 32.0 << true << 31.0 << 63.0 << 20.0 << 0.0;
}

void NotchViewsTest::fusedNotchAndWingPadding()
{
    QFETCH(double, band);
    QFETCH(bool, timer);
    QFETCH(double, leftSlot);
    QFETCH(double, rightSlot);
    QFETCH(double, tile);
    QFETCH(double, rightPadding);
    EdgeNotchPresentation notch;
    ready(notch);
    notch.setProgress(0.3);
    if (timer)
        notch.setTimer(NotchTimerReading{QStringLiteral("12:00"), 0.5});
    const QByteArray extra = "edge: PanelEdge.Top; reduceMotion: true; fusedCamera: Qt.size(200, "
        + QByteArray::number(band) + "); wingRoom: ({ left: 400, right: 400, height: " + QByteArray::number(band) + " })";
    QmlFixture view(indicatorQml(QSizeF(406, band + 7), extra),
                    {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
    QVERIFY2(view.isReady(), view.errors());
    QQuickItem* left = named(view, "leftWing");
    QQuickItem* right = named(view, "rightWing");
    QVERIFY(left && right);
    QCOMPARE(left->width(), leftSlot);
    QCOMPARE(right->width(), rightSlot);
    QQuickItem* leftContent = left->findChild<QQuickItem*>(QStringLiteral("wingContent"));
    QQuickItem* rightContent = right->findChild<QQuickItem*>(QStringLiteral("wingContent"));
    // The artwork ends 3 points before the housing's side; 8 points stay free outside.
    QCOMPARE(leftContent->width(), tile);
    QCOMPARE(leftSlot - (leftContent->x() + leftContent->width()), 3.0);
    QCOMPARE(leftContent->x(), leftSlot - 3 - tile);
    QCOMPARE(rightContent->x(), rightPadding);

    // With wings the notch is the housing's height, camera + 20 + slots wide, shifted to keep the
    // housing's gap centred.
    QQuickItem* shape = named(view, "fusedNotch");
    QTRY_COMPARE(shape->width(), 220 + leftSlot + rightSlot);
    QCOMPARE(shape->height(), band);
    QCOMPARE(shape->x() - (406 - shape->width()) / 2, (rightSlot - leftSlot) / 2);

    // Covered, the slots keep their width and hide their content.
    notch.setState(EdgeIndicatorState::Covered);
    QCOMPARE(left->width(), leftSlot);
    QVERIFY(!leftContent->isVisible());
    // Nothing playing: no wings, the 5-point strip under the housing.
    notch.setState(EdgeIndicatorState::Idle);
    notch.setProgress(std::nullopt);
    notch.setTimer(std::nullopt);
    QTRY_COMPARE(shape->height(), band + 5);
    QTRY_COMPARE(shape->width(), 220.0);
}

void NotchViewsTest::hoverGrowsOrBrightensTheWing()
{
    for (const bool reduced : {false, true}) {
        EdgeNotchPresentation notch;
        ready(notch);
        notch.setProgress(0.3);
        const QByteArray extra = "edge: PanelEdge.Top; fusedCamera: Qt.size(200, 32); reduceMotion: "
            + QByteArray(reduced ? "true" : "false");
        QmlFixture view(indicatorQml(QSizeF(406, 39), extra), {{QStringLiteral("presentation"), QVariant::fromValue(&notch)}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* right = named(view, "rightWing");
        notch.setHoveredWing(NotchWingSide::Right);
        QCOMPARE(right->property("hoverScale").toDouble(), reduced ? 1.0 : 1.08);
        QCOMPARE(right->property("brightness").toDouble(), reduced ? 0.08 : 0.0);
        QCOMPARE(named(view, "leftWing")->property("hoverScale").toDouble(), 1.0);
    }
}

void NotchViewsTest::dropTitle_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("targeted");
    QTest::addColumn<QString>("title");
    QTest::newRow("invited") << 0 << false << QStringLiteral("Déposez vos fichiers");
    QTest::newRow("over the drop area") << 0 << true << QStringLiteral("Lâchez pour déposer");
    QTest::newRow("negative count: still invited") << -3 << false << QStringLiteral("Déposez vos fichiers");
    QTest::newRow("one file") << 1 << true << QStringLiteral("Déposé");
    QTest::newRow("two files") << 2 << false << QStringLiteral("2 fichiers déposés");
}

void NotchViewsTest::dropTitle()
{
    QFETCH(int, count);
    QFETCH(bool, targeted);
    QFETCH(QString, title);
    QCOMPARE(notchViews::dropTitle(count, targeted), title);
}

void NotchViewsTest::dropTargetFollowsThePresentation()
{
    SidebarPresentation presentation;
    presentation.setFileDropActive(true);
    QmlFixture view(QByteArray("import QtQuick\nimport Zarn.Notch\nimport Zarn.Panel\n"
                               "DropTarget { width: 500; height: 228 }\n"),
                    {{QStringLiteral("presentation"), QVariant::fromValue(&presentation)}});
    QVERIFY2(view.isReady(), view.errors());
    QCOMPARE(view.root()->isEnabled(), false);
    QCOMPARE(named(view, "dropTitle")->property("text").toString(), QStringLiteral("Déposez vos fichiers"));
    QCOMPARE(named(view, "dropSymbol")->property("name").toString(), QStringLiteral("arrow.down.to.line"));
    presentation.setDropTargeted(true);
    QCOMPARE(named(view, "dropTitle")->property("text").toString(), QStringLiteral("Lâchez pour déposer"));
    QTRY_COMPARE(named(view, "dropColumn")->scale(), 1.04);
    presentation.setDroppedCount(3);
    QCOMPARE(named(view, "dropTitle")->property("text").toString(), QStringLiteral("3 fichiers déposés"));
    QCOMPARE(named(view, "dropSymbol")->property("name").toString(), QStringLiteral("checkmark.circle"));
    QCOMPARE(named(view, "dropFrame")->x(), 4.0);
}

QTEST_MAIN(NotchViewsTest)
#include "tst_notchviews.moc"
