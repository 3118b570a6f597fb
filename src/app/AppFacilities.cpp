#include "app/AppFacilities.h"

#include "app/AppLanguage.h"
#include "app/StatusItemController.h"
#include "platform/ApplicationInformation.h"
#include "platform/Defaults.h"
#include "platform/EdsAddressBook.h"
#include "platform/EdsCalendars.h"
#include "platform/EdsTaskLists.h"
#include "platform/EnergyEvents.h"
#include "platform/HotKeyGrab.h"
#include "platform/LoginItem.h"
#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/X11ActiveWindow.h"
#include "platform/X11Connection.h"
#include "platform/tray/DesktopTrayIcon.h"
#include "platform/X11IdleTime.h"
#include "platform/Pasteboard.h"
#include "platform/FileManager.h"
#include "modules/clipboard/ClipboardStore.h"
#include "platform/X11DesktopEvents.h"
#include "platform/X11DesktopApplications.h"
#include "platform/X11DragSelection.h"
#include "platform/X11InputShape.h"
#include "platform/X11PointerMonitor.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/PortalColorSampler.h"
#include "platform/wayland/PortalHotKeyGrab.h"
#include "platform/wayland/PortalScreenCapture.h"
#include "platform/wayland/WaylandPasteboard.h"
#include "platform/wayland/WaylandPointerMonitor.h"
#include "platform/wayland/WaylandTrayMenu.h"
#include "panel/FramePacing.h"
#include "panel/ScreenTools.h"
#include "services/CompanionProbe.h"
#include "services/KeychainStore.h"
#include "services/RelaunchGuard.h"
#include "platform/SerialQueue.h"
#include "services/Updater.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQuickWindow>


#include <unistd.h>

namespace zarn {

namespace {

// Without X11 nothing reports the desktop's pointer: the edge never triggers, and the panel opens
// from the menu and the hot key only.
class NoPointerMonitor final : public PointerMonitor {
public:
    void start(PointerEventMask, Handler) override {}
    void stop() override {}
    bool isRunning() const override { return false; }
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

// The appcast updater with what the delegate asks of an updater: it checks on its own only when a
// feed is configured, and remembers when its last check began.
class AppcastUpdaterControl final : public UpdaterControl {
public:
    AppcastUpdaterControl(Clock& clock, QNetworkAccessManager& network, std::optional<QUrl> feed,
                          const QString& build, UpdaterDelegate& delegate)
        : m_clock(clock), m_hasFeed(feed.has_value()), m_updater(network, std::move(feed), build, delegate)
    {
        m_updater.onUserCheckFinished = [this](const UpdateCheckOutcome& outcome) {
            if (onUserCheckFinished)
                onUserCheckFinished(outcome);
        };
    }

