// Four of the five section reads: the pull-request searches, the projects, the repositories and
// the notifications, with their wire formats.
#include "modules/github/GitHubClient.h"

#include "modules/github/GitHubWire.h"
#include "platform/Clock.h"

#include <QJsonArray>

namespace zarn {

using namespace githubwire;

namespace {

// The envelope's "data", or the failure that its absence means.
template<typename T, typename Read>
GitHubDecoded<T> decodeEnvelope(const QByteArray& body, Read read)
{
    // Every read happens inside this try, so a GitHubWireError thrown at any depth of the callback
    // ends the whole decode. The caller gets a complete T or a failure, not a half-filled value.
    try {
        const QJsonObject envelope = rootObject(body);
        const std::optional<QJsonObject> data = optObject(envelope, key("data"));
        // Without data, the errors list becomes the payload of the failure. That payload lets
        // fetchPulls and fetchProjects tell a query that GitHub refused from a body that could not
        // be read.
        if (!data)
            return std::unexpected(GitHubDecodeFailure{GitHubGraphQLFailure{GitHubGraphQLError::readAll(envelope)}});
        // The errors beside data change nothing, but a list of the wrong shape still fails the answer.
        GitHubGraphQLError::readAll(envelope);
        return read(*data);
    } catch (const GitHubWireError&) {
        // The failure is built empty here, so its graphQL field is unset. The fetch methods test
        // that field and report the answer as unreachable.
        return std::unexpected(GitHubDecodeFailure{});
    }
}

// --- pulls ---

GitHubPullStatus pullStatus(const QJsonObject& node)
{
    // makeItem calls this for issues too, although the query asks for none of these keys on an
    // issue. Each part then ends in its last branch: open, none, none, unknown. A text that is not
    // listed below takes the same way out, so a new value from GitHub does not fail the answer.
    GitHubPullStatus status;
    const std::optional<QString> state = optText(node, key("state"));
    // An empty optional is unequal to every literal, so a missing state falls through to the
    // isDraft test. isDraft counts only when the state is neither MERGED nor CLOSED: a draft that
    // was closed shows as closed.
    if (state == u"MERGED")
        status.state = GitHubPullStatus::State::merged;
    else if (state == u"CLOSED")
        status.state = GitHubPullStatus::State::closed;
    else
        status.state = optBool(node, key("isDraft")).value_or(false) ? GitHubPullStatus::State::draft
                                                                      : GitHubPullStatus::State::open;
    const std::optional<QString> review = optText(node, key("reviewDecision"));
    // The last branch takes a missing decision as well as an unlisted one, so none means only that
    // there is no known verdict to show.
    status.review = review == u"APPROVED"            ? GitHubPullStatus::Review::approved
                  : review == u"CHANGES_REQUESTED" ? GitHubPullStatus::Review::changesRequested
                  : review == u"REVIEW_REQUIRED"   ? GitHubPullStatus::Review::required
                                                     : GitHubPullStatus::Review::none;
    // The way down to the rollup is walked one optional at a time, and a gap at any step leaves
    // rollup empty and the checks at none. The query asks for commits(last: 1), so the last
    // element of nodes is the newest commit of the pull request.
    std::optional<QString> rollup;
    if (const std::optional<QJsonObject> commits = optObject(node, key("commits")))
        if (const std::optional<QJsonArray> nodes = optArray(*commits, key("nodes")); nodes && !nodes->isEmpty())
            if (const std::optional<QJsonObject> last = optObject(nodes->last()))
                if (const std::optional<QJsonObject> commit = optObject(*last, key("commit")))
                    if (const std::optional<QJsonObject> check = optObject(*commit, key("statusCheckRollup")))
                        rollup = optText(*check, key("state"));
    // Five wire texts fold into three results: FAILURE and ERROR both count as failing, PENDING
    // and EXPECTED both as pending.
    status.checks = rollup == u"SUCCESS"                        ? GitHubPullStatus::Checks::passing
                  : rollup == u"FAILURE" || rollup == u"ERROR"   ? GitHubPullStatus::Checks::failing
                  : rollup == u"PENDING" || rollup == u"EXPECTED" ? GitHubPullStatus::Checks::pending
                                                                   : GitHubPullStatus::Checks::none;
    const std::optional<QString> mergeable = optText(node, key("mergeable"));
    // GitHub's own UNKNOWN lands in the last branch together with a missing value, so clean is
    // claimed only on an explicit MERGEABLE.
    status.merge = mergeable == u"MERGEABLE"     ? GitHubPullStatus::Merge::clean
                 : mergeable == u"CONFLICTING" ? GitHubPullStatus::Merge::conflicting
                                                 : GitHubPullStatus::Merge::unknown;
    return status;
}

// Every key of a node is read, and so type-checked, before the node may be skipped for lacking one.
std::optional<GitHubItem> makeItem(const QJsonValue& value, GitHubItem::Kind kind)
{
    // A node that is no object is dropped and does not fail the search. This is one reason why
    // makeList can end up with fewer items than issueCount announces.
    const std::optional<QJsonObject> node = optObject(value);
    if (!node)
        return std::nullopt;
    const std::optional<QString> id = optText(*node, key("id"));
    const std::optional<qint64> number = optInteger(*node, key("number"));
    const std::optional<QString> title = optText(*node, key("title"));
    const std::optional<QUrl> url = optURL(*node, key("url"));
    const std::optional<QDateTime> updated = optDate(*node, key("updatedAt"));
    // Neither of these two is needed to keep the item: a missing repository becomes an empty
    // string, a missing author stays unset.
    std::optional<QString> repository, author;
    if (const std::optional<QJsonObject> owner = optObject(*node, key("repository")))
        repository = optText(*owner, key("nameWithOwner"));
    if (const std::optional<QJsonObject> person = optObject(*node, key("author")))
        author = optText(*person, key("login"));
    // Computed for issues as well, and before any skipping, so that these keys are type-checked on
    // every node. The return below keeps the result for pull requests only.
    const GitHubPullStatus status = pullStatus(*node);
    // number is not among the required keys; it travels on as an optional, and an item without one
    // is still listed.
    if (!id || !title || !url || !updated)
        return std::nullopt;
    return GitHubItem{*id,      *title, repository.value_or(QString()),
                      number,   *url,   *updated,
                      kind,     kind == GitHubItem::Kind::pullRequest ? std::optional(status) : std::nullopt,
                      author};
}

GitHubList makeList(const QJsonObject& payload, const char* alias, GitHubItem::Kind kind)
{
    // A missing alias gives an empty list and no failure, so one absent search leaves the other
    // three usable.
    const std::optional<QJsonObject> search = optObject(payload, key(alias));
    if (!search)
        return GitHubList::empty();
    // Once the search object is there, issueCount and nodes are read with the readers that return
    // no optional: from here on there is no fallback for a missing key.
    const qint64 count = integer(*search, key("issueCount"));
    GitHubList list;
    for (const QJsonValue& node : array(*search, key("nodes")))
        if (std::optional<GitHubItem> item = makeItem(node, kind))
            list.items << std::move(*item);
    // issueCount covers matches beyond the page: 37 matches with first: 20 give a total of 37 and
    // 20 items. The max handles a count lower than what arrived, so total is never below
    // items.size().
    list.total = std::max(count, qint64(list.items.size()));
    return list;
}

// --- projects ---

GitHubProject makeProject(const QJsonObject& node, const QString& fallbackOwner)
{
    // id, number, title, url and updatedAt are required, and a wire error in one project leaves
    // through decodeEnvelope and fails the whole answer. The other keys have a fallback or stay
    // unset.
    GitHubProject project;
    project.id = text(node, key("id"));
    project.number = integer(node, key("number"));
    project.title = text(node, key("title"));
    const std::optional<QString> summary = optText(node, key("shortDescription"));
    project.url = url(node, key("url"));
    project.isClosed = optBool(node, key("closed")).value_or(false);
    project.isPublic = optBool(node, key("public")).value_or(false);
    project.updated = date(node, key("updatedAt"));
    // itemCount stays unset when items or its count is missing, which keeps an unknown count apart
    // from a project with 0 items.
    if (const std::optional<QJsonObject> items = optObject(node, key("items")))
        project.itemCount = optInteger(*items, key("totalCount"));
    std::optional<QString> owner;
    if (const std::optional<QJsonObject> who = optObject(node, key("owner")))
        owner = optText(*who, key("login"));
    // The project's own login wins. fallbackOwner is the login of the organization whose list held
    // the project, and it is empty for the viewer's own list.
    project.owner = owner.value_or(fallbackOwner);
    // An empty shortDescription counts as none, so whoever reads summary has to test only whether
    // it is set.
    if (summary && !summary->isEmpty())
        project.summary = summary;
    return project;
}

} // namespace

// --- pulls ------------------------------------------------------------------------------------

QString GitHubClient::pullsQuery(const QDateTime& now)
{
    // A fixed span of 14 × 86 400 s, written as the UTC calendar day.
    const QString since = now.addSecs(-14 * 86'400).toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
    // The common end of the reviews and mine searches. In GitHub's search, type: ISSUE covers pull
    // requests too, and is:pr in the query text does the narrowing. recent does not use this tail
    // because it asks for 10 nodes, and assigned selects its fields on Issue without the fragment.
    const QString tail = QStringLiteral(", type: ISSUE, first: 20) { issueCount nodes { ...pull } }");
    // The aliases reviews, mine, recent and assigned are the names decodePulls looks up, so a
    // rename has to happen in both places. The same holds for the fields and the keys read by
    // makeItem and pullStatus. since is pasted into the quoted search text without escaping, which
    // works because it holds only digits and dashes.
    return QStringList{
        QStringLiteral("query ZarnPlusPulls {"),
        QStringLiteral("  reviews: search(query: \"is:open is:pr review-requested:@me archived:false sort:updated-desc\"") + tail,
        QStringLiteral("  mine: search(query: \"is:open is:pr author:@me archived:false sort:updated-desc\"") + tail,
        QStringLiteral("  recent: search(query: \"is:pr is:closed author:@me archived:false closed:>=") + since
            + QStringLiteral(" sort:updated-desc\", type: ISSUE, first: 10) { issueCount nodes { ...pull } }"),
        QStringLiteral("  assigned: search(query: \"is:open is:issue assignee:@me archived:false sort:updated-desc\", "
                       "type: ISSUE, first: 20) { issueCount nodes { ... on Issue { id number title url updatedAt "
                       "repository { nameWithOwner } author { login } } } }"),
        QStringLiteral("}"),
        QStringLiteral("fragment pull on PullRequest {"),
        QStringLiteral("  id number title url updatedAt state isDraft reviewDecision mergeable"),
        QStringLiteral("  repository { nameWithOwner }"),
        QStringLiteral("  author { login }"),
        QStringLiteral("  commits(last: 1) { nodes { commit { statusCheckRollup { state } } } }"),
        QStringLiteral("}"),
    }.join(u'\n');
}

GitHubDecoded<GitHubPulls> GitHubClient::decodePulls(const QByteArray& body)
{
    // The four lists stand or fall together: a wire error inside one makeList call passes through
    // the lambda to decodeEnvelope, and the other three are dropped with it.
    return decodeEnvelope<GitHubPulls>(body, [](const QJsonObject& data) {
        return GitHubPulls{makeList(data, "reviews", GitHubItem::Kind::pullRequest),
                           makeList(data, "mine", GitHubItem::Kind::pullRequest),
                           makeList(data, "recent", GitHubItem::Kind::pullRequest),
                           makeList(data, "assigned", GitHubItem::Kind::issue)};
    });
}

QCoro::Task<GitHubOutcome<GitHubPulls>> GitHubClient::fetchPulls(QDateTime now)
{
    using Outcome = GitHubOutcome<GitHubPulls>;
    // now sets only the start of the closed pull requests' window; the other three searches do not
    // depend on the time.
    const Sent sent = co_await postGraphQL(pullsQuery(now));
    if (!sent)
        co_return Outcome::failure(sent.error());
    GitHubDecoded<GitHubPulls> pulls = decodePulls(sent->body);
    // Two kinds of failure arrive here. Errors sent in place of data are turned into a problem
    // with the help of the response, while a body that could not be read is reported as
    // unreachable.
    if (!pulls) {
        // The parameter now hides the member function of the same name, so this-> is required to
        // call it. fetchProjects has no such parameter and calls now() directly.
        if (pulls.error().graphQL)
            co_return Outcome::failure(graphQLProblem(pulls.error().graphQL->errors, &sent->response, this->now()));
        co_return Outcome::failure(GitHubProblem::unreachable());
    }
    // An answer that decodes well can still lack results withheld for SSO. Only the partial kind
    // sets the flag on the success.
    const std::optional<SSO> sso = ssoRequirement(sent->response);
    co_return Outcome::success(std::move(*pulls), std::nullopt, sso && sso->kind == SSO::Kind::partial);
}

// --- projects ---------------------------------------------------------------------------------

QString GitHubClient::projectsQuery()
{
    // Asks for up to 10 projects of the viewer and up to 5 for each of up to 10 organizations, so
    // at most 10 + 10 × 5 = 60 nodes come back. Both places use the same fragment, which is why
    // makeProject can read either. A field added to the fragment reaches the result only if
    // makeProject reads it.
    return QStringList{
        QStringLiteral("query ZarnPlusProjects {"),
        QStringLiteral("  viewer {"),
        QStringLiteral("    projectsV2(first: 10, orderBy: {field: UPDATED_AT, direction: DESC}) { totalCount nodes { ...project } }"),
        QStringLiteral("    organizations(first: 10) {"),
        QStringLiteral("      nodes { login projectsV2(first: 5, orderBy: {field: UPDATED_AT, direction: DESC}) { totalCount nodes { ...project } } }"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("fragment project on ProjectV2 {"),
        QStringLiteral("  id number title shortDescription url closed public updatedAt"),
        QStringLiteral("  items { totalCount }"),
        QStringLiteral("  owner { __typename ... on User { login } ... on Organization { login } }"),
        QStringLiteral("}"),
    }.join(u'\n');
}

bool GitHubClient::projectPrecedes(const GitHubProject& a, const GitHubProject& b)
{
    // Open projects come before closed ones, and within each part the latest update comes first.
    // Two projects equal in both respects give false either way round, as a sort predicate must;
    // the stable sort then keeps them in the order they were read.
    if (a.isClosed != b.isClosed)
        return !a.isClosed;
    return a.updated > b.updated;
}

GitHubDecoded<GitHubProjects::Available> GitHubClient::collectProjects(const QByteArray& body)
{
    // Works in two steps: it first gathers the connections, then walks them. The viewer's own list
    // goes in first, and that order decides which copy of a project met twice is kept.
    return decodeEnvelope<GitHubProjects::Available>(body, [](const QJsonObject& data) {
        // The lists to read, each with the owner a project without one gets.
        QList<std::pair<QJsonObject, QString>> lists;
        if (const std::optional<QJsonObject> viewer = optObject(data, key("viewer"))) {
            if (const std::optional<QJsonObject> own = optObject(*viewer, key("projectsV2")))
                lists.append(std::pair(*own, QString()));
            if (const std::optional<QJsonObject> organizations = optObject(*viewer, key("organizations")))
                for (const QJsonValue& element : optArray(*organizations, key("nodes")).value_or(QJsonArray())) {
                    const std::optional<QJsonObject> organization = optObject(element);
                    // An organization that is no object is passed over without raising hidden,
                    // which counts projects only.
                    if (!organization)
                        continue;
                    const std::optional<QString> login = optText(*organization, key("login"));
                    if (const std::optional<QJsonObject> theirs = optObject(*organization, key("projectsV2")))
                        lists.append(std::pair(*theirs, login.value_or(QString())));
                }
        }
        GitHubProjects::Available result;
        QSet<QString> seen;
        for (const auto& [connection, fallbackOwner] : lists) {
            // The value is thrown away on purpose: the call is there for its type check, so a
            // totalCount of the wrong type fails the answer like any other malformed key.
            optInteger(connection, key("totalCount"));
            for (const QJsonValue& element : optArray(connection, key("nodes")).value_or(QJsonArray())) {
                const std::optional<QJsonObject> node = optObject(element);
                // Null nodes are counted and not just skipped, because fetchProjects tells an
                // account without projects from a token that may not see them by this number.
                if (!node) {
                    ++result.hidden; // withheld from the token
                    continue;
                }
                // The project is built before the test for a repeat, so a malformed second copy
                // still fails the answer.
                GitHubProject project = makeProject(*node, fallbackOwner);
                // The same project can be listed under the viewer and under an organization. The
                // first copy stays and the later one is dropped without counting as hidden.
                if (seen.contains(project.id))
                    continue;
                // The id has to be stored before the next line moves the project away.
                seen.insert(project.id);
                result.projects << std::move(project);
            }
        }
        std::stable_sort(result.projects.begin(), result.projects.end(), projectPrecedes);
        return result;
    });
}

QCoro::Task<GitHubOutcome<GitHubProjects>> GitHubClient::fetchProjects()
{
    using Outcome = GitHubOutcome<GitHubProjects>;
    // Without a token kind is unset, scoped becomes false, and gap below takes the fine-grained
    // form.
    const std::optional<GitHubTokenKind> kind = m_token ? std::optional(githubTokenKind(*m_token)) : std::nullopt;
    const bool scoped = kind && reportsScopes(*kind);
    // Scopes that are already known can settle the matter without a request; read:project or
    // project is enough by itself. While no scopes are known the query is sent, and its answer
    // decides.
    if (scoped && m_observedScopes && !m_observedScopes->contains(QStringLiteral("read:project"))
        && !m_observedScopes->contains(QStringLiteral("project")))
        co_return Outcome::success(GitHubProjects::unavailable(GitHubAccessGap::missingScope(QStringLiteral("read:project"))));
    // Prepared before the request because three exits below share it: a forbidden request, a
    // refused query, and an answer in which every project is hidden.
    const GitHubAccessGap gap = scoped ? GitHubAccessGap::missingScope(QStringLiteral("read:project"))
                                       : GitHubAccessGap::fineGrainedToken();

    const Sent sent = co_await postGraphQL(projectsQuery());
    if (!sent) {
        // Lack of access is a success that carries a gap, not a failure. The projects tab can then
        // explain what the token lacks and still show the repositories.
        if (sent.error().kind == GitHubProblem::Kind::forbidden)
            co_return Outcome::success(GitHubProjects::unavailable(gap));
        co_return Outcome::failure(sent.error());
    }
    GitHubDecoded<GitHubProjects::Available> collected = collectProjects(sent->body);
    if (!collected) {
        if (!collected.error().graphQL)
            co_return Outcome::failure(GitHubProblem::unreachable());
        const QList<GitHubGraphQLError>& errors = collected.error().graphQL->errors;
        // One refusal is enough, whatever other errors stand beside it. This point is reached only
        // when data is missing, since decodeEnvelope does not keep errors that come with data.
        const bool refused = std::any_of(errors.begin(), errors.end(), [](const GitHubGraphQLError& e) {
            return e.type == u"INSUFFICIENT_SCOPES" || e.type == u"FORBIDDEN";
        });
        if (refused)
            co_return Outcome::success(GitHubProjects::unavailable(gap));
        co_return Outcome::failure(graphQLProblem(errors, &sent->response, now()));
    }
    // With 0 projects and 3 hidden the section is unavailable. With 1 project and 3 hidden it is
    // available and carries the 3 along. With 0 and 0 it is available and empty, which means there
    // really is nothing to list.
    if (collected->projects.isEmpty() && collected->hidden >= 1)
        co_return Outcome::success(GitHubProjects::unavailable(gap));
    const std::optional<SSO> sso = ssoRequirement(sent->response);
    co_return Outcome::success(GitHubProjects{std::move(*collected)}, std::nullopt,
                               sso && sso->kind == SSO::Kind::partial);
}

// --- repositories -----------------------------------------------------------------------------

std::optional<GitHubRepositories> GitHubClient::decodeRepositories(const QByteArray& body,
                                                                   const std::optional<QString>& link, qint64 perPage)
{
    GitHubRepositories result;
    try {
        for (const QJsonValue& element : rootArray(body)) {
            // One element that is no object fails the page, whereas makeItem would only skip such
            // a node. No entry is left out here, so items holds the complete page or nothing is
            // returned.
            if (!element.isObject())
                return std::nullopt;
            const QJsonObject entry = element.toObject();
            GitHubRepository repository;
            repository.id = integer(entry, key("id"));
            repository.fullName = text(entry, key("full_name"));
            repository.url = url(entry, key("html_url"));
            repository.isPrivate = boolean(entry, key("private"));
            repository.visibility = optText(entry, key("visibility"));
            repository.language = optText(entry, key("language"));
            // A missing count becomes 0 here and in the next line, while a missing language,
            // visibility or push date stays unset.
            repository.stars = optInteger(entry, key("stargazers_count")).value_or(0);
            // GitHub counts open pull requests in open_issues_count, so the number must not be
            // presented as issues alone.
            repository.openIssuesAndPulls = optInteger(entry, key("open_issues_count")).value_or(0);
            repository.pushed = optDate(entry, key("pushed_at"));
            repository.isArchived = optBool(entry, key("archived")).value_or(false);
            repository.isFork = optBool(entry, key("fork")).value_or(false);
            // An empty description is none; one made of blanks stays.
            if (std::optional<QString> description = optText(entry, key("description")); description && !description->isEmpty())
                repository.description = std::move(description);
            result.items << std::move(repository);
        }
    } catch (const GitHubWireError&) {
        return std::nullopt;
    }
    // Only the full pages before the last count; a page number too large for the floor gives none.
    if (const std::optional<qint64> last = lastPage(link); last && *last >= 2) {
        // With 5 as the last page and perPage 20, the floor is (5 - 1) × 20 = 80: four pages are
        // full and the fifth holds an unknown number. A last page of 1 is left out, since it would
        // give a floor of 0.
        qint64 floor = 0;
        // The builtin of GCC and Clang returns true when the product does not fit, hence the
        // negation.
        if (!__builtin_mul_overflow(*last - 1, perPage, &floor))
            result.totalFloor = floor;
    }
    // Depends on the next link alone, so more pages are reported even when no last page gave a
    // floor.
    result.isTruncated = parseLinks(link).contains(QStringLiteral("next"));
    return result;
}

QCoro::Task<GitHubOutcome<GitHubRepositories>> GitHubClient::fetchRepositories()
{
    using Outcome = GitHubOutcome<GitHubRepositories>;
    const Read read = co_await conditionalGet(m_repositoriesURL, false);
    if (!read)
        co_return Outcome::failure(read.error());
    // The 20 must match the page size that m_repositoriesURL asks for, because totalFloor is
    // computed from it. Change both together.
    std::optional<GitHubRepositories> repositories = decodeRepositories(read->body, read->link, 20);
    if (!repositories)
        co_return Outcome::failure(GitHubProblem::unreachable());
    co_return Outcome::success(std::move(*repositories), std::nullopt, read->isPartial);
}

// --- notifications ----------------------------------------------------------------------------

std::pair<QUrl, std::optional<qint64>> GitHubClient::notificationTarget(const std::optional<QString>& subject,
                                                                        const QUrl& repositoryPage) const
{
    // Turns the API address of a pull request or issue into its web page. A subject ending in
    // /repos/o/r/pulls/12 gives o/r/pull/12 below the web base, and the number 12. An address that
    // does not fit leads to the repository's page without a number.
    if (!subject)
        return {repositoryPage, std::nullopt};
    const QString marker = m_endpoints.api.host() + QStringLiteral("/repos/");
    const qsizetype at = subject->indexOf(marker);
    // With an empty host the marker would shrink to /repos/ and match addresses on any server.
    if (m_endpoints.api.host().isEmpty() || at < 0)
        return {repositoryPage, std::nullopt};
    // The pieces are owner, repository, kind and number, in that order, and anything after the
    // fourth is ignored. Skipping empty parts keeps a doubled slash from shifting them. They are
    // views into subject, so they are copied with toString before they go into page.
    const QList<QStringView> pieces = QStringView(*subject).sliced(at + marker.size()).split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() < 4)
        return {repositoryPage, std::nullopt};
    const std::optional<qint64> number = parseInteger(pieces[3]);
    if (!number)
        return {repositoryPage, std::nullopt};
    QString segment;
    // The API writes pulls where the web page has pull, while issues is the same in both. Any
    // other kind keeps the repository's page and loses its number, even if the fourth piece was
    // numeric, as in releases/12.
    if (pieces[2] == u"pulls")
        segment = QStringLiteral("pull");
    else if (pieces[2] == u"issues")
        segment = QStringLiteral("issues");
    else
        return {repositoryPage, std::nullopt};
    // Nothing is put between the web base and the owner, so the base itself must end in a slash.
    const QString page = m_endpoints.web.toString() + pieces[0].toString() + u'/' + pieces[1].toString() + u'/' + segment
                       + u'/' + QString::number(*number);
    if (const std::optional<QUrl> url = parseURL(page))
        return {*url, number};
    // The number was read correctly even though the page could not be parsed, so it is kept.
    return {repositoryPage, number};
}

std::optional<GitHubList> GitHubClient::decodeNotifications(const QByteArray& body, const std::optional<QString>& link,
                                                            qint64 perPage) const
{
    GitHubList list;
    list.isTruncated = parseLinks(link).contains(QStringLiteral("next"));
    try {
        for (const QJsonValue& element : rootArray(body)) {
            if (!element.isObject())
                return std::nullopt;
            const QJsonObject thread = element.toObject();
            const QJsonObject subject = object(thread, key("subject"));
            const QJsonObject repository = object(thread, key("repository"));
            const QString type = text(subject, key("type"));
            const QUrl repositoryPage = url(repository, key("html_url"));
            // The subject's url points at the API and not at a page to read, so it is translated
            // before it goes into the item. When the subject has none, the item opens the
            // repository.
            const auto [page, number] = notificationTarget(optText(subject, key("url")), repositoryPage);
            GitHubItem item;
            item.id = text(thread, key("id"));
            item.title = text(subject, key("title"));
            item.repository = text(repository, key("full_name"));
            item.number = number;
            item.url = page;
            item.updated = date(thread, key("updated_at"));
            // A type that is not listed becomes other, so a new kind of notification still appears
            // in the list.
            item.kind = type == u"PullRequest" ? GitHubItem::Kind::pullRequest
                      : type == u"Issue"       ? GitHubItem::Kind::issue
                      : type == u"Release"     ? GitHubItem::Kind::release
                      : type == u"Discussion"  ? GitHubItem::Kind::discussion
                                               : GitHubItem::Kind::other;
            list.items << std::move(item);
        }
    } catch (const GitHubWireError&) {
        return std::nullopt;
    }
    // The number of items is only the starting value. With 3 as the last page and perPage 50, the
    // floor is (3 - 1) × 50 = 100, so 50 items on the first page give a total of 100. The max
    // keeps total from falling below the items at hand.
    list.total = list.items.size();
    if (const std::optional<qint64> last = lastPage(link); last && *last >= 2) {
        qint64 floor = 0;
        if (!__builtin_mul_overflow(*last - 1, perPage, &floor))
            list.total = std::max(list.total, floor);
    }
    return list;
}

QCoro::Task<GitHubOutcome<GitHubNotifications>> GitHubClient::fetchNotifications()
{
    using Outcome = GitHubOutcome<GitHubNotifications>;
    if (m_notificationsGap)
        co_return Outcome::success(GitHubNotifications::unavailable(*m_notificationsGap));
    const bool scoped = m_token && reportsScopes(githubTokenKind(*m_token));
    // notifications or repo is enough by itself. This gap is not stored in m_notificationsGap, so
    // the test runs again at the next fetch and follows a change in the observed scopes.
    if (scoped && m_observedScopes && !m_observedScopes->contains(QStringLiteral("notifications"))
        && !m_observedScopes->contains(QStringLiteral("repo")))
        co_return Outcome::success(GitHubNotifications::unavailable(GitHubAccessGap::missingScope(QStringLiteral("notifications"))));

    const Read read = co_await conditionalGet(m_notificationsURL, true);
    if (!read) {
        // Only a forbidden answer is taken as a lasting limit of the token. Other failures go out
        // as problems and leave m_notificationsGap unset, so the next fetch asks again.
        if (read.error().kind != GitHubProblem::Kind::forbidden)
            co_return Outcome::failure(read.error());
        // Remembered for this token: later fetches answer at once without asking again.
        const bool scopedNow = m_token && reportsScopes(githubTokenKind(*m_token));
        // The kind of token is read from m_token again and not taken from scoped above: the
        // coroutine was suspended in between, and a member can change during that time.
        m_notificationsGap = scopedNow ? GitHubAccessGap::missingScope(QStringLiteral("notifications"))
                                       : GitHubAccessGap::fineGrainedToken();
        co_return Outcome::success(GitHubNotifications::unavailable(*m_notificationsGap));
    }
    // The 50 must match the page size in m_notificationsURL, since the total is estimated from it.
    std::optional<GitHubList> list = decodeNotifications(read->body, read->link, 50);
    if (!list)
        co_return Outcome::failure(GitHubProblem::unreachable());
    // The poll interval travels in the place that the other three fetches fill with nullopt when
    // they succeed with data.
    co_return Outcome::success(GitHubNotifications::available(std::move(*list)), read->pollInterval, false);
}

} // namespace zarn
