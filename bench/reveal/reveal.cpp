// The reveal on a real X server, two ways.
//
//   bench_reveal [--rounds N]   the CPU and the frames of a warm reveal of the home, beside plank's
//                               (a dock that hides at the screen's edge and slides out when the
//                               pointer reaches it), in the same rounds on this X server: the
//                               application hosted for a returning user, pushed against the bottom
//                               edge as a mouse does, plank on the left edge, five reveals of each a
//                               round (9 rounds). CPU is user and system time of every thread of the
//                               process (schedstat), never wall time; frames are counted where they
//                               land (DAMAGE). The load average is printed with the figures.
//   bench_reveal --latency      the main road's latency: from a push's raw pointer event to the
//                               reveal decision, and from the decision to the first frame of the
//                               panel window on screen, xdotool playing the mouse; the whole road
//                               (XInput 2 monitor, edge trigger, coordinator, controller, window and
//                               root view) is the application's own.
//   bench_reveal --sway [--rounds N]
//                               the CPU of a warm reveal of the home in a Wayland session, on a
//                               headless sway, beside that on this X server, in interleaved rounds
//                               (the application started again for each, 5 reveals a round). No
//                               DAMAGE tells there when the drawing stops: on both, a reveal ends
//                               where the process's CPU goes still.
//   bench_reveal --host         the application itself, for a returning user
//
// Run it on Xvfb, in a Release build, on a quiet machine.
#include "panel/EdgeTriggerController.h"
#include "panel/PanelLayout.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanel.h"
#include "panel/SidebarPanelController.h"
#include "platform/Clock.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "platform/X11PointerMonitor.h"
#include "registry/ModuleRegistry.h"
#include "support/HeadlessSway.h"
#include "support/TestDefaults.h"
#include "BenchFigures.h"
#include "BenchHostedFolders.h"
#include "BenchServerWatch.h"
#include "account/AccountStore.h"
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "panel/FramePacing.h"
#include "platform/Allocator.h"
#include "platform/Defaults.h"
#include "platform/Keychain.h"
#include "platform/TerminationSignals.h"
#include "services/KeychainStore.h"
#include "ui/Fonts.h"
#include "ui/QmlScripts.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Stamps the pointer events as they arrive, then hands them on.
class StampingMonitor final : public PointerMonitor {
public:
    StampingMonitor(PointerMonitor& inner, QElapsedTimer& timer) : m_inner(inner), m_timer(timer) {}
    void start(PointerEventMask mask, Handler handler) override
    {
        m_inner.start(mask, [this, handler](const PointerEvent& event) {
            lastEvent = m_timer.nsecsElapsed();
            handler(event);
        });
    }
    void stop() override { m_inner.stop(); }
    bool isRunning() const override { return m_inner.isRunning(); }
    qint64 lastEvent = 0;

private:
    PointerMonitor& m_inner;
    QElapsedTimer& m_timer;
};

// Stamps the reveal decision, then lets the real controller present.
class StampingPanel final : public PanelPresenting {
public:
    StampingPanel(SidebarPanelController& inner, QElapsedTimer& timer) : m_inner(inner), m_timer(timer) {}
    void presentPanel(const QRectF& frame) override
    {
        decision = m_timer.nsecsElapsed();
        m_inner.presentPanel(frame);
    }
    void dismissPanel() override { m_inner.dismissPanel(); }
    bool hasWindow() const override { return m_inner.hasWindow(); }
    bool isWindowVisible() const override { return m_inner.isWindowVisible(); }
    bool isKeyWindow() const override { return m_inner.isKeyWindow(); }
    bool isApplicationHidden() const override { return false; }
    std::optional<QRectF> currentScreenFrame() const override { return m_inner.currentScreenFrame(); }
    QRectF hoverRect() override { return m_inner.hoverRect(); }
    void auditEditing(bool away) override { m_inner.auditEditing(away); }
    QString statusLine() const override { return m_inner.statusLine(); }
    qint64 decision = 0;

private:
    SidebarPanelController& m_inner;
    QElapsedTimer& m_timer;
};

class NoIndicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

using bench::median;

} // namespace