    void start() override {}
    bool automaticallyChecks() const override { return m_hasFeed; }
    bool canCheckForUpdates() const override { return m_hasFeed && !m_updater.sessionInProgress(); }
    std::optional<Instant> lastUpdateCheck() const override { return m_lastCheck; }
    bool sessionInProgress() const override { return m_updater.sessionInProgress(); }
    void checkInBackground() override
    {
        m_lastCheck = m_clock.now();
        m_updater.checkInBackground();
    }
    void checkForUpdates() override
    {
        m_lastCheck = m_clock.now();
        m_updater.checkForUpdates();
    }
    std::optional<QUrl> offeredDownload() const override { return m_updater.offeredDownload(); }

private:
    Clock& m_clock;
    bool m_hasFeed;
    AppcastUpdater m_updater;
    std::optional<Instant> m_lastCheck;
};

} // namespace

QString waylandHotKeyName(PortalHotKeyGrab::State state, const QString& trigger)
{
    if (state == PortalHotKeyGrab::State::Bound)
        return trigger.isEmpty() ? QCoreApplication::translate("DesktopFacilities", "Le raccourci du bureau") : trigger;
    // No global key: the compositor's own binding runs a second launch.
    return QStringLiteral("zarnplus --toggle");
}

std::unique_ptr<UpdaterControl> makeAppcastUpdater(Clock& clock, QNetworkAccessManager& network,
                                                   std::optional<QUrl> feed, const QString& build,
                                                   UpdaterDelegate& delegate)
{
    return std::make_unique<AppcastUpdaterControl>(clock, network, std::move(feed), build, delegate);
}

struct DesktopFacilities::Parts {
    QVariantMap information = applicationInformation::load();
    SystemClock systemClock;
    Clock* clock = &systemClock;
    Defaults defaults{Defaults::standardFilePath()};
    QtScreenSource screens;
    std::unique_ptr<X11Connection> x11;
    std::unique_ptr<WaylandConnection> wayland;
    WaylandPointerMonitor* waylandPointer = nullptr;
    PortalHotKeyGrab* portalHotKey = nullptr;
    // A Wayland session, with or without the layer shell: no client reads the screen there.
    bool isWaylandSession = false;
    // What the session can't do, said once in the status menu; empty in a session served whole.
    QString sessionNote;
    QString welcomeSessionNote;
    // The clipboard through the compositor's data control, where it offers one.
    std::unique_ptr<WaylandPasteboard> waylandPasteboard;
    std::unique_ptr<PointerMonitor> pointerMonitor;
    X11PointerMonitor* x11Pointer = nullptr;
    std::unique_ptr<X11InputShape> inputShape;
    std::unique_ptr<HotKeyGrab> hotKeyGrab;
    std::unique_ptr<HotKeyGrab> escapeKey;
    std::unique_ptr<X11DesktopApplications> desktop;
    std::unique_ptr<X11DesktopEvents> desktopEvents;
    // The file-drag monitor selects its own pointer events, so it has a connection of its own.
    std::unique_ptr<X11Connection> dragX11;
    std::unique_ptr<X11PointerMonitor> dragMonitor;
    std::unique_ptr<X11DragSelection> dragSelection;
    QtPasteboard pasteboard;
    FileManager fileManager{QDBusConnection::sessionBus(), [](const QUrl& url) { QDesktopServices::openUrl(url); }};
    LinuxEnergyEvents energyEvents{QDBusConnection::systemBus(), QDBusConnection::sessionBus()};
    XdgAutostart autostart{QCoreApplication::applicationFilePath()};
    QNetworkAccessManager network;
    EdsCalendars calendars;
    EdsTaskLists taskLists;
    std::shared_ptr<EdsAddressBook> addressBook = std::make_shared<EdsAddressBook>(calendars);
    EdsCalendars monthCalendars;
    EdsCalendars googleCalendars;
};

DesktopFacilities::DesktopFacilities() : m(std::make_unique<Parts>())
{
    // A Wayland compositor with a layer shell carries the panel and the edge on its overlay layer,
    // whichever platform Qt itself runs on (under XWayland, X11 sees no pointer outside its own
    // windows and no global key).
    QString waylandProblem;
    bool withoutLayerShell = false;
    if (auto wayland = WaylandConnection::open(&waylandProblem); wayland && wayland->layerShell()) {
        m->wayland = std::move(wayland);
        m->isWaylandSession = true;
        // The panel's scene is drawn into shared memory by the software renderer, paced as that
        // renderer is on X11: at Qt's own 60 steps a second, which no display paces here, a reveal
        // drew half as many frames again as on X11 for the same slide.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        paceAnimationsForSoftwareRendering(QCoreApplication::instance());
        auto pointer = std::make_unique<WaylandPointerMonitor>(
            *m->wayland,
            [this] {
                QList<QRectF> frames;
                for (const ScreenInfo& screen : m->screens.screens())
                    frames << screen.frame;
                QList<QRectF> bands;
                for (const EdgeBand& band : layoutBands(frames, triggerEdge(m->defaults)))
                    bands << band.band;
                return bands;
            },
            [this] { return m->screens.mainScreenGeometry(); });
        m->waylandPointer = pointer.get();
        QObject::connect(&m->screens, &ScreenSource::screensChanged, pointer.get(),
                         [monitor = pointer.get()] { monitor->placeStrips(); });
        QObject::connect(&m->defaults, &Defaults::changed, pointer.get(), [monitor = pointer.get()](const QString& key) {
            if (key == kPanelEdgeKey)
                monitor->placeStrips();
        });
        m->pointerMonitor = std::move(pointer);
        auto portal = std::make_unique<PortalHotKeyGrab>();
        m->portalHotKey = portal.get();
        m->hotKeyGrab = std::move(portal);
        if (m->wayland->dataControl())
            m->waylandPasteboard = std::make_unique<WaylandPasteboard>(*m->wayland);
        else
            qCInfo(lcApp) << "the compositor offers no data control: copies are seen only while Zarn+ has the keyboard";
        qCInfo(lcApp) << "Wayland session: the panel and the edge are layer surfaces of the compositor";
        return;
    }
    if (WaylandConnection::offersLayerShell() == false) {
        withoutLayerShell = true;
        m->isWaylandSession = true;
        // There the application is an X11 client of XWayland: the edge's indicator window catches
        // the pointer's push, but X11 key grabs see keys only while an X11 window has the
        // keyboard. Said in the language of the translator installed later, when shown.
        m->sessionNote = QStringLiteral(QT_TRANSLATE_NOOP(
            "DesktopFacilities", "Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n'y répond que lorsqu'une application X11 a le clavier. Le panneau s'ouvre aussi depuis ce menu."));
        m->welcomeSessionNote = QStringLiteral(QT_TRANSLATE_NOOP(
            "DesktopFacilities", "Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n'y répond que lorsqu'une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l'ouvre, comme le menu de Zarn+ dans la zone de notification."));
        qCInfo(lcApp) << "Wayland session without a layer shell: the application is an X11 client of XWayland";
    } else if (!waylandProblem.isEmpty()) {
        qCDebug(lcApp).noquote() << waylandProblem;
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m->x11 = std::make_unique<X11Connection>();
        if (!m->x11->isValid())
            m->x11.reset();
    }
    if (m->x11) {
        auto pointer = std::make_unique<X11PointerMonitor>(*m->x11, [this] { return m->screens.mainScreenGeometry(); });
        m->x11Pointer = pointer.get();
        m->pointerMonitor = std::move(pointer);
        m->inputShape = std::make_unique<X11InputShape>(*m->x11);
        m->hotKeyGrab = std::make_unique<X11HotKeyGrab>(*m->x11);
        m->escapeKey = std::make_unique<X11HotKeyGrab>(*m->x11, X11HotKeyGrab::Key::Escape);
        m->desktop = std::make_unique<X11DesktopApplications>(*m->x11);
        m->desktopEvents = std::make_unique<X11DesktopEvents>(*m->x11);
        m->dragX11 = std::make_unique<X11Connection>();
        if (m->dragX11->isValid()) {
            m->dragMonitor = std::make_unique<X11PointerMonitor>(*m->dragX11, [this] { return m->screens.mainScreenGeometry(); });
            m->dragSelection = std::make_unique<X11DragSelection>(*m->dragX11);
        }
    } else {
        qCWarning(lcApp) << "no X11 connection: the panel opens only from the status menu";
        m->pointerMonitor = std::make_unique<NoPointerMonitor>();
        m->hotKeyGrab = std::make_unique<NoHotKeyGrab>();
    }
    if (withoutLayerShell) {
        // Under XWayland a key grab holds only while an X window has the keyboard: the desktop's
        // shortcut portal gives the key where it is offered.
        auto portal = std::make_unique<PortalHotKeyGrab>();
        m->portalHotKey = portal.get();
        m->hotKeyGrab = std::move(portal);
    }
}

DesktopFacilities::DesktopFacilities(Clock& clock) : DesktopFacilities()
{
    m->clock = &clock;
}

DesktopFacilities::~DesktopFacilities() = default;

AppFacilities DesktopFacilities::facilities()
{
    Parts& p = *m;
    const QString executable = QCoreApplication::applicationFilePath();
    return AppFacilities{
        .clock = *p.clock,
        .defaults = p.defaults,
        .screens = p.screens,
        .pointerMonitor = *p.pointerMonitor,
        .pointerLocation =
            [&p] {
                if (p.x11Pointer)
                    if (const auto location = p.x11Pointer->location())
                        return *location;
                // A Wayland client knows where the pointer is only while one of its surfaces has it.
                if (p.waylandPointer)
                    return p.waylandPointer->location().value_or(
                        toYUp(kElsewhere, p.screens.mainScreenGeometry()));
                return toYUp(QPointF(QCursor::pos()), p.screens.mainScreenGeometry());
            },
        .systemLocation =
            [&p](const PointerEvent&) -> std::optional<QPointF> {
                return p.x11Pointer ? p.x11Pointer->locationOfLatestMove() : std::nullopt;
            },
        .hotKeyGrab = *p.hotKeyGrab,
        .escapeKey = p.escapeKey.get(),
        .sessionNote = p.sessionNote,
        .welcomeSessionNote = p.welcomeSessionNote,
        .hotKeyName = !p.portalHotKey ? std::function<QString()>()
                                      : [&p] { return waylandHotKeyName(p.portalHotKey->state(), p.portalHotKey->trigger()); },
        .energyEvents = p.energyEvents,
        .loginItem = p.autostart,
        .network = p.network,
        .inputShape = p.inputShape.get(),
        .wayland = p.wayland.get(),
        // Qt's windows can't be kept above the others in a Wayland session.
        .showsEdgeIndicators = !p.wayland,
        .calendars = &p.calendars,
        .taskLists = &p.taskLists,
        .addressBook = p.addressBook,
        .monthCalendars = &p.monthCalendars,
        .googleCalendars = &p.googleCalendars,
        .desktop = p.desktop.get(),
        .desktopEvents = p.desktopEvents.get(),
        .dragMonitor = p.dragMonitor.get(),
        .dragPointer = p.dragMonitor.get(),
        .dragPasteboard = p.dragSelection.get(),
        .pasteboard = p.waylandPasteboard ? static_cast<Pasteboard*>(p.waylandPasteboard.get()) : &p.pasteboard,
        .idleSeconds = p.x11 ? x11IdleSeconds(*p.x11) : std::function<double()>(),
        .clipboardFile = ClipboardStore::defaultFilePath(),
        .revealFile = [&p](const QUrl& file) { p.fileManager.reveal(file); },
        // Without a feed in the information, the updater never checks.
        .makeUpdater =
            [&p](UpdaterDelegate& delegate) {
                return makeAppcastUpdater(*p.clock, p.network, applicationInformation::updateFeed(p.information),
                                          applicationInformation::shortVersion(p.information), delegate);
            },
        .companionInstalled = [] { return probeCompanionInstalled(); },
        .todoFile = TodoPersistence::atDefaultLocation(),
        .information = p.information,
        .version = applicationInformation::shortVersion(p.information),
        .isInstalled = StatusItemController::isInstalledPath(executable, QDir::homePath()),
        .applicationFolder = RelaunchGuard::applicationFolder(),
        .drainKeychain = [] { KeychainStore::sharedQueue()->drain(); },
        .activeWindowClass =
            [&p]() -> std::optional<QString> { return p.x11 ? activeWindowClass(*p.x11) : std::nullopt; },
        // In a Wayland session colours are picked through the desktop portal.
        .makeColorSampler = !p.isWaylandSession ? std::function<std::unique_ptr<ColorSampler>()>()
                                                : [] { return std::unique_ptr<ColorSampler>(std::make_unique<PortalColorSampler>()); },
        // ...and areas captured through it too.
        .makeScreenCapture = !p.isWaylandSession ? std::function<std::unique_ptr<ScreenCapture>()>()
                                                 : [] { return std::unique_ptr<ScreenCapture>(std::make_unique<PortalScreenCapture>()); },
        .spawnRelaunchGuard =
            [executable](const QString& build) {
                return RelaunchGuard::spawnWatcher(::getpid(), RelaunchGuard::applicationFolder(), build, executable)
                    .has_value();
            },
        .startRelaunchHelper = [executable] { return appLanguage::startRelaunchHelper(executable, ::getpid()); },
        .makeTrayIcon =
            [&p] {
                // A bar without menus of its own (sway's) has the menu shown on the overlay layer.
                DesktopTrayIcon::PopupMaker popup;
                if (p.wayland)
                    popup = [&p] { return std::unique_ptr<TrayMenuPopup>(std::make_unique<WaylandTrayMenu>(*p.wayland)); };
                return makeDesktopTrayIcon(p.x11.get(), std::move(popup));
            },
        .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
        .openUrlText = [](const QString& url) { QProcess::startDetached(QStringLiteral("xdg-open"), {url}); },
        .quit = [] { QCoreApplication::quit(); },
        .mailClient = std::make_shared<DesktopMailClient>(DesktopMailClient::Dependencies{}),
    };
}

} // namespace zarn
