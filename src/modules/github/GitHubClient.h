#pragma once

#include "home/HTTPTransport.h"
#include "modules/github/GitHubActivity.h"
#include "modules/github/GitHubLimiter.h"
#include "modules/github/GitHubModel.h"
#include "modules/github/GitHubSource.h"

#include <QHash>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

#include <expected>
#include <memory>

namespace zarn {

class Clock;

// Where the client's requests and links go: the service's public roots in the application, a
// loopback address in tests.
struct GitHubEndpoints {
    // The REST and GraphQL root, with an empty path.
    QUrl api;
    // The web site's root; every link of the widget is built on it.
    QUrl web;

    static GitHubEndpoints service();
};

// One element of a GraphQL answer's "errors".
struct GitHubGraphQLError {
    std::optional<QString> type;
    std::optional<QString> message;
    std::optional<QStringList> path; // texts, integers written in decimal
    bool operator==(const GitHubGraphQLError&) const = default;

    static GitHubGraphQLError read(const QJsonObject& element);
    // The "errors" of an answer (none when absent or null); an element of the wrong shape throws
    // the wire error that fails the whole answer.
    static QList<GitHubGraphQLError> readAll(const QJsonObject& envelope);
};

// An answer that carries no "data": its errors (none when it had no "errors").
struct GitHubGraphQLFailure {
    QList<GitHubGraphQLError> errors;
};
// Why a GraphQL answer could not be used: no data (with its errors), or a body that does not fit.
struct GitHubDecodeFailure {
    std::optional<GitHubGraphQLFailure> graphQL; // none: unreadable
};
template<typename T>
using GitHubDecoded = std::expected<T, GitHubDecodeFailure>;

// The one client of the GitHub REST and GraphQL APIs: the request layer (endpoints, a limit of four
// requests in flight, conditional reads with their per-URL cache, the problems statuses and
// headers mean), the token, and the five section reads with the activity's details. It lives on the
// main thread and only waits on the network, so its state changes only between suspensions; a
// token replaced while a request is out turns that request's answer into badToken. Nothing here
// fails as a whole: every failure is a GitHubProblem inside the result. The token is never logged.
class GitHubClient final : public QObject, public GitHubSource {
    Q_OBJECT
public:
    // One conditional-read cache entry.
    struct Cached {
        std::optional<QString> etag;
        std::optional<QString> lastModified;
        QByteArray data;
        std::optional<QString> link;
        bool operator==(const Cached&) const = default;
    };
    // A usable conditional read.
    struct Fresh {
        QByteArray body;
        std::optional<QString> link;
        std::optional<double> pollInterval;
        bool isPartial = false;
        bool operator==(const Fresh&) const = default;
    };
    using Read = std::expected<Fresh, GitHubProblem>;
    using Sent = std::expected<HTTPResult, GitHubProblem>;

    // What the "X-GitHub-SSO" header says.
    struct SSO {
        enum class Kind { required, partial };
        Kind kind = Kind::required;
        std::optional<QUrl> url; // required only
        bool operator==(const SSO&) const = default;
    };

    // `clock` gives the wall time the client calls now; `zone` is the calendar the activity's days
    // are told in, or, left invalid, the system's zone of the moment (a change of the system's zone
    // is followed, as the clocks follow it).
    GitHubClient(std::shared_ptr<const HTTPTransport> transport, Clock& clock, QTimeZone zone,
                 GitHubEndpoints endpoints = GitHubEndpoints::service(), QObject* parent = nullptr);
    ~GitHubClient() override;

    // --- token, identity and the fetch -------------------------------------------------------

    // Installs the token (none to forget it) with the scopes stored for it. A different token
    // starts the client afresh: caches, the notifications gap, details and back-off are emptied.
    void setToken(const std::optional<QString>& token, const std::optional<QSet<QString>>& scopes) override;
    // Whose token the text is. Takes no limiter place and changes nothing in the client.
    QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> fetchIdentity(QString token) override;
    // The installed token's login; none on any failure or when the token changed meanwhile.
    QCoro::Task<std::optional<QString>> fetchCurrentLogin() override;
    // Reads the wanted sections at once; never fails as a whole.
    QCoro::Task<GitHubFetch> fetch(GitHubSections sections, std::optional<QString> login, bool includeDetails) override;

