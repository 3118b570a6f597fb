/*
 * Holds the chosen place, its last forecast and the city search, and tells the views about each
 * change through signals. Picking a place, or demand from a visible view, leads to refresh(),
 * whose answer updates the report and is then written to the cache file. Searches and fetches are
 * coroutines that can outlive the store or be overtaken, so each checks on resuming that the store
 * still exists and that its answer is still wanted. File work runs on a serial queue, using copies
 * of the path and bytes and no members.
 */
#include "modules/weather/WeatherStore.h"

#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/SerialQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>

#include <qcoro/qcorofuture.h>

namespace zarn {

namespace {

// Reads back the compact JSON that savePlace() writes. Missing settings, a missing key or data
// that isn't a JSON object all mean starting without a place.
std::optional<WeatherPlace> restoredPlace(const Defaults* defaults)
{
    if (!defaults)
        return std::nullopt;
    const std::optional<QByteArray> data = defaults->data(WeatherStore::kPlaceKey);
    if (!data)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    if (!document.isObject())
        return std::nullopt;
    return WeatherPlace::fromJson(document.object());
}

// Runs on the cache queue, so it works from the path alone and touches no store state. A file that
// can't be read and one that doesn't hold a JSON object both give none.
std::optional<WeatherReport> readCache(const QString& path)
{
    const auto content = files::readRegular(path);
    if (!content)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(content->bytes);
    if (!document.isObject())
        return std::nullopt;
    return WeatherReport::fromJson(document.object());
}

} // namespace

WeatherStore::WeatherStore(Dependencies d, QObject* parent)
    : WidgetDemandTarget(parent)
    , m_clock(d.clock)
    , m_service(std::move(d.service))
    , m_defaults(d.defaults)
    , m_cacheFile(std::move(d.cacheFile))
    , m_prefersFahrenheit(std::move(d.prefersFahrenheit))
    , m_cacheQueue(std::make_unique<SerialQueue>(QStringLiteral("zarnplus.weather.cache"), SerialQueue::Workers::Shared))
{
    // The place comes first: loadCachedReport() returns at once without one and compares the
    // cached report against it. The member is set directly, as nothing can be connected to the
    // signals yet.
    m_place = restoredPlace(m_defaults);
    loadCachedReport();
}

// The queue first: it finishes a write already asked for. Then the lifetime's cancellation ends
// the requests still in flight, whose tasks find the store gone.
WeatherStore::~WeatherStore()
{
    m_cacheQueue.reset();
    m_lifetime.cancel();
    m_searchTask.reset();
}

std::optional<QString> WeatherStore::cacheFileURL()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return std::nullopt;
    return QDir(data).filePath(QStringLiteral("Zarn+/weather.json"));
}

// MARK: - Observed fields

void WeatherStore::setPlace(std::optional<WeatherPlace> place)
{
    // An equal value sends no signal. The setters below follow the same pattern: the member is
    // stored before the signal goes out, so a slot reads the new value.
    if (place == m_place)
        return;
    m_place = std::move(place);
    emit placeChanged();
}

void WeatherStore::setReport(std::optional<WeatherReport> report)
{
    if (report == m_report)
        return;
    m_report = std::move(report);
    emit reportChanged();
}

void WeatherStore::setFetching(bool fetching)
{
    if (fetching == m_isFetching)
        return;
    m_isFetching = fetching;
    emit isFetchingChanged();
}

void WeatherStore::setProblem(std::optional<WeatherProblem> problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged();
}

void WeatherStore::setPicking(bool picking)
{
    if (picking == m_isPicking)
        return;
    m_isPicking = picking;
    emit isPickingChanged();
}

void WeatherStore::setSearch(WeatherSearchState search)
{
    if (search == m_search)
        return;
    m_search = std::move(search);
    emit searchChanged();
}

void WeatherStore::setLastAttempt(std::optional<Instant> instant)
{
    if (instant == m_lastAttempt)
        return;
    m_lastAttempt = instant;
    emit lastAttemptChanged();
}

