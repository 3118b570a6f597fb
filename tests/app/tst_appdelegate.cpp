// The application delegate on fakes in fake time: what its launch and terminate sequences start
// and stop, in which order, and what its handlers do.
#include "support/FakeEnergyEvents.h"
#include "account/SettingsSync.h"
#include "account/AccountStore.h"
#include "app/AppDelegate.h"
#include "platform/Keychain.h"
#include "app/AppCatalog.h"
#include "app/AppLanguage.h"
#include "app/StatusItemController.h"
#include "notch/EdgeNotchPresentation.h"
#include "panel/FileDragMonitor.h"
#include "panel/PanelFakes.h"
#include "platform/tray/TrayIcon.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanelController.h"
#include "platform/EnergyEvents.h"
#include "services/EnergyMonitor.h"
#include "platform/HotKeyGrab.h"
#include "platform/LoginItem.h"
#include "registry/ModuleRegistry.h"
#include "services/PermissionCenter.h"
#include "onboarding/OnboardingWindowController.h"
#include "support/FakePermissionProbe.h"
#include "support/LoopbackServer.h"
#include "support/TestDefaults.h"

#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

using namespace zarn;
using zarn::test::FakeEnergyEvents;

namespace {

class FakeGrab final : public HotKeyGrab {
public:
    explicit FakeGrab(QStringList& log) : m_log(log) {}
    void installHandler(std::function<void()> onPress) override { handler = std::move(onPress); }
    void removeHandler() override { handler = nullptr; }
    bool hasHandler() const override { return bool(handler); }
    bool registerKey() override
    {
        m_log << "hotKey.register";
        return true;
    }
    void unregisterKey() override { m_log << "hotKey.unregister"; }
    std::function<void()> handler;

private:
    QStringList& m_log;
};

// A pointer monitor that writes its starts and stops down.
class LoggedMonitor final : public PointerMonitor {
public:
    LoggedMonitor(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    void start(PointerEventMask events, Handler h) override
    {
        if (handler)
            return;
        m_log << m_name + ".start";
        mask = events;
        handler = std::move(h);
    }
    void stop() override
    {
        if (handler)
            m_log << m_name + ".stop";
        handler = nullptr;
    }
    bool isRunning() const override { return bool(handler); }
    PointerEventMask mask;
    Handler handler;

private:
    QStringList& m_log;
    QString m_name;
};

// The tray's icon, writing down when it shows and goes.
class LoggedTray final : public TrayIcon {
public:
    explicit LoggedTray(QStringList& log) : m_log(log) {}
    ~LoggedTray() override { m_log << "statusItem.remove"; }
    void setIcon(const QImage&) override {}
    void setToolTip(const QString&) override {}
    void setMenu(const QList<TrayMenuItem>&) override {}
    void show() override { m_log << "statusItem.install"; }
    void hide() override {}
    bool isShown() const override { return true; }
    QString problem() const override { return {}; }

private:
    QStringList& m_log;
};

class FakeLoginItem final : public LoginItem {
public:
    Status status() const override { return Status::NotRegistered; }
    std::expected<void, QString> registerItem() override
    {
        ++registrations;
        return {};
    }
    int registrations = 0;
    std::expected<void, QString> unregisterItem() override { return {}; }
};

class FakeUpdater final : public UpdaterControl {
public:
    explicit FakeUpdater(QStringList& log) : m_log(log) {}
    void start() override { m_log << "updater.start"; }
    bool automaticallyChecks() const override { return true; }
    bool canCheckForUpdates() const override { return true; }
    std::optional<Instant> lastUpdateCheck() const override { return lastCheck; }
    bool sessionInProgress() const override { return false; }
    void checkInBackground() override { ++backgroundChecks; }
    void checkForUpdates() override { m_log << "updater.userCheck"; }
    std::optional<Instant> lastCheck;
    int backgroundChecks = 0;

private:
    QStringList& m_log;
};

class FakeWindow final : public PanelWindowing {
public:
    explicit FakeWindow(QStringList& log) : m_log(log) { m_log << "window.make"; }
    ~FakeWindow() override { m_log << "window.discard"; }
    void setFrame(const QRectF& f) override { m_frame = f; }
    QRectF frame() const override { return m_frame; }
    void orderFront() override { m_visible = true; }
    void orderOut() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    bool isKeyWindow() const override { return false; }
    double alpha() const override { return m_alpha; }
    void setAlpha(double a) override { m_alpha = a; }
    void animateAlpha(double a, Duration) override { m_alpha = a; }
    void displayIfNeeded() override {}
    void clearFocus() override {}
    void updateActiveArea() override {}
    std::optional<Instant> lastTyping() const override { return std::nullopt; }

private:
    QStringList& m_log;
    QRectF m_frame;
    bool m_visible = false;
    double m_alpha = 1;
};

// Everything the delegate runs on, faked; `log` records what the fakes were asked, in order.
struct World {
    QStringList log;
    QTemporaryDir folder;
    ManualClock clock;
    test::TestDefaults defaults;
    test::FakeScreens screens;
    LoggedMonitor pointer{log, QStringLiteral("pointer")};
    LoggedMonitor dragMonitor{log, QStringLiteral("drag")};
    test::FakePointer dragPointer;
    test::FakePasteboard pasteboard;
    FakeGrab grab{log};
    FakeEnergyEvents energy{&log};
    FakeLoginItem loginItem;
    QNetworkAccessManager network;
    FakeUpdater* updater = nullptr;
    // The feed of a real appcast updater in place of the fake.
    std::optional<QUrl> feed;
    bool companionInstalled = false;
    bool relaunchStarts = false;
    bool installed = false;

