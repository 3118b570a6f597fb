// The panel controller's show and dismiss timings in fake time, the presentation's rules between
// fields, and page activity.
#include "PanelFakes.h"

#include "panel/PageActivity.h"
#include "panel/PanelLayout.h"
#include "panel/PanelEditingLink.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "registry/ModuleRegistry.h"
#include "support/TestDefaults.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

namespace {

// A window reduced to what the controller does with it. Its fades run on the fake clock as the
// real window's run on the display: the alpha moves from its value at the start to the target over
// the duration, so at a fade's first frame it still reads the value it started from.
class FakeWindow final : public PanelWindowing {
public:
    FakeWindow(QStringList& log, const Clock& clock) : m_log(log), m_clock(clock) {}
    void setFrame(const QRectF& f) override { m_frame = f; }
    QRectF frame() const override { return m_frame; }
    void orderFront() override
    {
        visible = true;
        m_log << "front";
    }
    void orderOut() override
    {
        m_fade.reset();
        visible = false;
        m_log << "out";
    }
    bool isVisible() const override { return visible; }
    bool isKeyWindow() const override { return false; }
    double alpha() const override
    {
        if (!m_fade)
            return m_alpha;
        const double t = std::clamp(
            double((m_clock.now() - m_fade->start).count()) / double(m_fade->duration.count()), 0.0, 1.0);
        return m_fade->from + (m_fade->to - m_fade->from) * t;
    }
    void setAlpha(double a) override
    {
        m_fade.reset();
        m_alpha = a;
    }
    void animateAlpha(double a, Duration duration) override
    {
        m_fade = Fade{alpha(), a, m_clock.now(), duration};
        m_alpha = a;
        m_log << "fade";
    }
    void displayIfNeeded() override {}
    void clearFocus() override {}
    void updateActiveArea() override {}
    std::optional<Instant> lastTyping() const override { return std::nullopt; }

    bool visible = false;

private:
    struct Fade {
        double from, to;
        Instant start;
        Duration duration;
    };
    QStringList& m_log;
    const Clock& m_clock;
    QRectF m_frame;
    double m_alpha = 1;
    std::optional<Fade> m_fade;
};

class CountingModule final : public ZarnModule {
public:
    CountingModule(QString id, QStringList& log) : m_id(std::move(id)), m_log(log) {}
    ModuleDescriptor descriptor() const override
    {
        ModuleDescriptor d;
        d.id = m_id;
        d.title = m_id;
        return d;
    }
    QUrl cardView() const override { return {}; }
    QUrl pageView() const override { return {}; }
    void activate() override { m_log << "activate " + m_id; }
    void deactivate() override { m_log << "deactivate " + m_id; }

private:
    QString m_id;
    QStringList& m_log;
};

struct Rig {
    ManualClock clock;
    TestDefaults defaults;
    FakeScreens screens;
    ModuleRegistry registry;
    PanelLayout layout{*defaults};
    QStringList log;
    int windowsMade = 0;
    bool reduced = false;
    PanelKeyboardGrant keyboard;
    InputEventKind currentEvent = InputEventKind::None;
    QList<std::pair<PanelHold, bool>> holds;
    std::unique_ptr<SidebarPanelController> controller;
    const QRectF screen{0, 0, 1440, 900};

    Rig()
    {
        registry.registerModule(new CountingModule(QStringLiteral("calendar"), log));
        make();
    }
    void make()
    {
        controller = std::make_unique<SidebarPanelController>(SidebarPanelController::Dependencies{
            clock, *defaults, screens, registry, layout,
            [this](PanelEdge, SidebarPresentation&) {
                ++windowsMade;
                return std::make_unique<FakeWindow>(log, clock);
            },
            [this] { return reduced; }, keyboard, [this] { return currentEvent; }});
        controller->trace = nullptr;
        controller->onHoldChanged = [this](PanelHold hold, bool on) { holds << std::pair{hold, on}; };
    }
    SidebarPresentation& p() { return controller->presentation(); }
    FakeWindow* window() const { return static_cast<FakeWindow*>(controller->window()); }
    // Presents and lets the two yields pass.
    void present()
    {
        controller->presentPanel(screen);
        clock.runDue();
    }
};

} // namespace

