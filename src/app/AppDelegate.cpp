#include "app/AppDelegate.h"

#include "app/AppLanguage.h"
#include "app/StatusItemController.h"
#include "panel/EdgeTriggerController.h"
#include "panel/PanelLayout.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanel.h"
#include "panel/SidebarPanelController.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HotKeyGrab.h"
#include "platform/LoginItem.h"
#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "platform/X11PointerMonitor.h"
#include "registry/ModuleRegistry.h"
#include "services/HotKeyCenter.h"
#include "services/RelaunchGuard.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>

#include <unistd.h>

namespace zarn {

namespace {

// The build's own version, from the "VERSION" file of the application folder.
QString shortVersion()
{
    QFile file(RelaunchGuard::applicationFolder() + QStringLiteral("/VERSION"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("0.0");
    const QString version = QString::fromUtf8(file.readLine()).trimmed();
    return version.isEmpty() ? QStringLiteral("0.0") : version;
}

// Without X11 nothing reports the desktop's pointer: the edge never triggers, and the panel opens
// from the menu and the hot key only.
class NoPointerMonitor final : public PointerMonitor {
public:
    void start(PointerEventMask, Handler) override {}
    void stop() override {}
    bool isRunning() const override { return false; }
};

// Stands in for the edge indicator until the notch presentation draws it.
class NoEdgeIndicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

// Without X11 there is no global key to grab.
class NoHotKeyGrab final : public HotKeyGrab {
public:
    void installHandler(std::function<void()>) override {}
    void removeHandler() override {}
    bool hasHandler() const override { return false; }
    bool registerKey() override { return false; }
    void unregisterKey() override {}
};

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent), m_defaults(std::make_unique<Defaults>(Defaults::standardFilePath()))
{
    if (auto* application = qobject_cast<QCoreApplication*>(QCoreApplication::instance()))
        appLanguage::installTranslator(*application, m_translator,
                                       appLanguage::current(appLanguage::preferredLanguages(*m_defaults)));

    const QString executable = QCoreApplication::applicationFilePath();
    m_autostart = std::make_unique<XdgAutostart>(executable);
    StatusItemController::Environment environment{
        .defaults = m_defaults.get(),
        .loginItem = m_autostart.get(),
        .isInstalled = StatusItemController::isInstalledPath(executable, QDir::homePath()),
        .version = shortVersion(),
    };
    environment.chooseLanguage = [this, executable](std::optional<AppLanguage> language) {
        appLanguage::setOverride(language, *m_defaults);
        // A helper that fails to start leaves the application running; the choice applies at the
        // next launch.
        if (appLanguage::startRelaunchHelper(executable, ::getpid()))
            quit();
    };
    m_statusItemController = std::make_unique<StatusItemController>(std::move(environment));
    m_statusItemController->onQuit = [this] { quit(); };

    makePanel();
    wirePanel();
}

AppDelegate::~AppDelegate() { applicationWillTerminate(); }

// The panel's road: the edge trigger over the desktop's pointer, the panel controller with its
// window, the reveal coordinator between them, and the hot key.
void AppDelegate::makePanel()
{
    m_clock = std::make_unique<SystemClock>();
    m_screens = std::make_unique<QtScreenSource>();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_x11 = std::make_unique<X11Connection>();
        if (!m_x11->isValid())
            m_x11.reset();
    }
    if (m_x11) {
        auto pointer = std::make_unique<X11PointerMonitor>(*m_x11, [this] { return m_screens->mainScreenGeometry(); });
        m_x11Pointer = pointer.get();
        m_pointerMonitor = std::move(pointer);
        m_inputShape = std::make_unique<X11InputShape>(*m_x11);
        m_hotKeyGrab = std::make_unique<X11HotKeyGrab>(*m_x11);
    } else {
        qCWarning(lcApp) << "no X11 connection: the panel opens only from the status menu";
        m_pointerMonitor = std::make_unique<NoPointerMonitor>();
        m_hotKeyGrab = std::make_unique<NoHotKeyGrab>();
    }
    const auto pointerLocation = [this] {
        if (m_x11Pointer)
            if (const auto location = m_x11Pointer->location())
                return *location;
        return toYUp(QPointF(QCursor::pos()), m_screens->mainScreenGeometry());
    };

    m_indicator = std::make_unique<NoEdgeIndicator>();
    m_trigger = std::make_unique<EdgeTriggerController>(EdgeTriggerController::Dependencies{
        *m_clock, *m_defaults, *m_screens, *m_pointerMonitor, *m_indicator, pointerLocation});
    m_registry = std::make_unique<ModuleRegistry>();
    m_layout = std::make_unique<PanelLayout>(*m_defaults);

    m_panelEngine = std::make_unique<QQmlEngine>();
    m_panelEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const SidebarPanel::Environment window{*m_clock, *m_screens, m_inputShape.get()};
    m_panelController = std::make_unique<SidebarPanelController>(SidebarPanelController::Dependencies{
        *m_clock, *m_defaults, *m_screens, *m_registry, *m_layout,
        [this, window](PanelEdge edge, SidebarPresentation& presentation) {
            return SidebarPanel::make(window, *m_panelEngine, edge, presentation, *m_registry);
        },
        [] { return MotionEnvironment::instance().reduceMotion(); }});
    m_coordinator = std::make_unique<RevealCoordinator>(RevealCoordinator::Dependencies{
        *m_clock, *m_trigger, *m_panelController, pointerLocation,
        [] { return MotionEnvironment::instance().reduceMotion(); }});
    m_hotKeys = std::make_unique<HotKeyCenter>(*m_hotKeyGrab);
}

void AppDelegate::wirePanel()
{
    m_statusItemController->onReveal = [this] { revealFromMenu(); };
    m_statusItemController->onSetEdge = [this](const QString& raw) {
        if (const auto edge = panelEdgeFromRaw(raw))
            setPanelEdge(*edge);
    };
    m_panelController->onMoveEdge = [this](PanelEdge edge) { setPanelEdge(edge); };
    m_trigger->isApplicationWindow = [](QWindow* window) { return window != nullptr; };
    m_trigger->onPointerActivity = [this] { m_coordinator->pointerDidMove(); };
    m_panelController->onHoldChanged = [this](PanelHold hold, bool on) { m_coordinator->setHold(hold, on); };
    m_hotKeys->onTrigger = [this] { toggleFromHotKey(); };
}

std::optional<QRectF> AppDelegate::mainScreenFrame() const
{
    const QList<ScreenInfo> screens = m_screens->screens();
    if (screens.isEmpty())
        return std::nullopt;
    return screens.first().frame;
}

void AppDelegate::revealFromMenu()
{
    const auto frame = mainScreenFrame();
    if (!frame)
        return;
    m_coordinator->reveal(*frame);
}

void AppDelegate::toggleFromHotKey()
{
    m_coordinator->reconcile();
    const RevealState state = m_coordinator->state();
    if (state == RevealState::Revealed || state == RevealState::Closing) {
        m_coordinator->send(RevealEvent::DismissRequested);
        m_coordinator->setHold(PanelHold::KeyboardShortcut, false);
        return;
    }
    const auto frame = mainScreenFrame();
    if (!frame)
        return;
    m_coordinator->reconcile();
    m_coordinator->setHold(PanelHold::KeyboardShortcut, true);
    m_coordinator->holdEndsWithPanel = true;
    m_coordinator->reveal(*frame);
}

void AppDelegate::setPanelEdge(PanelEdge edge)
{
    m_coordinator->send(RevealEvent::DismissRequested);
    m_defaults->set(kPanelEdgeKey, toRaw(edge));
    m_panelController->discardPanel();
    m_trigger->edgeDidChange();
    if (m_statusItemController->isInstalled())
        m_statusItemController->rebuildMenu();
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_statusItemController->install();
    m_coordinator->start();
    m_hotKeys->registerHotKey();
    if (!m_hotKeys->isRegistered())
        qCWarning(lcApp) << "Alt+Space is taken by another application: the hot key does not open the panel";

    // Reported from the loop's first turn, so the figure includes reaching the loop.
    QTimer::singleShot(0, this, [this] {
        qCInfo(lcApp) << "launched: event loop running, status item installed";
        emit launched();
    });
}

void AppDelegate::applicationWillTerminate()
{
    if (std::exchange(m_terminated, true))
        return;
    m_hotKeys->unregisterHotKey();
    m_coordinator->send(RevealEvent::DismissRequested);
    m_trigger->stop();
    m_statusItemController->remove();
    m_defaults->sync();
}

void AppDelegate::quit() { QCoreApplication::quit(); }

} // namespace zarn
