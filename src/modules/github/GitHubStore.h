#pragma once

#include "home/WidgetDemand.h"
#include "modules/github/GitHubLinks.h"
#include "modules/github/GitHubSource.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "platform/KeychainWatch.h"
#include "services/KeychainStore.h"

#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;

// The GitHub widget's one state object, on the main thread: who the stored token belongs to and
// what it may read, the last data of the five sections with each one's problem, update time,
// partial mark and next due date, the token set-up's state, and two background tasks: the polling
// task, which reads the due sections while the panel is open, a GitHub card or page is on screen
// and a login is known, and the comparing task, which fetches branch comparisons of activity rows
// the page asks for.
//
// Every observable field has a getter, a `<name>Changed` signal and a setter that stores the value
// and notifies only when it differs; sets and maps changed in place notify. No setter persists or
// starts work: the settings and the keychain are written only by the named operations.
//
// The token lives in the keychain under "github.token"; its login, kind, scopes and the accepted
// shortfall of rights in the settings ("github.login", "github.tokenKind", "github.scopes",
// "github.acceptedShortfall"). Each new or forgotten token raises `generation`; a pass, a token
// load, a login refresh or a batch of comparisons begun under an older generation is dropped.
class GitHubStore final : public WidgetDemandTarget {
    Q_OBJECT
public:
    static inline const QString kLoginKey = QStringLiteral("github.login");
    static inline const QString kTokenKindKey = QStringLiteral("github.tokenKind");
    static inline const QString kScopesKey = QStringLiteral("github.scopes");
    static inline const QString kAcceptedShortfallKey = QStringLiteral("github.acceptedShortfall");
    static inline const QString kTokenAccount = QStringLiteral("github.token");
    // Requests for comparisons are gathered this long, then sent together.
    static constexpr Duration kComparisonBatch = 400ms;
    // A pass after the first waits at least this long after the previous one ended.
    static constexpr Duration kLeastPause = 1s;
    // The polling task looks again at least this often, however far off the next due date is.
    static constexpr Duration kLongestSleep = 24h;

    // The page's tabs, in their order.
    enum class Tab { pulls, activity, projects, notifications };
    static constexpr std::array<Tab, 4> kTabs{Tab::pulls, Tab::activity, Tab::projects, Tab::notifications};
    // The sections whose data a tab shows, in order.
    static QList<GitHubSection> sections(Tab tab);

    // Why the last token set-up failed.
    struct SetupFailure {
        enum class Kind { github, keychain, lostToken };
        Kind kind = Kind::keychain;
        GitHubProblem problem; // github only
        // keychain only: what the keychain said, in its own words.
        KeychainError keychainError = {KeychainProblem::Locked, {}};

        static SetupFailure github(GitHubProblem problem) { return {Kind::github, std::move(problem)}; }
        static SetupFailure keychain(KeychainError error = {KeychainProblem::Locked, {}})
        {
            return {Kind::keychain, {}, std::move(error)};
        }
        static SetupFailure lostToken() { return {Kind::lostToken, {}}; }
        bool operator==(const SetupFailure& other) const
        {
            return kind == other.kind && (kind != Kind::github || problem == other.problem)
                   && (kind != Kind::keychain || keychainError == other.keychainError);
        }
    };

    struct Dependencies {
        // Sleeps of the two tasks, on its continuous time.
        Clock& clock;
        std::shared_ptr<GitHubSource> client;
        // Where the token is kept (the application's service on the desktop's secret store).
        KeychainStore keychain;
        // Where login, access and the accepted shortfall are kept; none keeps them in memory only.
        Defaults* defaults = nullptr;
        // Whether the machine saves energy now: polling then runs at half speed.
        std::function<bool()> isConserving = [] { return false; };
        // The date of every due-date decision; empty: the clock's calendar time.
        std::function<QDateTime()> now = {};
        // Opens a web page for the user; empty: nothing is opened.
        std::function<void(const QUrl&)> openURL = {};
        // The root of the service's web site, where the widget's links lead.
        QUrl web = QUrl(QStringLiteral("https://github.com/"));
        // Where the store notes what went wrong out of sight; empty: the debug trace.
        std::function<void(const QString&)> trace = {};
        // Says when the keychain is unlocked; none: a locked keychain is asked again only at the
        // next reveal of the panel.
        std::shared_ptr<KeychainUnlockWatch> unlockWatch = {};
    };

