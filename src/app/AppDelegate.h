#pragma once

#include "account/SupabaseClient.h"
#include "app/AppFacilities.h"
#include "app/AppLanguage.h"
#include "app/RegistryContent.h"
#include "panel/NotchGeometry.h"
#include "platform/Cancellation.h"
#include "services/UpdateWatch.h"

#include <QObject>
#include <QRectF>
#include <QTranslator>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace zarn {

class AppCatalog;
class AccountStore;
class DesktopWebAuthenticator;
class SettingsSync;
class ColorSampler;
class ScreenCapture;
class CalendarStore;
class SystemCalendars;
class SystemTaskLists;
class RemindersStore;
class ClipboardStore;
class ClipboardWatcher;
class ShelfStore;
class Pasteboard;
class CurrentEventTracker;
class EdgeIndicatorWindows;
class EdgeNotchPresentation;
class EdgeTriggerController;
class FocusFeedSource;
class MusicFeedSource;
class NotchActivityFeed;
class EnergyMonitor;
class FaceLockController;
class FileDragMonitor;
class HomeEnvironment;
class HotKeyCenter;
class UpdateCheckWindow;
class KeyboardHandBack;
class MprisPlayers;
class MusicController;
class OnboardingWindowController;
class ModuleRegistry;
class PanelLayout;
class QuickActionCenter;
class MessagesBridge;
class ClipboardStoreSource;
class ShelfStoreSource;
class CalendarStoreSource;
class RemindersStoreSource;
class MessagesControllerSource;
class MessagesController;
class RevealCoordinator;
class SidebarPanelController;
class StatusItemController;
class TodoStore;
class UpdateWatch;
class UpdateWatchDelegate;
namespace PanelEdges { enum class PanelEdge; }