class PanelControllerTest : public QObject {
    Q_OBJECT
private slots:
    void revealWaitsTwoTurnsThenActivatesAfter560ms();
    void dismissBeforeActivationStillDeactivates();
    void dismissalTimings_data();
    void dismissalTimings();
    void presentingDuringTheLandingKeepsThePanel();
    void presentingDuringTheFadeMakesThePanelOpaque_data();
    void presentingDuringTheFadeMakesThePanelOpaque();
    void edgeChangeWhileOpenEndsModesAndModules();
    void edgeChangeBeforeActivationDeactivatesNothing();
    void secondDropKeepsItsFullTime();
    void lastModuleIsRestoredAndWritten();
    void losingKeyEndsEditingAndArranging();
    void placementAndHoverRect();
    void onlyATypedQueryDropsTheHomeHeight();
    void moveEdgeActionReachesTheDelegate();

    void presentationRules();
    void setEditingOnlyRequestsWhenStarting();
    void pageActivityWaitsForTheModules();
    void aPageLeavingTheScreenRunsItsStopHandler();
    void editingHoldNeedsAKeyboardGrant();
};

void PanelControllerTest::revealWaitsTwoTurnsThenActivatesAfter560ms()
{
    Rig rig;
    rig.controller->presentPanel(rig.screen);
    QVERIFY(rig.window()->visible);
    QVERIFY(!rig.p().isRevealed());
    QCOMPARE(rig.controller->currentScreenFrame(), std::optional<QRectF>(rig.screen));
    rig.clock.runDue();
    QVERIFY(rig.p().isRevealed());
    rig.clock.advance(559ms);
    QVERIFY(!rig.log.contains("activate calendar"));
    rig.clock.advance(1ms);
    QCOMPARE(rig.log.count("activate calendar"), 1);
    QVERIFY(rig.controller->areModulesActive());
}

void PanelControllerTest::dismissBeforeActivationStillDeactivates()
{
    Rig rig;
    rig.present();
    rig.clock.advance(300ms);
    rig.controller->dismissPanel();
    QVERIFY(!rig.p().isRevealed());
    QVERIFY(rig.p().isLanding());
    rig.clock.advance(2s);
    QVERIFY(!rig.log.contains("activate calendar"));
    QCOMPARE(rig.log.count("deactivate calendar"), 1);
}

void PanelControllerTest::dismissalTimings_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<int>("fadeAtMs");
    QTest::addColumn<int>("outAtMs");
    QTest::newRow("standard") << false << 370 << 500;
    QTest::newRow("reduced motion") << true << 170 << 300;
}

void PanelControllerTest::dismissalTimings()
{
    QFETCH(bool, reduced);
    QFETCH(int, fadeAtMs);
    QFETCH(int, outAtMs);
    Rig rig;
    rig.reduced = reduced;
    rig.present();
    rig.clock.advance(1s);
    rig.p().setPinned(true);
    rig.controller->dismissPanel();
    rig.log.clear();
    rig.clock.advance(std::chrono::milliseconds(fadeAtMs - 1));
    QVERIFY(rig.log.isEmpty());
    QCOMPARE(rig.window()->alpha(), 1.0);
    rig.clock.advance(1ms);
    QCOMPARE(rig.log, QStringList{"fade"});
    rig.clock.advance(std::chrono::milliseconds(outAtMs - fadeAtMs - 1));
    QVERIFY(rig.window()->visible);
    rig.clock.advance(1ms);
    QCOMPARE(rig.log, (QStringList{"fade", "out", "deactivate calendar"}));
    QVERIFY(!rig.p().isLanding());
    QVERIFY(!rig.p().isPinned());
    QCOMPARE(rig.holds.last(), (std::pair{PanelHold::Pin, false}));
}

void PanelControllerTest::presentingDuringTheLandingKeepsThePanel()
{
    Rig rig;
    rig.present();
    rig.clock.advance(1s);
    rig.controller->dismissPanel();
    rig.clock.advance(200ms);
    QSignalSpy landing(&rig.p(), &SidebarPresentation::isLandingChanged);
    rig.controller->presentPanel(rig.screen);
    QVERIFY(!rig.p().isLanding());
    rig.clock.advance(5s);
    QVERIFY(rig.p().isRevealed());
    QVERIFY(rig.window()->visible);
    QCOMPARE(rig.window()->alpha(), 1.0);
    QVERIFY(!rig.log.contains("fade"));
    QVERIFY(!rig.log.contains("deactivate calendar"));
    QCOMPARE(landing.count(), 1);
}

void PanelControllerTest::presentingDuringTheFadeMakesThePanelOpaque_data()
{
    QTest::addColumn<int>("presentAtMs");
    QTest::newRow("landing") << 200;
    // At the fade's first frame the alpha still read 1, so presenting left the fade running and the
    // panel went invisible while it took clicks.
    QTest::newRow("fade start") << 370;
    QTest::newRow("fade middle") << 435;
}

