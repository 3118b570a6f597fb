// The indicator windows and the wing click targets on the private X server: placed by the edge
// trigger on fake screens (one of them with a camera housing, which no screen here has), driven by
// xdotool, their drawn outline read back from the server.
#include "notch/EdgeIndicatorWindows.h"
#include "notch/EdgeNotchPresentation.h"
#include "notch/EdgeTriggerWindow.h"
#include "notch/NotchActivityFeed.h"
#include "notch/NotchWingTarget.h"
#include "panel/EdgeTriggerController.h"
#include "panel/PanelFakes.h"
#include "platform/Clock.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "support/AppDriving.h"
#include "support/TestDefaults.h"

#include <QDir>
#include <QQmlEngine>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The Xvfb screen, 1920 × 1080; with a 32-point housing 200 wide when asked.
ScreenInfo xvfbScreen(bool housing)
{
    ScreenInfo info{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)};
    if (housing) {
        info.safeAreaTop = 32;
        info.auxiliaryTopLeft = QRectF(0, 1048, 860, 32);
        info.auxiliaryTopRight = QRectF(1060, 1048, 860, 32);
    }
    return info;
}

class NoIndicator final : public EdgeIndicatorSurface {
public:
    explicit NoIndicator(EdgeNotchPresentation& notch) : m_notch(notch) {}
    void setIndicatorState(EdgeIndicatorState state) override { m_notch.setState(state); }
    void setIndicatorPanelScreen(std::optional<QRectF> frame) override { m_notch.setPanelScreen(frame); }
    void setIndicatorAppeared(bool appeared) override { m_notch.setHasAppeared(appeared); }

private:
    EdgeNotchPresentation& m_notch;
};

// The edge trigger with real indicator windows over fake screens.
struct Rig {
    explicit Rig(QList<ScreenInfo> list, const QString& edge) : screens(std::move(list))
    {
        defaults->set(kPanelEdgeKey, edge);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        notch.setHasAppeared(true);
        notch.setReady(true);
    }
    ManualClock clock;
    TestDefaults defaults;
    FakeScreens screens;
    FakeMonitor monitor;
    QQmlEngine engine;
    EdgeNotchPresentation notch;
    NoIndicator indicator{notch};
    NotchActivityFeed feed{notch, &screens};
    X11Connection x11;
    X11InputShape shape{x11};
    EdgeIndicatorWindows windows{{engine, notch, feed, screens, &shape}};
    EdgeTriggerController trigger{{clock, *defaults, screens, monitor, indicator, [] { return QPointF(960, 500); },
                                   {}, nullptr, nullptr, &windows}};
};

bool keepPicture(QWindow& window, const QString& name)
{
    const QString folder = screenshotFolder();
    auto* quick = qobject_cast<QQuickWindow*>(&window);
    return quick && quick->grabWindow().save(folder + QStringLiteral("/notch-") + name + QStringLiteral(".png"));
}

} // namespace

class NotchWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void bandWindowFollowsTheEdge();
    void wingTargetsHoverOnceAndClickOnlyWithContent();
};