// The one object that knows everyone: it creates the application's stores, controllers and
// services in a fixed order, fills their callbacks, runs the launch sequence and its two tasks,
// and shuts everything down in order. Every callback it installs holds it weakly.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The welcome page to resume after a language relaunch, and whether the welcome was offered.
    static inline const QString kResumeStepKey = QStringLiteral("welcome.resumeStep");
    static inline const QString kWelcomeShownKey = QStringLiteral("welcome.shown");
    // The launch settles no earlier than this after the first task starts.
    static constexpr Duration kReadiness = 900ms;
    // How long the warm-up waits for the session kept on this machine at the most.
    static constexpr Duration kStoredSessionWait = 500ms;
    // How long the account's first requests wait for the launch's work to be done at the most.
    static constexpr Duration kLaunchWorkWait = 3s;
    // A revealed panel starts a background update check when the last began this long ago.
    static constexpr Duration kUpdateCheckInterval = 900s;
    // One retry asks this many more times, one second apart.
    static constexpr int kUpdateRetries = 10;
    static constexpr Duration kUpdateRetryPeriod = 1s;

    explicit AppDelegate(AppFacilities facilities, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Runs once the event loop is about to start.
    void applicationDidFinishLaunching();
    // Runs once, whether the user quit from the menu or the process was asked to terminate.
    void applicationWillTerminate();
    // Leaves the event loop; the terminate sequence runs on the way out.
    void quit();
    // Reveals the panel away from the pointer, as the menu's open item does, and keeps it when it
    // is already shown (a second launch of the application asks for this).
    void revealPanel();
    // Shows the panel as the hot key does, or hides it when it is shown (`zarnplus --toggle`, which
    // a compositor's key binding runs where no global key can be had).
    void togglePanel() { toggleFromHotKey(); }

    StatusItemController& statusItemController() const { return *m_statusItemController; }
    UpdateWatch& updateWatch() const { return *m_updateWatch; }
    // None without a drag pasteboard.
    FileDragMonitor* fileDrag() const { return m_fileDrag.get(); }
    EdgeNotchPresentation& notch() const { return *m_notch; }
    EdgeTriggerController& triggerController() const { return *m_trigger; }
    NotchActivityFeed& notchFeed() const { return *m_feed; }
    // The indicator windows; none when the facilities leave them out.
    EdgeIndicatorWindows* indicatorWindows() const { return m_indicators.get(); }
    EnergyMonitor& energy() const { return *m_energy; }
    // The face lock's one controller, which the views reach as FaceLockController.shared.
    FaceLockController& faceLock() const;
    HotKeyCenter& hotKey() const { return *m_hotKey; }
    PanelLayout& panelLayout() const { return *m_panelLayout; }
    AppCatalog& appCatalog() const { return *m_appCatalog; }
    HomeEnvironment& homeEnvironment() const { return *m_home; }
    AccountStore& account() const { return *m_account; }
    // The web sign-in's runner, which takes the callbacks forwarded to this copy.
    DesktopWebAuthenticator& webAuthenticator() const { return *m_webAuthenticator; }
    MessagesController& messages() const { return *m_messages; }
    MusicController& music() const { return *m_music; }
    // Today's agenda, shared by the agenda module and search.
    CalendarStore& calendar() const { return *m_calendar; }
    // The incomplete reminders, shared by the reminders module and search.
    RemindersStore& reminders() const { return *m_reminders; }

    // Made on first use.
    ModuleRegistry& registry();
    FocusTimer& focus();
    SignalLamp& lamp();
    // The tools strip's colour picker and capture.
    ScreenToolKit* screenTools();
    // Where actions announce their outcome in one line (the focus timer's phase ends among them).
    QuickActionCenter& quickActions();
    SettingsSync& settingsSync();
    ClipboardWatcher& clipboardWatcher();
    ClipboardStore& clipboard() const { return *m_clipboard; }
    ShelfStore& shelf() const { return *m_shelf; }
    UpdaterControl& updater();
    // The welcome window's controller, made on first use.
    OnboardingWindowController& welcome();
    SidebarPanelController& panelController();
    RevealCoordinator& coordinator();
    // The engine every view of the application is made with, made on first use.
    QQmlEngine& qmlEngine();
    // The to-do lists' store, owned by the to-do module; made with the registry.
    TodoStore* todoStore();

    // Starts the relaunch guard, at most once per process.
    void startRelaunchGuard();
    bool relaunchGuardLaunched() const { return m_relaunchGuardLaunched; }
    // The frame of the main screen (y-up points), or none without a screen.
    std::optional<QRectF> mainScreenFrame() const;

    // The handlers the launch sequence installs.
    void revealFromMenu();
    void openWelcome();
    void checkForUpdatesNow();
    void updateDidChange(const std::optional<UpdateWatch::Pending>& pending);
    void setPanelEdge(PanelEdges::PanelEdge edge);
    void handleReveal();
    void checkForUpdatesIfDue();
    void syncCompanionModule();
    void retryUpdateCheck(int attemptsLeft);
    void showUpdater();
    void openDownloadPage();
    // The found update's own download when the feed gives one, else the product's download page.
    QUrl downloadAddress();
    void stalledInstall();
    void forwardMusicProgress(std::optional<double> progress);
    void forwardFocusProgress(std::optional<double> progress);
    // A phase ended: the cue (unless missed) and its message.
    void focusPhaseEnded(const FocusTimer::PhaseEnd& end);
    void pulseNotch();
    void wingClicked(NotchWingContent content, const QRectF& screenFrame);
    void conservingChanged(bool conserving);
    void unwatchedChanged(bool unwatched);
    void unreadChanged(int count);
    void fileDragEntered(const QRectF& screenFrame);
    void fileDragLeft();
    std::optional<QRectF> fileDragHoldZone();
    void toggleFromHotKey();
    // A panel opened away from the pointer starts or stops waiting for it: Escape closes it meanwhile.
    void awaitingPointerChanged(bool awaiting);

    // The two launch tasks; the launch sequence starts both.
    QCoro::Task<> launchPanelTask();
    QCoro::Task<> launchAccountTask();
    // Ends when the launch's work is done, the delegate goes or kLaunchWorkWait has passed.
    QCoro::Task<> launchWorkDone();

signals:
    // The status item is installed and the event loop runs.
    void launched();

private:
    void changeLanguage(std::optional<AppLanguage> language);
    // Stores the language and starts the new copy, then quits; false when the copy could not start.
    bool relaunchInLanguage(std::optional<AppLanguage> language);
    // Shows a file in the file manager.
    std::function<void(const QUrl&)> revealFile() const;
    void makeHome();
    // Starts loading the views' types on the engine's loader thread; kept until the launch settles.
    void preloadViews(const QList<QUrl>& views);
    void welcomeCheck();
    std::unique_ptr<MusicController> makeMusicController();
    template<typename F>
    auto weakly(F handler);

    AppFacilities m_f;
    QTranslator m_translator;
    QTranslator m_qtTranslator;  // Qt's own texts

    // In the order the initialiser makes them; the rest are made on first use.
    std::unique_ptr<ClipboardStore> m_clipboard;
    // Qt's clipboard when the facilities bring no pasteboard.
    std::unique_ptr<Pasteboard> m_ownPasteboard;
    std::unique_ptr<ShelfStore> m_shelf;
    std::unique_ptr<MprisPlayers> m_players;
    std::unique_ptr<MusicController> m_music;
    // Sends to Messages; the controller's sends go through it, so it is made first and goes last.
    std::unique_ptr<MessagesBridge> m_messagesBridge;
    std::unique_ptr<MessagesController> m_messages;
    // The calendars the store reads when the facilities bring none.
    std::unique_ptr<SystemCalendars> m_noCalendars;
    std::unique_ptr<CalendarStore> m_calendar;
    // The task lists the store reads when the facilities bring none.
    std::unique_ptr<SystemTaskLists> m_noTaskLists;
    std::unique_ptr<RemindersStore> m_reminders;
    std::unique_ptr<MailController> m_mail;
    std::unique_ptr<ClipboardWatcher> m_clipboardWatcher;
    std::unique_ptr<NotesStore> m_notes;
    std::unique_ptr<FocusTimer> m_focus;
    std::unique_ptr<ShortcutsController> m_shortcuts;
    std::unique_ptr<SignalLamp> m_lamp;
    // The tools strip's colour picker and capture when the facilities bring none.
    std::unique_ptr<ColorSampler> m_colorSampler;
    std::unique_ptr<ScreenCapture> m_screenCapture;
    std::unique_ptr<ScreenToolKit> m_screenTools;
    // What the panel's search and quick actions read of the stores, and how a share is sent.
    std::unique_ptr<ClipboardStoreSource> m_clipboardSource;
    std::unique_ptr<ShelfStoreSource> m_shelfSource;
    std::unique_ptr<CalendarStoreSource> m_calendarSource;
    std::unique_ptr<RemindersStoreSource> m_remindersSource;
    std::unique_ptr<MessagesControllerSource> m_messagesSource;
    std::unique_ptr<QuickActionCenter> m_quickActions;
    std::unique_ptr<AccountStore> m_account;
    // Goes before the store: a sign-in still waiting resumes into a live store.
    std::unique_ptr<DesktopWebAuthenticator> m_webAuthenticator;
    // The backend client of the build's (or the facilities') configuration.
    std::function<SupabaseClient()> m_makeSyncClient;
    std::unique_ptr<PanelLayout> m_panelLayout;
    std::unique_ptr<SettingsSync> m_settingsSync;
    std::unique_ptr<ModuleRegistry> m_registry;
    std::unique_ptr<AppCatalog> m_appCatalog;
    std::unique_ptr<EdgeNotchPresentation> m_notch;
    // The one QML engine of the indicator windows and the panel, made when the first of them needs
    // it; both go before it.
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    // The launch's views loading ahead of their windows, until the launch has settled.
    std::vector<std::unique_ptr<QQmlComponent>> m_preloadedViews;
    // What the edge trigger draws: the wings' feed and its sources, and the windows. The trigger
    // goes first and clears them.
    std::unique_ptr<NotchActivityFeed> m_feed;
    std::unique_ptr<MusicFeedSource> m_musicFeed;
    std::unique_ptr<FocusFeedSource> m_focusFeed;
    std::unique_ptr<EdgeIndicatorWindows> m_indicators;
    std::unique_ptr<EdgeTriggerController> m_trigger;
    std::unique_ptr<StatusItemController> m_statusItemController;
    std::unique_ptr<UpdateWatch> m_updateWatch;
    std::unique_ptr<UpdateWatchDelegate> m_updateDelegate;
    std::unique_ptr<UpdaterControl> m_updater;
    // The outcome of the checks the user asks for; made at the first.
    std::unique_ptr<UpdateCheckWindow> m_updateWindow;
    bool m_relaunchGuardLaunched = false;
    std::unique_ptr<OnboardingWindowController> m_welcome;
    std::unique_ptr<FileDragMonitor> m_fileDrag;
    std::unique_ptr<HotKeyCenter> m_hotKey;
    std::unique_ptr<EnergyMonitor> m_energy;
    // The face lock: its camera, password and controller; made before the views that read it and
    // gone after them.
    struct FaceLockParts;
    std::unique_ptr<FaceLockParts> m_faceLock;
    std::unique_ptr<HomeEnvironment> m_home;
    std::unique_ptr<CurrentEventTracker> m_currentEvent;
    std::unique_ptr<KeyboardHandBack> m_handBack;
    std::unique_ptr<SidebarPanelController> m_panelController;
    std::unique_ptr<RevealCoordinator> m_coordinator;
    TodoStore* m_todo = nullptr;

    // The retry chain's next step; cancelled with the delegate.
    Scheduled m_retry;
    CancelSource m_launchCancel;
    // Cancelled once the launch's work is done: the account's first requests wait for it.
    CancelSource m_launchWorkDone;
    bool m_terminated = false;
    // A quit was held because the to-do list could be kept nowhere, and the user has been told.
    bool m_quitHeldForTasks = false;
};

} // namespace zarn