    // --- the section reads ------------------------------------------------------------------

    QCoro::Task<GitHubOutcome<GitHubPulls>> fetchPulls(QDateTime now);
    QCoro::Task<GitHubOutcome<GitHubActivity>> fetchActivity(std::optional<QString> login, bool includeDetails);
    QCoro::Task<GitHubOutcome<GitHubRepositories>> fetchRepositories();
    QCoro::Task<GitHubOutcome<GitHubProjects>> fetchProjects();
    QCoro::Task<GitHubOutcome<GitHubNotifications>> fetchNotifications();

    // --- the activity's details -------------------------------------------------------------

    // Fills titles, push commit counts and forced flags of the rows, fetching what is missing.
    QCoro::Task<void> resolveActivityDetails(QList<GitHubActivityRow>& rows);
    // Fetches the comparisons of the first 8 rows that lack one; answers the details after the pass.
    QCoro::Task<GitHubActivityDetails> compareRows(QList<GitHubActivityRow> rows) override;
    QCoro::Task<void> fetchDetails(QList<GitHubDetailRequest> requests);
    QCoro::Task<void> fetchComparison(QString key, QUrl url);
    // Moves the back-off later for a problem that calls for one.
    void deferDetails(const GitHubProblem& problem);
    // Empties the caches once they hold more than 600 entries together.
    void trimDetailsCache();
    // The (key, URL) comparisons the rows call for, each key entered into `comparing` at once.
    QList<std::pair<QString, QUrl>> comparisonCandidates(const QList<GitHubActivityRow>& rows, const QDateTime& now);
    // The details document and its alias map (alias path → request); no document when nothing is
    // safe to ask.
    static std::pair<std::optional<QString>, QHash<QString, GitHubDetailRequest>>
    detailsQuery(const QList<GitHubDetailRequest>& requests);
    struct DetailsAnswer {
        QHash<GitHubDetailRequest, QString> resolved;
        QList<GitHubDetailRequest> notFound;
        QList<GitHubDetailRequest> refused;
    };
    static GitHubDecoded<DetailsAnswer> readDetailsAnswer(const QByteArray& body,
                                                          const QHash<QString, GitHubDetailRequest>& aliases);

    // --- the request layer ------------------------------------------------------------------

    QUrl userURL() const { return m_userURL; }
    QUrl graphQLURL() const { return m_graphQLURL; }
    QUrl repositoriesURL() const { return m_repositoriesURL; }
    QUrl notificationsURL() const { return m_notificationsURL; }
    QUrl eventsURL(const QString& login) const;
    // None unless the repository is one owner and one name of safe characters and both commits
    // are lower-case 40-digit hashes.
    std::optional<QUrl> compareURL(const QString& repository, const QString& base, const QString& head) const;

    static QNetworkRequest makeRequest(const QUrl& url, const QString& token);
    // Through the limiter; a token replaced meanwhile gives badToken.
    QCoro::Task<Sent> send(QNetworkRequest request, QByteArray method = QByteArrayLiteral("GET"), QByteArray body = {});
    // The problem the answer means, or none when it is usable.
    static std::optional<GitHubProblem> responseProblem(const HTTPURLResponse& response, const QByteArray& body,
                                                        const QDateTime& now);
    QCoro::Task<Read> conditionalGet(QUrl url, bool remembersLastModified);
    QCoro::Task<Sent> postGraphQL(QString document);
    static GitHubProblem graphQLProblem(const QList<GitHubGraphQLError>& errors, const HTTPURLResponse* response,
                                        const QDateTime& now);
    static std::optional<SSO> ssoRequirement(const HTTPURLResponse& response);
    static std::optional<QDateTime> rateLimitReset(const HTTPURLResponse& response, const QDateTime& now);
    static bool isRateLimitExhausted(const HTTPURLResponse& response);
    static std::optional<double> pollInterval(const HTTPURLResponse& response);
    // Relation name → URL. Links are split only at commas outside "<…>", so a URL holding a comma
    // stays whole.
    static QHash<QString, QUrl> parseLinks(const std::optional<QString>& header);
    static std::optional<qint64> lastPage(const std::optional<QString>& header);

