#include "app/AppDelegate.h"

#include "platform/ScreenCapture.h"

#include "account/AccountModule.h"
#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "account/WebAuthentication.h"

#include "app/AppCatalog.h"
#include "app/SearchSourceAdapters.h"
#include "app/StatusItemController.h"
#include "app/UpdateCheckWindow.h"
#include "home/HomeEnvironment.h"
#include "home/HomeGrid.h"
#include "modules/music/MprisMusicBridge.h"
#include "modules/music/MusicController.h"
#include "modules/clipboard/ClipboardModule.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/clipboard/ClipboardWatcher.h"
#include "modules/contacts/ContactsModule.h"
#include "modules/clocks/WorldClockModule.h"
#include "modules/countdown/CountdownModule.h"
#include "modules/messages/MessagesController.h"
#include "modules/messages/MessagesModule.h"
#include "modules/dictionary/DictionaryModule.h"
#include "modules/github/GitHubModule.h"
#include "modules/recents/RecentsModule.h"
#include "modules/notes/AppleNotesModule.h"
#include "modules/reminders/RemindersModule.h"
#include "modules/safari/SafariModule.h"
#include "modules/shortcuts/ShortcutsModule.h"
#include "modules/system/SystemModule.h"
#include "platform/SystemCalendars.h"
#include "platform/SystemTaskLists.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/todo/TodoModule.h"
#include "modules/todo/TodoStore.h"
#include "modules/weather/WeatherModule.h"
#include "app/NotchFeedSources.h"
#include "home/HomeGridModel.h"
#include "notch/EdgeIndicatorWindows.h"
#include "notch/EdgeNotchPresentation.h"
#include "notch/EdgeTriggerWindow.h"
#include "notch/NotchActivityFeed.h"
#include "notch/NotchViews.h"
#include "notch/NotchWingTarget.h"
#include "facelock/FaceLockController.h"
#include "facelock/SessionPassword.h"
#include "facelock/views/FaceLockKey.h"
#include "onboarding/OnboardingWindowController.h"
#include "panel/EdgeTriggerController.h"
#include "panel/FileDragMonitor.h"
#include "panel/KeyboardHandBack.h"
#include "panel/PanelLayout.h"
#include "panel/QuickActionCenter.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanel.h"
#include "panel/ShareActions.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "platform/EnergyEvents.h"
#include "platform/CurrentEvent.h"
#include "platform/Defaults.h"
#include "platform/DesktopEntryLauncher.h"
#include "platform/IdleWorkers.h"
#include "platform/Logging.h"
#include "platform/MprisPlayers.h"
#include "platform/Pasteboard.h"
#include "platform/Screens.h"
#include "platform/SoundPlayer.h"
#include "registry/ModuleRegistry.h"
#include "services/EnergyMonitor.h"
#include "services/InputAccessProbe.h"
#include "services/SignalLamp.h"
#include "modules/tools/ScreenToolKit.h"
#include "modules/tools/ToolsModule.h"
#include "platform/ColorSampler.h"
#include "platform/DesktopEvents.h"
#include "platform/LampHardware.h"
#include "services/HotKeyCenter.h"
#include "panel/WaylandPanelWindow.h"
#include "services/MessagesBridge.h"
#include "services/PermissionCenter.h"
#include "services/Updater.h"
#include "ui/Motion.h"
#include "ui/ViewEnvironment.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <QTimer>


