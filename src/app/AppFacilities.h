#pragma once

#include "facelock/FaceCamera.h"
#include "modules/github/GitHubClient.h"
#include "services/KeychainStore.h"
#include "modules/todo/TodoPersistence.h"
#include "modules/weather/WeatherService.h"
#include "panel/PanelTypes.h"
#include "panel/PanelWindowing.h"
#include "platform/Clock.h"
#include "platform/DefinitionSource.h"
#include "platform/mail/MailClient.h"
#include "platform/wayland/PortalHotKeyGrab.h"

#include <QPointF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zarn {

class AddressBook;
class Defaults;
class SystemCalendars;
class SystemTaskLists;
class DesktopApplications;
class DragPasteboard;
class PointerState;
class ScriptEngine;
class ScriptedApplications;
class WebBrowsers;
struct PointerEvent;
class DesktopEvents;
class EnergyEvents;
class HotKeyGrab;
class LoginItem;
class LedDevices;
class ScreenToolKit;
class ColorSampler;
class ScreenCapture;
class MusicBridge;
class PermissionCenter;
class Pasteboard;
class PointerMonitor;
class ScreenSource;
class SidebarPresentation;
class UpdaterDelegate;
struct UpdateCheckOutcome;
class TrayIcon;
class X11Connection;
class X11InputShape;
class WaylandConnection;

// The updater as the application delegate drives it.
class UpdaterControl {
public:
    virtual ~UpdaterControl() = default;
    virtual void start() = 0;
    // Whether it checks on its own now and then, and whether it could check now.
    virtual bool automaticallyChecks() const = 0;
    virtual bool canCheckForUpdates() const = 0;
    // When the last check began; none before the first.
    virtual std::optional<Instant> lastUpdateCheck() const = 0;
    virtual bool sessionInProgress() const = 0;
    // A check that shows nothing unless it finds an update.
    virtual void checkInBackground() = 0;
    // A check the user asked for; its outcome goes to onUserCheckFinished.
    virtual void checkForUpdates() = 0;
    // The found update's own download, when the feed gives one this desktop can use.
    virtual std::optional<QUrl> offeredDownload() const { return std::nullopt; }
    std::function<void(const UpdateCheckOutcome&)> onUserCheckFinished;
};