    // Restores login, access and the accepted shortfall from the settings; reads nothing else.
    explicit GitHubStore(Dependencies dependencies, QObject* parent = nullptr);
    ~GitHubStore() override;

    // --- observable fields ------------------------------------------------------------------

    const std::optional<QString>& login() const { return m_login; }
    const std::optional<GitHubAccess>& access() const { return m_access; }
    const std::optional<GitHubPulls>& pulls() const { return m_pulls; }
    const std::optional<GitHubActivity>& activity() const { return m_activity; }
    const std::optional<GitHubRepositories>& repositories() const { return m_repositories; }
    const std::optional<GitHubProjects>& projects() const { return m_projects; }
    const std::optional<GitHubNotifications>& notifications() const { return m_notifications; }
    // The problem of each section's last read; no entry when it succeeded.
    const QHash<GitHubSection, GitHubProblem>& problems() const { return m_problems; }
    // When each section's data was last applied (calendar time).
    const QHash<GitHubSection, QDateTime>& updated() const { return m_updated; }
    // Sections whose last applied read left results out for lack of single sign-on.
    const GitHubSections& partial() const { return m_partial; }
    // Sections whose read is in flight.
    const GitHubSections& fetching() const { return m_fetching; }
    Tab tab() const { return m_tab; }
    bool isVerifying() const { return m_isVerifying; }
    const std::optional<SetupFailure>& setupFailure() const { return m_setupFailure; }
    bool isReplacingToken() const { return m_isReplacingToken; }
    const std::optional<QString>& acceptedShortfall() const { return m_acceptedShortfall; }
    // Whether the polling task exists.
    bool hasLoop() const { return m_loop != nullptr; }
    bool isSleeping() const { return m_isSleeping; }
    const GitHubSections& loopSections() const { return m_loopSections; }
    // When each section is next due; a section without an entry is due at once.
    const QHash<GitHubSection, QDateTime>& due() const { return m_due; }
    bool hasLoadedToken() const { return m_hasLoadedToken; }
    // The keychain was locked when the token was last asked of it. A locked keychain is a state the
    // user acts on: it is asked at most once per reveal of the panel, or again when it says it was
    // unlocked, never on every pass (the desktop raises an unlock prompt at each ask).
    bool isKeychainLocked() const { return m_keychainLocked; }
    // No keyring answered at all when the token was last asked of it (none runs on this desktop, or
    // it stopped). Asked as a locked one is: once per reveal, or again when one appears on the bus.
    // Notified with keychainLockedChanged.
    bool isKeychainAbsent() const { return m_keychainAbsent; }
    bool isRefreshingLogin() const { return m_isRefreshingLogin; }
    const std::optional<qint64>& refreshedLoginGeneration() const { return m_refreshedLoginGeneration; }
    qint64 generation() const { return m_generation; }
    bool activityHasDetails() const { return m_activityHasDetails; }
    const QSet<QString>& rowsToCompare() const { return m_rowsToCompare; }
    // Whether the comparing task exists.
    bool isComparing() const { return m_comparing != nullptr; }
    // While true the store shows fixed data: it neither polls nor applies results.
    bool isInjected() const { return m_isInjected; }

    void setLogin(std::optional<QString> login);
    void setAccess(std::optional<GitHubAccess> access);
    void setPulls(std::optional<GitHubPulls> value);
    void setActivity(std::optional<GitHubActivity> value);
    void setRepositories(std::optional<GitHubRepositories> value);
    void setProjects(std::optional<GitHubProjects> value);
    void setNotifications(std::optional<GitHubNotifications> value);
    void setProblems(QHash<GitHubSection, GitHubProblem> problems);
    void setUpdated(QHash<GitHubSection, QDateTime> updated);
    void setPartial(GitHubSections partial);
    void setFetching(GitHubSections fetching);
    void setTab(Tab tab);
    void setVerifying(bool verifying);
    void setSetupFailure(std::optional<SetupFailure> failure);
    void setReplacingToken(bool replacing);
    void setAcceptedShortfall(std::optional<QString> key);
    void setSleeping(bool sleeping);
    void setLoopSections(GitHubSections sections);
    void setDue(QHash<GitHubSection, QDateTime> due);
    void setHasLoadedToken(bool loaded);
    void setKeychainLocked(bool locked, bool absent = false);
    void setRefreshingLogin(bool refreshing);
    void setRefreshedLoginGeneration(std::optional<qint64> generation);
    void setGeneration(qint64 generation);
    void setActivityHasDetails(bool hasDetails);
    void setRowsToCompare(QSet<QString> rows);
    void setInjected(bool injected);