void PanelControllerTest::presentingDuringTheFadeMakesThePanelOpaque()
{
    QFETCH(int, presentAtMs);
    Rig rig;
    rig.present();
    rig.clock.advance(1s);
    rig.controller->dismissPanel();
    rig.clock.advance(std::chrono::milliseconds(presentAtMs));
    rig.controller->presentPanel(rig.screen);
    for (int step = 0; step < 20; ++step) {
        rig.clock.advance(50ms);
        QCOMPARE(rig.window()->alpha(), 1.0);
    }
    QVERIFY(rig.window()->visible);
    QVERIFY(rig.p().isRevealed());
    QVERIFY(!rig.log.contains("out"));
}

// Moving the edge while the panel was open used to cut the dismissal short: the modules stayed
// active with no panel on screen and the pin kept holding a panel that no longer existed.
void PanelControllerTest::edgeChangeWhileOpenEndsModesAndModules()
{
    Rig rig;
    rig.present();
    rig.clock.advance(1s);
    rig.p().setPinned(true);
    rig.p().setArranging(true);
    rig.p().setIsEditing(true);
    rig.controller->dismissPanel();
    rig.controller->discardPanel();
    QVERIFY(!rig.controller->hasWindow());
    QVERIFY(!rig.p().isPinned());
    QVERIFY(!rig.p().isArranging());
    QVERIFY(!rig.p().isEditing());
    QVERIFY(!rig.p().isLanding());
    QCOMPARE(rig.log.count("deactivate calendar"), 1);
    QVERIFY(!rig.controller->areModulesActive());
    QVERIFY(rig.holds.contains(std::pair{PanelHold::Pin, false}));
    QVERIFY(rig.holds.contains(std::pair{PanelHold::Arranging, false}));
    // Nothing of the old dismissal runs later, and the next reveal builds a new window.
    rig.clock.advance(2s);
    QCOMPARE(rig.log.count("deactivate calendar"), 1);
    QVERIFY(!rig.log.contains("fade"));
    rig.present();
    QCOMPARE(rig.windowsMade, 2);
}

void PanelControllerTest::edgeChangeBeforeActivationDeactivatesNothing()
{
    Rig rig;
    rig.present();
    rig.clock.advance(100ms);
    rig.controller->dismissPanel();
    rig.controller->discardPanel();
    rig.clock.advance(2s);
    QVERIFY(!rig.log.contains("activate calendar"));
    QVERIFY(!rig.log.contains("deactivate calendar"));
}