    AppFacilities facilities()
    {
        AppFacilities made{
            .clock = clock,
            .defaults = *defaults,
            .screens = screens,
            .pointerMonitor = pointer,
            .pointerLocation = [] { return QPointF(720, 450); },
            .hotKeyGrab = grab,
            .energyEvents = energy,
            .loginItem = loginItem,
            .network = network,
            .dragMonitor = &dragMonitor,
            .dragPointer = &dragPointer,
            .dragPasteboard = &pasteboard,
            .makePanelWindow = [this](PanelEdge, SidebarPresentation&) { return std::make_unique<FakeWindow>(log); },
            .makeUpdater =
                [this](UpdaterDelegate&) {
                    auto fake = std::make_unique<FakeUpdater>(log);
                    updater = fake.get();
                    return fake;
                },
            .companionInstalled = [this] { return companionInstalled; },
            .todoFile = TodoPersistence(folder.filePath(QStringLiteral("todo.json"))),
            .version = QStringLiteral("2.4"),
            .isInstalled = installed,
            .drainKeychain = [this] { log << "keychain.drain"; },
            .spawnRelaunchGuard =
                [this](const QString& build) {
                    log << "relaunchGuard " + build;
                    return true;
                },
            .startRelaunchHelper = [this] { return relaunchStarts; },
            .makeWelcomePermissions = [this] { return test::makePermissionCenter(clock, std::make_shared<test::FakePermissionProbe>()); },
            .openUrl = [this](const QUrl& url) { log << "open " + url.toString(); },
            .quit = [this] { log << "quit"; },
        };
        made.makeTrayIcon = [this] { return std::make_unique<LoggedTray>(log); };
        if (feed)
            made.makeUpdater = [this](UpdaterDelegate& delegate) {
                return makeAppcastUpdater(clock, network, feed, QStringLiteral("100"), delegate);
            };
        // The account's session in memory; nothing is stored, so nothing is restored.
        made.accountKeychain = KeychainStore(QStringLiteral("com.zarnplus.ZarnPlus"), std::make_shared<MemoryKeychain>(),
                                             KeychainStore::sharedQueue());
        return made;
    }

    // The launch's turns up to the warm-up, which waits for the kept session to be read on the
    // keychain's queue.
    void runToWarmUp(AppDelegate& delegate)
    {
        clock.runDue();
        clock.runDue();
        QVERIFY2(QTest::qWaitFor([&] { return delegate.account().hasReadStoredSession(); }, 5000),
                 "the kept session was not read within 5 s");
        clock.runDue();
    }