namespace zarn {

namespace {

// The host of the product's web site, and the path of its download page there.
const QString kWebsiteHost = QStringLiteral("zarnplus.app");
// The page that offers this desktop's packages (never another platform's disk image).
const QString kDownloadPath = QStringLiteral("/download");

// Says whether a new panel window shows the home page; a home that failed to load leaves the panel
// with its pages only.
void reportHomePage(const SidebarPanel& panel)
{
    const QObject* home = panel.rootView() ? panel.rootView()->findChild<QObject*>(QStringLiteral("homePage")) : nullptr;
    if (home && home->property("item").value<QObject*>())
        qCInfo(lcApp) << "panel window made: home page shown";
    else
        qCCritical(lcApp) << "panel window made without its home page";
}

} // namespace

namespace {

// A note of the desktop's facilities, made before the interface's language was installed, in it.
QString sessionNote(const QString& source)
{
    return source.isEmpty() ? source : QCoreApplication::translate("DesktopFacilities", source.toUtf8().constData());
}

} // namespace

// Wraps a handler so that it holds the delegate weakly and does nothing once it is gone.
template<typename F>
auto AppDelegate::weakly(F handler)
{
    return [self = QPointer<AppDelegate>(this), handler](auto&&... arguments) {
        if (self)
            handler(*self, std::forward<decltype(arguments)>(arguments)...);
    };
}

// The players of the session bus; Spotify first when its desktop entry is there.
std::unique_ptr<MusicController> AppDelegate::makeMusicController()
{
    std::unique_ptr<MusicBridge> bridge;
    if (m_f.makeMusicBridge) {
        bridge = m_f.makeMusicBridge();
    } else {
        m_players = std::make_unique<MprisPlayers>(QDBusConnection::sessionBus());
        bridge = std::make_unique<MprisMusicBridge>(MprisMusicBridge::Dependencies{
            .players = *m_players,
            .defaults = m_f.defaults,
            .network = &m_f.network,
            .findEntry = [](const QStringList& ids) { return desktopEntries::find(ids); },
            .launchEntry = m_f.launchEntry ? m_f.launchEntry : std::function<bool(const QString&)>(&desktopEntries::launch),
            .openUrl = m_f.openUrl,
            .copyText = [](const QString& text) {
                if (auto* clipboard = QGuiApplication::clipboard())
                    clipboard->setText(text);
            },
        });
    }
    return std::make_unique<MusicController>(MusicController::Dependencies{
        .clock = m_f.clock,
        .defaults = m_f.defaults,
        .bridge = std::move(bridge),
        .network = &m_f.network,
        .spotifyInstalled = [] {
            return desktopEntries::find({QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")}).has_value();
        },
    });
}

// The face lock's parts, in the order they are made; the controller goes first.
namespace {

std::unique_ptr<FaceCamera> makeFaceCamera(AppFacilities& f)
{
    if (!f.faceAnalyzer)
        return std::make_unique<FaceCamera>(makeFaceFrameSource(), &f.energyEvents);
    return std::make_unique<FaceCamera>(makeFaceFrameSource(), &f.energyEvents, f.faceAnalyzer, [] { return QString(); });
}

} // namespace

namespace {

FaceLockTiming timingOf(const AppFacilities& f)
{
    FaceLockTiming timing = FaceLockTiming::standard;
    if (f.faceScanLimit)
        timing.scanLimit = *f.faceScanLimit;
    return timing;
}

} // namespace

struct AppDelegate::FaceLockParts {
    std::unique_ptr<FaceCamera> camera;
    SessionPasswordWindow passwordWindow;
    SessionPasswordGate password;
    FaceLockController controller;

    FaceLockParts(AppDelegate& delegate, AppFacilities& f)
        : camera(makeFaceCamera(f))
        , passwordWindow(SessionPasswordWindow::Keyboard{
              // The panel's hand-back, once the panel exists; it stays held meanwhile.
              .take = [&delegate](QWindow* window) {
                  if (delegate.m_handBack)
                      delegate.m_handBack->take(window);
                  else
                      window->requestActivate();
              },
              .handBack = [&delegate](QWindow* window) {
                  if (delegate.m_handBack)
                      delegate.m_handBack->handBack(window);
              },
              // Over the panel, on its screen: the prompt comes from its lock.
              .placeOver = [&delegate]() -> QWindow* {
                  return delegate.m_panelController ? dynamic_cast<QWindow*>(delegate.m_panelController->window())
                                                    : nullptr;
              }})
        , password(passwordWindow)
        , controller(FaceLockController::Dependencies{
              .clock = f.clock,
              .defaults = f.defaults,
              .vault = FaceVault::folderURL(),
              .capture = *camera,
              .password = password,
              .pointer = f.pointerLocation,
              .workspace = &f.energyEvents,
              .timing = timingOf(f),
          })
    {
        FaceLockController::setShared(&controller);
        FaceLockKey::instance().setShared(&controller);
    }
};

FaceLockController& AppDelegate::faceLock() const { return m_faceLock->controller; }

AppDelegate::AppDelegate(AppFacilities facilities, QObject* parent) : QObject(parent), m_f(std::move(facilities))
{
    const QStringList languages = appLanguage::preferredLanguages(m_f.defaults);
    if (auto* application = QCoreApplication::instance()) {
        appLanguage::installTranslator(*application, m_translator, appLanguage::current(languages));
        appLanguage::installQtTranslator(*application, m_qtTranslator, appLanguage::current(languages));
    }
    // Numbers, units and dates in every view follow the interface language, not the system's
    // formats: a page in French reads "23,5 Go" even on a system set to English formats. A
    // change of language relaunches the application, so this is set once.
    QLocale::setDefault(appLanguage::interfaceLocale(languages));
    endIdleWorkers();

    m_clipboard = std::make_unique<ClipboardStore>(m_f.clock, m_f.clipboardFile);
    if (!m_f.pasteboard) {
        m_ownPasteboard = std::make_unique<QtPasteboard>();
        m_f.pasteboard = m_ownPasteboard.get();
    }
    ShareEnvironment::instance().setPasteboard(m_f.pasteboard);
    m_shelf = std::make_unique<ShelfStore>(m_f.defaults);
    m_music = makeMusicController();
    if (!m_f.scriptEngine)
        m_f.scriptEngine = ScriptEngine::standard();
    if (!m_f.scriptedApplications)
        m_f.scriptedApplications = ScriptedApplications::standard();
    // The bridge sends to Messages for the controller and the quick actions alike.
    m_messagesBridge = std::make_unique<MessagesBridge>(m_f.scriptEngine);
    m_messages = std::make_unique<MessagesController>(MessagesController::Dependencies{
        .clock = m_f.clock,
        .defaults = m_f.defaults,
        .data = MessagesController::standardData(*m_messagesBridge, m_f.messagesHome.isEmpty()
                                                                        ? QDir::homePath()
                                                                        : m_f.messagesHome),
        .addressBook = m_f.addressBook,
    });
    SystemCalendars* calendars = m_f.calendars;
    if (!calendars) {
        m_noCalendars = std::make_unique<UnavailableCalendars>();
        calendars = m_noCalendars.get();
    }
    m_calendar = std::make_unique<CalendarStore>(CalendarStore::Dependencies{.clock = m_f.clock, .calendars = *calendars});
    SystemTaskLists* taskLists = m_f.taskLists;
    if (!taskLists) {
        m_noTaskLists = std::make_unique<UnavailableTaskLists>();
        taskLists = m_noTaskLists.get();
    }
    m_reminders = std::make_unique<RemindersStore>(RemindersStore::Dependencies{.clock = m_f.clock, .lists = *taskLists});
    m_clipboardSource = std::make_unique<ClipboardStoreSource>(*m_clipboard);
    m_shelfSource = std::make_unique<ShelfStoreSource>(*m_shelf);
    m_calendarSource = std::make_unique<CalendarStoreSource>(*m_calendar);
    m_remindersSource = std::make_unique<RemindersStoreSource>(*m_reminders);
    m_messagesSource = std::make_unique<MessagesControllerSource>(*m_messages);
    m_mail = std::make_unique<MailController>(
        m_f.clock, std::make_unique<MailReader>(MailReader::Dependencies{
                       .engine = m_f.scriptEngine,
                       .applications = m_f.scriptedApplications,
                       .openUrl = m_f.openUrl,
                       .client = m_f.mailClient,
                   }));
    m_notes = std::make_unique<NotesStore>(&m_f.defaults);
    m_shortcuts = std::make_unique<ShortcutsController>(
        m_f.clock, m_f.defaults, std::make_unique<ShortcutsBridge>(QString::fromLatin1(ShortcutsBridge::kTool), m_f.openUrl));
    // The account: its backend client, the web sign-in's runner, then the store.
    // The account and the settings' sync speak to the same server: one session, one pool of
    // connections and one network thread between them.
    const auto accountClient = [this, transport = SupabaseClient::applicationTransport(m_f.clock)] {
        return SupabaseClient(m_f.accountBaseURL.value_or(SupabaseClient::configuredBaseURL(m_f.information)),
                              m_f.accountAnonKey.value_or(SupabaseClient::configuredAnonKey(m_f.information)),
                              transport, m_f.clock);
    };
    m_webAuthenticator = std::make_unique<DesktopWebAuthenticator>(DesktopWebAuthenticator::Dependencies{
        .clock = m_f.clock,
        .openUrl = [open = m_f.openUrl](const QUrl& url) {
            if (!open)
                return false;
            open(url);
            return true;
        },
        .registerScheme = [](const QString& scheme) {
            webAuthentication::registerSchemeHandler(scheme, QCoreApplication::applicationFilePath());
        },
    });
    m_account = std::make_unique<AccountStore>(AccountStore::Dependencies{
        .clock = m_f.clock,
        .client = accountClient(),
        .authorizer = *m_webAuthenticator,
        .defaults = m_f.defaults,
        .keychain = m_f.accountKeychain ? *m_f.accountKeychain : KeychainStore::standard(),
        .beforeFirstRequest = [this] { return launchWorkDone(); },
    });
    m_makeSyncClient = accountClient;
    m_panelLayout = std::make_unique<PanelLayout>(m_f.defaults);
    m_appCatalog = std::make_unique<AppCatalog>(m_f.defaults);
    m_appCatalog->otherPlayerEntry = [music = QPointer<MusicController>(m_music.get())] {
        return music ? music->bridge().desktopEntry(MusicSource::AppleMusic) : std::nullopt;
    };

    // The notch presentation is the edge indicator's surface: the trigger writes it, and the reveal
    // coordinator through the trigger.
    m_notch = std::make_unique<EdgeNotchPresentation>();
    m_feed = std::make_unique<NotchActivityFeed>(*m_notch, &m_f.screens);
    if (m_f.showsEdgeIndicators) {
        m_indicators = std::make_unique<EdgeIndicatorWindows>(EdgeIndicatorWindows::Dependencies{
            .engine = qmlEngine(),
            .presentation = *m_notch,
            .feed = *m_feed,
            .screens = m_f.screens,
            .shape = m_f.inputShape,
        });
    }
    m_trigger = std::make_unique<EdgeTriggerController>(EdgeTriggerController::Dependencies{
        .clock = m_f.clock,
        .defaults = m_f.defaults,
        .screens = m_f.screens,
        .monitor = m_f.pointerMonitor,
        .indicator = *m_notch,
        .pointerLocation = m_f.pointerLocation,
        .systemLocation = m_f.systemLocation,
        .energy = &m_f.energyEvents,
        .desktop = m_f.desktopEvents,
        .display = m_indicators.get(),
    });
    m_trigger->onWingClicked = weakly([](AppDelegate& self, NotchWingContent content, QRectF screenFrame) {
        self.wingClicked(content, screenFrame);
    });
    // The equalizers stop while the session is switched away.
    connect(&m_f.energyEvents, &EnergyEvents::sessionDidResignActive, this,
            [] { NotchSession::instance().setSessionActive(false); });
    connect(&m_f.energyEvents, &EnergyEvents::sessionDidBecomeActive, this,
            [] { NotchSession::instance().setSessionActive(true); });

    StatusItemController::Environment status{
        .defaults = &m_f.defaults,
        .loginItem = &m_f.loginItem,
        .isInstalled = m_f.isInstalled,
        .version = m_f.version,
        .websiteHost = kWebsiteHost,
    };
    status.downloadHost = [this] { return downloadAddress().host(); };
    status.hotKeyWorks = [this] { return m_hotKey && m_hotKey->isRegistered(); };
    status.chooseLanguage = [this](std::optional<AppLanguage> language) { changeLanguage(language); };
    status.makeTrayIcon = m_f.makeTrayIcon;
    status.hotKeyName = m_f.hotKeyName;
    status.sessionNote = sessionNote(m_f.sessionNote);
    m_statusItemController = std::make_unique<StatusItemController>(std::move(status));
    m_statusItemController->onQuit = [this] { quit(); };

    m_updateWatch = std::make_unique<UpdateWatch>(m_f.clock);
    if (m_f.dragMonitor && m_f.dragPointer && m_f.dragPasteboard)
        m_fileDrag = std::make_unique<FileDragMonitor>(FileDragMonitor::Dependencies{
            m_f.clock, m_f.defaults, m_f.screens, *m_f.dragPointer, *m_f.dragPasteboard});
    m_hotKey = std::make_unique<HotKeyCenter>(m_f.hotKeyGrab);
    m_energy = std::make_unique<EnergyMonitor>(m_f.energyEvents);
    m_faceLock = std::make_unique<FaceLockParts>(*this, m_f);
}

AppDelegate::~AppDelegate()
{
    applicationWillTerminate();
    // The views' environment outlives the delegate: it must not keep an action into it.
    if (m_panelController)
        ViewEnvironment::instance().onOpenModule = nullptr;
}

// MARK: - Made on first use

FocusTimer& AppDelegate::focus()
{
    if (!m_focus)
        m_focus = std::make_unique<FocusTimer>(&m_f.defaults, m_f.clock, &m_f.energyEvents);
    return *m_focus;
}

SignalLamp& AppDelegate::lamp()
{
    if (m_lamp)
        return *m_lamp;
    // The keyboards' Caps Lock LEDs first; without one, the panel edge pulses.
    const auto makeHardware = [this]() -> std::unique_ptr<LampHardware> {
        std::shared_ptr<LedDevices> devices = m_f.makeLedDevices ? std::shared_ptr<LedDevices>(m_f.makeLedDevices())
                                                                 : std::make_shared<EvdevLedDevices>();
        auto keyboards = std::make_unique<KeyboardLEDLamp>(KeyboardLEDLamp::Dependencies{
            .clock = m_f.clock, .devices = *devices, .checkAccess = &checkX11InputAccess});
        // The devices outlive the lamp that writes them.
        struct Owned final : LampHardware {
            std::shared_ptr<LedDevices> devices;
            std::unique_ptr<KeyboardLEDLamp> lamp;
            bool isAvailable() const override { return lamp->isAvailable(); }
            bool hasLED() const override { return lamp->hasLED(); }
            bool isRefused() const override { return lamp->isRefused(); }
            void setLit(bool on) override { lamp->setLit(on); }
            void close() override { lamp->close(); }
            void retry() override { lamp->retry(); }
            void noteAccess(InputAccess access) override { lamp->noteAccess(access); }
            QString reason() const override { return lamp->reason(); }
        };
        auto owned = std::make_unique<Owned>();
        owned->devices = std::move(devices);
        owned->lamp = std::move(keyboards);
        auto pulse = std::make_unique<NotchLamp>([self = QPointer(this)] {
            if (self)
                self->m_notch->acknowledge();
        });
        return std::make_unique<CompositeLamp>(std::move(owned), std::move(pulse));
    };
    SignalLamp::Dependencies deps{
        .clock = m_f.clock,
        .defaults = &m_f.defaults,
        .makeHardware = makeHardware,
        .makeKeystrokes = [] { return std::make_unique<KeyboardKeystrokes>(); },
        .accessProbe = &checkX11InputAccess,
        // The X server grants raw key events or not: there is no prompt to show and no pane to open.
        .promptAccess = [] {},
        .openSettings = [] {},
        // The helper starts the new instance once this process has ended.
        .relaunchApp =
            [self = QPointer(this)] {
                if (self && self->m_f.startRelaunchHelper && self->m_f.startRelaunchHelper())
                    self->quit();
            },
        // X11 cannot tell whether another application reserves the keyboard.
        .secureInput = [] { return false; },
        .freshProbe = [] { return probeInputAccessInChild(kInputProbePatience); },
    };
    if (m_f.desktopEvents && m_f.activeWindowClass)
        deps.observeActivations = [this](std::function<void(const QString&)> handler) -> std::function<void()> {
            auto* events = m_f.desktopEvents;
            const auto connection = QObject::connect(events, &DesktopEvents::activeWindowChanged, this,
                                                     [this, handler] {
                                                         if (const auto windowClass = m_f.activeWindowClass())
                                                             handler(*windowClass);
                                                     });
            return [connection] { QObject::disconnect(connection); };
        };
    m_lamp = std::make_unique<SignalLamp>(std::move(deps));
    return *m_lamp;
}

ScreenToolKit* AppDelegate::screenTools()
{
    if (m_f.screenTools)
        return m_f.screenTools;
    if (!m_screenTools) {
        m_colorSampler = m_f.makeColorSampler ? m_f.makeColorSampler() : std::make_unique<X11ColorSampler>();
        if (m_f.makeScreenCapture)
            m_screenCapture = m_f.makeScreenCapture();
        m_screenTools = std::make_unique<DesktopScreenTools>(DesktopScreenTools::Dependencies{
            .sampler = *m_colorSampler, .pasteboard = *m_f.pasteboard, .screenCapture = m_screenCapture.get()});
    }
    return m_screenTools.get();
}

QuickActionCenter& AppDelegate::quickActions()
{
    if (!m_quickActions) {
        m_quickActions = std::make_unique<QuickActionCenter>(m_f.clock, m_messagesSource.get(), m_messagesBridge.get());
        m_quickActions->onAnnounce = weakly([](AppDelegate& self, const QString& text) {
            if (self.m_panelController && self.m_panelController->onActionAnnounced)
                self.m_panelController->onActionAnnounced(text);
        });
    }
    return *m_quickActions;
}

SettingsSync& AppDelegate::settingsSync()
{
    if (m_settingsSync)
        return *m_settingsSync;
    m_settingsSync = std::make_unique<SettingsSync>(SettingsSync::Dependencies{
        .clock = m_f.clock,
        .account = *m_account,
        .client = m_makeSyncClient(),
        .notes = *m_notes,
        .shortcuts = *m_shortcuts,
        .layout = *m_panelLayout,
        .defaults = m_f.defaults,
    });
    m_settingsSync->watchLocalChanges();
    return *m_settingsSync;
}

ModuleRegistry& AppDelegate::registry()
{
    if (m_registry)
        return *m_registry;
    m_registry = std::make_unique<ModuleRegistry>();
    fillRegistry(*m_registry, {.music = *m_music, .messages = *m_messages, .calendar = *m_calendar,
                               .mail = *m_mail, .clipboard = *m_clipboard, .shelf = *m_shelf,
                               .reminders = *m_reminders, .notes = *m_notes, .shortcuts = *m_shortcuts,
                               .account = *m_account, .focus = focus(), .lamp = lamp(),
                               .settingsSync = settingsSync(), .appVersion = m_f.version, .clock = m_f.clock,
                               .todoFile = m_f.todoFile, .companionInstalled = m_f.companionInstalled,
                               .energy = &m_f.energyEvents, .defaults = &m_f.defaults,
                               .weatherEndpoints = m_f.weatherEndpoints,
                               .githubEndpoints = m_f.githubEndpoints, .githubKeychain = m_f.githubKeychain,
                               .pasteboard = m_f.pasteboard, .openUrl = m_f.openUrl,
                               .revealFile = revealFile(), .addressBook = m_f.addressBook,
                               .monthCalendars = m_f.monthCalendars ? m_f.monthCalendars
                                                 : m_f.calendars    ? m_f.calendars
                                                                    : m_noCalendars.get(),
                               .googleCalendars = m_f.googleCalendars ? m_f.googleCalendars
                                                  : m_f.calendars     ? m_f.calendars
                                                                      : m_noCalendars.get(),
                               .dictionaryServer = m_f.dictionaryServer, .openUrlText = m_f.openUrlText,
                               .scriptEngine = m_f.scriptEngine, .scriptedApplications = m_f.scriptedApplications,
                               .browsers = m_f.browsers,
                               .screenTools = screenTools()});
    if (auto* todo = qobject_cast<TodoModule*>(m_registry->moduleWithID(QStringLiteral("todo"))))
        m_todo = &todo->store();
    return *m_registry;
}

TodoStore* AppDelegate::todoStore()
{
    registry();
    return m_todo;
}

std::function<void(const QUrl&)> AppDelegate::revealFile() const
{
    if (m_f.revealFile)
        return m_f.revealFile;
    // Without a file manager to ask, the file's folder opens.
    return [open = m_f.openUrl](const QUrl& file) {
        if (open)
            open(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
    };
}

ClipboardWatcher& AppDelegate::clipboardWatcher()
{
    // What is on the pasteboard now is never recorded: the watcher takes its change count here.
    if (!m_clipboardWatcher)
        m_clipboardWatcher = std::make_unique<ClipboardWatcher>(*m_f.pasteboard, *m_clipboard, m_f.clock, m_f.idleSeconds);
    return *m_clipboardWatcher;
}

UpdaterControl& AppDelegate::updater()
{
    if (!m_updater) {
        m_updateDelegate = std::make_unique<UpdateWatchDelegate>(*m_updateWatch);
        m_updater = m_f.makeUpdater(*m_updateDelegate);
        m_updater->onUserCheckFinished = weakly([](AppDelegate& self, const UpdateCheckOutcome& outcome) {
            if (self.m_updateWindow)
                self.m_updateWindow->showOutcome(outcome);
        });
    }
    return *m_updater;
}

OnboardingWindowController& AppDelegate::welcome()
{
    if (m_welcome)
        return *m_welcome;
    std::unique_ptr<PermissionCenter> permissions;
    if (m_f.makeWelcomePermissions) {
        permissions = m_f.makeWelcomePermissions();
    } else {
        std::function<AccessStatus()> events, reminders;
        if (SystemCalendars* calendars = m_f.calendars)
            events = [calendars] { return calendars->lastAccess(); };
        if (SystemTaskLists* lists = m_f.taskLists)
            reminders = [lists] { return lists->lastAccess(); };
        auto environment = PermissionCenter::Environment::standard(events, reminders);
        // "Autoriser" reaches the calendar service when nothing has reached it yet this run.
        auto probe = std::make_shared<LinuxPermissionProbe>(std::move(events), std::move(reminders));
        if (SystemCalendars* calendars = m_f.calendars)
            probe->eventsRequest = [calendars] { return calendars->access().status; };
        if (SystemTaskLists* lists = m_f.taskLists)
            probe->remindersRequest = [lists] { return lists->access().status; };
        environment.probe = std::move(probe);
        permissions = std::make_unique<PermissionCenter>(m_f.clock, std::move(environment));
    }
    m_welcome = std::make_unique<OnboardingWindowController>(OnboardingWindowController::Dependencies{
        .defaults = m_f.defaults,
        .permissions = std::move(permissions),
        .catalog = m_appCatalog.get(),
        .handBack = m_f.desktop ? std::make_unique<KeyboardHandBack>(*m_f.desktop) : nullptr,
        .currentLanguage = [this] { return appLanguage::code(appLanguage::current(appLanguage::preferredLanguages(m_f.defaults))); },
        .relaunchInLanguage =
            [self = QPointer(this)](const QString& code) {
                const auto language = appLanguage::fromCode(code);
                return self && language && self->relaunchInLanguage(language);
            },
        .offerLaunchAtLogin =
            [self = QPointer(this)] {
                if (self)
                    self->m_statusItemController->offerLaunchAtLogin();
            },
        .hotKeyWorks = [this] { return m_hotKey && m_hotKey->isRegistered(); },
        .desktopKey = m_f.hotKeyName,
        .showsEdgeLine = m_f.showsEdgeIndicators,
        .sessionNote = sessionNote(m_f.welcomeSessionNote),
    });
    connect(m_hotKey.get(), &HotKeyCenter::isRegisteredChanged, m_welcome.get(), &OnboardingWindowController::refreshHotKey);
    return *m_welcome;
}

namespace {
QUrl homeViewFile() { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Home/HomeView.qml")); }
} // namespace

QQmlEngine& AppDelegate::qmlEngine()
{
    if (!m_qmlEngine) {
        m_qmlEngine = std::make_unique<QQmlEngine>();
        m_qmlEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The indicators are the first windows the launch shows.
        if (m_f.showsEdgeIndicators)
            preloadViews({EdgeTriggerWindow::viewFile()});
    }
    return *m_qmlEngine;
}

// The engine compiles types on a thread of its own, and a window made on this thread waits there
// for each type its view uses, in the order they were asked for. Asked for as soon as it is known
// that they will be shown, views are compiled while this thread goes on with the launch, and their
// windows find them ready. A view that fails to load says so when its window loads it; the early
// load only lets go of it.
void AppDelegate::preloadViews(const QList<QUrl>& views)
{
    for (const QUrl& view : views)
        m_preloadedViews.push_back(std::make_unique<QQmlComponent>(&qmlEngine(), view, QQmlComponent::Asynchronous));
}

// What the home page reaches beyond the registry, the presentation and the layout.
void AppDelegate::makeHome()
{
    m_home = std::make_unique<HomeEnvironment>();
    m_home->setLanguageCode(appLanguage::code(appLanguage::current(appLanguage::preferredLanguages(m_f.defaults))));
    m_home->setPendingUpdate(m_updateWatch->pending());
    m_home->updateTexts = [this](const UpdateWatch::Pending& pending) {
        return StatusItemController::updateItemTexts(pending, downloadAddress().host());
    };
    m_home->onSetLanguage = weakly([](AppDelegate& self, const QString& code) {
        if (const auto language = appLanguage::fromCode(code))
            self.changeLanguage(language);
    });
    m_home->onPerformUpdate = weakly([](AppDelegate& self) { self.m_updateWatch->install(); });
    // Where no Alt+Space is grabbed (a Wayland session), the search names the way in force.
    if (m_f.hotKeyName) {
        const auto refresh = [home = m_home.get(), name = m_f.hotKeyName] { home->setHotKeyHint(name()); };
        refresh();
        if (m_hotKey)
            connect(m_hotKey.get(), &HotKeyCenter::isRegisteredChanged, m_home.get(), refresh);
    }
}

SidebarPanelController& AppDelegate::panelController()
{
    if (m_panelController)
        return *m_panelController;
    ModuleRegistry& modules = registry();
    makeHome();
    m_currentEvent = std::make_unique<CurrentEventTracker>();
    PanelKeyboardGrant keyboard;
    if (m_f.desktop) {
        m_handBack = std::make_unique<KeyboardHandBack>(*m_f.desktop);
        m_handBack->isPanelWindow = [this](QWindow* window) {
            return window && m_panelController && dynamic_cast<QWindow*>(m_panelController->window()) == window;
        };
        keyboard = m_handBack->grant();
    }
    auto makeWindow = m_f.makePanelWindow;
    if (!makeWindow) {
        const SidebarPanel::Environment window{
            .clock = m_f.clock,
            .screens = m_f.screens,
            .inputShape = m_f.inputShape,
            .homeView = homeViewFile(),
            .homeProperties = {{QStringLiteral("layout"), QVariant::fromValue(m_panelLayout.get())},
                               {QStringLiteral("environment"), QVariant::fromValue(m_home.get())}},
            .dropTargetView = QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Notch/DropTarget.qml")),
            .signInView = QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Account/PanelSignInView.qml")),
            .signInProperties = {{QStringLiteral("account"), QVariant::fromValue(m_account.get())},
                                 {QStringLiteral("sync"), QVariant::fromValue(&settingsSync())},
                                 {QStringLiteral("appVersion"), m_f.version}},
        };
        makeWindow = [this, window, &modules](PanelEdge edge, SidebarPresentation& presentation) -> std::unique_ptr<PanelWindowing> {
            if (m_f.wayland) {
                auto hosted = WaylandPanelWindow::make(*m_f.wayland, window, qmlEngine(), edge, presentation, modules);
                reportHomePage(hosted->panel());
                return hosted;
            }
            auto panel = SidebarPanel::make(window, qmlEngine(), edge, presentation, modules);
            reportHomePage(*static_cast<SidebarPanel*>(panel.get()));
            return panel;
        };
    }
    m_panelController = std::make_unique<SidebarPanelController>(SidebarPanelController::Dependencies{
        .clock = m_f.clock,
        .defaults = m_f.defaults,
        .screens = m_f.screens,
        .registry = modules,
        .layout = *m_panelLayout,
        .makeWindow = std::move(makeWindow),
        .reducesMotion = [] { return MotionEnvironment::instance().reduceMotion(); },
        .keyboard = keyboard,
        .currentEvent = [tracker = m_currentEvent.get()] { return tracker->current(); },
        .search = {.clipboard = m_clipboardSource.get(), .shelf = m_shelfSource.get(),
                   .messages = m_messagesSource.get(), .calendar = m_calendarSource.get(),
                   .reminders = m_remindersSource.get()},
        .quickActions = &quickActions(),
    });
    // The rows' copy and send glyphs show from now on, in the panel.
    ShareEnvironment::instance().setCenter(&quickActions());
    // A paste that put nothing in says why, where the panel's announcements show.
    connect(m_f.pasteboard, &Pasteboard::pasteDropped, &quickActions(), &QuickActionCenter::announce);
    m_panelController->homePlanner = &HomeGrid::panelPlanHeights;
    // Files dropped on the panel land on the shelf, which answers how many it was given.
    m_panelController->addToShelf = [shelf = m_shelf.get(), &clock = m_f.clock](const QList<QUrl>& urls) {
        return shelf->add(urls, clock.wallNow());
    };
    m_panelController->loadCatalog = weakly([](AppDelegate& self) {
        QCoro::Task<> loading = self.m_appCatalog->load();
        std::move(loading).then([] {});
    });

    SidebarPresentation& presentation = m_panelController->presentation();
    m_home->onOpenModule = [&presentation](const QString& id) { presentation.setOpenModuleID(id); };
    m_home->onArrange = [&presentation](bool arranging) { presentation.setArranging(arranging); };
    m_home->onEditing = [&presentation](bool editing) {
        presentation.setEditing(editing, PanelEditingHold::WhileFocused);
    };
    // The to-do page's fields keep the panel open with the keyboard while they are used.
    if (auto* todo = qobject_cast<TodoModule*>(registry().moduleWithID(QStringLiteral("todo"))))
        todo->panelEditing.handler = [&presentation](bool editing, PanelEditingHold hold) {
            presentation.setEditing(editing, hold);
        };
    // So does the weather picker's field; its searches are in the interface language.
    if (auto* weather = qobject_cast<WeatherModule*>(registry().moduleWithID(QStringLiteral("weather")))) {
        weather->panelEditing.handler = [&presentation](bool editing, PanelEditingHold hold) {
            presentation.setEditing(editing, hold);
        };
        const QString language = appLanguage::code(appLanguage::current(appLanguage::preferredLanguages(m_f.defaults)));
        weather->language = [language] { return language.left(2); };
    }
    const auto editing = [&presentation](bool on, PanelEditingHold hold) { presentation.setEditing(on, hold); };
    if (auto* clipboard = qobject_cast<ClipboardModule*>(registry().moduleWithID(QStringLiteral("clipboard"))))
        clipboard->panelEditing.handler = editing;
    // The account page's form, and the gate: the sign-in view stands in for the content until a
    // session exists or the user goes on without an account.
    if (auto* account = qobject_cast<AccountModule*>(registry().moduleWithID(QStringLiteral("account")))) {
        account->panelEditing.handler = editing;
        account->quickActions = &quickActions();
    }
    const auto followAccount = [&presentation, store = m_account.get()] {
        presentation.setHasSession(store->hasSession());
        presentation.setRunningWithoutAccount(store->isRunningWithoutAccount());
    };
    followAccount();
    connect(m_account.get(), &AccountStore::sessionChanged, &presentation, followAccount);
    connect(m_account.get(), &AccountStore::isRunningWithoutAccountChanged, &presentation, followAccount);
    if (auto* messages = qobject_cast<MessagesModule*>(registry().moduleWithID(QStringLiteral("messages"))))
        messages->panelEditing.handler = editing;
    if (auto* recents = qobject_cast<RecentsModule*>(registry().moduleWithID(QStringLiteral("recents"))))
        recents->panelEditing.handler = editing;
    if (auto* reminders = qobject_cast<RemindersModule*>(registry().moduleWithID(QStringLiteral("reminders"))))
        reminders->panelEditing.handler = editing;
    if (auto* contacts = qobject_cast<ContactsModule*>(registry().moduleWithID(QStringLiteral("contacts"))))
        contacts->panelEditing.handler = editing;
    if (auto* clocks = qobject_cast<WorldClockModule*>(registry().moduleWithID(QStringLiteral("clocks"))))
        clocks->panelEditing.handler = editing;
    if (auto* countdown = qobject_cast<CountdownModule*>(registry().moduleWithID(QStringLiteral("countdown"))))
        countdown->panelEditing.handler = editing;
    if (auto* github = qobject_cast<GitHubModule*>(registry().moduleWithID(QStringLiteral("github"))))
        github->panelEditing.handler = editing;
    if (auto* notes = qobject_cast<AppleNotesModule*>(registry().moduleWithID(QStringLiteral("applenotes"))))
        notes->panelEditing.handler = editing;
    if (auto* tools = qobject_cast<ToolsModule*>(registry().moduleWithID(QStringLiteral("notes")))) {
        tools->quickActions = &quickActions();
        tools->panelEditing.handler = editing;
    }
    if (auto* safari = qobject_cast<SafariModule*>(registry().moduleWithID(QStringLiteral("safari"))))
        safari->quickActions = &quickActions();
    if (auto* system = qobject_cast<SystemModule*>(registry().moduleWithID(QStringLiteral("system"))))
        system->quickActions = &quickActions();
    if (auto* shortcuts = qobject_cast<ShortcutsModule*>(registry().moduleWithID(QStringLiteral("shortcuts")))) {
        shortcuts->quickActions = &quickActions();
        shortcuts->panelEditing.handler = editing;
    }
    if (auto* dictionary = qobject_cast<DictionaryModule*>(registry().moduleWithID(QStringLiteral("dictionary")))) {
        dictionary->panelEditing.handler = editing;
        dictionary->quickActions = &quickActions();
    }
    // Every view, module cards included, finds the catalog and the open action here.
    ViewEnvironment& views = ViewEnvironment::instance();
    views.setAppCatalog(m_appCatalog.get());
    views.onOpenModule = m_home->onOpenModule;
    return *m_panelController;
}

RevealCoordinator& AppDelegate::coordinator()
{
    if (!m_coordinator)
        m_coordinator = std::make_unique<RevealCoordinator>(RevealCoordinator::Dependencies{
            m_f.clock, *m_trigger, panelController(), m_f.pointerLocation,
            [] { return MotionEnvironment::instance().reduceMotion(); }});
    return *m_coordinator;
}

// MARK: - Launch

void AppDelegate::applicationDidFinishLaunching()
{
    Q_ASSERT(QThread::currentThread() == thread());
    StatusItemController& status = *m_statusItemController;
    status.onReveal = weakly([](AppDelegate& self) { self.revealFromMenu(); });
    status.onShowWelcome = weakly([](AppDelegate& self) { self.openWelcome(); });
    status.onCheckForUpdates = weakly([](AppDelegate& self) { self.checkForUpdatesNow(); });
    status.onInstallUpdate = weakly([](AppDelegate& self) { self.m_updateWatch->install(); });

    UpdateWatch& watch = *m_updateWatch;
    watch.onRetry = weakly([](AppDelegate& self) { self.retryUpdateCheck(kUpdateRetries); });
    watch.onShowUpdater = weakly([](AppDelegate& self) { self.showUpdater(); });
    watch.onOpenWebsite = weakly([](AppDelegate& self) { self.openDownloadPage(); });
    watch.onStalledInstall = weakly([](AppDelegate& self) { self.stalledInstall(); });
    watch.onChange = weakly([](AppDelegate& self, const std::optional<UpdateWatch::Pending>& pending) {
        self.updateDidChange(pending);
    });

    status.onSetEdge = weakly([](AppDelegate& self, const QString& raw) {
        if (const auto edge = panelEdgeFromRaw(raw))
            self.setPanelEdge(*edge);
    });

    SidebarPanelController& panel = panelController();
    panel.onMoveEdge = weakly([](AppDelegate& self, PanelEdge edge) { self.setPanelEdge(edge); });
    // The engine compiles the panel's views while this thread installs the status item and the
    // edge, so that the warm-up finds them ready instead of waiting for them; the indicators' view,
    // asked for first, comes first.
    if (!m_f.makePanelWindow) {
        preloadViews({SidebarPanel::rootViewFile(), homeViewFile()});
        preloadViews(HomeGridModel::shownCardViews(registry(), *m_panelLayout));
    }

    updater().start();
    status.install();

    coordinator().start();
    // Only the panel and the wings' targets take a click at the edge for themselves; a click on
    // another window of ours (the edge's indicator, the welcome window) silences the band as any
    // other click does.
    m_trigger->isApplicationWindow = [self = QPointer<AppDelegate>(this)](QWindow* window) {
        if (!self || !window)
            return false;
        if (self->m_panelController && dynamic_cast<QWindow*>(self->m_panelController->window()) == window)
            return true;
        // On a Wayland compositor the panel's scene is drawn by a window that Qt never shows.
        if (self->m_panelController)
            if (auto* hosted = dynamic_cast<WaylandPanelWindow*>(self->m_panelController->window()))
                if (&hosted->panel() == window)
                    return true;
        return qobject_cast<NotchWingTarget*>(window) != nullptr;
    };
    m_trigger->onPointerActivity = weakly([](AppDelegate& self) { self.m_coordinator->pointerDidMove(); });
    m_trigger->onPointerPressed = weakly([](AppDelegate& self, bool onPanel) { self.m_coordinator->pointerPressed(onPanel); });
    coordinator().onAwaitingPointerChanged = weakly([](AppDelegate& self, bool awaiting) {
        self.awaitingPointerChanged(awaiting);
    });
    panel.onWillPresent = weakly([](AppDelegate& self) { self.handleReveal(); });

    // Held before the welcome is made, whose last page says whether the key opens the panel.
    m_hotKey->onTrigger = weakly([](AppDelegate& self) { self.toggleFromHotKey(); });
    m_hotKey->registerHotKey();
    if (!m_hotKey->isRegistered())
        qCWarning(lcApp) << "Alt+Space is taken by another application: the hot key does not open the panel";

    welcomeCheck();

    clipboardWatcher().start();
    m_music->onProgress = weakly([](AppDelegate& self, std::optional<double> p) { self.forwardMusicProgress(p); });
    m_music->start(MusicController::Cadence::Ambient);
    m_music->observePlayers();
    focus().onProgress = weakly([](AppDelegate& self, std::optional<double> p) { self.forwardFocusProgress(p); });
    focus().onPhaseEnd = weakly([](AppDelegate& self, const FocusTimer::PhaseEnd& end) { self.focusPhaseEnded(end); });
    focus().publishProgress();
    focus().rescheduleTicker();
    m_musicFeed = std::make_unique<MusicFeedSource>(*m_music);
    m_focusFeed = std::make_unique<FocusFeedSource>(focus());
    m_feed->follow(m_musicFeed.get(), m_focusFeed.get());
    // This handler holds the notch presentation rather than the delegate.
    panel.presentation().restingWings = [notch = QPointer(m_notch.get())] {
        return notch ? notch->wings() : NotchWings{};
    };
    panel.onActionAnnounced = weakly([](AppDelegate& self, const QString&) { self.pulseNotch(); });

    m_energy->onConservingChanged = weakly([](AppDelegate& self, bool on) { self.conservingChanged(on); });
    m_energy->onUnwatchedChanged = weakly([](AppDelegate& self, bool on) { self.unwatchedChanged(on); });
    m_energy->start();

    m_messages->onUnreadChanged = weakly([](AppDelegate& self, int count) { self.unreadChanged(count); });

    if (m_fileDrag) {
        m_fileDrag->onEnterEdge = weakly([](AppDelegate& self, QRectF frame) { self.fileDragEntered(frame); });
        m_fileDrag->onLeaveEdge = weakly([](AppDelegate& self) { self.fileDragLeft(); });
        m_fileDrag->holdZone = [self = QPointer(this)]() -> std::optional<QRectF> {
            return self ? self->fileDragHoldZone() : std::nullopt;
        };
        m_f.dragMonitor->start(FileDragMonitor::kMask, [monitor = QPointer(m_fileDrag.get())](const PointerEvent& event) {
            if (monitor)
                monitor->handleEvent(event);
        });
    }

    // The open entry says which ways open the panel.
    status.rebuildMenu();

    panel.onHoldChanged = weakly([](AppDelegate& self, PanelHold hold, bool on) { self.m_coordinator->setHold(hold, on); });

    launchPanelTask().then([] {});
    launchAccountTask().then([] {});

    // Reported from the loop's first turn, so the figure includes reaching the loop.
    QTimer::singleShot(0, this, [this] {
        qCInfo(lcApp) << "launched: event loop running, status item installed";
        emit launched();
    });
}

void AppDelegate::welcomeCheck()
{
    if (const auto step = m_f.defaults.integer(kResumeStepKey)) {
        m_f.defaults.remove(kResumeStepKey);
        setOnboardingInProgress(true);
        welcome().show(int(*step));
    } else if (!m_f.defaults.boolean(kWelcomeShownKey).value_or(false)) {
        m_f.defaults.set(kWelcomeShownKey, true);
        setOnboardingInProgress(true);
        welcome().show(0);
    }
}

QCoro::Task<> AppDelegate::launchPanelTask()
{
    const CancelToken token = m_launchCancel.token();
    Clock& clock = m_f.clock;
    bool running = co_await clock.sleep(Duration::zero(), token);
    if (!running)
        co_return;
    m_notch->setHasAppeared(true);
    const Instant started = clock.now();
    running = co_await clock.sleep(Duration::zero(), token);
    if (!running)
        co_return;
    // A returning user's home is what the warm-up should build, not the sign-in form that stands in
    // for it until the kept session has been read: wait for that read, a moment at most (a locked
    // keychain may be asking for its password).
    if (!m_account->hasReadStoredSession()) {
        CancelSource read;
        const QMetaObject::Connection readEnded =
            connect(m_account.get(), &AccountStore::storedSessionRead, this, [&read] { read.cancel(); });
        // Quitting ends the wait too: a wait nobody ends keeps this task, and its frame, for good.
        const quint64 quitting = token.addCallback([&read] { read.cancel(); });
        co_await clock.sleep(kStoredSessionWait, read.token());
        token.removeCallback(quitting);
        disconnect(readEnded);
        if (token.isCancelled())
            co_return;
    }
    m_panelController->warmUp();
    QCoro::Task<> loading = m_appCatalog->load();
    co_await loading;
    if (token.isCancelled())
        co_return;
    // The launch's work is done here; the readiness below is only a pause the notch keeps.
    qCInfo(lcApp) << "launch settled: panel warmed up, app catalog loaded";
    m_launchWorkDone.cancel();
    // The windows hold what they use of the early loads; the rest may go with the caches.
    m_preloadedViews.clear();
    // The warm-up filled caches that only drawing needs; the panel stays hidden until a push.
    m_panelController->releaseWhileHidden();
    // The conversations and the names they show start after the launch: the address book's library
    // is opened then, and while the dynamic loader maps it, every thread that needs the loader waits
    // (a page opened before this has started them already, in the foreground).
    if (m_messages->cadence() == MessagesController::Cadence::Ambient)
        m_messages->start(MessagesController::Cadence::Ambient);
    const Duration passed = clock.now() - started;
    if (passed < kReadiness) {
        running = co_await clock.sleep(kReadiness - passed, token);
        if (token.isCancelled())
            co_return;
    }
    m_notch->setReady(true);
    qCInfo(lcApp) << "notch ready";
}

QCoro::Task<> AppDelegate::launchWorkDone()
{
    co_await m_f.clock.sleep(kLaunchWorkWait, m_launchWorkDone.token());
}

QCoro::Task<> AppDelegate::launchAccountTask()
{
    const CancelToken token = m_launchCancel.token();
    QCoro::Task<> bootstrap = m_account->bootstrap();
    co_await bootstrap;
    if (token.isCancelled() || !m_account->hasSession())
        co_return;
    SettingsSync& sync = settingsSync();
    sync.lastPull.reset();
    QCoro::Task<SettingsSync::Outcome> syncing = sync.sync(true);
    co_await syncing;
    if (token.isCancelled())
        co_return;
    QCoro::Task<> registering = m_account->registerDevice(m_f.version);
    co_await registering;
}

// MARK: - Termination

void AppDelegate::startRelaunchGuard()
{
    if (std::exchange(m_relaunchGuardLaunched, true))
        return;
    const QString build = m_updateWatch->relaunchBuild().value_or(m_updateWatch->readyBuild().value_or(QString()));
    // A guard that does not start leaves the relaunch to the updater.
    if (m_f.spawnRelaunchGuard && !m_f.spawnRelaunchGuard(build))
        qCWarning(lcApp) << "the relaunch guard did not start";
}

void AppDelegate::applicationWillTerminate()
{
    if (std::exchange(m_terminated, true))
        return;
    m_launchCancel.cancel();
    m_retry.cancel();
    // Quitting with the welcome window open closes it like its close button.
    if (m_welcome)
        m_welcome->close();
    const auto& pending = m_updateWatch->pending();
    if ((pending && pending->stage == UpdateWatch::Stage::Installing) || m_updateWatch->expectsRelaunch())
        startRelaunchGuard();
    m_hotKey->unregisterHotKey();
    if (m_fileDrag) {
        m_f.dragMonitor->stop();
        m_fileDrag->endDrag();
    }
    lamp().shutDown();
    m_energy->stop();
    m_music->shutDown();
    clipboardWatcher().stop();
    const bool historyWritten = m_clipboard->saveNow();
    // The lists' last change is on disk before the process ends.
    const bool everythingWritten = !m_todo || m_todo->prepareForTermination();
    if (m_f.drainKeychain)
        m_f.drainKeychain();
    if (m_coordinator)
        m_coordinator->send(RevealEvent::DismissRequested);
    m_trigger->stop();
    m_statusItemController->remove();
    // The settings' own warning said why; this says what it costs.
    const bool settingsWritten = m_f.defaults.sync();
    if (!settingsWritten)
        qCWarning(lcApp).noquote() << "terminated: the settings could not be written to" << m_f.defaults.filePath()
                                   << "— what changed since their last write is lost";
    if (!everythingWritten)
        qCWarning(lcApp) << "terminated: the to-do list could be written nowhere";
    // Kept, but not in its file: where the list is, and whether a logout loses it.
    const QString todoCopy = m_todo && everythingWritten ? m_todo->fallbackCopy() : QString();
    if (!todoCopy.isEmpty())
        qCWarning(lcApp).noquote()
            << "terminated: the to-do list could not be written to its file; its last version is in"
            << todoCopy
            << (TodoPersistence::isSessionBound(todoCopy)
                       ? "— in the session's runtime folder, which a logout empties: copy it "
                         "elsewhere before then"
                       : "— it is offered back at the next launch");
    if (!historyWritten)
        qCWarning(lcApp) << "terminated: the clipboard history could not be written — its last changes are lost";
    if (settingsWritten && everythingWritten && historyWritten && todoCopy.isEmpty())
        qCInfo(lcApp) << "terminated: everything written";
}

void AppDelegate::quit()
{
    // Tasks that can be written nowhere (a full disk, its fallbacks too) would be lost: the first
    // quit stops and the to-do page says why, the tasks still there; asked again, it goes ahead.
    if (m_todo && !m_terminated) {
        if (m_todo->prepareForTermination()) {
            m_quitHeldForTasks = false;
        } else if (!std::exchange(m_quitHeldForTasks, true)) {
            qCWarning(lcApp) << "quit held: the to-do list can be written nowhere";
            panelController().presentation().setOpenModuleID(QStringLiteral("todo"));
            revealPanel();
            return;
        }
    }
    if (m_f.quit)
        m_f.quit();
}

void AppDelegate::changeLanguage(std::optional<AppLanguage> language)
{
    // A helper that fails to start leaves the application running; the choice applies at the next
    // launch.
    relaunchInLanguage(language);
}

bool AppDelegate::relaunchInLanguage(std::optional<AppLanguage> language)
{
    appLanguage::setOverride(language, m_f.defaults);
    if (!m_f.startRelaunchHelper || !m_f.startRelaunchHelper())
        return false;
    quit();
    return true;
}

// MARK: - Handlers

std::optional<QRectF> AppDelegate::mainScreenFrame() const
{
    const QList<ScreenInfo> screens = m_f.screens.screens();
    if (screens.isEmpty())
        return std::nullopt;
    return screens.first().frame;
}

void AppDelegate::revealFromMenu()
{
    // The pointer is at the tray, far from the panel: without a hold the pointer's first watch
    // closed the panel it had just opened. It stays until the pointer reaches it, then leaves as
    // it always does; a click elsewhere or Escape closes it before.
    revealPanel();
}

void AppDelegate::openWelcome() { welcome().show(0); }

void AppDelegate::checkForUpdatesNow()
{
    UpdaterControl& control = updater();
    if (!m_updateWindow)
        m_updateWindow = std::make_unique<UpdateCheckWindow>(m_f.version, weakly([](AppDelegate& self) {
            self.openDownloadPage();
        }));
    m_updateWindow->showChecking();
    control.checkForUpdates();
}

void AppDelegate::updateDidChange(const std::optional<UpdateWatch::Pending>& pending)
{
    m_statusItemController->setPending(pending);
    m_notch->setUpdatePending(pending.has_value());
    if (m_home)
        m_home->setPendingUpdate(pending);
}

void AppDelegate::setPanelEdge(PanelEdge edge)
{
    coordinator().send(RevealEvent::DismissRequested);
    m_f.defaults.set(kPanelEdgeKey, toRaw(edge));
    m_panelController->discardPanel();
    m_trigger->edgeDidChange();
    if (m_statusItemController->isInstalled())
        m_statusItemController->rebuildMenu();
}

void AppDelegate::handleReveal()
{
    m_messages->refreshSources();
    checkForUpdatesIfDue();
    syncCompanionModule();
}

void AppDelegate::checkForUpdatesIfDue()
{
    UpdaterControl& control = updater();
    if (!control.automaticallyChecks() || !control.canCheckForUpdates())
        return;
    const auto last = control.lastUpdateCheck();
    if (!last || m_f.clock.now() - *last >= kUpdateCheckInterval)
        control.checkInBackground();
}

void AppDelegate::syncCompanionModule()
{
    zarn::syncCompanionModule(registry(), m_f.companionInstalled && m_f.companionInstalled(), m_f.clock, m_f.openUrl);
}

void AppDelegate::retryUpdateCheck(int attemptsLeft)
{
    if (!m_updateWatch->awaitingCycle())
        return;
    if (!updater().sessionInProgress())
        updater().checkInBackground();
    if (attemptsLeft > 0)
        m_retry = m_f.clock.schedule(kUpdateRetryPeriod, weakly([attemptsLeft](AppDelegate& self) {
            self.retryUpdateCheck(attemptsLeft - 1);
        }));
    else
        m_updateWatch->abandonRetry();
}

void AppDelegate::showUpdater()
{
    coordinator().send(RevealEvent::DismissRequested);
    updater().checkForUpdates();
}

QUrl AppDelegate::downloadAddress()
{
    if (m_updater)
        if (const std::optional<QUrl> offered = m_updater->offeredDownload())
            return *offered;
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(kWebsiteHost);
    page.setPath(kDownloadPath);
    return page;
}

void AppDelegate::openDownloadPage()
{
    const QUrl address = downloadAddress();
    if (address.isValid() && m_f.openUrl)
        m_f.openUrl(address);
}

void AppDelegate::stalledInstall()
{
    startRelaunchGuard();
    quit();
}

void AppDelegate::forwardMusicProgress(std::optional<double> progress) { m_notch->setProgress(progress); }

void AppDelegate::forwardFocusProgress(std::optional<double> progress) { m_notch->setFocusProgress(progress); }

void AppDelegate::focusPhaseEnded(const FocusTimer::PhaseEnd& end)
{
    // The pulses run on their own once started; the handle is not kept.
    FocusTimer::playPhaseEndCue(end, &lamp(), CanberraSoundPlayer::shared(), m_f.clock);
    quickActions().announce(FocusTimer::phaseEndMessage(end.finished, end.next, end.startedNext));
}

void AppDelegate::pulseNotch() { m_notch->acknowledge(); }

void AppDelegate::wingClicked(NotchWingContent content, const QRectF& screenFrame)
{
    const QString module = content == NotchWingContent::Timer ? QStringLiteral("focus") : QStringLiteral("spotify");
    SidebarPresentation& presentation = panelController().presentation();
    if (presentation.openModuleID() != module)
        presentation.setOpenModuleID(module);
    coordinator().reveal(screenFrame);
}

void AppDelegate::conservingChanged(bool conserving)
{
    m_notch->setConserving(conserving);
    m_music->setConserving(conserving);
}

void AppDelegate::unwatchedChanged(bool unwatched)
{
    m_feed->setUnwatched(unwatched);
    if (unwatched)
        clipboardWatcher().stop();
    else
        clipboardWatcher().start();
    m_messages->setPollingSuspended(unwatched);
    SignalLamp& signal = lamp();
    if (signal.isUnwatched != unwatched) {
        signal.isUnwatched = unwatched;
        if (unwatched)
            signal.updateWatch();
        else
            signal.refresh(true);
    }
}

void AppDelegate::unreadChanged(int count) { m_notch->setUnreadCount(count); }

void AppDelegate::fileDragEntered(const QRectF& screenFrame)
{
    RevealCoordinator& reveal = coordinator();
    reveal.setHold(PanelHold::FileDrop, true);
    panelController().presentation().setFileDropActive(true);
    reveal.reveal(screenFrame);
}

void AppDelegate::fileDragLeft()
{
    // A drop that came before the drag's end (the two arrive on separate X connections) is being
    // confirmed: the panel controller ends the confirmation in its time.
    SidebarPresentation& presentation = panelController().presentation();
    if (presentation.droppedCount() <= 0)
        presentation.setFileDropActive(false);
    coordinator().setHold(PanelHold::FileDrop, false);
}

std::optional<QRectF> AppDelegate::fileDragHoldZone()
{
    if (!m_panelController || !m_panelController->currentScreenFrame())
        return std::nullopt;
    // The controller keeps the rectangle until something it depends on changes.
    return m_panelController->hoverRect();
}

void AppDelegate::toggleFromHotKey()
{
    RevealCoordinator& reveal = coordinator();
    reveal.reconcile();
    const RevealState state = reveal.state();
    if (state == RevealState::Revealed || state == RevealState::Closing) {
        reveal.send(RevealEvent::DismissRequested);
        reveal.setHold(PanelHold::KeyboardShortcut, false);
        return;
    }
    const auto frame = mainScreenFrame();
    if (!frame)
        return;
    reveal.reconcile();
    reveal.setHold(PanelHold::KeyboardShortcut, true);
    reveal.holdEndsWithPanel = true;
    reveal.reconcile();
    reveal.reveal(*frame);
}

void AppDelegate::revealPanel()
{
    RevealCoordinator& reveal = coordinator();
    reveal.reconcile();
    const auto frame = mainScreenFrame();
    if (!frame && reveal.state() != RevealState::Revealed)
        return;
    reveal.revealAwayFromPointer(frame.value_or(reveal.activeScreenFrame()));
}

void AppDelegate::awaitingPointerChanged(bool awaiting)
{
    if (m_panelController)
        if (auto* hosted = dynamic_cast<WaylandPanelWindow*>(m_panelController->window())) {
            if (!awaiting) {
                hosted->setKeyboardDismiss(nullptr);
            } else {
                hosted->setKeyboardDismiss(weakly([](AppDelegate& self, bool escape) {
                    if (!self.m_coordinator)
                        return;
                    if (escape)
                        self.m_coordinator->escapePressed();
                    else // the keyboard went to the window clicked
                        self.m_coordinator->pointerPressed(false);
                }));
            }
        }
    HotKeyGrab* escape = m_f.escapeKey;
    if (!escape)
        return;
    if (!awaiting) {
        escape->unregisterKey();
        escape->removeHandler();
        return;
    }
    escape->installHandler(weakly([](AppDelegate& self) {
        if (self.m_coordinator)
            self.m_coordinator->escapePressed();
    }));
    if (!escape->registerKey())
        qCInfo(lcApp) << "Escape is taken by another application: it does not close the panel opened from the menu";
}

} // namespace zarn