// The reset of a first drop used to hide the drop target 1.4 s after the first drop, although a
// second drop had come since.
void PanelControllerTest::secondDropKeepsItsFullTime()
{
    Rig rig;
    rig.present();
    rig.controller->dropFiles({QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b"), QUrl::fromLocalFile("/c")});
    QCOMPARE(rig.p().droppedCount(), 3);
    QVERIFY(rig.p().isFileDropActive());
    rig.clock.advance(1s);
    rig.controller->dropFiles({QUrl::fromLocalFile("/d")});
    QCOMPARE(rig.p().droppedCount(), 1);
    rig.clock.advance(1399ms);
    QVERIFY(rig.p().isFileDropActive());
    QCOMPARE(rig.p().droppedCount(), 1);
    rig.clock.advance(1ms);
    QVERIFY(!rig.p().isFileDropActive());
    QCOMPARE(rig.p().droppedCount(), 0);
}

void PanelControllerTest::lastModuleIsRestoredAndWritten()
{
    Rig rig;
    rig.defaults->set(SidebarPanelController::kLastModuleKey, QStringLiteral("gone"));
    rig.make();
    // Restored without a check that the module exists, and not written back.
    QCOMPARE(rig.p().openModuleID(), QStringLiteral("gone"));
    rig.p().setOpenModuleID(QStringLiteral("calendar"));
    QCOMPARE(rig.defaults->string(SidebarPanelController::kLastModuleKey), std::optional<QString>("calendar"));
    rig.p().setOpenModuleID({});
    QVERIFY(!rig.defaults->contains(SidebarPanelController::kLastModuleKey));
}

void PanelControllerTest::losingKeyEndsEditingAndArranging()
{
    Rig rig;
    rig.present();
    rig.p().setArranging(true);
    rig.p().setIsEditing(true);
    // As the window reports it.
    rig.window()->onResignKey();
    QVERIFY(!rig.p().isArranging());
    QVERIFY(!rig.p().isEditing());
    QCOMPARE(rig.holds, (QList<std::pair<PanelHold, bool>>{{PanelHold::Arranging, true}, {PanelHold::Arranging, false}}));
}

void PanelControllerTest::placementAndHoverRect()
{
    Rig rig;
    rig.present();
    QCOMPARE(rig.window()->frame(), QRectF(414, 0, 612, 284));
    QCOMPARE(rig.controller->hoverRect(), QRectF(460, -10, 520, 248));
    // A page open: still the base depth; the memo is cleared by the change.
    rig.p().setOpenModuleID(QStringLiteral("calendar"));
    QCOMPARE(rig.controller->panelContentHeight(), std::nullopt);
    QCOMPARE(rig.controller->visibleDepth(), 228.0);
    rig.controller->dismissPanel();
    QCOMPARE(rig.controller->hoverRect(), QRectF());
}

// Opening the search field used to drop the home height at once: with a hidden card the panel
// jumped to 228 with nothing typed.
void PanelControllerTest::onlyATypedQueryDropsTheHomeHeight()
{
    Rig rig;
    rig.controller->homePlanner = [](const HomeArrangement&, const PanelLayout&, bool arranging) {
        return HomePlanHeights{.all = 200, .shown = arranging ? 200.0 : 120.0};
    };
    QSignalSpy target(&rig.p(), &SidebarPresentation::targetHeightChanged);
    QCOMPARE(rig.p().targetHeight(), 148.0);
    rig.p().setSearchOpen(true);
    QCOMPARE(rig.p().targetHeight(), 148.0);
    SearchCenter& search = rig.controller->search();
    for (const QString& blank : {QStringLiteral("  "), QStringLiteral("\t"), QString()}) {
        search.setQuery(blank);
        QVERIFY(!search.isSearching());
        QCOMPARE(rig.p().targetHeight(), 148.0);
    }
    target.clear();
    search.setQuery(QStringLiteral(" pain "));
    QVERIFY(search.isSearching());
    QCOMPARE(target.count(), 1);
    QCOMPARE(rig.p().targetHeight(), 228.0);
    QCOMPARE(rig.controller->panelContentHeight(), std::nullopt);
    // Arranging keeps the home height whatever is typed.
    rig.p().setArranging(true);
    QCOMPARE(rig.controller->panelContentHeight(), std::optional<double>(228));
    rig.p().setArranging(false);
    // A new presentation starts with an empty query.
    rig.present();
    QCOMPARE(search.query(), QString());
    QCOMPARE(rig.p().targetHeight(), 148.0);
}

// The views' move-edge action had no handler: choosing another edge did nothing.
void PanelControllerTest::moveEdgeActionReachesTheDelegate()
{
    Rig rig;
    QList<PanelEdge> moves;
    rig.controller->onMoveEdge = [&](PanelEdge edge) { moves << edge; };
    QVERIFY(QMetaObject::invokeMethod(&rig.p(), "moveEdge", Q_ARG(zarn::PanelEdges::PanelEdge, PanelEdge::Top)));
    QCOMPARE(moves, QList<PanelEdge>{PanelEdge::Top});
}

void PanelControllerTest::presentationRules()
{
    SidebarPresentation p;
    QStringList calls;
    p.onOpenModuleChanged = [&](const QString& id) { calls << "open " + id; };
    p.setOpenModuleID(QString());
    p.setOpenModuleID(QStringLiteral("calendar"));
    p.setOpenModuleID(QStringLiteral("calendar"));
    p.setOpenModuleID(QString());
    QCOMPARE(calls, (QStringList{"open calendar", "open "}));

    // Arrange mode and the search close the language menu; closing them does not reopen it.
    p.setLanguageMenuOpen(true);
    p.setArranging(true);
    QVERIFY(!p.isLanguageMenuOpen());
    p.setArranging(false);
    QVERIFY(!p.isLanguageMenuOpen());
    p.setLanguageMenuOpen(true);
    p.setSearchOpen(true);
    QVERIFY(!p.isLanguageMenuOpen());

    // Ending editing under the until-pointer-leaves policy goes back to the focused policy.
    p.setEditing(true, PanelEditingHold::UntilPointerLeaves);
    QCOMPARE(p.editingHold(), PanelEditingHold::UntilPointerLeaves);
    p.setIsEditing(false);
    QCOMPARE(p.editingHold(), PanelEditingHold::WhileFocused);

    // Without a home height the content is 228 high.
    QCOMPARE(p.targetHeight(), 228.0);
    const QVariantMap bar = p.collapsedShape(PanelEdge::Bottom);
    QCOMPARE(bar.value("width").toDouble(), 300.0);
    QCOMPARE(bar.value("height").toDouble(), 6.0);
    p.setFusedCamera(QSizeF(180, 32));
    const QVariantMap housing = p.collapsedShape(PanelEdge::Top);
    QCOMPARE(housing.value("width").toDouble(), 200.0);
    QCOMPARE(housing.value("height").toDouble(), 37.0);
    QCOMPARE(housing.value("cornerRadius").toDouble(), 12.0);
}

void PanelControllerTest::setEditingOnlyRequestsWhenStarting()
{
    SidebarPresentation p;
    QList<PanelEditingHold> requests;
    QList<bool> changes;
    p.onEditingRequested = [&](PanelEditingHold hold) { requests << hold; };
    p.onEditingChanged = [&](bool on) { changes << on; };
    p.setEditing(false, PanelEditingHold::UntilPointerLeaves);
    QVERIFY(requests.isEmpty());
    QCOMPARE(p.editingHold(), PanelEditingHold::WhileFocused);
    QVERIFY(changes.isEmpty());
    p.setEditing(true, PanelEditingHold::UntilPointerLeaves);
    QCOMPARE(requests, QList<PanelEditingHold>{PanelEditingHold::UntilPointerLeaves});
    QCOMPARE(changes, QList<bool>{true});
}

void PanelControllerTest::pageActivityWaitsForTheModules()
{
    ManualClock clock;
    QStringList calls;
    auto activity = std::make_unique<PageActivity>(&clock);
    connect(activity.get(), &PageActivity::start, this, [&] { calls << "start"; });
    connect(activity.get(), &PageActivity::stop, this, [&] { calls << "stop"; });
    activity->setRevealed(false);
    QCOMPARE(calls, QStringList{"stop"});
    // Revealed and hidden again within 0.56 s: no start from that reveal, one stop at the hide.
    activity->setRevealed(true);
    clock.advance(500ms);
    activity->setRevealed(false);
    clock.advance(1s);
    QCOMPARE(calls, (QStringList{"stop", "stop"}));
    activity->setRevealed(true);
    clock.advance(560ms);
    QCOMPARE(calls, (QStringList{"stop", "stop", "start"}));
    // Leaving the screen stops it.
    activity.reset();
    QCOMPARE(calls, (QStringList{"stop", "stop", "start", "stop"}));
}

void PanelControllerTest::aPageLeavingTheScreenRunsItsStopHandler()
{
    // A page's handlers no longer run once its objects are being deleted: the stop has to reach
    // them while the page's destruction begins, or its work goes on after it has left.
    qmlRegisterType<PageActivity>("PageActivityTest", 1, 0, "PageActivity");
    QQmlEngine engine;
    QObject probe;
    engine.rootContext()->setContextProperty(QStringLiteral("probe"), &probe);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport PageActivityTest\nQtObject {\n"
                      "    property PageActivity activity: PageActivity {\n"
                      "        onStart: probe.objectName += 'start;'\n"
                      "        onStop: probe.objectName += 'stop;'\n"
                      "    }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(probe.objectName(), "start;");
    page.reset();
    QCOMPARE(probe.objectName(), "start;stop;");
}

void PanelControllerTest::editingHoldNeedsAKeyboardGrant()
{
    // Without a way to take the keyboard, a field clicked raises no hold.
    Rig bare;
    bare.currentEvent = InputEventKind::LeftMouseDown;
    QVERIFY(!bare.controller->editingLink());
    bare.p().setEditing(true, PanelEditingHold::WhileFocused);
    QVERIFY(!bare.holds.contains(std::pair{PanelHold::Editing, true}));

    Rig rig;
    rig.keyboard = {[&rig](QWindow*) { rig.log << "take"; }, [&rig] { rig.log << "give"; }};
    rig.make();
    QVERIFY(rig.controller->editingLink());
    rig.controller->presentPanel(rig.screen);
    rig.clock.runDue();
    rig.currentEvent = InputEventKind::LeftMouseDown;
    rig.p().setEditing(true, PanelEditingHold::WhileFocused);
    QVERIFY(rig.holds.contains(std::pair{PanelHold::Editing, true}));
    QVERIFY(rig.log.contains("take"));
}

QTEST_GUILESS_MAIN(PanelControllerTest)
#include "tst_panelcontroller.moc"