    // The delegate, launched, with its launch tasks run through.
    std::unique_ptr<AppDelegate> launched()
    {
        auto delegate = std::make_unique<AppDelegate>(facilities());
        delegate->applicationDidFinishLaunching();
        runToWarmUp(*delegate);
        return delegate;
    }
};

QStringList ids(const QList<ZarnModule*>& modules)
{
    QStringList result;
    for (const ZarnModule* module : modules)
        result << module->descriptor().id;
    return result;
}

} // namespace

class AppDelegateTest : public QObject {
    Q_OBJECT
private slots:
    void launchAndTerminationOrder();
    void welcomeCheck_data();
    void welcomeCheck();
    void welcomeFromTheMenu();
    void welcomeEnds_data();
    void welcomeEnds();
    void welcomeLanguagePick_data();
    void welcomeLanguagePick();
    void readinessAfterNinetyHundredths();
    void accountTaskWithoutSession();
    void pickingTheSameEdge();
    void hotKey_data();
    void hotKey();
    void hotKeyWithoutScreen();
    void updateCheckIsDueAfterFifteenMinutes();
    void retryChain_data();
    void retryChain();
    void companionBetweenReveals();
    void energyChanges();
    void fileDragOntoTheEdge();
    void installingQuitStartsTheRelaunchGuardOnce();
    void aFoundUpdateOpensItsOwnDownload_data();
    void aFoundUpdateOpensItsOwnDownload();
    void formatsFollowTheInterfaceLanguage_data();
    void formatsFollowTheInterfaceLanguage();
};

void AppDelegateTest::launchAndTerminationOrder()
{
    World world;
    auto delegate = std::make_unique<AppDelegate>(world.facilities());
    // The initialiser starts nothing.
    QCOMPARE(world.log, QStringList());
    delegate->applicationDidFinishLaunching();
    // The updater, the status item, the coordinator's edge watch, the hot key (held before the
    // welcome can be made, which names it), the energy monitor and the file drag's monitor, in the
    // launch's order.
    QCOMPARE(world.log, (QStringList{"updater.start", "statusItem.install", "pointer.start", "hotKey.register",
                                     "energy.start", "drag.start"}));
    QVERIFY(delegate->statusItemController().isInstalled());
    QVERIFY(delegate->energy().isStarted());
    QVERIFY(world.dragMonitor.isRunning());
    QCOMPARE(world.dragMonitor.mask, FileDragMonitor::kMask);

    // The panel is warmed up by the first launch task, not before.
    world.runToWarmUp(*delegate);
    QCOMPARE(world.log.last(), QStringLiteral("window.make"));

    world.log.clear();
    delegate->applicationWillTerminate();
    // The hot key, the file drag, the energy monitor, the keychain's queue, the edge watch and
    // the status item, in the termination's order.
    const QStringList terminated{"hotKey.unregister", "drag.stop", "energy.stop", "keychain.drain", "pointer.stop",
                                 "statusItem.remove"};
    QCOMPARE(world.log, terminated);
    QVERIFY(!delegate->statusItemController().isInstalled());
    QVERIFY(!world.dragMonitor.isRunning());
    // Once only, also when the delegate goes.
    delegate.reset();
    QCOMPARE(world.log.size(), terminated.size() + 1); // the window goes with the panel controller
    QCOMPARE(world.log.last(), QStringLiteral("window.discard"));
}

void AppDelegateTest::welcomeCheck_data()
{
    QTest::addColumn<QVariant>("resumeStep");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<std::optional<int>>("opensAt");
    QTest::addColumn<bool>("resumeStepLeft");

    const QVariant none;
    QTest::newRow("first run") << none << none << std::optional<int>(0) << false;
    QTest::newRow("already shown") << none << QVariant(true) << std::optional<int>() << false;
    QTest::newRow("language relaunch") << QVariant(1) << QVariant(true) << std::optional<int>(1) << false;
    QTest::newRow("resume step out of range") << QVariant(7) << QVariant(true) << std::optional<int>(7) << false;
    QTest::newRow("resume step not an integer, shown") << QVariant("3") << QVariant(true) << std::optional<int>() << true;
    QTest::newRow("resume step not an integer, first run") << QVariant("x") << none << std::optional<int>(0) << true;
}

void AppDelegateTest::welcomeCheck()
{
    QFETCH(QVariant, resumeStep);
    QFETCH(QVariant, shown);
    QFETCH(std::optional<int>, opensAt);
    QFETCH(bool, resumeStepLeft);

    World world;
    if (resumeStep.isValid())
        world.defaults->set(AppDelegate::kResumeStepKey, resumeStep);
    if (shown.isValid())
        world.defaults->set(AppDelegate::kWelcomeShownKey, shown);
    setOnboardingInProgress(false);
    auto delegate = world.launched();
    OnboardingWindowController& welcome = delegate->welcome();
    QCOMPARE(welcome.isVisible(), opensAt.has_value());
    QCOMPARE(welcome.flow() ? std::optional<int>(welcome.flow()->step()) : std::nullopt, opensAt);
    QCOMPARE(world.defaults->boolean(AppDelegate::kWelcomeShownKey), std::optional<bool>(true));
    QCOMPARE(world.defaults->contains(AppDelegate::kResumeStepKey), resumeStepLeft);
    // Opened at launch, the welcome holds the music's prompt back until it closes, however it
    // closes.
    QCOMPARE(onboardingInProgress(), opensAt.has_value());
    delegate->applicationWillTerminate();
    QVERIFY(!welcome.isVisible());
    QVERIFY(!onboardingInProgress());
}

// The menu's welcome item opens the first page without the launch's mark; a second show restarts
// the flow in the same window.
void AppDelegateTest::welcomeFromTheMenu()
{
    World world;
    world.defaults->set(AppDelegate::kWelcomeShownKey, true);
    setOnboardingInProgress(false);
    auto delegate = world.launched();
    delegate->openWelcome();
    OnboardingWindowController& welcome = delegate->welcome();
    QVERIFY(welcome.isVisible());
    QCOMPARE(welcome.flow()->step(), 0);
    QVERIFY(!onboardingInProgress());
    QQuickWindow* window = welcome.window();
    welcome.flow()->advance();
    welcome.flow()->advance();
    delegate->openWelcome();
    QCOMPARE(welcome.window(), window);
    QCOMPARE(welcome.flow()->step(), 0);
}

// Finishing offers launch at login (registered once, when installed); closing offers nothing.
void AppDelegateTest::welcomeEnds_data()
{
    QTest::addColumn<bool>("finish");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Commencer, installed") << true << true << true;
    QTest::newRow("Commencer, not installed") << true << false << false;
    QTest::newRow("closed") << false << true << false;
}
void AppDelegateTest::welcomeEnds()
{
    QFETCH(bool, finish);
    QFETCH(bool, installed);
    QFETCH(bool, offered);
    World world;
    world.installed = installed;
    auto delegate = world.launched();
    OnboardingWindowController& welcome = delegate->welcome();
    QVERIFY(welcome.isVisible());
    if (finish) {
        for (int i = 0; i < 6; ++i)
            welcome.flow()->advance();
    } else {
        welcome.flow()->advance();
        welcome.flow()->advance();
        welcome.window()->close();
    }
    QVERIFY(!welcome.isVisible());
    QVERIFY(!onboardingInProgress());
    QCOMPARE(world.loginItem.registrations, offered ? 1 : 0);
    QCOMPARE(world.defaults->boolean(QStringLiteral("launchAtLogin.offered")).value_or(false), offered);
}

// Picking another language: the choice is stored and the new copy started, then this one quits;
// a copy that can't start leaves the flow where it was, with nothing for the next launch.
void AppDelegateTest::welcomeLanguagePick_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("relaunched") << true;
    QTest::newRow("helper did not start") << false;
}
void AppDelegateTest::welcomeLanguagePick()
{
    QFETCH(bool, starts);
    World world;
    world.relaunchStarts = starts;
    auto delegate = world.launched();
    OnboardingWindowController& welcome = delegate->welcome();
    world.log.clear();
    welcome.flow()->pickLanguage(QStringLiteral("ja"));
    QCOMPARE(world.defaults->stringList(QString::fromLatin1(appLanguage::kOverrideKey)), std::optional(QStringList{"ja"}));
    QCOMPARE(world.log.contains("quit"), starts);
    QCOMPARE(world.defaults->integer(AppDelegate::kResumeStepKey), starts ? std::optional<qint64>(1) : std::nullopt);
    QCOMPARE(welcome.flow()->step(), 0);
}