    // --- demand and polling -----------------------------------------------------------------

    // Pulls, activity and notifications: what a card alone reads.
    static const GitHubSections& cardSections();
    static const GitHubSections& allSections();
    // All sections while the page is on screen, the card's otherwise.
    GitHubSections wantedSections() const;
    // The panel is open, a viewer is on screen, a login is known and the data is not injected.
    bool isStoreWanted() const;

    void viewerAppeared(WidgetViewer viewer) override;
    void viewerDisappeared(WidgetViewer viewer) override;
    // The panel opened or closed while a viewer was on screen.
    void demandChanged() override { reconcileDemand(); }
    // Starts, restarts or stops the polling task to match the demand, the login and `isInjected`.
    void reconcileDemand();
    void startLoop();
    // Stops both tasks and forgets the requested comparisons; the data stays.
    void stopLoop();
    // Replaces a sleeping polling task by a fresh one, which reads what is due at once.
    void restartLoop();
    // The section's entry in `due`, or the distant past.
    QDateTime dueDate(GitHubSection section) const;
    bool isDue(GitHubSection section, const QDateTime& date) const;
    // The seconds between two reads of the section before the service or energy saving stretch
    // them: 60, 60, 120, 300 and 60 in section order.
    static double baseInterval(GitHubSection section);

    // Applies one fetch pass's answer, unless the pass was cancelled (then only `fetching` moves),
    // the token changed since it began or the store is injected (then nothing moves).
    void applyOutcome(const GitHubFetch& fetch, const GitHubSections& sections, qint64 generation,
                      bool includesDetails, bool cancelled = false);

    // --- token, login and stored access ------------------------------------------------------

    static std::optional<GitHubAccess> loadStoredAccess(const Defaults* defaults);
    // Stores the kind and the scopes (sorted, joined with ", "; an empty set as ""); no scope set
    // removes "github.scopes".
    static void saveAccess(GitHubTokenKind kind, const std::optional<QSet<QString>>& scopes, Defaults* defaults);
    // Gives the client the stored token. Only a keychain that says it holds no token forgets it;
    // one that cannot answer keeps everything for the next pass. False when nothing was loaded.
    QCoro::Task<bool> loadToken();
    // Asks once per generation who owns the token, after the activity read found no such user.
    void refreshLoginIfNeeded(qint64 generation);
    // Deletes the token and its facts, clears the data and stops polling.
    void forgetToken();
    // The section data back to a new store's.
    void resetData();

    // --- token acceptance, state and texts ---------------------------------------------------

    // Verifies the pasted text with the service, keeps it in the keychain and puts it in service.
    QCoro::Task<> verifyToken(QString text);
    void acceptVerifiedToken(const QString& login, const GitHubAccess& access);
    // The lack of rights the user has not acknowledged; none with nothing lacking.
    std::optional<GitHubAccess::Shortfall> shortfall() const;
    static QString shortfallKey(const GitHubAccess::Shortfall& shortfall);
    void acceptShortfall();
    void replaceWithClassicToken();
    // The pulls' problem, else the activity's.
    std::optional<GitHubProblem> cardProblem() const;
    std::optional<QString> tabCountText(Tab tab) const;
    std::optional<QDateTime> tabUpdated(Tab tab) const;
    bool isFetching(Tab tab) const;
    void requestComparison(const GitHubActivityRow& row);
    void dropComparison(const QString& id);
    // Opens a page in the user's browser. Addresses come from the network too, so only http and
    // https ones are opened; any other is refused and traced.
    void openURL(const QUrl& url);
    const GitHubLinks& links() const { return m_links; }

    static QString problemSymbol(const GitHubProblem& problem);
    static QString problemTitle(const GitHubProblem& problem);
    // What the card and the page say while the keychain is locked and holds the token back.
    static QString lockedKeychainTitle();
    static QString lockedKeychainMessage();
    static QString absentKeychainTitle();
    static QString absentKeychainMessage();
    // The reset time of a rate limit is written in `locale` and `zone`, hours and minutes.
    static QString problemMessage(const GitHubProblem& problem, const QLocale& locale = QLocale(),
                                  const QTimeZone& zone = QTimeZone::systemTimeZone());
    static QString setupFailureMessage(const SetupFailure& failure, const QLocale& locale = QLocale(),
                                       const QTimeZone& zone = QTimeZone::systemTimeZone());