// MARK: - Picking and searching

void WeatherStore::cancelSearch()
{
    m_searchTask.reset(); // cancels it
}

void WeatherStore::savePlace(WeatherPlace place)
{
    // The picker is closed and its search dropped even when the same place is picked again.
    cancelSearch();
    setSearch(WeatherSearchState::idle());
    setPicking(false);
    // The same place keeps its report and last attempt, and starts no fetch.
    if (m_place == place)
        return;
    setPlace(place);
    if (m_defaults)
        m_defaults->set(kPlaceKey, QJsonDocument(place.toJson()).toJson(QJsonDocument::Compact));
    // What is known about the old place goes before the fetch starts, so its report and problem
    // are never shown under the new one.
    setReport(std::nullopt);
    setProblem(std::nullopt);
    setLastAttempt(std::nullopt);
    refresh();
}

void WeatherStore::closePicker()
{
    cancelSearch();
    setSearch(WeatherSearchState::idle());
    setPicking(false);
}

void WeatherStore::searchPlaces(const QString& text, const QString& language)
{
    cancelSearch();
    const QString trimmed = text.trimmed();
    // The size is taken after trimming and counts UTF-16 units: " P " has size 1 and goes back to
    // idle, " Pa " has size 2 and is searched.
    if (trimmed.size() < 2) {
        setSearch(WeatherSearchState::idle());
        return;
    }
    // The state says "searching" through the delay too. Two such states compare equal, so typing
    // on while one waits sends no further signal.
    setSearch(WeatherSearchState::searching());
    // Each search gets its own source, so starting a new one can't revive the token of the search
    // just cancelled.
    m_searchTask = std::make_unique<CancelSource>();
    runSearch(trimmed, language, m_searchTask->token());
}

// The texts and the token are taken by value because the coroutine runs on after searchPlaces()
// has returned and its references may be gone.
QCoro::Task<> WeatherStore::runSearch(QString text, QString language, CancelToken token)
{
    QPointer<WeatherStore> self(this);
    auto sleeping = m_clock.sleep(kSearchDelay, token, kSearchDelay / 10);
    // The token is the coroutine's own copy and can be read even when the store is gone; no member
    // may be touched before `self` is checked.
    if (!co_await sleeping || token.isCancelled() || !self)
        co_return;
    auto searching = m_service->search(text, language, token);
    const WeatherPlaces answer = co_await searching;
    // Checked again because the store may have gone, or a newer search begun, during the request.
    // An overtaken answer then changes nothing.
    if (token.isCancelled() || !self)
        co_return;
    setSearch(answer ? WeatherSearchState::results(*answer) : WeatherSearchState::failed(answer.error()));
    // The token was not cancelled, so the answer belonged to the current search; clearing the
    // source makes isSearchPending() false.
    m_searchTask.reset();
}

// MARK: - Fetching

void WeatherStore::demandChanged()
{
    // Losing demand doesn't stop a forecast already in flight: its answer is still adopted and
    // cached.
    if (demand().isWanted()) {
        if (!m_isFetching && needsRefresh())
            refresh();
        return;
    }
    // A search left waiting is dropped; unlike a forecast, its answer has nobody to show it to.
    // Its state goes back to idle rather than staying "searching" with nothing in flight.
    if (m_searchTask) {
        cancelSearch();
        if (m_search.kind == WeatherSearchState::Kind::Searching)
            setSearch(WeatherSearchState::idle());
    }
}