void AppDelegateTest::readinessAfterNinetyHundredths()
{
    World world;
    AppDelegate delegate(world.facilities());
    delegate.applicationDidFinishLaunching();
    EdgeNotchPresentation& notch = delegate.notch();
    QVERIFY(!notch.hasAppeared());
    world.clock.runDue();
    QVERIFY(notch.hasAppeared());
    QSignalSpy catalogLoaded(&delegate.appCatalog(), &AppCatalog::appsChanged);
    world.clock.runDue();
    QTRY_VERIFY(delegate.account().hasReadStoredSession());
    world.clock.runDue();
    // The catalog scans the desktop's entries on a worker; its end is not timed logic. The shared
    // pool may still be decoding the icons of earlier launches on a busy machine, hence the margin.
    QTRY_COMPARE_WITH_TIMEOUT(catalogLoaded.count(), 1, 30000);
    QCoreApplication::processEvents();
    world.clock.advance(899ms);
    QVERIFY(!notch.isReady());
    world.clock.advance(1ms);
    QVERIFY(notch.isReady());
}

void AppDelegateTest::accountTaskWithoutSession()
{
    World world;
    auto delegate = world.launched();
    // Nothing restores a session here, so nothing syncs: settings sync keeps its last pull.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
    delegate->settingsSync().lastPull = stamp;
    QCoro::Task<> task = delegate->launchAccountTask();
    // The keychain is read on its queue.
    QTRY_VERIFY(task.isReady());
    QCOMPARE(delegate->settingsSync().lastPull, std::optional<QDateTime>(stamp));
}