// What the application delegate runs on: the desktop's facilities in the application, fakes in
// tests. Everything here outlives the delegate.
struct AppFacilities {
    Clock& clock;
    Defaults& defaults;
    ScreenSource& screens;
    // The desktop's pointer for the edge bands, and where it is now (y-up points).
    PointerMonitor& pointerMonitor;
    std::function<QPointF()> pointerLocation;
    // Where the window system puts a pointer event, asked of the server; empty: it can't say.
    std::function<std::optional<QPointF>(const PointerEvent&)> systemLocation = {};
    HotKeyGrab& hotKeyGrab;
    // Escape, taken only while a panel opened away from the pointer waits for it; null: Escape
    // does not close it.
    HotKeyGrab* escapeKey = nullptr;
    // What the session can't do, said in the status menu (a Wayland desktop without the layer
    // shell), as its French source text: translated where it is shown, once the interface's
    // language is installed. Empty: nothing to say.
    QString sessionNote = {};
    // The same, said on the welcome's gesture page.
    QString welcomeSessionNote = {};
    // How the keyboard opens the panel now, as the status menu names it; empty: Alt+Space.
    std::function<QString()> hotKeyName = {};
    EnergyEvents& energyEvents;
    LoginItem& loginItem;
    QNetworkAccessManager& network;
    // The input shape of X11 and the desktop's applications; null without X11 (the panel then
    // never takes the keyboard).
    X11InputShape* inputShape = nullptr;
    // The compositor of a Wayland session that offers the layer shell: the panel shows on its
    // overlay layer. Null: the panel is a window of Qt's (X11).
    WaylandConnection* wayland = nullptr;
    // Whether the edge trigger draws its indicator windows and wing targets (tests of other areas
    // leave them out).
    bool showsEdgeIndicators = true;
    // The desktop's calendars; null: none can be reached.
    SystemCalendars* calendars = nullptr;
    // The desktop's task lists; null: none can be reached.
    SystemTaskLists* taskLists = nullptr;
    // The home folder whose chat databases the messages controller reads; empty: the user's.
    QString messagesHome;
    // The desktop's address books; null: none can be reached.
    std::shared_ptr<AddressBook> addressBook = {};
    // The month's own connection to the same calendars, so that its reads and its change watch run
    // apart from the agenda's; null: the month reads `calendars`.
    SystemCalendars* monthCalendars = nullptr;
    // The Google calendars' own connection to the same calendars; null: they read `calendars`.
    SystemCalendars* googleCalendars = nullptr;
    DesktopApplications* desktop = nullptr;
    // What the scripted modules (Mail) run their scripts on and ask about their applications; null:
    // the process's engine and the desktop's applications.
    std::shared_ptr<ScriptEngine> scriptEngine = {};
    std::shared_ptr<ScriptedApplications> scriptedApplications = {};
    // The web browsers the browser page reads; null: the desktop's own.
    std::shared_ptr<WebBrowsers> browsers = {};
    // The desktop's switches and activations, for the edge trigger; null without X11.
    DesktopEvents* desktopEvents = nullptr;
    // What the file-drag monitor watches: the pointer's buttons, where it is and the drag
    // pasteboard. Null without X11: dragging files onto the edge then opens nothing.
    PointerMonitor* dragMonitor = nullptr;
    PointerState* dragPointer = nullptr;
    DragPasteboard* dragPasteboard = nullptr;
    // The general pasteboard and the seconds since the user's last input, for the clipboard
    // watcher. Without a pasteboard the delegate uses Qt's clipboard, which outside X11 sees only
    // this process's copies; without an idle time the watcher keeps its quick pace.
    Pasteboard* pasteboard = nullptr;
    std::function<double()> idleSeconds;
    // The clipboard history's file; none keeps the history in memory only.
    std::optional<QString> clipboardFile;
    // Shows a file selected in the file manager; empty: opens its folder through `openUrl`.
    std::function<void(const QUrl&)> revealFile;
    // Makes the panel window; empty: the real panel window showing the home page.
    std::function<std::unique_ptr<PanelWindowing>(PanelEdge, SidebarPresentation&)> makePanelWindow = {};
    // The updater over the given delegate.
    std::function<std::unique_ptr<UpdaterControl>(UpdaterDelegate&)> makeUpdater;
    // The music module's way to the players; empty: the players of the session bus.
    std::function<std::unique_ptr<MusicBridge>()> makeMusicBridge = {};
    // Starts the application of a desktop entry (a player the music card opens); answers whether
    // it started. Empty: the desktop's launcher.
    std::function<bool(const QString& entryPath)> launchEntry = {};
    // Whether the companion application is installed; asked at each reveal.
    std::function<bool()> companionInstalled;
    // The to-do lists' file; none keeps them in memory only.
    std::optional<TodoPersistence> todoFile;
    // The weather's place search and forecast services: Open-Meteo's unless a test points them at
    // its own server.
    WeatherEndpoints weatherEndpoints = {};
    // The GitHub API and web site (the service's unless a test points them at its own server), and
    // where the GitHub token is kept (none: the desktop's secret service).
    GitHubEndpoints githubEndpoints = GitHubEndpoints::service();
    std::optional<KeychainStore> githubKeychain;
    // The application's information ("SupabaseURL", "SupabaseAnonKey", the update feed…), as read
    // from its file at launch.
    QVariantMap information;
    // The account server and its publishable key (none: the application's information), and where
    // the session is kept (none: the desktop's secret service).
    std::optional<QString> accountBaseURL;
    std::optional<QString> accountAnonKey;
    std::optional<KeychainStore> accountKeychain;
    // The build's version and whether it runs from an installed place.
    QString version = QStringLiteral("0.0");
    bool isInstalled = false;
    // The folder of the application for the relaunch guard.
    QString applicationFolder;
    // Waits until every keychain write queued so far has run.
    std::function<void()> drainKeychain;
    // What turns the face lock's camera frames into readings; empty: the landmark analyzer with the
    // system's model.
    FaceCamera::AnalyzerFactory faceAnalyzer = {};
    // How long a face scan reads frames before it decides; none: the lock's own limit.
    std::optional<Duration> faceScanLimit;
    // The keyboards whose Caps Lock LED the signal lamp drives; empty: the machine's evdev devices.
    std::function<std::unique_ptr<LedDevices>()> makeLedDevices = {};
    // The class of the window that is active now, for the lamp's watch; empty: none is known.
    std::function<std::optional<QString>()> activeWindowClass = {};
    // The colour picker and the screen capture; null: the desktop's (the sampler below and maim).
    ScreenToolKit* screenTools = nullptr;
    // Makes the desktop's colour sampler; empty: X11's.
    std::function<std::unique_ptr<ColorSampler>()> makeColorSampler = {};
    // The desktop's capture in place of maim; null: maim.
    std::function<std::unique_ptr<ScreenCapture>()> makeScreenCapture = {};
    // Starts the relaunch guard waiting for a build; answers whether it started.
    std::function<bool(const QString& build)> spawnRelaunchGuard;
    // Starts the helper that relaunches the application once it has quit.
    std::function<bool()> startRelaunchHelper;
    // Makes the tray icon; empty: the session bus's StatusNotifierWatcher only.
    std::function<std::unique_ptr<TrayIcon>()> makeTrayIcon = {};
    // Makes the welcome window's own permission centre; empty: one on this desktop's probe.
    std::function<std::unique_ptr<PermissionCenter>()> makeWelcomePermissions = {};
    std::function<void(const QUrl&)> openUrl;
    // Opens a URL given as text, for the URLs that QUrl would rewrite (a percent-encoded host
    // becomes its IDNA form); empty: nothing opens.
    std::function<void(const QString&)> openUrlText;
    // The dictionary server that defines words: a local dictd unless a test starts its own.
    DictServerAddress dictionaryServer = {};
    // Leaves the event loop; the terminate sequence runs on the way out.
    std::function<void()> quit;
    // The desktop's mail client the Mail module reads (Thunderbird or Evolution); null: Mail
    // through `scriptEngine`.
    std::shared_ptr<MailClient> mailClient = {};
};

// How the keyboard opens the panel in a Wayland session, as the status menu says it: the key the
// desktop's shortcut portal bound, or the second launch a compositor's binding runs.
QString waylandHotKeyName(PortalHotKeyGrab::State state, const QString& trigger);

// The updater of this build: the appcast feed, when one is configured, over HTTP.
std::unique_ptr<UpdaterControl> makeAppcastUpdater(Clock& clock, QNetworkAccessManager& network,
                                                   std::optional<QUrl> feed, const QString& build,
                                                   UpdaterDelegate& delegate);

// The Linux desktop's facilities, made once by the entry point: X11 where Qt runs on it (without
// it the panel opens from the status menu only), the system and session buses, the user's files.
class DesktopFacilities {
public:
    DesktopFacilities();
    // The desktop's facilities on `clock` in place of the system's: a test passes the time with it.
    explicit DesktopFacilities(Clock& clock);
    ~DesktopFacilities();
    DesktopFacilities(const DesktopFacilities&) = delete;
    DesktopFacilities& operator=(const DesktopFacilities&) = delete;

    AppFacilities facilities();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

} // namespace zarn