bool WeatherStore::needsRefresh() const
{
    if (!m_place)
        return false;
    // The wait counts from the start of the last attempt, whether it succeeded or failed. With an
    // attempt 90 s ago this is false even without a report; from 120 s on, the report decides.
    if (m_lastAttempt && m_clock.now() - *m_lastAttempt < kRetryAfter)
        return false;
    if (!m_report)
        return true;
    if (m_report->place == *m_place) {
        // The age uses calendar time because the stamp may come from an earlier run through the
        // cache. At 1,799,999 ms a report is still fresh, at 1,800,000 ms it is due.
        const qint64 ageMs = m_report->fetched.msecsTo(m_clock.wallNow());
        // A report stamped in the future (a clock set back, a cache from a clock running ahead)
        // can't be trusted to be fresh.
        return ageMs < 0 || ageMs >= std::chrono::duration_cast<std::chrono::milliseconds>(kFreshFor).count();
    }
    // A report for another place is due whatever its age.
    return true;
}

// Fetches without asking needsRefresh(); that check belongs to the caller. A second call doesn't
// cancel the first request, it only makes its answer void.
QCoro::Task<> WeatherStore::refresh()
{
    if (!m_place)
        co_return;
    const WeatherPlace place = *m_place;
    // If fetch 1 is running when a new place starts fetch 2, the answer to 1 finds 2 here and is
    // dropped, even when it arrives last.
    const qint64 generation = ++m_generation;
    emit generationChanged();
    // Set before the wait, so a failed fetch holds back the next automatic one as well.
    setLastAttempt(m_clock.now());
    setFetching(true);

    QPointer<WeatherStore> self(this);
    auto fetching = m_service->forecast(place, m_lifetime.token());
    WeatherForecast answer = co_await fetching;
    // `self` is tested before the member is read. An overtaken fetch leaves the fetching flag
    // alone, since it now belongs to the later one.
    if (!self || m_generation != generation)
        co_return;
    setFetching(false);
    if (!answer) {
        // A failure keeps the earlier report and only records the problem beside it.
        setProblem(answer.error());
        co_return;
    }
    setReport(*answer);
    setProblem(std::nullopt);
    saveReport(*answer);
}

// MARK: - Cache

void WeatherStore::saveReport(const WeatherReport& report)
{
    if (!m_cacheFile)
        return;
    // The path and the bytes are made here and captured by value, so the queued job needs nothing
    // from the store.
    const QString path = *m_cacheFile;
    const QByteArray bytes = QJsonDocument(report.toJson()).toJson(QJsonDocument::Compact);
    m_cacheQueue->post([path, bytes] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A cache that can't be written is only a slower start next time.
        (void)files::writeAtomically(path, bytes);
    });
}

void WeatherStore::loadCachedReport()
{
    if (!m_cacheFile || !m_place)
        return;
    // The place may change while the file is read, so the one the read was started for is kept for
    // comparison.
    const WeatherPlace remembered = *m_place;
    const QString path = *m_cacheFile;
    // QPromise can only be moved; sharing it lets the posted lambda be copied.
    auto promise = std::make_shared<QPromise<std::optional<WeatherReport>>>();
    QFuture<std::optional<WeatherReport>> reading = promise->future();
    promise->start();
    m_cacheQueue->post([promise, path] {
        // The result goes in before finish(), which wakes the waiting coroutine.
        promise->addResult(readCache(path));
        promise->finish();
    });
    // The lambda captures nothing on purpose: the closure is a temporary that dies after this
    // statement, while parameters are copied into the coroutine's frame and survive the wait.
    [](QPointer<WeatherStore> self, QFuture<std::optional<WeatherReport>> reading,
       WeatherPlace remembered) -> QCoro::Task<> {
        const std::optional<WeatherReport> cached = co_await reading;
        // A fetched report wins over the cached one, and the cache must match both the place at
        // the start and the place now. The last attempt is left unset, so needsRefresh() judges an
        // adopted report by its age.
        if (!self || !cached || self->m_report || cached->place != remembered || self->m_place != remembered)
            co_return;
        self->setReport(*cached);
    }(QPointer<WeatherStore>(this), reading, remembered);
}

void WeatherStore::drainCache()
{
    // This waits for the file work only; a report that was read is adopted once the waiting
    // coroutine resumes.
    m_cacheQueue->drain();
}

} // namespace zarn