void AppDelegateTest::pickingTheSameEdge()
{
    World world;
    auto delegate = world.launched();
    world.defaults->set(kPanelEdgeKey, QStringLiteral("bottom"));
    world.log.clear();
    delegate->statusItemController().onSetEdge(QStringLiteral("bottom"));
    // Still closes, rewrites, discards the window and rebuilds the bands.
    QCOMPARE(world.defaults->string(kPanelEdgeKey), std::optional<QString>(QStringLiteral("bottom")));
    QCOMPARE(world.log, QStringList{"window.discard"});
    QVERIFY(!delegate->panelController().hasWindow());
    QCOMPARE(delegate->coordinator().state(), RevealState::Hidden);

    delegate->statusItemController().onSetEdge(QStringLiteral("top"));
    QCOMPARE(world.defaults->string(kPanelEdgeKey), std::optional<QString>(QStringLiteral("top")));
}

void AppDelegateTest::hotKey_data()
{
    QTest::addColumn<QList<RevealEvent>>("before");
    QTest::addColumn<RevealState>("reached");
    QTest::addColumn<RevealState>("after");

    using E = RevealEvent;
    using S = RevealState;
    QTest::newRow("hidden: reveals") << QList<E>{} << S::Hidden << S::Revealed;
    QTest::newRow("armed: reveals at once") << QList<E>{E::PointerEnteredTrigger} << S::Armed << S::Revealed;
    QTest::newRow("revealed: dismisses") << QList<E>{E::RevealRequested} << S::Revealed << S::Hidden;
    QTest::newRow("closing: dismisses instead of keeping")
        << QList<E>{E::RevealRequested, E::PointerExitedPanel} << S::Closing << S::Hidden;
}

void AppDelegateTest::hotKey()
{
    QFETCH(QList<RevealEvent>, before);
    QFETCH(RevealState, reached);
    QFETCH(RevealState, after);

    World world;
    auto delegate = world.launched();
    RevealCoordinator& coordinator = delegate->coordinator();
    coordinator.setActiveScreenFrame(QRectF(0, 0, 1440, 900));
    for (RevealEvent event : before)
        coordinator.send(event);
    QCOMPARE(coordinator.state(), reached);
    world.grab.handler();
    QCOMPARE(coordinator.state(), after);
    // The hold it raises ends with the panel.
    if (after == RevealState::Revealed)
        QVERIFY(coordinator.holdEndsWithPanel);
}

void AppDelegateTest::hotKeyWithoutScreen()
{
    World world;
    auto delegate = world.launched();
    world.screens.set({});
    world.grab.handler();
    QCOMPARE(delegate->coordinator().state(), RevealState::Hidden);
}

void AppDelegateTest::updateCheckIsDueAfterFifteenMinutes()
{
    World world;
    auto delegate = world.launched();
    FakeUpdater& updater = *world.updater;

    const auto revealWithLastCheck = [&](Duration ago) {
        updater.backgroundChecks = 0;
        updater.lastCheck = world.clock.now() - ago;
        delegate->handleReveal();
        return updater.backgroundChecks;
    };
    world.clock.advance(2000s);
    QCOMPARE(revealWithLastCheck(899s), 0);
    QCOMPARE(revealWithLastCheck(900s), 1);
    updater.lastCheck.reset();
    delegate->handleReveal();
    QCOMPARE(updater.backgroundChecks, 2);
}