void NotchWindowsTest::bandWindowFollowsTheEdge()
{
    Rig rig({xvfbScreen(false)}, QStringLiteral("right"));
    rig.trigger.start();
    QCOMPARE(rig.windows.windows().size(), std::size_t(1));
    EdgeTriggerWindow& window = *rig.windows.windows().front();
    QVERIFY2(window.errors().isEmpty(), qPrintable(window.errors()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A right edge shows its indicator at the bottom: the 360 × 12 strip.
    QCOMPARE(window.geometry(), QRect(780, 1068, 360, 12));
    QVERIFY(window.flags() & Qt::WindowTransparentForInput);
    QVERIFY(window.flags() & Qt::WindowDoesNotAcceptFocus);

    // Without a compositor, only the band is drawn: 300 × 6 against the bottom.
    if (!rig.shape.hasCompositor()) {
        QTRY_COMPARE(rig.shape.boundingRegion(quint32(window.winId())), std::optional(QList{QRect(30, 6, 300, 6)}));
        rig.notch.setState(EdgeIndicatorState::Armed);
        // Swollen 2.1-fold away from the edge and 5 % longer.
        QTRY_COMPARE(rig.shape.boundingRegion(quint32(window.winId())), std::optional(QList{QRect(22, 0, 316, 12)}));
        rig.notch.setState(EdgeIndicatorState::Idle);
    }
    QTest::qWait(600);
    QVERIFY(keepPicture(window, QStringLiteral("band-idle")));
    rig.notch.setState(EdgeIndicatorState::Armed);
    QTest::qWait(600);
    QVERIFY(keepPicture(window, QStringLiteral("band-armed")));
    rig.notch.setState(EdgeIndicatorState::Idle);
    rig.notch.setProgress(0.4);
    QTest::qWait(600);
    QVERIFY(keepPicture(window, QStringLiteral("band-playing")));

    // The edge moves to the top: the window is made again there, and the band grows in afresh.
    rig.defaults->set(kPanelEdgeKey, QStringLiteral("top"));
    rig.trigger.edgeDidChange();
    QCOMPARE(rig.windows.windows().size(), std::size_t(1));
    EdgeTriggerWindow& top = *rig.windows.windows().front();
    QCOMPARE(top.geometry(), QRect(830, 0, 260, 12));
    QVERIFY(!rig.notch.hasAppeared());
    rig.clock.advance(0s);
    rig.clock.advance(0s);
    QVERIFY(rig.notch.hasAppeared());
    QQuickItem* band = top.view()->findChild<QQuickItem*>(QStringLiteral("band"));
    QTRY_COMPARE(band->width(), 200.0);

    rig.trigger.stop();
    QVERIFY(rig.windows.windows().empty());
}

void NotchWindowsTest::wingTargetsHoverOnceAndClickOnlyWithContent()
{
    Rig rig({xvfbScreen(true)}, QStringLiteral("top"));
    rig.notch.setProgress(0.4);
    rig.notch.setTimer(NotchTimerReading{QStringLiteral("12:00"), 0.5});
    QList<std::pair<NotchWingContent, QRectF>> clicks;
    rig.trigger.onWingClicked = [&](NotchWingContent content, QRectF frame) { clicks.append({content, frame}); };
    rig.trigger.start();

    // The housing's window: housing + (206, 7), hanging from the top.
    QCOMPARE(rig.windows.windows().front()->geometry(), QRect(757, 0, 406, 39));
    QCOMPARE(rig.trigger.wingTargets().size(), std::size_t(2));
    auto* left = static_cast<NotchWingTarget*>(rig.trigger.wingTargets()[0].get());
    auto* right = static_cast<NotchWingTarget*>(rig.trigger.wingTargets()[1].get());
    QCOMPARE(left->content(), std::optional(NotchWingContent::Artwork));
    QCOMPARE(right->content(), std::optional(NotchWingContent::Timer));
    QCOMPARE(left->geometry(), QRect(960 - 110 - 31, 0, 31, 32));
    QCOMPARE(right->geometry(), QRect(960 + 110, 0, 63, 32));
    QCOMPARE(right->label(), QStringLiteral("Session Focus en cours"));
    QCOMPARE(left->label(), QStringLiteral("Lecture en cours"));
    QCOMPARE(right->help(), QStringLiteral("Ouvre le lecteur dans Zarn+"));
    QVERIFY(rig.feed.isTimerWingShown());
    QVERIFY(QTest::qWaitForWindowExposed(right));

    int hovers = 0;
    const auto onHover = right->onHover;
    right->onHover = [&](bool inside) {
        ++hovers;
        onHover(inside);
    };
    pointerTo({1100, 10});
    QTRY_COMPARE(rig.notch.hoveredWing(), std::optional(NotchWingSide::Right));
    pointerTo({1110, 12});
    pointerTo({1120, 14});
    QTest::qWait(100);
    QCOMPARE(hovers, 1);
    clickAt({1120, 14});
    QTRY_COMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0].first, NotchWingContent::Timer);
    QCOMPARE(clicks[0].second, QRectF(0, 0, 1920, 1080));
    pointerTo({960, 500});
    QTRY_VERIFY(!rig.notch.hoveredWing().has_value());
    QCOMPARE(hovers, 2);

    // The timer ends: the equalizer takes the right wing, on the same target.
    rig.notch.setTimer(std::nullopt);
    QCOMPARE(right->content(), std::optional(NotchWingContent::Equalizer));
    QCOMPARE(right->geometry().width(), 31);
    QVERIFY(!rig.feed.isTimerWingShown());

    // Music stops: both targets are emptied and ordered out; an empty target ignores a click.
    rig.notch.setProgress(std::nullopt);
    QVERIFY(!left->content() && !right->content());
    QTRY_VERIFY(!right->isVisible());
    right->pressed();
    QCOMPARE(clicks.size(), 1);
    rig.trigger.stop();
    QVERIFY(rig.trigger.wingTargets().empty());
}

QTEST_MAIN(NotchWindowsTest)
#include "tst_notchwindows.moc"
