// The GitHub store's fields, its demand and its two tasks: polling and branch comparisons.
#include "modules/github/GitHubStore.h"

#include "platform/Defaults.h"
#include "services/DebugTrace.h"

#include <QLoggingCategory>

#include <algorithm>

namespace zarn {

Q_DECLARE_LOGGING_CATEGORY(lcGitHub)

namespace {

// Stores the value and answers whether it differs from the old one.
template<typename T>
bool replace(T& field, T value)
{
    const bool differs = !(field == value);
    field = std::move(value);
    return differs;
}

QDateTime distantPast()
{
    static const QDateTime past(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return past;
}

} // namespace

GitHubStore::GitHubStore(Dependencies d, QObject* parent)
    : WidgetDemandTarget(parent)
    , m_clock(d.clock)
    , m_client(std::move(d.client))
    , m_keychain(std::move(d.keychain))
    , m_defaults(d.defaults)
    , m_isConserving(std::move(d.isConserving))
    , m_now(d.now ? std::move(d.now) : std::function<QDateTime()>([&clock = d.clock] { return clock.wallNow(); }))
    , m_openURL(std::move(d.openURL))
    , m_trace(std::move(d.trace))
    , m_links(GitHubLinks::on(d.web))
    , m_unlockWatch(std::move(d.unlockWatch))
{
    if (m_unlockWatch)
        connect(m_unlockWatch.get(), &KeychainUnlockWatch::unlocked, this, &GitHubStore::keychainUnlocked);
    // What the last session knew of the token; the token itself is read only when a pass needs it.
    if (m_defaults) {
        setLogin(m_defaults->string(kLoginKey));
        setAccess(loadStoredAccess(m_defaults));
        setAcceptedShortfall(m_defaults->string(kAcceptedShortfallKey));
    }
}

// The tasks' cancel sources go with the store: each task ends at its next look, finding it gone.
GitHubStore::~GitHubStore() = default;

void GitHubStore::trace(const QString& line) const
{
    qCWarning(lcGitHub).noquote() << line;
    if (m_trace)
        m_trace(line);
    else
        debugLog(line);
}

// MARK: - Observable fields

void GitHubStore::setLogin(std::optional<QString> login)
{
    if (replace(m_login, std::move(login)))
        emit loginChanged();
}

void GitHubStore::setAccess(std::optional<GitHubAccess> access)
{
    if (replace(m_access, std::move(access)))
        emit accessChanged();
}

void GitHubStore::setPulls(std::optional<GitHubPulls> value)
{
    if (replace(m_pulls, std::move(value)))
        emit pullsChanged();
}

void GitHubStore::setActivity(std::optional<GitHubActivity> value)
{
    if (replace(m_activity, std::move(value)))
        emit activityChanged();
}

void GitHubStore::setRepositories(std::optional<GitHubRepositories> value)
{
    if (replace(m_repositories, std::move(value)))
        emit repositoriesChanged();
}

void GitHubStore::setProjects(std::optional<GitHubProjects> value)
{
    if (replace(m_projects, std::move(value)))
        emit projectsChanged();
}

void GitHubStore::setNotifications(std::optional<GitHubNotifications> value)
{
    if (replace(m_notifications, std::move(value)))
        emit notificationsChanged();
}

void GitHubStore::setProblems(QHash<GitHubSection, GitHubProblem> problems)
{
    if (replace(m_problems, std::move(problems)))
        emit problemsChanged();
}

void GitHubStore::setUpdated(QHash<GitHubSection, QDateTime> updated)
{
    if (replace(m_updated, std::move(updated)))
        emit updatedChanged();
}

void GitHubStore::setPartial(GitHubSections partial)
{
    if (replace(m_partial, std::move(partial)))
        emit partialChanged();
}

void GitHubStore::setFetching(GitHubSections fetching)
{
    if (replace(m_fetching, std::move(fetching)))
        emit fetchingChanged();
}

void GitHubStore::setTab(Tab tab)
{
    if (replace(m_tab, tab))
        emit tabChanged();
}

void GitHubStore::setVerifying(bool verifying)
{
    if (replace(m_isVerifying, verifying))
        emit isVerifyingChanged();
}

void GitHubStore::setSetupFailure(std::optional<SetupFailure> failure)
{
    if (replace(m_setupFailure, std::move(failure)))
        emit setupFailureChanged();
}

void GitHubStore::setReplacingToken(bool replacing)
{
    if (replace(m_isReplacingToken, replacing))
        emit isReplacingTokenChanged();
}

void GitHubStore::setAcceptedShortfall(std::optional<QString> key)
{
    if (replace(m_acceptedShortfall, std::move(key)))
        emit acceptedShortfallChanged();
}

void GitHubStore::setSleeping(bool sleeping)
{
    if (replace(m_isSleeping, sleeping))
        emit isSleepingChanged();
}

void GitHubStore::setLoopSections(GitHubSections sections)
{
    if (replace(m_loopSections, std::move(sections)))
        emit loopSectionsChanged();
}

void GitHubStore::setDue(QHash<GitHubSection, QDateTime> due)
{
    if (replace(m_due, std::move(due)))
        emit dueChanged();
}

void GitHubStore::setHasLoadedToken(bool loaded)
{
    if (replace(m_hasLoadedToken, loaded))
        emit hasLoadedTokenChanged();
}

void GitHubStore::setRefreshingLogin(bool refreshing)
{
    if (replace(m_isRefreshingLogin, refreshing))
        emit isRefreshingLoginChanged();
}

void GitHubStore::setRefreshedLoginGeneration(std::optional<qint64> generation)
{
    if (replace(m_refreshedLoginGeneration, generation))
        emit refreshedLoginGenerationChanged();
}

void GitHubStore::setGeneration(qint64 generation)
{
    if (replace(m_generation, generation))
        emit generationChanged();
}

void GitHubStore::setActivityHasDetails(bool hasDetails)
{
    if (replace(m_activityHasDetails, hasDetails))
        emit activityHasDetailsChanged();
}

void GitHubStore::setRowsToCompare(QSet<QString> rows)
{
    if (replace(m_rowsToCompare, std::move(rows)))
        emit rowsToCompareChanged();
}

void GitHubStore::setInjected(bool injected)
{
    if (replace(m_isInjected, injected))
        emit isInjectedChanged();
}

// Tasks compare by identity: a new one always differs from the old.
void GitHubStore::setLoop(std::unique_ptr<CancelSource> loop)
{
    if (!loop && !m_loop)
        return;
    m_loop = std::move(loop); // the old source, destroyed, cancels its task
    emit loopChanged();
}

void GitHubStore::setComparing(std::unique_ptr<CancelSource> comparing)
{
    if (!comparing && !m_comparing)
        return;
    m_comparing = std::move(comparing);
    emit comparingChanged();
}

void GitHubStore::removeDue(GitHubSection section)
{
    if (!m_due.contains(section))
        return;
    QHash<GitHubSection, QDateTime> due = m_due;
    due.remove(section);
    setDue(std::move(due));
}

// MARK: - Demand

const GitHubSections& GitHubStore::cardSections()
{
    static const GitHubSections sections{GitHubSection::pulls, GitHubSection::activity, GitHubSection::notifications};
    return sections;
}

const GitHubSections& GitHubStore::allSections()
{
    static const GitHubSections sections(kGitHubSections.begin(), kGitHubSections.end());
    return sections;
}

GitHubSections GitHubStore::wantedSections() const
{
    return demand().viewers.contains(WidgetViewer::Page) ? allSections() : cardSections();
}

bool GitHubStore::isStoreWanted() const
{
    return demand().isPanelOpen && !demand().viewers.isEmpty() && m_login && !m_isInjected;
}

// Every viewer change counts, not only a flip of wanted: the viewers decide the sections.
void GitHubStore::viewerAppeared(WidgetViewer viewer)
{
    changeDemand([viewer](WidgetDemand& d) { d.viewers.insert(viewer); });
    reconcileDemand();
}

void GitHubStore::viewerDisappeared(WidgetViewer viewer)
{
    changeDemand([viewer](WidgetDemand& d) { d.viewers.remove(viewer); });
    reconcileDemand();
}

void GitHubStore::keychainUnlocked()
{
    if (!m_lockedKeychainAsked)
        return;
    m_lockedKeychainAsked = false;
    // The sleeping pass waits for nothing else: the next one asks at once.
    if (m_isSleeping)
        restartLoop();
}

void GitHubStore::setKeychainLocked(bool locked, bool absent)
{
    const bool lockChanged = replace(m_keychainLocked, locked);
    if (replace(m_keychainAbsent, absent) || lockChanged)
        emit keychainLockedChanged();
}

void GitHubStore::reconcileDemand()
{
    // A hidden panel: the next reveal may ask a locked keychain once more.
    if (!demand().isPanelOpen)
        m_lockedKeychainAsked = false;
    if (!isStoreWanted()) {
        stopLoop();
        return;
    }
    // Rows read for the card lack their details: the page reads them again at once.
    if (demand().viewers.contains(WidgetViewer::Page) && m_activity && !m_activityHasDetails)
        removeDue(GitHubSection::activity);
    if (!m_loop) {
        startLoop();
        return;
    }
    if (wantedSections() == m_loopSections)
        return;
    // A pass in progress is left alone: its next scheduling step adopts the new sections.
    if (m_isSleeping)
        restartLoop();
}

// MARK: - Polling

void GitHubStore::startLoop()
{
    if (m_loop)
        return;
    setLoopSections(wantedSections());
    auto source = std::make_unique<CancelSource>();
    const CancelToken token = source->token();
    setLoop(std::move(source));
    runLoop(QPointer<GitHubStore>(this), token);
}

void GitHubStore::stopLoop()
{
    setLoop(nullptr);
    setSleeping(false);
    setComparing(nullptr);
    setRowsToCompare({});
}

void GitHubStore::restartLoop()
{
    setLoop(nullptr);
    setSleeping(false);
    startLoop();
}

QDateTime GitHubStore::dueDate(GitHubSection section) const
{
    return m_due.value(section, distantPast());
}

bool GitHubStore::isDue(GitHubSection section, const QDateTime& date) const
{
    return dueDate(section) <= date;
}

double GitHubStore::baseInterval(GitHubSection section)
{
    static constexpr std::array<double, 5> intervals{60, 60, 120, 300, 60};
    return intervals[std::size_t(section)];
}

std::optional<Duration> GitHubStore::pause(bool first) const
{
    const GitHubSections wanted = wantedSections();
    Duration wait = kLongestSleep;
    // Nothing can be read before the keychain is unlocked: the unlock, or the next reveal, wakes
    // the loop.
    if (m_lockedKeychainAsked && !m_hasLoadedToken)
        return wait;
    if (!wanted.isEmpty()) {
        QDateTime earliest = dueDate(*wanted.begin());
        for (GitHubSection section : wanted)
            earliest = std::min(earliest, dueDate(section));
        // Far-off dates (a rate limit reset in a distant year) are looked at again within a day;
        // a date long past (a section never read) only needs to say so, not how long ago.
        const qint64 longest = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestSleep).count();
        wait = std::chrono::milliseconds(std::clamp<qint64>(now().msecsTo(earliest), -1, longest));
    }
    if (first)
        return wait <= Duration::zero() ? std::nullopt : std::optional<Duration>(wait);
    return std::max<Duration>(wait, kLeastPause);
}

QCoro::Task<> GitHubStore::runLoop(QPointer<GitHubStore> store, CancelToken cancel)
{
    bool first = true;
    for (;;) {
        if (cancel.isCancelled() || !store)
            co_return;
        store->setLoopSections(store->wantedSections());
        const std::optional<Duration> pause = store->pause(first);
        first = false;
        if (pause) {
            store->setSleeping(true);
            Clock& clock = store->m_clock;
            const bool slept = co_await clock.sleep(*pause, cancel);
            // Whoever cancelled has set `isSleeping` already.
            if (!slept || cancel.isCancelled() || !store)
                co_return;
            store->setSleeping(false);
        }
        const QDateTime passDate = store->now();
        GitHubSections sections;
        for (GitHubSection section : store->wantedSections())
            if (store->isDue(section, passDate))
                sections.insert(section);
        co_await refresh(store, sections, cancel);
    }
}

QCoro::Task<> GitHubStore::refresh(QPointer<GitHubStore> store, GitHubSections sections, CancelToken cancel)
{
    const qint64 generation = store->m_generation;
    if (!store->m_login || sections.isEmpty())
        co_return;
    if (!store->m_hasLoadedToken) {
        if (store->m_lockedKeychainAsked)
            co_return;
        const bool loaded = co_await store->loadToken();
        if (!store || !loaded || store->m_generation != generation)
            co_return;
    }
    store->setFetching(GitHubSections(store->m_fetching).unite(sections));
    const bool includesDetails = store->demand().viewers.contains(WidgetViewer::Page);
    const std::shared_ptr<GitHubSource> client = store->m_client;
    const GitHubFetch answer = co_await client->fetch(sections, store->m_login, includesDetails);
    if (!store)
        co_return;
    store->applyOutcome(answer, sections, generation, includesDetails, cancel.isCancelled());
}

// MARK: - Comparisons

void GitHubStore::requestComparison(const GitHubActivityRow& row)
{
    if (m_isInjected)
        return;
    if (!demand().isPanelOpen || !demand().viewers.contains(WidgetViewer::Page))
        return;
    if (!m_activityHasDetails)
        return;
    const GitHubActivityRow::Push* push = row.push();
    if (!push || push->commits || !row.head || !row.before)
        return;
    m_rowsToCompare.insert(row.id);
    emit rowsToCompareChanged();
    if (m_comparing)
        return;
    auto source = std::make_unique<CancelSource>();
    const CancelToken token = source->token();
    setComparing(std::move(source));
    runComparisons(QPointer<GitHubStore>(this), token);
}

void GitHubStore::dropComparison(const QString& id)
{
    m_rowsToCompare.remove(id);
    emit rowsToCompareChanged();
}

QCoro::Task<> GitHubStore::runComparisons(QPointer<GitHubStore> store, CancelToken cancel)
{
    for (;;) {
        if (cancel.isCancelled() || !store)
            co_return;
        Clock& clock = store->m_clock;
        const bool slept = co_await clock.sleep(kComparisonBatch, cancel);
        // A cancelled task leaves `comparing` to whoever cancelled it.
        if (!store || !slept || cancel.isCancelled())
            co_return;
        if (store->m_rowsToCompare.isEmpty())
            break;
        co_await compareRequestedRows(store, cancel);
        if (cancel.isCancelled() || !store)
            co_return;
    }
    store->setComparing(nullptr);
}

QCoro::Task<> GitHubStore::compareRequestedRows(QPointer<GitHubStore> store, CancelToken cancel)
{
    const QSet<QString> taken = store->m_rowsToCompare;
    store->setRowsToCompare({});
    if (!store->m_activity)
        co_return;
    QList<GitHubActivityRow> rows;
    for (const GitHubActivityRow& row : store->m_activity->rows)
        if (taken.contains(row.id))
            rows << row;
    if (rows.isEmpty())
        co_return;
    const qint64 generation = store->m_generation;
    const std::shared_ptr<GitHubSource> client = store->m_client;
    const GitHubActivityDetails details = co_await client->compareRows(rows);
    if (!store || cancel.isCancelled() || store->m_generation != generation || store->m_isInjected
        || !store->m_activity)
        co_return;
    GitHubActivity annotated = *store->m_activity;
    details.annotateRows(annotated.rows);
    store->setActivity(std::move(annotated));
}

// MARK: - Login refresh

void GitHubStore::refreshLoginIfNeeded(qint64 generation)
{
    if (m_isRefreshingLogin || m_refreshedLoginGeneration == generation)
        return;
    setRefreshingLogin(true);
    setRefreshedLoginGeneration(generation);
    refreshLogin(QPointer<GitHubStore>(this), m_client, generation);
}

QCoro::Task<> GitHubStore::refreshLogin(QPointer<GitHubStore> store, std::shared_ptr<GitHubSource> client,
                                        qint64 generation)
{
    const std::optional<QString> login = co_await client->fetchCurrentLogin();
    if (!store)
        co_return;
    store->setRefreshingLogin(false);
    if (store->m_generation != generation || !login || login == store->m_login)
        co_return;
    store->setLogin(login);
    if (store->m_defaults)
        store->m_defaults->set(kLoginKey, *login);
    store->removeDue(GitHubSection::activity);
    if (store->m_isSleeping) {
        store->stopLoop();
        store->reconcileDemand();
    }
}

} // namespace zarn