void AppDelegateTest::retryChain_data()
{
    QTest::addColumn<std::optional<int>>("cycleBeginsAfterSeconds");
    QTest::addColumn<int>("checks");
    QTest::addColumn<bool>("abandoned");

    QTest::newRow("no cycle ever begins") << std::optional<int>() << 11 << true;
    QTest::newRow("a cycle begins before the fourth try") << std::optional<int>(3) << 3 << false;
}

void AppDelegateTest::retryChain()
{
    QFETCH(std::optional<int>, cycleBeginsAfterSeconds);
    QFETCH(int, checks);
    QFETCH(bool, abandoned);

    World world;
    auto delegate = world.launched();
    UpdateWatch& watch = delegate->updateWatch();
    // A found update whose download failed once; installing it asks again.
    watch.cycleWillStart();
    watch.didFindUpdate(QStringLiteral("2.5"));
    watch.didAbort();
    watch.runWillFinish();
    world.updater->backgroundChecks = 0;
    watch.install();
    QVERIFY(watch.awaitingCycle());
    for (int second = 1; second <= 20; ++second) {
        world.clock.advance(999ms);
        if (cycleBeginsAfterSeconds == second)
            watch.cycleWillStart();
        world.clock.advance(1ms);
    }
    QCOMPARE(world.updater->backgroundChecks, checks);
    QCOMPARE(watch.pending()->stage == UpdateWatch::Stage::Failed, abandoned);
}

void AppDelegateTest::companionBetweenReveals()
{
    World world;
    auto delegate = world.launched();
    ModuleRegistry& registry = delegate->registry();
    QVERIFY(!registry.moduleWithID(QStringLiteral("nimboplus")));

    world.companionInstalled = true;
    delegate->handleReveal();
    const QStringList withCompanion = ids(registry.modules());
    QCOMPARE(withCompanion.indexOf("nimboplus") + 1, withCompanion.indexOf("safari"));

    world.companionInstalled = false;
    delegate->handleReveal();
    QVERIFY(!registry.moduleWithID(QStringLiteral("nimboplus")));
    QCOMPARE(registry.modules().size(), 24);
}

void AppDelegateTest::energyChanges()
{
    World world;
    auto delegate = world.launched();
    EnergyMonitor& energy = delegate->energy();

    energy.onConservingChanged(true);
    QVERIFY(delegate->notch().isConserving());
    QVERIFY(delegate->music().isConserving());
    energy.onUnwatchedChanged(true);
    QVERIFY(delegate->lamp().isUnwatched);
    energy.onUnwatchedChanged(false);
    QVERIFY(!delegate->lamp().isUnwatched);
    energy.onConservingChanged(false);
    QVERIFY(!delegate->notch().isConserving());
    QVERIFY(!delegate->music().isConserving());

    // Gone with the delegate, its handlers do nothing.
    auto handler = energy.onConservingChanged;
    delegate.reset();
    handler(true);
}

void AppDelegateTest::fileDragOntoTheEdge()
{
    World world;
    auto delegate = world.launched();
    FileDragMonitor& drag = *delegate->fileDrag();
    RevealCoordinator& coordinator = delegate->coordinator();
    SidebarPresentation& presentation = delegate->panelController().presentation();
    QCOMPARE(drag.holdZone(), std::nullopt);

    const QRectF screen(0, 0, 1440, 900);
    drag.onEnterEdge(screen);
    QCOMPARE(coordinator.state(), RevealState::Revealed);
    QVERIFY(coordinator.holds().contains(PanelHold::FileDrop));
    QVERIFY(presentation.isFileDropActive());
    // While the panel is on a screen, the drag stays counted over the edge inside its hover area.
    QCOMPARE(drag.holdZone(), std::optional<QRectF>(delegate->panelController().hoverRectFor(screen)));

    drag.onLeaveEdge();
    QVERIFY(!coordinator.holds().contains(PanelHold::FileDrop));
    QVERIFY(!presentation.isFileDropActive());

    // The drop can reach the panel before the drag's end reaches the edge's watch (they come on two
    // connections to the X server, or the end only from the watch's time-out): the end used to take
    // the drop's confirmation down at once. It stays its time.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("rapport.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    drag.onEnterEdge(screen);
    delegate->panelController().dropFiles({QUrl::fromLocalFile(file.fileName())});
    drag.onLeaveEdge();
    QVERIFY(!coordinator.holds().contains(PanelHold::FileDrop));
    QVERIFY(presentation.isFileDropActive());
    QCOMPARE(presentation.droppedCount(), 1);
    world.clock.advance(SidebarPanelController::kDropShown);
    QVERIFY(!presentation.isFileDropActive());
    QCOMPARE(presentation.droppedCount(), 0);
}