    QDateTime now() const { return m_now(); }
    GitHubSource& client() const { return *m_client; }

signals:
    void loginChanged();
    void accessChanged();
    void pullsChanged();
    void activityChanged();
    void repositoriesChanged();
    void projectsChanged();
    void notificationsChanged();
    void problemsChanged();
    void updatedChanged();
    void partialChanged();
    void fetchingChanged();
    void tabChanged();
    void isVerifyingChanged();
    void setupFailureChanged();
    void isReplacingTokenChanged();
    void acceptedShortfallChanged();
    void loopChanged();
    void isSleepingChanged();
    void loopSectionsChanged();
    void dueChanged();
    void hasLoadedTokenChanged();
    void keychainLockedChanged();
    void isRefreshingLoginChanged();
    void refreshedLoginGenerationChanged();
    void generationChanged();
    void activityHasDetailsChanged();
    void rowsToCompareChanged();
    void comparingChanged();
    void isInjectedChanged();

private:
    // The keychain said it was unlocked: a pass waiting for it asks at once.
    void keychainUnlocked();
    // The task bodies hold the store only through the pointer, and look at it after every wait.
    static QCoro::Task<> runLoop(QPointer<GitHubStore> store, CancelToken cancel);
    static QCoro::Task<> refresh(QPointer<GitHubStore> store, GitHubSections sections, CancelToken cancel);
    static QCoro::Task<> runComparisons(QPointer<GitHubStore> store, CancelToken cancel);
    static QCoro::Task<> compareRequestedRows(QPointer<GitHubStore> store, CancelToken cancel);
    static QCoro::Task<> refreshLogin(QPointer<GitHubStore> store, std::shared_ptr<GitHubSource> client,
                                      qint64 generation);
    // How long to wait on the first (true) or a later scheduling step; none: read at once.
    std::optional<Duration> pause(bool first) const;
    // One section's outcome: its value, problem, update time, partial mark and next due date.
    template<typename T>
    void applySection(const std::optional<GitHubOutcome<T>>& outcome, GitHubSection section,
                      const QDateTime& passDate, std::optional<T> GitHubStore::*field,
                      void (GitHubStore::*changed)());
    void removeDue(GitHubSection section);
    void setLoop(std::unique_ptr<CancelSource> loop);
    void setComparing(std::unique_ptr<CancelSource> comparing);
    void trace(const QString& line) const;

    Clock& m_clock;
    std::shared_ptr<GitHubSource> m_client;
    KeychainStore m_keychain;
    Defaults* m_defaults;
    std::function<bool()> m_isConserving;
    std::function<QDateTime()> m_now;
    std::function<void(const QUrl&)> m_openURL;
    std::function<void(const QString&)> m_trace;
    GitHubLinks m_links;

    std::optional<QString> m_login;
    std::optional<GitHubAccess> m_access;
    std::optional<GitHubPulls> m_pulls;
    std::optional<GitHubActivity> m_activity;
    std::optional<GitHubRepositories> m_repositories;
    std::optional<GitHubProjects> m_projects;
    std::optional<GitHubNotifications> m_notifications;
    QHash<GitHubSection, GitHubProblem> m_problems;
    QHash<GitHubSection, QDateTime> m_updated;
    GitHubSections m_partial;
    GitHubSections m_fetching;
    Tab m_tab = Tab::pulls;
    bool m_isVerifying = false;
    std::optional<SetupFailure> m_setupFailure;
    bool m_isReplacingToken = false;
    std::optional<QString> m_acceptedShortfall;
    std::unique_ptr<CancelSource> m_loop;
    bool m_isSleeping = false;
    GitHubSections m_loopSections;
    QHash<GitHubSection, QDateTime> m_due;
    bool m_hasLoadedToken = false;
    bool m_keychainLocked = false;
    bool m_keychainAbsent = false;
    // The locked keychain was asked during this reveal: no more until the next, or an unlock.
    bool m_lockedKeychainAsked = false;
    std::shared_ptr<KeychainUnlockWatch> m_unlockWatch;
    bool m_isRefreshingLogin = false;
    std::optional<qint64> m_refreshedLoginGeneration;
    qint64 m_generation = 0;
    bool m_activityHasDetails = false;
    QSet<QString> m_rowsToCompare;
    std::unique_ptr<CancelSource> m_comparing;
    bool m_isInjected = false;
};

template<>
struct GitHubRawNames<GitHubStore::Tab> {
    static constexpr std::array<std::string_view, 4> names{"pulls", "activity", "projects", "notifications"};
};

} // namespace zarn
