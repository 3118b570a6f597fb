#pragma once

#include "home/WidgetDemand.h"
#include "modules/weather/WeatherService.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class Defaults;
class SerialQueue;

// The state of the city search.
struct WeatherSearchState {
    enum class Kind { Results, Failed, Idle, Searching };
    Kind kind = Kind::Idle;
    QList<WeatherPlace> places;      // Results
    WeatherProblem problem = {};     // Failed

    static WeatherSearchState results(QList<WeatherPlace> places) { return {Kind::Results, std::move(places), {}}; }
    static WeatherSearchState failed(WeatherProblem problem) { return {Kind::Failed, {}, problem}; }
    static WeatherSearchState idle() { return {}; }
    static WeatherSearchState searching() { return {Kind::Searching, {}, {}}; }

    // Same case and equal payloads.
    bool operator==(const WeatherSearchState& other) const
    {
        return kind == other.kind && (kind != Kind::Results || places == other.places)
            && (kind != Kind::Failed || problem == other.problem);
    }
};

// The weather module's state: the chosen place and its last forecast, whether a fetch runs and how
// the last one failed, and the picker's city search. A forecast is fetched at once when a new place
// is chosen, and otherwise only while a weather view is on screen in an open panel, never twice
// within two minutes, and only when the report is missing, is for another place or is half an
// hour old. The place is kept in the settings and each report in the cache file, read back at
// start. Main thread only; the cache file is read and written on a queue of its own.
class WeatherStore final : public WidgetDemandTarget {
    Q_OBJECT
public:
    static constexpr Duration kSearchDelay = 350ms;
    static constexpr Duration kRetryAfter = 120s;
    static constexpr Duration kFreshFor = 1800s;
    static inline const QString kPlaceKey = QStringLiteral("weather.place");

    struct Dependencies {
        // Continuous time for the waits and the last attempt; calendar time (`wallNow`) for reports.
        Clock& clock;
        std::unique_ptr<WeatherSource> service;
        // Where the place is kept; none keeps it in memory only.
        Defaults* defaults = nullptr;
        // The report cache; none reads and writes nothing.
        std::optional<QString> cacheFile;
        std::function<bool()> prefersFahrenheit = [] { return false; };
    };

    // Restores the place from the settings and starts reading the cache; fetches nothing.
    explicit WeatherStore(Dependencies dependencies, QObject* parent = nullptr);
    ~WeatherStore() override;

    // $XDG_DATA_HOME/Zarn+/weather.json; none when there is no data folder.
    static std::optional<QString> cacheFileURL();

    const std::optional<WeatherPlace>& place() const { return m_place; }
    const std::optional<WeatherReport>& report() const { return m_report; }
    bool isFetching() const { return m_isFetching; }
    const std::optional<WeatherProblem>& problem() const { return m_problem; }
    bool isPicking() const { return m_isPicking; }
    // The views open the picker with true.
    void setPicking(bool picking);
    const WeatherSearchState& search() const { return m_search; }
    // The "Changer de ville" action resets a search to idle.
    void setSearch(WeatherSearchState search);
    // When the last forecast fetch started, on the continuous clock; none before the first.
    std::optional<Instant> lastAttempt() const { return m_lastAttempt; }
    // The number of the latest forecast fetch.
    qint64 generation() const { return m_generation; }
    bool isSearchPending() const { return m_searchTask != nullptr; }
    bool prefersFahrenheit() const { return m_prefersFahrenheit(); }
    // Calendar time now.
    QDateTime now() const { return m_clock.wallNow(); }
    const std::optional<QString>& cacheFile() const { return m_cacheFile; }

    // The user picked a place in the picker: closes it and, for another place, keeps it, forgets
    // the old report and fetches at once. Taken by value: the place may come from the search
    // results that this call clears.
    void savePlace(WeatherPlace place);
    void closePicker();
    // Searches the trimmed text 0.35 s after the last call, for texts of two characters or more.
    void searchPlaces(const QString& text, const QString& language);
    void demandChanged() override;
    bool needsRefresh() const;
    // Fetches the place's forecast and applies the answer unless a later fetch has started.
    QCoro::Task<> refresh();
    // Writes the report to the cache file on the cache queue.
    void saveReport(const WeatherReport& report);
    // Reads the cache file on the cache queue and adopts its report when it is for the place and
    // no fetch has delivered one first.
    void loadCachedReport();
    // Waits until the cache queue has done what was asked of it so far.
    void drainCache();

signals:
    void placeChanged();
    void reportChanged();
    void isFetchingChanged();
    void problemChanged();
    void isPickingChanged();
    void searchChanged();
    void lastAttemptChanged();
    void generationChanged();

private:
    QCoro::Task<> runSearch(QString text, QString language, CancelToken token);
    void cancelSearch();
    void setPlace(std::optional<WeatherPlace> place);
    void setReport(std::optional<WeatherReport> report);
    void setFetching(bool fetching);
    void setProblem(std::optional<WeatherProblem> problem);
    void setLastAttempt(std::optional<Instant> instant);

    Clock& m_clock;
    std::unique_ptr<WeatherSource> m_service;
    Defaults* m_defaults;
    std::optional<QString> m_cacheFile;
    std::function<bool()> m_prefersFahrenheit;

    std::optional<WeatherPlace> m_place;
    std::optional<WeatherReport> m_report;
    bool m_isFetching = false;
    std::optional<WeatherProblem> m_problem;
    bool m_isPicking = false;
    WeatherSearchState m_search;
    std::optional<Instant> m_lastAttempt;
    qint64 m_generation = 0;
    // The latest search; cancelling it keeps its answer out of `search`.
    std::unique_ptr<CancelSource> m_searchTask;
    // Cancelled with the store: requests still running end, and nothing resumes into it.
    CancelSource m_lifetime;
    std::unique_ptr<SerialQueue> m_cacheQueue;
};

} // namespace zarn
