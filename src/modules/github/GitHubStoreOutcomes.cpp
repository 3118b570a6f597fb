// How the GitHub store applies one pass's answer: the sections' values, problems, update times,
// partial marks and next due dates.
#include "modules/github/GitHubStore.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// A service may ask for any interval; beyond ten years it makes no difference but would overflow
// the date arithmetic.
constexpr double kLongestInterval = 10.0 * 365 * 24 * 3600;

QDateTime later(const QDateTime& date, double seconds)
{
    const double bounded = std::clamp(seconds, 0.0, kLongestInterval);
    return date.addMSecs(qint64(std::llround(bounded * 1000)));
}

} // namespace

void GitHubStore::applyOutcome(const GitHubFetch& fetch, const GitHubSections& sections, qint64 generation,
                               bool includesDetails, bool cancelled)
{
    // A token change has already emptied `fetching` along with the data, and the new token's pass
    // may have filled it again: an answer of another generation touches nothing, even when its pass
    // was cancelled on the way (as a token change does).
    if (generation != m_generation)
        return;
    if (cancelled) {
        setFetching(GitHubSections(m_fetching).subtract(sections));
        return;
    }
    if (m_isInjected)
        return;
    setFetching(GitHubSections(m_fetching).subtract(sections));
    const QDateTime passDate = now();

    if (fetch.access && fetch.access != m_access) {
        setAccess(fetch.access);
        saveAccess(fetch.access->kind, fetch.access->scopes, m_defaults);
    }

    applySection(fetch.pulls, GitHubSection::pulls, passDate, &GitHubStore::m_pulls, &GitHubStore::pullsChanged);
    applySection(fetch.activity, GitHubSection::activity, passDate, &GitHubStore::m_activity,
                 &GitHubStore::activityChanged);
    applySection(fetch.repositories, GitHubSection::repositories, passDate, &GitHubStore::m_repositories,
                 &GitHubStore::repositoriesChanged);
    applySection(fetch.projects, GitHubSection::projects, passDate, &GitHubStore::m_projects,
                 &GitHubStore::projectsChanged);
    applySection(fetch.notifications, GitHubSection::notifications, passDate, &GitHubStore::m_notifications,
                 &GitHubStore::notificationsChanged);

    if (fetch.activity && fetch.activity->result) {
        setActivityHasDetails(includesDetails);
        // The page came while rows were read for the card: read them again with their details.
        if (!includesDetails && demand().viewers.contains(WidgetViewer::Page))
            removeDue(GitHubSection::activity);
    }
    // The activity's path holds the login: "not found" may mean the user was renamed.
    const auto activityProblem = m_problems.constFind(GitHubSection::activity);
    if (activityProblem != m_problems.cend() && activityProblem->kind == GitHubProblem::Kind::notFound)
        refreshLoginIfNeeded(generation);
}

template<typename T>
void GitHubStore::applySection(const std::optional<GitHubOutcome<T>>& outcome, GitHubSection section,
                               const QDateTime& passDate, std::optional<T> GitHubStore::*field,
                               void (GitHubStore::*changed)())
{
    if (!outcome)
        return;
    // The service may stretch the period, never shorten it.
    double interval = baseInterval(section);
    if (outcome->pollInterval && interval <= *outcome->pollInterval)
        interval = *outcome->pollInterval;
    if (m_isConserving && m_isConserving())
        interval *= 2;

    QHash<GitHubSection, QDateTime> due = m_due;
    if (outcome->result) {
        const T& value = *outcome->result;
        std::optional<T>& stored = this->*field;
        if (!stored || !(*stored == value)) {
            stored = value;
            emit(this->*changed)();
        }
        if (m_problems.contains(section)) {
            QHash<GitHubSection, GitHubProblem> problems = m_problems;
            problems.remove(section);
            setProblems(std::move(problems));
        }
        QHash<GitHubSection, QDateTime> updated = m_updated;
        updated.insert(section, passDate);
        setUpdated(std::move(updated));
        if (outcome->isPartial != m_partial.contains(section)) {
            GitHubSections partial = m_partial;
            if (outcome->isPartial)
                partial.insert(section);
            else
                partial.remove(section);
            setPartial(std::move(partial));
        }
        due.insert(section, later(passDate, interval));
        setDue(std::move(due));
        return;
    }

    // The last good data stays beside the problem.
    const GitHubProblem& problem = outcome->result.error().problem;
    if (!m_problems.contains(section) || !(m_problems.value(section) == problem)) {
        QHash<GitHubSection, GitHubProblem> problems = m_problems;
        problems.insert(section, problem);
        setProblems(std::move(problems));
    }
    QDateTime next = later(passDate, interval);
    if (problem.kind == GitHubProblem::Kind::rateLimited && problem.until && *problem.until > next)
        next = *problem.until;
    else if (problem.kind == GitHubProblem::Kind::badToken)
        next = later(passDate, 10 * interval);
    due.insert(section, next);
    setDue(std::move(due));
}

} // namespace zarn