void AppDelegateTest::installingQuitStartsTheRelaunchGuardOnce()
{
    World world;
    auto delegate = world.launched();
    UpdateWatch& watch = delegate->updateWatch();
    watch.cycleWillStart();
    watch.didFindUpdate(QStringLiteral("2.5"));
    watch.readyToInstall(QStringLiteral("2.5"), QStringLiteral("250"), [] {});
    watch.willInstall(QStringLiteral("250"));
    // A stalled installation starts the guard and quits; the terminate sequence then starts nothing.
    delegate->stalledInstall();
    delegate->applicationWillTerminate();
    QCOMPARE(world.log.filter("relaunchGuard"), QStringList{"relaunchGuard 250"});
    QVERIFY(world.log.contains("quit"));
}

void AppDelegateTest::formatsFollowTheInterfaceLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("figure");
    // Views format with the default locale: before, it stayed the system's whatever the interface
    // language, and a French page read "23.5 GB".
    QTest::newRow("French") << QStringList{"fr"} << "23,5";
    QTest::newRow("German") << QStringList{"de"} << "23,5";
    QTest::newRow("English") << QStringList{"en"} << "23.5";
    QTest::newRow("first that matches") << QStringList{"fr-CH", "en"} << "23,5";
}

void AppDelegateTest::formatsFollowTheInterfaceLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, figure);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale::c());
    World world;
    world.defaults->set(QString::fromLatin1(appLanguage::kOverrideKey), languages);
    AppDelegate delegate(world.facilities());
    QCOMPARE(QLocale().toString(23.5, 'f', 1), figure);
}

// A background check that found an update showed "Réessayer la mise à jour 2.0 — Le premier essai
// n'a pas abouti", and the download entry, once offered, opened ".../Zarn+.dmg", another
// platform's disk image. Now the found update is offered at once from its own download where the
// feed gives one this desktop can use, else from the download page, and the entry names the host.
void AppDelegateTest::aFoundUpdateOpensItsOwnDownload_data()
{
    QTest::addColumn<QString>("enclosure");
    QTest::addColumn<QString>("opened");
    QTest::newRow("a package") << "https://downloads.example.org/zarnplus_2.0_amd64.deb"
                               << "https://downloads.example.org/zarnplus_2.0_amd64.deb";
    QTest::newRow("a disk image") << "https://downloads.example.org/Zarn+-2.0.dmg" << "https://zarnplus.app/download";
}

void AppDelegateTest::aFoundUpdateOpensItsOwnDownload()
{
    QFETCH(QString, enclosure);
    QFETCH(QString, opened);
    test::LoopbackServer server;
    QVERIFY(server.isListening());
    server.answer(QStringLiteral("/appcast.xml"),
                  200, QStringLiteral(R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel>
<item><title>Zarn+ 2.0</title><enclosure url="%1" sparkle:version="200" sparkle:shortVersionString="2.0" length="1"/></item>
</channel></rss>)").arg(enclosure).toUtf8());
    World world;
    world.feed = server.url(QStringLiteral("/appcast.xml"));
    auto delegate = world.launched();
    delegate->checkForUpdatesIfDue();
    QTRY_VERIFY_WITH_TIMEOUT(delegate->updateWatch().hasPending(), 10000);
    QCOMPARE(delegate->updateWatch().pending(), (UpdateWatch::Pending{"2.0", UpdateWatch::Stage::Download, 0}));

    StatusItemController& status = delegate->statusItemController();
    const StatusMenuEntry entry = status.makeMenu()[7];
    QCOMPARE(entry.title, QStringLiteral("Télécharger Zarn+ 2.0"));
    QCOMPARE(entry.subtitle, QStringLiteral("Depuis %1").arg(QUrl(opened).host()));
    world.log.clear();
    status.perform(entry);
    QCOMPARE(world.log, QStringList{QStringLiteral("open ") + opened});
}

QTEST_MAIN(AppDelegateTest)
#include "tst_appdelegate.moc"