int latency(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    X11Connection x11;
    if (!x11.isValid()) {
        std::fprintf(stderr, "reveal: needs an X server\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    SystemClock clock;
    QtScreenSource screens;
    test::TestDefaults defaults;
    X11PointerMonitor pointer(x11, [&] { return screens.mainScreenGeometry(); });
    StampingMonitor monitor(pointer, timer);
    X11InputShape shape(x11);
    NoIndicator indicator;
    ModuleRegistry registry;
    PanelLayout layout(*defaults);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto location = [&] { return pointer.location().value_or(QPointF(-1, -1)); };
    EdgeTriggerController trigger({clock, *defaults, screens, monitor, indicator, location});
    trigger.trace = nullptr;
    const SidebarPanel::Environment environment{clock, screens, &shape};
    SidebarPanelController controller({clock, *defaults, screens, registry, layout,
                                       [&](PanelEdge edge, SidebarPresentation& presentation) {
                                           return SidebarPanel::make(environment, engine, edge, presentation, registry);
                                       }});
    controller.trace = nullptr;
    StampingPanel panel(controller, timer);
    RevealCoordinator coordinator({clock, trigger, panel, location});
    coordinator.trace = nullptr;
    coordinator.start();
    controller.warmUp();

    qint64 firstFrame = 0;
    QObject::connect(static_cast<SidebarPanel*>(controller.window()), &QQuickWindow::frameSwapped, [&] {
        if (!firstFrame && panel.decision)
            firstFrame = timer.nsecsElapsed();
    });

    const QRectF main = screens.mainScreenGeometry();
    const QString midX = QString::number(int(main.width() / 2));
    std::vector<double> toDecision, toFrame;
    for (int round = 0; round < 15; ++round) {
        xdotool({"mousemove", midX, QString::number(int(main.height() / 2))});
        QElapsedTimer away;
        away.start();
        while ((coordinator.state() != RevealState::Hidden || controller.isWindowVisible()) && away.elapsed() < 3000)
            QTest::qWait(10);
        QTest::qWait(100);
        panel.decision = 0;
        firstFrame = 0;
        xdotool({"mousemove", midX, QString::number(int(main.height()) - 3), "mousemove_relative", "0", "2"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "0", "6", "mousemove_relative", "0", "6"});
        QElapsedTimer wait;
        wait.start();
        while ((!panel.decision || !firstFrame) && wait.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!panel.decision || !firstFrame) {
            std::fprintf(stderr, "reveal: round %d showed no panel\n", round);
            continue;
        }
        // The push is the last raw event before the decision.
        toDecision.push_back((panel.decision - monitor.lastEvent) / 1e6);
        toFrame.push_back((firstFrame - panel.decision) / 1e6);
    }
    std::printf("reveal: %zu pushes; median %.3f ms from the push's raw event to the reveal decision, "
                "median %.1f ms from the decision to the panel's first frame (target 16 ms)\n",
                toDecision.size(), median(toDecision), median(toFrame));
    return toDecision.empty() ? 1 : 0;
}

namespace {

// MARK: - The application, hosted for a returning user

// Signed in on this machine before, the session kept by the keychain (here in memory), the account
// server out of reach: signed out, the panel would show the sign-in form in place of the home.
AppFacilities returningUser(AppFacilities facilities)
{
    auto keychain = std::make_shared<MemoryKeychain>();
    const QString service = QString::fromLatin1(KeychainStore::kApplicationService);
    const QDateTime expires = QDateTime::currentDateTimeUtc().addDays(30);
    for (const auto& [account, value] : {std::pair{AccountStore::kAccessAccount, QStringLiteral("access")},
                                         std::pair{AccountStore::kRefreshAccount, QStringLiteral("refresh")},
                                         std::pair{AccountStore::kExpiresAccount, AccountStore::expiryText(expires)},
                                         std::pair{AccountStore::kUserAccount, QStringLiteral("bench-user")},
                                         std::pair{AccountStore::kEmailAccount, QStringLiteral("bench@zarnplus.test")}})
        keychain->write(service, account, value);
    facilities.accountKeychain = KeychainStore(service, keychain, KeychainStore::sharedQueue());
    facilities.accountBaseURL = QStringLiteral("https://127.0.0.1:9");
    return facilities;
}

int host(int argc, char** argv)
{
    boundMemoryArenas();
    const FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zarn+"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    setUpRendering(&application);
    runScriptsInterpreted();
    DesktopFacilities desktop;
    AppDelegate delegate(returningUser(desktop.facilities()));
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &application, &QCoreApplication::quit);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    delegate.applicationDidFinishLaunching();
    return application.exec();
}

// MARK: - Figures of a process

// User and system time of the process's live threads in nanoseconds (schedstat: finer than the
// clock ticks of /proc/<pid>/stat, for spans of a few milliseconds).
double cpuNanoseconds(qint64 pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + '/' + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// MARK: - The rounds

class Rounds {
public:
    Rounds(bench::ServerWatch& display, const QElapsedTimer& clock) : m_display(display), m_clock(clock) {}

    struct Program {
        QProcess process;
        QByteArray errors;
    };

    // Keeps reading the server (and a program's error output) for `ms`, or until `done` holds.
    template<typename Done>
    bool pump(int ms, Done done, Program* program = nullptr)
    {
        const qint64 until = m_clock.nsecsElapsed() + qint64(ms) * 1'000'000;
        while (m_clock.nsecsElapsed() < until) {
            m_display.poll();
            if (program) {
                program->process.waitForReadyRead(1);
                program->errors += program->process.readAllStandardError();
            } else {
                QThread::usleep(500);
            }
            m_display.poll();
            if (done())
                return true;
        }
        return done();
    }
    void wait(int ms, Program* program = nullptr) { pump(ms, [] { return false; }, program); }

    // Waits until the process has spent under 3 ms of CPU in `stillMs` (a shown panel's pointer
    // watch spends a fraction of that), sampling every 10 ms; answers the CPU, in nanoseconds, it
    // had spent when that still span began.
    double stillCpu(qint64 pid, Program& program, int stillMs = 400)
    {
        std::vector<std::pair<qint64, double>> samples;
        std::optional<double> still;
        pump(8000, [&] {
            const qint64 now = m_clock.nsecsElapsed();
            if (!samples.empty() && now - samples.back().first < 10'000'000)
                return false;
            samples.emplace_back(now, cpuNanoseconds(pid));
            const auto from = std::find_if(samples.rbegin(), samples.rend(), [&](const auto& sample) {
                return now - sample.first >= qint64(stillMs) * 1'000'000;
            });
            if (from != samples.rend() && samples.back().second - from->second < 3e6)
                still = from->second;
            return still.has_value();
        }, &program);
        return still.value_or(cpuNanoseconds(pid));
    }

    // Waits for the drawings to stop for `stillMs`; answers when the last one came.
    qint64 settle(qint64 since, int stillMs = 400)
    {
        pump(5000, [&] {
            const qint64 last = m_display.drawings.empty() ? 0 : m_display.drawings.back();
            return m_clock.nsecsElapsed() - std::max(last, since) > qint64(stillMs) * 1'000'000;
        });
        return m_display.drawings.empty() ? since : m_display.drawings.back();
    }

    // One reveal: the pointer parked, everything still, then `push`; the CPU the process spent from
    // the push until its drawings stopped, and the frames that reached the server.
    template<typename Push>
    bool reveal(qint64 pid, Push push, std::vector<double>& cpu, std::vector<double>& frames)
    {
        m_display.moveTo(m_display.width() / 2, m_display.height() / 2);
        settle(m_clock.nsecsElapsed(), 600);
        const double before = cpuNanoseconds(pid);
        const qint64 at = m_clock.nsecsElapsed();
        push();
        const qint64 last = settle(at);
        const double after = cpuNanoseconds(pid);
        const int count = m_display.framesBetween(at, last);
        if (count == 0)
            return false;
        cpu.push_back((after - before) / 1e6);
        frames.push_back(count);
        return true;
    }

    // Against the bottom edge, to it and then on against it, as a mouse does.
    void pushBottom()
    {
        m_display.moveTo(m_display.width() / 2, m_display.height() - 3);
        m_display.moveBy(0, 2);
        wait(60);
        m_display.moveBy(0, 6);
        m_display.moveBy(0, 6);
    }
    // Into the left edge, where plank waits.
    void pushLeft()
    {
        m_display.moveTo(3, m_display.height() / 2);
        m_display.moveBy(-2, 0);
        wait(60);
        m_display.moveBy(-6, 0);
    }

private:
    bench::ServerWatch& m_display;
    const QElapsedTimer& m_clock;
};

void print(const char* label, const std::vector<double>& values, const char* unit)
{
    if (values.empty()) {
        std::printf("  %-34s —\n", label);
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-34s %7.1f %-3s (%.1f … %.1f, %zu reveals)\n", label, median(values), unit, *low, *high,
                values.size());
}

// A returning user's settings, in the folder the hosted application is given: a first launch would
// open the welcome window, which takes the keyboard and keeps the panel from hiding.
void writeReturningUserSettings(const QTemporaryDir& config)
{
    Defaults defaults(config.filePath(QStringLiteral("Zarn+/Zarn+.json")));
    defaults.set(QStringLiteral("welcome.shown"), true);
    defaults.sync();
}

// The environment the hosted application runs in: `base` (the X server's or a Wayland session's),
// its launch told on its error output, its folders in `config`.
QProcessEnvironment hostedEnvironment(QProcessEnvironment base, const QTemporaryDir& config)
{
    base.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zarn.app.info=true"));
    zarn::bench::hostIn(base, config.path());
    return base;
}

// Starts the hosted application in `environment` and waits for its launch to settle.
bool startHosted(Rounds& bench, Rounds::Program& app, const QProcessEnvironment& environment)
{
    app.process.setProcessEnvironment(environment);
    app.process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host")});
    if (bench.pump(20000, [&] { return app.errors.contains("launch settled:"); }, &app))
        return true;
    std::fprintf(stderr, "reveal: the application did not settle\n%s\n", app.errors.constData());
    return false;
}

// Ends the hosted application as the session's end does; whether it ended cleanly.
bool endHosted(Rounds& bench, Rounds::Program& app)
{
    app.process.terminate();
    bench.pump(10000, [&] { return app.process.state() == QProcess::NotRunning; }, &app);
    if (app.process.state() == QProcess::NotRunning && app.process.exitStatus() == QProcess::NormalExit
        && app.process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "reveal: the application did not end cleanly (exit %d)\n%s\n", app.process.exitCode(),
                 app.errors.right(2000).constData());
    app.process.kill();
    app.process.waitForFinished(5000);
    return false;
}

int rounds(bench::ServerWatch& display, const QElapsedTimer& clock, int count)
{
    const QString plankPath = QStandardPaths::findExecutable(QStringLiteral("plank"));
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (plankPath.isEmpty() || gsettings.isEmpty()) {
        std::fprintf(stderr, "reveal: plank and gsettings are needed for the figures beside ours (tools/dev bench installs them)\n");
        return 1;
    }
    Rounds bench(display, clock);

    QTemporaryDir config;
    writeReturningUserSettings(config);
    // plank on the left edge, hidden until the pointer reaches it (its settings live in the
    // session's dconf: run the bench in a session of its own).
    const QString dock = QStringLiteral("net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/");
    for (const auto& [key, value] : {std::pair{"hide-mode", "auto"}, std::pair{"position", "left"}})
        QProcess::execute(gsettings, {QStringLiteral("set"), dock, QString::fromLatin1(key), QString::fromLatin1(value)});

    Rounds::Program app, plank;
    plank.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    plank.process.start(plankPath, {});
    display.moveTo(display.width() / 2, display.height() / 2);
    if (!startHosted(bench, app, hostedEnvironment(QProcessEnvironment::systemEnvironment(), config)))
        return 1;
    // Both first reveals make what later ones find ready: they are not counted.
    std::vector<double> ignored, ignoredFrames;
    bench.reveal(app.process.processId(), [&] { bench.pushBottom(); }, ignored, ignoredFrames);
    bench.reveal(plank.process.processId(), [&] { bench.pushLeft(); }, ignored, ignoredFrames);

    std::vector<double> appCpu, appFrames, plankCpu, plankFrames;
    for (int round = 0; round < count; ++round) {
        std::fprintf(stderr, "reveal: round %d of %d\n", round + 1, count);
        for (int i = 0; i < 5; ++i)
            if (!bench.reveal(app.process.processId(), [&] { bench.pushBottom(); }, appCpu, appFrames))
                std::fprintf(stderr, "reveal: a push showed no panel\n");
        for (int i = 0; i < 5; ++i)
            if (!bench.reveal(plank.process.processId(), [&] { bench.pushLeft(); }, plankCpu, plankFrames))
                std::fprintf(stderr, "reveal: plank did not show\n");
    }
    display.moveTo(display.width() / 2, display.height() / 2);
    bench.wait(800);

    plank.process.terminate();
    const bool appEnded = endHosted(bench, app);
    plank.process.waitForFinished(5000);
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("reveal: medians (lowest … highest) of %d rounds, load average %s", count, load.readAll().constData());
    std::printf(" the home, pushed against the bottom edge\n");
    print("CPU per warm reveal", appCpu, "ms");
    print("frames per warm reveal", appFrames, "");
    std::printf(" plank, the pointer at the left edge\n");
    print("CPU per reveal", plankCpu, "ms");
    print("frames per reveal", plankFrames, "");
    if (!appCpu.empty() && !plankCpu.empty())
        std::printf("  %-34s %7.1f ×   target ≤ 8 × and ≤ 45 ms\n", "ours / plank's CPU", median(appCpu) / median(plankCpu));
    return !appEnded || appCpu.empty() || plankCpu.empty() ? 1 : 0;
}

// MARK: - Under sway

// One warm-up reveal and `count` measured ones of a hosted application: `park` moves the pointer
// away (the panel hides), `push` pushes it against the bottom edge, `shown` says whether the
// panel came out. A reveal runs from the push until the process's CPU goes still.
template<typename Park, typename Push, typename Shown>
bool stillReveals(Rounds& bench, Rounds::Program& app, int count, Park park, Push push, Shown shown,
                  std::vector<double>& cpu)
{
    const qint64 pid = app.process.processId();
    for (int i = -1; i < count; ++i) {
        park();
        bench.stillCpu(pid, app, 600);
        const double before = cpuNanoseconds(pid);
        push();
        const double after = bench.stillCpu(pid, app);
        if (!shown()) {
            std::fprintf(stderr, "reveal: a push showed no panel\n%s\n", app.errors.right(2000).constData());
            return false;
        }
        if (i >= 0)
            cpu.push_back((after - before) / 1e6);
    }
    park();
    return true;
}

int swayRounds(bench::ServerWatch& display, const QElapsedTimer& clock, int count)
{
    zarn::test::HeadlessSway sway;
    if (!sway.isValid()) {
        std::fprintf(stderr, "reveal: %s\n", qPrintable(sway.errorString()));
        return 1;
    }
    Rounds bench(display, clock);
    QTemporaryDir config;
    writeReturningUserSettings(config);
    const QProcessEnvironment x11Environment = hostedEnvironment(QProcessEnvironment::systemEnvironment(), config);
    const QProcessEnvironment swayEnvironment = hostedEnvironment(sway.clientEnvironment(), config);
    const QSize size = sway.size();

    std::vector<double> x11Cpu, swayCpu;
    for (int round = 0; round < count; ++round) {
        std::fprintf(stderr, "reveal: round %d of %d, X11 then sway\n", round + 1, count);
        {
            Rounds::Program app;
            qint64 pushed = 0;
            if (!startHosted(bench, app, x11Environment)
                || !stillReveals(
                    bench, app, 5, [&] { display.moveTo(display.width() / 2, display.height() / 2); },
                    [&] {
                        pushed = clock.nsecsElapsed();
                        bench.pushBottom();
                    },
                    [&] { return display.framesBetween(pushed, clock.nsecsElapsed()) > 0; }, x11Cpu)
                || !endHosted(bench, app))
                return 1;
        }
        {
            Rounds::Program app;
            if (!startHosted(bench, app, swayEnvironment)
                || !stillReveals(
                    bench, app, 5, [&] { sway.pointerTo({size.width() / 2, size.height() / 2}); },
                    [&] {
                        sway.pointerTo({size.width() / 2, size.height() - 3});
                        sway.pointerMoveBy({0, 2});
                        bench.wait(60, &app);
                        sway.pointerMoveBy({0, 6});
                        sway.pointerMoveBy({0, 6});
                    },
                    [&] { return zarn::test::heightAtBottomEdge(sway.picture()) > 150; }, swayCpu)
                || !endHosted(bench, app))
                return 1;
        }
    }
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("reveal --sway: medians (lowest … highest) of %d rounds, load average %s", count,
                load.readAll().constData());
    std::printf(" the home, pushed against the bottom edge; a reveal ends where the CPU goes still\n");
    print("X11: CPU per warm reveal", x11Cpu, "ms");
    print("sway: CPU per warm reveal", swayCpu, "ms");
    std::printf("  %-34s %7.2f ×   target ≤ 1.1 ×\n", "sway / X11", median(swayCpu) / median(x11Cpu));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--host")))
        return host(argc, argv);
    if (arguments.contains(QStringLiteral("--latency")))
        return latency(argc, argv);
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    const int count = std::max(1, at >= 0 ? arguments.value(at + 1).toInt() : 9);
    QCoreApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    bench::ServerWatch display(clock);
    if (!display.isValid()) {
        std::fprintf(stderr, "reveal: needs an X server with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    return arguments.contains(QStringLiteral("--sway")) ? swayRounds(display, clock, count)
                                                        : rounds(display, clock, count);
}