    // --- wire formats and mappings (pure) ---------------------------------------------------

    static QString pullsQuery(const QDateTime& now);
    static QString projectsQuery();
    static GitHubDecoded<GitHubPulls> decodePulls(const QByteArray& body);
    static GitHubDecoded<GitHubProjects::Available> collectProjects(const QByteArray& body);
    static bool projectPrecedes(const GitHubProject& a, const GitHubProject& b);
    static std::optional<GitHubRepositories> decodeRepositories(const QByteArray& body, const std::optional<QString>& link,
                                                                qint64 perPage);
    std::optional<GitHubList> decodeNotifications(const QByteArray& body, const std::optional<QString>& link,
                                                  qint64 perPage) const;
    // The page a notification's subject leads to, with its number when it is a pull request or issue.
    std::pair<QUrl, std::optional<qint64>> notificationTarget(const std::optional<QString>& subject,
                                                             const QUrl& repositoryPage) const;

    static bool isValidLogin(const QString& login);
    // The events of an answer, usable ones only, newest first; none when the body is unreadable.
    std::optional<QList<GitHubEvent>> decodeEvents(const QByteArray& body) const;
    // One event of the answer (an element of its list), or none when it lacks what its kind needs.
    std::optional<GitHubEvent> makeEvent(const QJsonObject& raw) const;
    QList<GitHubActivityRow> coalesceEvents(const QList<GitHubEvent>& events, int limit = 50) const;
    QUrl repositoryPageURL(const QString& repository) const;
    QUrl pullPageURL(const QString& repository, qint64 number) const;
    QUrl pushPageURL(const QString& repository, const std::optional<QString>& before,
                     const std::optional<QString>& head) const;
    static QString shortRef(const QString& ref);
    static std::optional<QString> commitHeadline(const QString& message);

    // --- state, for the store and the tests -------------------------------------------------

    const std::optional<QString>& token() const { return m_token; }
    const std::optional<QSet<QString>>& observedScopes() const { return m_observedScopes; }
    const QHash<QUrl, Cached>& cache() const { return m_cache; }
    const std::optional<GitHubAccessGap>& notificationsGap() const { return m_notificationsGap; }
    const GitHubActivityDetails& details() const { return m_details; }
    const QHash<QString, QDateTime>& unresolvable() const { return m_unresolvable; }
    const std::optional<QDateTime>& detailsResume() const { return m_detailsResume; }
    const QSet<QString>& comparing() const { return m_comparing; }
    const GitHubLimiter& limiter() const { return m_limiter; }
    const GitHubEndpoints& endpoints() const { return m_endpoints; }
    QTimeZone timeZone() const { return m_zone.isValid() ? m_zone : QTimeZone::systemTimeZone(); }

    // The cap on the details caches and the marks of what the service did not give.
    static constexpr qsizetype kDetailsCap = 600;
    // How long a refused detail or a refused section waits.
    static constexpr qint64 kRefusalSeconds = 1800;
    // The largest answer taken: a page of a hundred events with their commits, the largest real
    // one, stays under about 1.5 MB.
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

private:
    QDateTime now() const;
    // The installed token when it may go into a header: only characters 0x21–0x7E.
    std::optional<QString> sendableToken() const;
    static QDateTime distantFuture();
    bool isBlocked(const QString& key, const QDateTime& now) const;

    std::shared_ptr<const HTTPTransport> m_transport;
    Clock& m_clock;
    QTimeZone m_zone;
    GitHubEndpoints m_endpoints;
    QUrl m_userURL;
    QUrl m_graphQLURL;
    QUrl m_repositoriesURL;
    QUrl m_notificationsURL;

    GitHubLimiter m_limiter;
    std::optional<QString> m_token;
    std::optional<QSet<QString>> m_observedScopes;
    QHash<QUrl, Cached> m_cache;
    std::optional<GitHubAccessGap> m_notificationsGap;
    GitHubActivityDetails m_details;
    QHash<QString, QDateTime> m_unresolvable;
    std::optional<QDateTime> m_detailsResume;
    QSet<QString> m_comparing;
};

// Whether every character of the token may go into a header: printable ASCII without the space.
bool isSendableToken(const QString& token);

} // namespace zarn
